// Pinned solutions: the pinned script says where each move left the
// character; replayed on an edited level it is reported at the first move
// that goes elsewhere, a script without those lines at its last key, and a
// pinned file is only ever replayed (nothing written, time bounded).
#include "check/pinned_solution.h"

#include <gtest/gtest.h>

#include "app/headless_replay.h"
#include "check/explore_search.h"
#include "check/level_check.h"
#include "check/solution_script.h"
#include "level/level_fixture.h"
#include "platform/cp1251.h"
#include "platform/host_fs.h"

namespace {

// A corridor: walk right three cells and into the chest, which ends the game.
const char* const kCorridor =
    "клетка\nсимвол .\n-клетка\n"
    "клетка\nсимвол #\nдействие \"попытка пройти\"\nсказать Стена\nждать 5\n-действие\n-клетка\n"
    "клетка\nсимвол c\nдействие \"попытка пройти\"\nконец\n-действие\n-клетка\n"
    "карта\n#######\n#....c#\n#.....#\n#######\n-карта\nначало 1 1\n";

class PinnedSolutionTest : public ::testing::Test {
 protected:
  TempDir dir;
  ScopedChdir in{dir.Path()};
  HeadlessReplays replays;

  void WriteLevel(const std::string& utf8) { dir.Write("images/level.txt", Level(utf8)); }

  std::string Pinned(int character) {
    LevelExplorer explorer(character);
    EXPECT_TRUE(explorer.Load());
    explorer.Search(ExploreLimits{});
    EXPECT_NE(explorer.FirstEnd(), LevelExplorer::kNone);
    return PinnedSolutionScript(explorer, explorer.FirstEnd(), replays);
  }
};

// The 1-based line of the n-th (1-based) line starting with `prefix`.
int NthLine(const std::string& text, const std::string& prefix, int n) {
  int number = 0, seen = 0;
  size_t at = 0;
  while (at < text.size()) {
    ++number;
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (text.compare(at, prefix.size(), prefix) == 0 && ++seen == n) return number;
    at = end + 1;
  }
  return 0;
}

TEST_F(PinnedSolutionTest, APinnedSolutionFinishesUntilAnEditBreaksItAndIsReportedAtItsMove) {
  WriteLevel(kCorridor);
  const std::string pinned = Pinned(CHAR_HERO);
  EXPECT_NE(pinned.find("# then: (2, 1) STATE_IDLE []\n"), std::string::npos) << pinned;
  PinnedReplay r = ReplayPinnedSolution(pinned, replays);
  EXPECT_TRUE(r.finishes);
  EXPECT_EQ(r.keysInPlay, 4);
  EXPECT_EQ(r.failLine, 0);

  // A wall on the third cell: the second move of play bumps into it.
  WriteLevel(std::string(kCorridor).replace(std::string(kCorridor).find("#....c#"), 7, "#..#.c#"));
  r = ReplayPinnedSolution(pinned, replays);
  EXPECT_FALSE(r.finishes);
  EXPECT_EQ(r.failLine, NthLine(pinned, "key RIGHT", 2)) << pinned;
  EXPECT_EQ(r.failKey, "RIGHT");
  EXPECT_EQ(r.now, "(2, 1) STATE_IDLE []");
  EXPECT_EQ(r.then, "(3, 1) STATE_IDLE []");

  // The same script without its "then" lines is reported at its last key.
  LevelExplorer unbroken(CHAR_HERO);
  WriteLevel(kCorridor);
  ASSERT_TRUE(unbroken.Load());
  unbroken.Search(ExploreLimits{});
  const std::string bare = SolutionScript(unbroken, unbroken.FirstEnd());
  WriteLevel(std::string(kCorridor).replace(std::string(kCorridor).find("#....c#"), 7, "#..#.c#"));
  r = ReplayPinnedSolution(bare, replays);
  EXPECT_FALSE(r.finishes);
  EXPECT_EQ(r.failLine, NthLine(bare, "key RIGHT", 4));
  EXPECT_EQ(r.then, "");
  EXPECT_EQ(r.now, "(2, 1) STATE_IDLE []");
}

TEST_F(PinnedSolutionTest, AShorterWayStillFinishesAndTheAnnotationIsRewritten) {
  // The friend's solution pinned, then the level edited so that the moves
  // go elsewhere but still end the game: it still finishes (a shortcut is
  // the explorer's to find, not a failure of the pinned way).
  WriteLevel(kCorridor);
  const std::string pinned = Pinned(CHAR_FRIEND);
  EXPECT_NE(pinned.find("key ENTER\nkey RIGHT\nkey ENTER\n"), std::string::npos);
  WriteLevel(std::string(kCorridor).replace(std::string(kCorridor).find("#....c#"), 7, "#..c..#"));
  EXPECT_TRUE(ReplayPinnedSolution(pinned, replays).finishes);
  // Annotating again says where the moves now lead.
  const std::string again = AnnotatePinnedScript(pinned, replays);
  EXPECT_EQ(again.find("# then: (4, 1)"), std::string::npos);
  EXPECT_NE(again.find("# then: (2, 1) STATE_END []"), std::string::npos) << again;
}

TEST_F(PinnedSolutionTest, HostilePinnedFilesAreRefusedWithoutWritingOrWaiting) {
  WriteLevel(kCorridor);
  struct Case {
    const char* name;
    std::string script;
    bool problem;
  } cases[] = {
      {"a wait far too long", "key ENTER\nkey ENTER\ntick 999999999999\n", true},
      {"many waits adding up", "key ENTER\nkey ENTER\n" + [] {
         std::string s;
         for (int i = 0; i < 11; ++i) s += "tick 100000\n";
         return s;
       }(),
       true},
      {"an unknown command", "key ENTER\njump\n", true},
      {"a shot is not taken", "key ENTER\nshot written.bmp\nsize 9000 9000\n", false},
      {"nothing at all", "", false},
  };
  for (const Case& c : cases) {
    const PinnedReplay r = ReplayPinnedSolution(c.script, replays);
    EXPECT_EQ(!r.problem.empty(), c.problem) << c.name << ": " << r.problem;
    EXPECT_FALSE(r.finishes) << c.name;
  }
  std::string bytes;
  EXPECT_FALSE(ReadWholeFile(dir.File("written.bmp"), 1 << 20, &bytes));
}

TEST_F(PinnedSolutionTest, TheCheckWarnsAtTheMoveInThePinnedFile) {
  WriteLevel(kCorridor);
  dir.Write("images/solution-friend.txt", Pinned(CHAR_FRIEND));
  for (const Diagnostic& d : CheckLevel(nullptr, &replays).diagnostics) EXPECT_NE(d.file, "images/solution-friend.txt") << d.text;
  WriteLevel(std::string(kCorridor).replace(std::string(kCorridor).find("#....c#"), 7, "#.#..c#"));
  std::vector<Diagnostic> pinned;
  for (const Diagnostic& d : CheckLevel(nullptr, &replays).diagnostics)
    if (!d.file.empty() && d.file.find("solution") != std::string::npos) pinned.push_back(d);
  ASSERT_EQ(pinned.size(), 1u);
  const Diagnostic& d = pinned[0];
  EXPECT_EQ(d.file, "images/solution-friend.txt");
  EXPECT_EQ(d.severity, Diagnostic::WARNING);
  EXPECT_EQ(d.line, NthLine(Pinned(CHAR_FRIEND), "key", 1) + 3);
  EXPECT_EQ(d.text,
            "the friend's pinned solution no longer reaches the end: RIGHT here now leaves the friend at "
            "(1, 1) STATE_IDLE [], where it was at (2, 1) STATE_IDLE []");
  // A level that does not load is not replayed: its error is enough.
  WriteLevel("карта\n#\n");
  for (const Diagnostic& e : CheckLevel(nullptr, &replays).diagnostics) EXPECT_EQ(e.file.find("solution"), std::string::npos) << e.text;
}

// The driver repeats a bad word of the script as it stands; in the check's
// report (UTF-8, one line per problem) that word is shown without its
// control bytes and without bytes that are no UTF-8, even where the driver
// cuts a long word inside a letter.
TEST_F(PinnedSolutionTest, ABadLineIsReportedAsOneLineOfUtf8WhateverItsBytes) {
  WriteLevel(kCorridor);
  static const char kJunk[] = "t\0\0(\x02\x1b[2J\xed\xf4\xff x";
  const struct {
    const char* what;
    std::string line;
  } cases[] = {
      {"NUL, control and stray bytes", std::string(kJunk, sizeof kJunk - 1)},
      {"a Cyrillic word cut at the shown length", "a" + std::string(40 * 2, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string line = c.line;
    if (line[0] == 'a') {
      for (size_t i = 1; i < line.size(); i += 2) line.replace(i, 2, "\xd0\xb6");  // "ж"
    }
    dir.Write("images/solution-hero.txt", "key ENTER\nkey ENTER\n" + line + "\nkey RIGHT\n");
    std::vector<Diagnostic> pinned;
    for (const Diagnostic& d : CheckLevel(nullptr, &replays).diagnostics)
      if (d.file == "images/solution-hero.txt") pinned.push_back(d);
    ASSERT_EQ(pinned.size(), 1u);
    const std::string& text = pinned[0].text;
    EXPECT_NE(text.find("cannot be replayed: script line 3: unknown command"), std::string::npos) << text;
    EXPECT_TRUE(IsWellFormedUtf8(text)) << text;
    for (unsigned char b : text) EXPECT_GE(b, 0x20) << text;
    if (line[0] == 'a') {
      EXPECT_NE(text.find("\xd0\xb6\xd0\xb6\xef\xbf\xbd..."), std::string::npos) << text;
    }
  }
}

}  // namespace
