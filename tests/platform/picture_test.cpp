// Loading pictures from level paths: found in any letter case, and nothing
// but a readable regular bitmap file gives a picture.
#include "platform/picture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/cp1251.h"
#include "support/test_support.h"

namespace {

constexpr uint32_t kColour = 0x3A5B7C;

TEST(LoadPictureTest, ReadsAWindowsPathInAnotherCase) {
  TempDir dir;
  dir.Write("images/Poster.bmp", SolidBmp(3, 2, kColour));
  dir.Write("images/ключ.bmp", SolidBmp(1, 4, 0x010203));
  ScopedChdir inside(dir.Path());

  const Picture poster = LoadPicture(".\\IMAGES\\poster.BMP");
  ASSERT_TRUE(poster);
  EXPECT_EQ(poster->width, 3);
  EXPECT_EQ(poster->height, 2);
  EXPECT_EQ(poster->pixels, std::vector<uint32_t>(6, kColour));

  const Picture key = LoadPicture(Utf8ToCp1251(".\\images\\Ключ.bmp"));
  ASSERT_TRUE(key);
  EXPECT_EQ(key->width, 1);
  EXPECT_EQ(key->height, 4);
}

TEST(LoadPictureTest, AnythingButABitmapFileGivesNull) {
  TempDir dir;
  dir.Write("folder.bmp/inside.bmp", SolidBmp(1, 1, kColour));
  dir.Write("text.bmp", "this is not a picture\n");
  dir.Write("empty.bmp", "");
  dir.Write("cut.bmp", SolidBmp(4, 4, kColour).substr(0, 60));
  const std::string fifo = dir.File("pipe.bmp");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ScopedChdir inside(dir.Path());

  // A FIFO would block the open if it were opened; devices never end.
  for (const char* path : {"folder.bmp", "missing.bmp", ".\\nowhere\\x.bmp", "text.bmp", "empty.bmp",
                           "cut.bmp", "pipe.bmp", "/dev/zero", "/dev/null", ""}) {
    EXPECT_FALSE(LoadPicture(path)) << path;
  }
}

TEST(LoadPictureTest, UnreadableFileGivesNull) {
  TempDir dir;
  dir.Write("locked.bmp", SolidBmp(2, 2, kColour));
  const std::string path = dir.File("locked.bmp");
  ASSERT_TRUE(LoadPicture(path));
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fclose(f);
    GTEST_SKIP() << "permissions do not stop this user from reading (running as root?)";
  }
  EXPECT_FALSE(LoadPicture(path));
}

TEST(LoadPictureTest, RefusesFilesPastTheSizeLimit) {
  // A good bitmap followed by a gigabyte of nothing (a sparse file): decoded
  // as a whole it would be a valid picture, so only the limit refuses it.
  TempDir dir;
  dir.Write("huge.bmp", SolidBmp(2, 2, kColour));
  const std::string path = dir.File("huge.bmp");
  ASSERT_TRUE(LoadPicture(path));
  ASSERT_EQ(truncate(path.c_str(), (1LL << 30) + 1), 0);
  EXPECT_FALSE(LoadPicture(path));
}

}  // namespace
