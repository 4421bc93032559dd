// The game played without --data: the current folder's when it has one, else
// the first bundled layout beside the program that holds a level.
#include "app/game_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/display_path.h"
#include "platform/executable_folder.h"
#include "platform/host_fs.h"
#include "support/test_support.h"

namespace {

// Whether this host bundles a game at `place` beside the program ("demo" and
// "../share/..." are POSIX layouts; the Windows zip has images/ beside it).
bool Bundles(const std::string& place) {
  const std::vector<std::string> places = BundledGamePlaces();
  return std::find(places.begin(), places.end(), place) != places.end();
}

// Each case: where level files lie under the temporary folder, the program's
// folder (relative to it) and the game folder expected (relative, "" = none).
struct Layout {
  const char* name;
  std::vector<std::string> levels;
  std::string program;
  std::string expected;
};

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
    std::filesystem::create_directories(dir.File(layout.program));
    for (const std::string& level : layout.levels) dir.Write(level, "карта\n");
    const std::string found = FindBundledGame(dir.File(layout.program));
    // Where the expected layout is not this host's, a level there is no game.
    const bool hosted =
        !layout.expected.empty() &&
        Bundles(layout.expected == layout.program ? "" : layout.expected.substr(layout.program.size() + 1));
    EXPECT_EQ(found, hosted ? dir.File(layout.expected) : "");
  }
}

TEST(GameFolder, AFolderNamedLevelTxtIsNoLevel) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("w/images/level.txt"));
  dir.Write("w/demo/images/level.txt", "карта\n");
  EXPECT_EQ(FindBundledGame(dir.File("w")), Bundles("demo") ? dir.File("w/demo") : "");
}

// With no program folder there is nothing to build the layouts on, so the candidate list itself is
// empty.
TEST(GameFolder, AnUnknownProgramFolderBundlesNothing) {
  EXPECT_TRUE(BundledGameFolders("").empty());
  EXPECT_EQ(FindBundledGame(""), "");
}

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
    EXPECT_EQ(DefaultGameFolder(program), Bundles("../share/games/tirva/demo") ? bundled : "");
    EXPECT_EQ(DefaultGameFolder(""), "");
  }
  {
    ScopedChdir here(dir.File("game"));
    EXPECT_EQ(DefaultGameFolder(program), "");
  }
  {
    ScopedChdir here(dir.File("windows game"));
    EXPECT_EQ(DefaultGameFolder(program), "");
  }
}

// The folders the no-game message names: each once (the program started in
// its own folder makes the current folder the program's), and only this
// host's layouts.
TEST(NoGameMessage, NamesEachFolderOnce) {
  TempDir dir;
  const std::string program = dir.File("пусто");
  std::filesystem::create_directories(program);
  const std::string text = NoGameMessage(program, program);
  const std::string line = "  " + DisplayPath(program) + "\n";
  size_t count = 0;
  for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
  EXPECT_EQ(count, 2u) << text;  // once in English, once in Russian
  for (const std::string& place : {std::string("demo"), std::string("games")}) {
    EXPECT_EQ(text.find(place) != std::string::npos, Bundles(place == "demo" ? "demo" : "../share/games/tirva/demo"))
        << text;
  }
  EXPECT_EQ(text.find("zip"), std::string::npos) << text;
}

// Started from inside a zip Explorer has opened but not unpacked, the
// message says to unpack it first, in both languages.
TEST(NoGameMessage, FromInsideAZipSaysToUnpackIt) {
  for (const char* folder : {"C:/Users/Аня/AppData/Local/Temp/Temp1_tirva-windows.zip/tirva",
                             "/tmp/Temp12_мои игры.ZIP"}) {
    const std::string text = NoGameMessage("/home/anya", folder);
    EXPECT_NE(text.find("Unpack the whole zip first"), std::string::npos) << text;
    EXPECT_NE(text.find("Сначала распакуйте весь архив"), std::string::npos) << text;
  }
  EXPECT_NE(NoGameMessage("/x", "C:/Temp/Temp1_tirva-windows.zip/tirva").find(" tirva-windows.zip,"),
            std::string::npos);
  for (const char* folder : {"C:/Temp/tirva", "C:/Temp/Temp_tirva.zip", "C:/Temp/Temp1_.zip", "C:/games/tirva.zip"}) {
    EXPECT_EQ(NoGameMessage("/x", folder).find("Unpack the whole zip"), std::string::npos) << folder;
  }
}

// A folder dropped onto the program, or its game's level file, is the game
// to play; anything else is left to be read as options.
TEST(DroppedGameFolder, AFolderOrItsLevelFile) {
  TempDir dir;
  dir.Write("мои игры/game/Images/Level.TXT", "карта\n");
  dir.Write("notes/level.txt", "");
  dir.Write("readme.txt", "");
  const std::string game = dir.File("мои игры/game");
  EXPECT_EQ(DroppedGameFolder({game}), game);
  EXPECT_EQ(DroppedGameFolder({dir.File("мои игры/game/Images/Level.TXT")}), game);
  EXPECT_EQ(DroppedGameFolder({dir.File("notes")}), dir.File("notes"));  // its missing level is said later
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{},
                                             {""},
                                             {dir.File("readme.txt")},
                                             {dir.File("notes/level.txt")},  // not in an images folder
                                             {dir.File("nowhere")},
                                             {"--data"},
                                             {game, game},
                                             {"--window", game}}) {
    EXPECT_EQ(DroppedGameFolder(args), "") << ::testing::PrintToString(args);
  }
  {
    ScopedChdir here(game);
    EXPECT_EQ(DroppedGameFolder({"Images/Level.TXT"}), ".");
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
