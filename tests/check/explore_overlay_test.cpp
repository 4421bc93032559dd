// The explorer's findings as places on the map and as an error: the cells
// reached, where the ways into dead ends begin, the verdict of a game that
// cannot be finished, and the file line of the script line a world runs.
#include "check/explore_overlay.h"

#include <gtest/gtest.h>

#include "check/explore_lines.h"
#include "check/explore_report.h"
#include "check/explore_search.h"
#include "level/level_fixture.h"

namespace {

// A room with the end two cells right of the start and a passage down to a
// crumbling bridge "b": stepping onto it walls the passage off behind the
// character, who can then never get out (a dead end at the bridge, column 1,
// row 3). Line 20 is the "конец", line 30 the start.
const char* const kRoom =
    "клетка\nсимвол .\n-клетка\n"
    "клетка\nсимвол #\nдействие \"попытка пройти\"\nсказать Стена\n-действие\n-клетка\n"
    "клетка\nсимвол b\nдействие \"попытка пройти\"\nпройти\nизменитьрядом 0 -1 #\n-действие\n-клетка\n"
    "клетка\nсимвол E\nдействие \"попытка пройти\"\nконец\n-действие\n-клетка\n"
    "карта\n######\n#..E##\n#.####\n#b####\n######\n-карта\nначало 1 1\n";

std::string With(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

struct Explored {
  TempDir dir;
  ExploreLines lines;
  LevelExplorer explorer{CHAR_HERO};

  explicit Explored(const std::string& utf8, uint32_t maxStates = 1000000) {
    dir.Write("images/level.txt", Level(utf8));
    ScopedChdir in(dir.Path());
    EXPECT_TRUE(explorer.Load(&lines));
    ExploreLimits limits;
    limits.maxStates = maxStates;
    explorer.Search(limits);
  }
};

using Places = std::vector<std::pair<int, int>>;
Places Of(const std::vector<ExploreOverlay::Place>& places) {
  Places out;
  for (const ExploreOverlay::Place& p : places) out.emplace_back(p.column, p.row);
  return out;
}
Places Of(const std::vector<ExploreOverlay::DeadEnd>& ends) {
  Places out;
  for (const ExploreOverlay::DeadEnd& d : ends) out.emplace_back(d.place.column, d.place.row);
  return out;
}

TEST(ExploreOverlay, TheDeadEndIsMarkedWhereItsWayBeginsAndTheCellsReachedAreShaded) {
  Explored room(kRoom);
  const ExploreOverlay o = OverlayOf(room.explorer);
  EXPECT_EQ(Of(o.reachable), (Places{{1, 1}, {2, 1}, {1, 2}, {1, 3}}));
  ASSERT_EQ(Of(o.deadEnds), (Places{{1, 3}}));
  EXPECT_EQ(KeySequence(o.deadEnds[0].keys), "DOWN DOWN");
  Diagnostic error;
  EXPECT_FALSE(UnfinishableError(room.explorer, room.lines, &error));

  // The same room with a plain floor for the bridge: nothing to mark.
  Explored floor(With(kRoom, "#b####", "#.####"));
  const ExploreOverlay f = OverlayOf(floor.explorer);
  EXPECT_EQ(Of(f.reachable), (Places{{1, 1}, {2, 1}, {1, 2}, {1, 3}}));
  EXPECT_TRUE(f.deadEnds.empty());
}

TEST(ExploreOverlay, AGameThatCannotBeFinishedIsAnErrorAtItsEndAndItsStartIsTheDeadEnd) {
  // A wall painted over the way to the end.
  Explored walled(With(kRoom, "#..E##", "#.#E##"));
  const ExploreOverlay o = OverlayOf(walled.explorer);
  EXPECT_EQ(Of(o.deadEnds), (Places{{1, 1}}));
  Diagnostic error;
  ASSERT_TRUE(UnfinishableError(walled.explorer, walled.lines, &error));
  EXPECT_EQ(error.severity, Diagnostic::ERROR);
  EXPECT_EQ(error.line, 20);
  EXPECT_EQ(error.text.rfind("for the hero: this end can never be reached: no way from the start of play gets here (",
                             0),
            0u)
      << error.text;

  // No end at all: the error stands at the start.
  Explored endless(With(With(kRoom, "конец\n", "сказать Нет\n"), "#..E##", "#.#E##"));
  ASSERT_TRUE(UnfinishableError(endless.explorer, endless.lines, &error));
  EXPECT_EQ(error.line, 30);
  EXPECT_NE(error.text.find("no way from the start of play reaches an end"), std::string::npos) << error.text;

  // A search that stopped before the end knows nothing of dead ends, and
  // says that it does not know whether the game can be finished.
  Explored stopped(kRoom, 2);
  ASSERT_TRUE(stopped.explorer.Stopped());
  EXPECT_TRUE(OverlayOf(stopped.explorer).deadEnds.empty());
  ASSERT_TRUE(UnfinishableError(stopped.explorer, stopped.lines, &error));
  EXPECT_EQ(error.line, 20);
  EXPECT_EQ(error.text, "for the hero: the search stopped at 2 states before it found the end, so whether the game "
                        "can be finished is not known");
}

TEST(ExploreOverlay, TheRunningScriptLineIsTheLineThatRanLast) {
  TempDir dir;
  dir.Write("images/level.txt", Level(kRoom));
  ScopedChdir in(dir.Path());
  LevelExplorer explorer(CHAR_HERO);
  ExploreLines lines;
  ASSERT_TRUE(explorer.Load(&lines));
  CWorld w = explorer.Start();
  EXPECT_EQ(lines.RunningLine(w), 0);  // no script
  w.Move(0, 1);
  w.Tick();  // onto (1, 2)
  for (int i = 0; i < 12 && w.m_state != STATE_IDLE; ++i) w.Tick();
  w.Move(0, 1);  // the bridge's action starts: line 13 "пройти" comes first
  EXPECT_EQ(lines.RunningLine(w), 13);
  // "пройти" runs on the first tick and walks for ten; the line after it
  // runs on the eleventh.
  const int expected[] = {13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 14};
  for (int i = 0; i < 11; ++i) {
    w.Tick();
    EXPECT_EQ(lines.RunningLine(w), expected[i]) << "tick " << i + 1;
  }
  w.Tick();  // the end of the script
  EXPECT_EQ(lines.RunningLine(w), 0);
}

}  // namespace
