// The window's title from the game folder's path.
#include "app/window_title.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowTitle, TheFolderNameAndTheProgram) {
  const struct {
    const char* folder;
    const char* title;
  } cases[] = {
      {"/home/ann/games/lighthouse", "lighthouse \xC2\xB7 tirva"},
      {"/home/ann/games/lighthouse/", "lighthouse \xC2\xB7 tirva"},
      {"/home/ann/\xD0\x9C\xD0\xB0\xD1\x8F\xD0\xBA", "\xD0\x9C\xD0\xB0\xD1\x8F\xD0\xBA \xC2\xB7 tirva"},
      {"C:\\Users\\ann\\My Game", "My Game \xC2\xB7 tirva"},
      {"\\\\server\\share\\game\\\\", "game \xC2\xB7 tirva"},
      {"game", "game \xC2\xB7 tirva"},
      // A Latin-1 name: the byte that is not UTF-8 shows as U+FFFD.
      {"/mnt/old/caf\xE9", "caf\xEF\xBF\xBD \xC2\xB7 tirva"},
      // Nothing to name.
      {"", "tirva"},
      {"/", "tirva"},
      {"C:\\", "tirva"},
  };
  for (const auto& c : cases) EXPECT_EQ(WindowTitle(c.folder), c.title) << c.folder;
}

}  // namespace
