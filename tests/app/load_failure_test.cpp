// What a failed load in play says: the game's message first, then the
// file and line the checker places the failure at, then the hint, for a
// person with the host's paths and program name (the box, the window's
// play field), and for the headless driver with the host path as it is.
#include "app/load_failure.h"

#include "app/load_failure_view.h"

#include <gtest/gtest.h>

#include <sstream>

#include "level/level_file.h"
#include "platform/cp1251.h"
#include "platform/display_path.h"
#include "support/test_support.h"
#include "world/world.h"

namespace {

TEST(LoadFailure, TheMessageThenTheLineThenTheHint) {
  const struct {
    const char* name;
    std::string level;  // CP1251; empty: no level file at all
    int line;           // the line the failure is placed at; 0: the file
  } cases[] = {
      {"an unknown command in a block", Utf8ToCp1251("клетка\nсимвол a\nпрыг\n-клетка\n"), 3},
      {"a block the file ends in", Utf8ToCp1251("карта\n.\n-карта\nклетка\nсимвол a\n"), 4},
      {"no level file", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write("images/readme.txt", "");
    if (!c.level.empty()) dir.Write("images/level.txt", c.level);
    ScopedChdir here(dir.Path());
    CWorld world;
    SectionState sections;
    world.SetSectionState(&sections);
    ASSERT_FALSE(world.LoadLevel(kLevelPath));

    const std::vector<std::string> lines = LoadFailureLines(world, world.m_error);
    ASSERT_EQ(lines.size(), 3u);
    const std::string message = Cp1251ToUtf8(world.m_error);
    EXPECT_EQ(lines[0], message.empty() ? "The level did not load." : message);
    const std::string where =
        DisplayPath("images/level.txt") + (c.line > 0 ? std::string(":") + std::to_string(c.line) : "") + ": error";
    EXPECT_EQ(lines[1].compare(0, where.size(), where), 0) << lines[1];
    // The box says the message once: its second line is the place and
    // what the checker adds, not the message again.
    std::string trimmed = message;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    if (!trimmed.empty()) {
      EXPECT_EQ(lines[1].find(trimmed), std::string::npos) << lines[1];
    }
    EXPECT_EQ(lines[2], "tirva: run \"" + ProgramName() + " --check\" in the game folder to list every problem of the level");

    // Played with --data, the hint is the command to type, in both languages.
    const std::string command = "tirva --check --data \"C:\\games\\my game\"";
    const std::vector<std::string> given = LoadFailureLines(world, world.m_error, command);
    ASSERT_EQ(given.size(), 4u);
    EXPECT_EQ(given[0], lines[0]);
    EXPECT_EQ(given[1], lines[1]);
    EXPECT_EQ(given[2], "tirva: to list every problem of the level, run: " + command);
    EXPECT_EQ(given[3], "tirva: чтобы увидеть все ошибки уровня, выполните: " + command);

    // The headless driver's lines: the same place, the host path as it is,
    // and "tirva" whatever the program's file is called.
    std::ostringstream err;
    ReportLoadFailure(world, err);
    const std::string hostWhere =
        std::string("images/level.txt") + (c.line > 0 ? std::string(":") + std::to_string(c.line) : "") + ": error: ";
    EXPECT_EQ(err.str().compare(0, hostWhere.size(), hostWhere), 0) << err.str();
    EXPECT_NE(err.str().find("\ntirva: run \"tirva --check\" in the game folder to list every problem of the level\n"),
              std::string::npos) << err.str();

    // The play field of an author's reload: the window's lines name the file
    // as the box does, the headless driver's as its stderr does.
    const std::vector<std::string> field = DescribeLoadFailure(world.m_error, CHAR_HERO, "hint", true);
    const std::vector<std::string> headless = DescribeLoadFailure(world.m_error, CHAR_HERO, "hint", false);
    ASSERT_EQ(field.size(), 3u);
    ASSERT_EQ(headless.size(), 3u);
    EXPECT_EQ(Cp1251ToUtf8(field[1]).compare(0, where.size(), where), 0) << field[1];
    EXPECT_EQ(Cp1251ToUtf8(headless[1]).compare(0, hostWhere.size(), hostWhere), 0) << headless[1];
    EXPECT_EQ(field[2], "hint");
  }
}

// The command a person is told to type: the program as typed, --check and
// the game folder, quoted where a shell would split it.
TEST(LoadFailure, TheCheckCommand) {
  std::string program = ProgramName();
  if (program.size() > 4 && (program.substr(program.size() - 4) == ".exe" || program.substr(program.size() - 4) == ".com"))
    program.resize(program.size() - 4);
  EXPECT_EQ(CheckCommand(""), program + " --check");
  EXPECT_EQ(CheckCommand("game"), program + " --check --data game");
  EXPECT_EQ(CheckCommand("my game"), program + " --check --data \"my game\"");
  EXPECT_EQ(CheckCommand("мои игры/игра"), program + " --check --data \"" + DisplayPath("мои игры/игра") + "\"");
  EXPECT_EQ(CheckCommand("C:/games/a&b"), program + " --check --data \"" + DisplayPath("C:/games/a&b") + "\"");
}

}  // namespace

// A box is no place for a megabyte: a failure that quotes a huge word of the
// level shows its start, cut between characters, and the place and hint
// still follow.
TEST(LoadFailure, AHugeWordIsCutInTheBox) {
  TempDir dir;
  // One ASCII letter, then Russian ones: two bytes each in UTF-8, so that a
  // cut after a fixed number of bytes falls inside one of them.
  std::string word = "x";
  for (int i = 0; i < 100000; ++i) word += "ъ";
  dir.Write("images/level.txt", Utf8ToCp1251("клетка\nсимвол a\n" + word + "\n-клетка\n"));
  ScopedChdir here(dir.Path());
  CWorld world;
  SectionState sections;
  world.SetSectionState(&sections);
  ASSERT_FALSE(world.LoadLevel(kLevelPath));
  ASSERT_GT(world.m_error.size(), 100000u);
  const std::vector<std::string> lines = LoadFailureLines(world, world.m_error);
  ASSERT_EQ(lines.size(), 3u);
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 303u);
    // Still UTF-8: the cut fell between characters.
    EXPECT_EQ(Cp1251ToUtf8(Utf8ToCp1251(line)), line);
  }
  EXPECT_EQ(lines[0].substr(lines[0].size() - 3), "...");
  EXPECT_EQ(lines[1].compare(0, DisplayPath("images/level.txt:3: error: ").size(),
                             DisplayPath("images/level.txt") + ":3: error: "), 0) << lines[1];
}
