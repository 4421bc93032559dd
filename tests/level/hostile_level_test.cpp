// Hostile level files: enormous lines, NUL and end-of-file bytes in the
// middle of lines, numbers of a hundred digits, and level or picture paths
// that name a folder, a device, a pipe or a file nobody may read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "level/level_fixture.h"
#include "render/surface.h"

namespace {

std::string C(const char* utf8) { return Utf8ToCp1251(utf8); }

// Size of the one-line level file: 20 MB, or 300 MB with TIRVA_LONG_TESTS=1.
size_t HugeLineBytes() {
  const char* longTests = std::getenv("TIRVA_LONG_TESTS");
  return longTests != nullptr && std::string(longTests) == "1" ? 300u << 20 : 20u << 20;
}

class HostileLevel : public ::testing::Test {};

TEST_F(HostileLevel, FileThatIsOneHugeLine) {
  const size_t n = HugeLineBytes();
  {
    // One word of n bytes and no line feed: a top-level line that is no
    // keyword, ignored.
    CWorld w;
    LoadedLevel level(w, std::string(n, 'x'), CHAR_HERO);
    EXPECT_EQ(level.result, 1);
    EXPECT_TRUE(w.m_cells.empty() && w.m_items.empty() && w.m_map.empty());
    EXPECT_EQ(w.m_error, "");
  }
  {
    // A line of 20 MB as the map's only row, and as a speech text: kept whole.
    const size_t n = 20u << 20;
    CWorld w;
    std::string text = Level("карта\n") + std::string(n, 'a') + Level("\n-карта\n") +
                       Level("клетка\nсимвол a\nдействие \"попытка пройти\"\nсказать ") +
                       std::string(n, '\xFF') + Level("\n-действие\n-клетка\n");
    LoadedLevel level(w, text, CHAR_HERO);
    ASSERT_EQ(level.result, 1) << Cp1251ToUtf8(w.m_error);
    ASSERT_EQ(w.m_map.size(), 1u);
    EXPECT_EQ(w.m_map[0].size(), n);
    ASSERT_EQ(w.m_cells.size(), 1u);
    ASSERT_EQ(w.m_cells[0].m_actions.size(), 1u);
    ASSERT_EQ(w.m_cells[0].m_actions[0].LineCount(), 1);
    EXPECT_EQ(w.m_cells[0].m_actions[0].Line(0).size(), C("сказать ").size() + n);
  }
}

TEST_F(HostileLevel, NulAndEndOfFileBytesInsideLines) {
  struct Case {
    const char* name;
    std::string text;
    int result;
    std::string error;
    std::vector<std::string> map;
  };
  const std::string nul(1, '\0');
  const std::string eof(1, '\x1A');
  const std::vector<Case> cases = {
      // A NUL ends the line's text: the row is what stands before it.
      {"NUL in a map row", Level("карта\nab") + nul + Level(" cd\n-карта\n"), 1, "", {"ab"}},
      // The closing keyword counts with anything after a NUL dropped.
      {"NUL after the closing line", Level("карта\nab\n-карта") + nul + "junk\n", 1, "", {"ab"}},
      // A line that starts with a NUL is empty: inside the map, a failure.
      {"NUL starting a map row", Level("карта\nab\n") + nul + Level("cd\n-карта\n"), 0,
       C("Не удалось прочитать карту "), {"ab"}},
      // 0x1A ends the file in the middle of the block.
      {"0x1A in a map row", Level("карта\nab") + eof + Level("cd\n-карта\n"), 0,
       C("Не удалось прочитать карту "), {"ab"}},
      {"0x1A in an action body",
       Level("клетка\nсимвол a\nдействие x\nсказать a") + eof + Level("\n-действие\n-клетка\n"), 0,
       C("не удалось прочитать скрипт ") + "x", {}},
      {"0x1A in an item block", Level("предмет шарф\nприобрести") + eof + Level("\n-предмет\n"), 0,
       C("не удалось прочитать предмет ") + C("шарф"), {}},
      // After complete blocks nothing behind 0x1A is read: the start stays.
      {"0x1A at the top level", Level("карта\nab\n-карта\n") + eof + Level("начало 9 9\n"), 1, "", {"ab"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWorld w;
    LoadedLevel level(w, c.text, CHAR_HERO);
    EXPECT_EQ(level.result, c.result);
    EXPECT_EQ(w.m_error, c.error) << Cp1251ToUtf8(w.m_error);
    EXPECT_EQ(w.m_map, c.map);
    EXPECT_EQ(w.m_x, 3);  // the start line behind 0x1A is never read
  }

  // In a cell block: the symbol word cut by a NUL, a script line cut by one.
  CWorld w;
  LoadedLevel level(w, Level("клетка\nсимвол ") + nul + Level("Z\nсимвол q") + nul +
                           Level("r\nдействие x\nсказать Привет") + nul + Level(" мир\n-действие\n-клетка\n"),
                    CHAR_HERO);
  ASSERT_EQ(level.result, 1) << Cp1251ToUtf8(w.m_error);
  ASSERT_EQ(w.m_cells.size(), 1u);
  EXPECT_EQ(w.m_cells[0].m_symbol, 'q');
  ASSERT_EQ(w.m_cells[0].m_actions.size(), 1u);
  EXPECT_EQ(w.m_cells[0].m_actions[0].m_lines, (std::vector<std::string>{C("сказать Привет")}));
}

TEST_F(HostileLevel, HundredDigitNumbersSaturate) {
  const std::string big(100, '9');
  CWorld w;
  LoadedLevel level(w,
                    Level("клетка\nсимвол a\nкартинка .\\images\\a.bmp\nанимация " + big +
                          "\n-клетка\nклетка\nсимвол b\nкартинка .\\images\\a.bmp\nанимация -" + big +
                          "\n-клетка\nкарта\naab\n-карта\nначало " + big + " -" + big + "\n"),
                    CHAR_HERO);
  ASSERT_EQ(level.result, 1);
  ASSERT_EQ(w.m_cells.size(), 2u);
  EXPECT_EQ(w.m_cells[0].m_period, INT_MAX);
  EXPECT_EQ(w.m_cells[1].m_period, INT_MIN);
  EXPECT_EQ(w.m_x, INT_MAX);
  EXPECT_EQ(w.m_y, INT_MIN);

  // The game goes on from there: a step beyond the bound stays at it, and
  // every frame on the way is drawn (the sanitizer build checks the sums).
  DrawSurface surface;
  w.ToIdle();
  w.Move(1, 0);
  EXPECT_EQ(w.m_state, STATE_WALK);
  for (int i = 0; i < 10; ++i) {
    w.Tick();
    w.Draw(surface, 1024, 768);
  }
  EXPECT_EQ(w.m_x, INT_MAX);
  w.Move(0, -1);
  for (int i = 0; i < 10; ++i) {
    w.Tick();
    w.Draw(surface, 1024, 768);
  }
  EXPECT_EQ(w.m_y, INT_MIN);
  EXPECT_EQ(w.m_state, STATE_IDLE);
}

TEST_F(HostileLevel, HundredDigitNumbersInEveryScriptArgument) {
  const std::string big(100, '9');
  CWorld w;
  LoadedLevel level(w,
                    Level("клетка\nсимвол .\nдействие \"попытка пройти\"\nждать " + big + "\n-действие\n"
                          "действие шарф\nпокраснеть -" + big + "\nизменитьрядом " + big + " -" + big +
                          " Z\nизменитьрядом -" + big + " " + big + " Z\nсказать ok\n-действие\n-клетка\n"
                          "предмет шарф\nприобрести\n-предмет\nкарта\n....\n....\n-карта\nначало 1 1\n"),
                    CHAR_HERO);
  ASSERT_EQ(level.result, 1) << Cp1251ToUtf8(w.m_error);
  w.ToIdle();
  // The wait of a hundred nines holds the script at the largest count.
  w.Move(1, 0);
  w.Tick();
  EXPECT_EQ(w.m_state, STATE_WAIT);
  EXPECT_EQ(w.m_counter, INT_MAX);

  // The blush of minus a hundred nines ends at once; the far edits touch
  // nothing, and the line after them runs.
  CWorld u;
  LoadedLevel again(u, Level("клетка\nсимвол .\nдействие шарф\nпокраснеть -" + big + "\nизменитьрядом " +
                             big + " -" + big + " Z\nизменитьрядом -" + big + " " + big +
                             " Z\nсказать ok\nждать\n-действие\n-клетка\nпредмет шарф\nприобрести\n"
                             "-предмет\nкарта\n....\n....\n-карта\nначало 1 1\n"),
                    CHAR_HERO);
  ASSERT_EQ(again.result, 1);
  u.ToIdle();
  u.UseSelected();
  u.Tick();
  EXPECT_EQ(u.m_state, STATE_BLUSH);
  EXPECT_EQ(u.m_counter, INT_MIN);
  for (int i = 0; i < 4; ++i) u.Tick();
  EXPECT_EQ(u.m_speech, "ok");
  EXPECT_EQ(u.m_map, (std::vector<std::string>{"....", "...."}));
}

TEST_F(HostileLevel, NegativePeriodAndHugeRowsAreStoredAsWritten) {
  const std::string row(100000, '.');
  const std::string speech(100000, 'w');
  CWorld w;
  LoadedLevel level(w,
                    Level("клетка\nсимвол .\nанимация -3\nдействие \"попытка пройти\"\nсказать ") + speech +
                        Level("\n-действие\n-клетка\nкарта\n") + row + "\n" + row + "x\n" +
                        Level("-карта\nначало 0 0\n"),
                    CHAR_HERO);
  ASSERT_EQ(level.result, 1);
  EXPECT_EQ(w.m_cells[0].m_period, -3);
  ASSERT_EQ(w.m_map.size(), 2u);
  EXPECT_EQ(w.m_map[0], row);
  EXPECT_EQ(w.m_map[1].size(), 100001u);
  // The speech runs as the first line of the probe action.
  w.ToIdle();
  w.Move(1, 0);
  w.Tick();
  EXPECT_EQ(w.m_speech, speech);
}

// A game folder whose level file (or picture) is something other than a
// readable regular file.
class HostilePaths : public HostileLevel {
 protected:
  TempDir dir;
  void SetUp() override {
    HostileLevel::SetUp();
    dir.Write("images/toolbar.bmp", SolidBmp(200, 100, 0x808080));
    dir.Write("images/good.bmp", SolidBmp(4, 4, 0x123456));
    dir.Write("images/folder/inner.bmp", SolidBmp(4, 4, 0x123456));
  }
  std::string Images(const std::string& name) const { return dir.File("images/" + name); }
};

TEST_F(HostilePaths, LevelFileThatIsNoReadableFileFailsToOpen) {
  struct Case {
    const char* name;
    bool (*make)(const std::string& path);
  };
  const Case cases[] = {
      {"a folder", [](const std::string& p) { return mkdir(p.c_str(), 0755) == 0; }},
      // A device that never ends: opening it must not read forever.
      {"the zero device", [](const std::string& p) { return symlink("/dev/zero", p.c_str()) == 0; }},
      {"the null device", [](const std::string& p) { return symlink("/dev/null", p.c_str()) == 0; }},
      // A pipe nobody writes to: opening it must not wait for a writer.
      {"a named pipe", [](const std::string& p) { return mkfifo(p.c_str(), 0644) == 0; }},
      {"a dangling link", [](const std::string& p) { return symlink("nowhere.txt", p.c_str()) == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unlink(Images("level.txt").c_str());
    rmdir(Images("level.txt").c_str());
    ASSERT_TRUE(c.make(Images("level.txt")));
    ScopedChdir in(dir.Path());
    CWorld w;
    EXPECT_EQ(w.LoadLevel(kLevelPath), 0);
    EXPECT_EQ(w.m_error, C("Не удалось открыть файл ") + kLevelPath);
    EXPECT_TRUE(w.m_toolbar);
  }
}

TEST_F(HostilePaths, LevelFileWithoutReadPermissionFailsToOpen) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root, which may read any file";
  dir.Write("images/level.txt", Level("карта\nab\n-карта\n"));
  ASSERT_EQ(chmod(Images("level.txt").c_str(), 0), 0);
  ScopedChdir in(dir.Path());
  CWorld w;
  EXPECT_EQ(w.LoadLevel(kLevelPath), 0);
  EXPECT_EQ(w.m_error, C("Не удалось открыть файл ") + kLevelPath);
}

TEST_F(HostilePaths, PicturesThatAreNoReadableFilesLoadAsNoPicture) {
  ASSERT_EQ(symlink("/dev/zero", Images("zero.bmp").c_str()), 0);
  ASSERT_EQ(mkfifo(Images("pipe.bmp").c_str(), 0644), 0);
  dir.Write("images/locked.bmp", SolidBmp(4, 4, 0x654321));
  ASSERT_EQ(chmod(Images("locked.bmp").c_str(), 0), 0);
  const bool root = geteuid() == 0;
  dir.Write("images/level.txt",
            Level("клетка\nсимвол a\nкартинка .\\images\\folder\nкартинка .\\images\\zero.bmp\n"
                  "картинка .\\images\\pipe.bmp\nкартинка .\\images\\missing.bmp\n"
                  "картинка .\\images\\locked.bmp\nкартинка .\\images\nкартинка /dev/zero\n"
                  "картинка .\\images\\good.bmp\n-клетка\n"
                  "предмет x\nкартинка .\\images\\pipe.bmp\n-предмет\nкарта\naaa\n-карта\n"));
  ScopedChdir in(dir.Path());
  CWorld w;
  ASSERT_EQ(w.LoadLevel(kLevelPath), 1) << Cp1251ToUtf8(w.m_error);
  ASSERT_EQ(w.m_cells.size(), 1u);
  const std::vector<Picture>& frames = w.m_cells[0].m_frames;
  ASSERT_EQ(frames.size(), 8u);
  for (size_t i : {0, 1, 2, 3, 5, 6}) EXPECT_FALSE(frames[i]) << "frame " << i;
  // Root reads the locked file regardless; anyone else gets no picture.
  EXPECT_EQ(frames[4] != nullptr, root);
  ASSERT_TRUE(frames[7]);
  EXPECT_EQ(frames[7]->width, 4);
  ASSERT_EQ(w.m_items.size(), 1u);
  EXPECT_FALSE(w.m_items[0].m_picture);
}

TEST_F(HostilePaths, ToolbarThatIsAFolderOrAPipeIsNoPicture) {
  for (bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "pipe" : "folder");
    unlink(Images("toolbar.bmp").c_str());
    rmdir(Images("toolbar.bmp").c_str());
    ASSERT_EQ(pipe ? mkfifo(Images("toolbar.bmp").c_str(), 0644) : mkdir(Images("toolbar.bmp").c_str(), 0755), 0);
    dir.Write("images/level.txt", "");
    ScopedChdir in(dir.Path());
    CWorld w;
    EXPECT_EQ(w.LoadLevel(kLevelPath), 1);
    EXPECT_FALSE(w.m_toolbar);
  }
}

}  // namespace
