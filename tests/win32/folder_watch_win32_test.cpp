// The folder watch on Windows (the polling one): it sees a level written, a
// picture replaced the way Windows editors save (a new file moved over the
// old one), a picture removed, Cyrillic names, and the folder going and
// coming back; it is quiet in between.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/file_watch.h"
#include "platform/wide_text_win32.h"
#include "support/test_support.h"

namespace {

// Asks the watch once a second of its clock, up to three times.
std::string Await(FileWatch& watch, uint64_t* now) {
  std::string what;
  for (int i = 0; i < 3; ++i) {
    *now += 1000;
    if (watch.Changed(*now, &what)) return what;
  }
  return "";
}

void Quiet(FileWatch& watch, uint64_t* now) {
  std::string what;
  for (int i = 0; i < 2; ++i) {
    *now += 1000;
    EXPECT_FALSE(watch.Changed(*now, &what)) << what;
  }
}

bool Move(const std::string& from, const std::string& to) {
  return MoveFileExW(Utf8ToWide(from).c_str(), Utf8ToWide(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

TEST(FolderWatchWin32, SeesSavesReplacementsRemovalsAndTheFolder) {
  TempDir dir;
  dir.Write("images/level.txt", "one");
  dir.Write("images/Трава.bmp", "pixels");
  const std::string images = dir.File("images");
  std::unique_ptr<FileWatch> watch = OpenFileWatch(images);
  ASSERT_TRUE(watch);
  uint64_t now = 1000;
  Quiet(*watch, &now);

  dir.Write("images/level.txt", "two");
  EXPECT_NE(Await(*watch, &now).find("level.txt"), std::string::npos);
  Quiet(*watch, &now);

  dir.Write("images/Трава.bmp.tmp", "new pixels");
  ASSERT_TRUE(Move(images + "/Трава.bmp.tmp", images + "/Трава.bmp"));
  EXPECT_NE(Await(*watch, &now).find("Трава.bmp"), std::string::npos);
  Quiet(*watch, &now);

  ASSERT_TRUE(DeleteFileW(Utf8ToWide(images + "/Трава.bmp").c_str()));
  EXPECT_NE(Await(*watch, &now).find("Трава.bmp"), std::string::npos);
  Quiet(*watch, &now);

  ASSERT_TRUE(Move(images, dir.File("away")));
  EXPECT_NE(Await(*watch, &now).find("is gone"), std::string::npos);
  Quiet(*watch, &now);
  ASSERT_TRUE(Move(dir.File("away"), images));
  EXPECT_NE(Await(*watch, &now).find("is back"), std::string::npos);
}

}  // namespace
