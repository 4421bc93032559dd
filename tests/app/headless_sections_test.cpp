// A headless run is one game: its load filters lines with a section state of
// its own, so runs one after another in a process do not see each other's
// open sections, and the process's state is left alone.
#include <gtest/gtest.h>

#include <sstream>

#include "app/headless.h"
#include "level/level_file.h"
#include "level/level_fixture.h"

namespace {

// Plays to the first frame of play as the friend and returns the state line.
std::string FriendStartState(const std::string& cp1251Level) {
  TempDir game;
  game.Write("images/level.txt", cp1251Level);
  ScopedChdir in(game.Path());
  std::ostringstream out, err;
  HeadlessDriver driver(64, 48, game.Path(), out, err);
  std::istringstream script("key ENTER\nkey RIGHT\nkey ENTER\nstate\n");
  EXPECT_EQ(driver.Run(script), 0) << err.str();
  return out.str();
}

TEST(HeadlessSections, EachRunStartsWithNoSectionOpen) {
  // This level leaves a hero section open at its end.
  const std::string leavesHeroOpen = Level("начало 1 1\nтирва\n");
  const std::string plain = Level("начало 4 6\n");
  const int before = ProcessSectionState().open;
  EXPECT_NE(FriendStartState(leavesHeroOpen).find("\"x\":1,\"y\":1"), std::string::npos);
  // Were the hero section still open, the friend would not see this start.
  EXPECT_NE(FriendStartState(plain).find("\"x\":4,\"y\":6"), std::string::npos);
  EXPECT_EQ(ProcessSectionState().open, before);
}

}  // namespace
