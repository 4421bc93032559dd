// The game played without --data: the current folder's when it has one, else
// the first bundled layout beside the program that holds a level.
#include "app/game_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/executable_folder.h"
#include "platform/host_fs.h"
#include "support/test_support.h"

namespace {

// Each case: where level files lie under the temporary folder, the program's
// folder (relative to it) and the game folder expected (relative, "" = none).
struct Layout {
  const char* name;
  std::vector<std::string> levels;
  std::string program;
  std::string expected;
};

// The rows fix the search order: images beside the program, then demo/, then share/. Expected
// paths are compared as text, so the installed layout must keep its ".." unresolved.
TEST(GameFolder, TheFirstBundledLayoutHoldingALevelWins) {
  const std::vector<Layout> layouts = {
      {"installed", {"usr/share/games/tirva/demo/images/level.txt"}, "usr/games",
       "usr/games/../share/games/tirva/demo"},
      {"unpacked folder", {"tirva-1/demo/images/level.txt"}, "tirva-1", "tirva-1/demo"},
      {"images beside the program", {"w/images/level.txt"}, "w", "w"},
      {"beside before demo/", {"w/images/level.txt", "w/demo/images/level.txt"}, "w", "w"},
      {"demo/ before share/",
       {"p/bin/demo/images/level.txt", "p/share/games/tirva/demo/images/level.txt"}, "p/bin",
       "p/bin/demo"},
      {"a level in another folder", {"elsewhere/images/level.txt"}, "usr/games", ""},
      {"the layout's folders without a level", {"usr/share/games/tirva/demo/images/poster.bmp"},
       "usr/games", ""},
      {"no level at all", {}, "usr/games", ""},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    TempDir dir;
    // The program's folder has to exist even when no level lies in it: on POSIX systems a path
    // such as usr/games/../share resolves only if usr/games is there.
    std::filesystem::create_directories(dir.File(layout.program));
    for (const std::string& level : layout.levels) dir.Write(level, "карта\n");
    const std::string found = FindBundledGame(dir.File(layout.program));
    // No game found is the empty string, which is compared as it stands and not placed under the
    // temporary folder.
    EXPECT_EQ(found, layout.expected.empty() ? "" : dir.File(layout.expected));
  }
}

// A directory with the level file's name must not end the search; the next layout, demo/, holds a
// real file and wins.
TEST(GameFolder, AFolderNamedLevelTxtIsNoLevel) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("w/images/level.txt"));
  dir.Write("w/demo/images/level.txt", "карта\n");
  EXPECT_EQ(FindBundledGame(dir.File("w")), dir.File("w/demo"));
}

// With no program folder there is nothing to build the layouts on, so the candidate list itself is
// empty.
TEST(GameFolder, AnUnknownProgramFolderBundlesNothing) {
  EXPECT_TRUE(BundledGameFolders("").empty());
  EXPECT_EQ(FindBundledGame(""), "");
}

// One bundled game stays in place while the current folder changes. An empty result means the
// current folder is to be used, so a level there beats the bundled one.
TEST(GameFolder, TheCurrentFolderComesFirstWhateverItsLetterCase) {
  TempDir dir;
  dir.Write("usr/share/games/tirva/demo/images/level.txt", "карта\n");
  const std::string program = dir.File("usr/games");
  std::filesystem::create_directories(program);
  const std::string bundled = dir.File("usr/games/../share/games/tirva/demo");

  dir.Write("empty/readme.txt", "");
  dir.Write("game/images/level.txt", "карта\n");
  dir.Write("windows game/Images/LEVEL.TXT", "карта\n");
  {
    ScopedChdir here(dir.File("empty"));
    EXPECT_EQ(DefaultGameFolder(program), bundled);
    // With neither a level here nor a program folder the answer is empty too, so an empty result
    // alone does not prove that a level exists.
    EXPECT_EQ(DefaultGameFolder(""), "");
  }
  {
    ScopedChdir here(dir.File("game"));
    EXPECT_EQ(DefaultGameFolder(program), "");
  }
  {
    // Images/LEVEL.TXT must be found on file systems that tell letter case apart as well.
    ScopedChdir here(dir.File("windows game"));
    EXPECT_EQ(DefaultGameFolder(program), "");
  }
}

TEST(ExecutableFolder, IsTheAbsoluteFolderOfThisTestProgram) {
  const std::string folder = ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(IsAbsolutePath(folder));
  // The folder comes without a closing slash, since names are joined to it with one, as the next
  // check does.
  EXPECT_NE(folder.back(), '/');
  // The program's file: tirva_tests, or tirva_tests.exe on Windows.
  EXPECT_TRUE(IsRegularFile(folder + "/tirva_tests") || IsRegularFile(folder + "/tirva_tests.exe"))
      << folder;
}

}  // namespace
