// The --check option: it takes the game folder and nothing else.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

// Runs --check alone, with --data on either side of it, and with options and words it must refuse,
// so the order of the arguments cannot matter. A --data with no folder after it is refused as
// well.
TEST(CheckOption, TakesOnlyTheGameFolder) {
  const struct {
    std::vector<std::string> args;
    bool ok;
  } cases[] = {
      {{"--check"}, true},
      {{"--check", "--data", "game"}, true},
      {{"--data", "game", "--check"}, true},
      {{"--check", "--headless"}, false},
      {{"--headless", "--check"}, false},
      {{"--check", "--window", "640x480"}, false},
      {{"--check", "--record", "x.txt"}, false},
      {{"--check", "--script", "-"}, false},
      {{"--check", "--size", "10x10"}, false},
      {{"--check", "--help"}, false},
      {{"--check", "--version"}, false},
      {{"--check", "extra"}, false},
      {{"--check", "--data"}, false},
  };
  for (const auto& c : cases) {
    CommandLine cl;
    std::string error;
    EXPECT_EQ(ParseCommandLine(c.args, &cl, &error), c.ok) << ::testing::PrintToString(c.args);
    // The mode is compared only after a successful parse; a refused row must explain itself in
    // error instead.
    if (c.ok) {
      EXPECT_EQ(cl.mode, CommandLine::CHECK);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
  // The table looks at the mode alone, so the stored folder is checked here, with a space in it:
  // one argument stays one name.
  CommandLine cl;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"--check", "--data", "my game"}, &cl, &error));
  EXPECT_EQ(cl.dataDir, "my game");
}

}  // namespace
