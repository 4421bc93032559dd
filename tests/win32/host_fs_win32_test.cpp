// The Windows file system layer: what counts as an absolute path (drive
// letters, UNC), files read and written as bytes (a bitmap holding 0x1A and
// CR LF bytes loads whole), Cyrillic file and folder names through the wide
// API, the case-insensitive walk of level paths, and device names that are
// never opened for reading.
#include "platform/host_fs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp1251.h"
#include "platform/host_path.h"
#include "platform/picture.h"
#include "support/test_support.h"

namespace {

TEST(Win32Paths, AbsoluteMeansDriveLettersUncAndRootedPaths) {
  const struct {
    const char* path;
    bool absolute;
  } cases[] = {
      {"C:\\games\\x.bmp", true},  {"c:/games/x.bmp", true},    {"Z:\\", true},
      {"C:x.bmp", true},  // a folder of drive C:, not of ours
      {"\\\\server\\share\\x", true}, {"//server/share/x", true}, {"\\\\?\\C:\\x", true},
      {"\\games\\x", true},           {"/games/x", true},
      {"x.bmp", false},               {"images\\x.bmp", false},   {".\\x", false},
      {"..\\x", false},               {"", false},                {"1:\\x", false},
      {":x", false},                  {"\xD0\x96:\\x", false},  // a letter, but not A-Z
  };
  for (const auto& c : cases) EXPECT_EQ(IsAbsolutePath(c.path), c.absolute) << c.path;
}

TEST(Win32Paths, JoinKeepsAbsolutePathsAndAddsOneSeparator) {
  EXPECT_EQ(JoinPath("C:\\start", "shot.bmp"), "C:\\start/shot.bmp");
  EXPECT_EQ(JoinPath("C:\\start\\", "shot.bmp"), "C:\\start\\shot.bmp");
  EXPECT_EQ(JoinPath("C:/start/", "shot.bmp"), "C:/start/shot.bmp");
  EXPECT_EQ(JoinPath("C:\\start", "Z:\\x.bmp"), "Z:\\x.bmp");
  EXPECT_EQ(JoinPath("C:\\start", "\\\\srv\\share\\x.bmp"), "\\\\srv\\share\\x.bmp");
  EXPECT_EQ(JoinPath("", "x.bmp"), "x.bmp");
}

// Bytes the C runtime's text mode would change: 0x1A ends a text-mode read,
// CR LF becomes LF.
const std::string kAwkwardBytes = std::string("a\x1A" "b\r\nc\nd\x1A\x1A\r", 11) + std::string(3, '\0');

TEST(Win32Files, ReadAndWriteKeepEveryByte) {
  TempDir dir;
  const std::string path = dir.File("bytes.bin");
  ASSERT_TRUE(WriteWholeFile(path, kAwkwardBytes));
  std::string back;
  ASSERT_TRUE(ReadWholeFile(path, 1 << 20, &back));
  EXPECT_EQ(back, kAwkwardBytes);
  // The size limit holds to the byte.
  EXPECT_TRUE(ReadWholeFile(path, kAwkwardBytes.size(), &back));
  EXPECT_FALSE(ReadWholeFile(path, kAwkwardBytes.size() - 1, &back));

  auto out = OpenOutputStream(dir.File("stream.bin"));
  ASSERT_TRUE(out);
  out->write(kAwkwardBytes.data(), static_cast<std::streamsize>(kAwkwardBytes.size()));
  out.reset();
  auto in = OpenInputStream(dir.File("stream.bin"));
  ASSERT_TRUE(in);
  const std::string streamed((std::istreambuf_iterator<char>(*in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(streamed, kAwkwardBytes);
  EXPECT_FALSE(OpenInputStream(dir.Path())) << "a folder is no input";

  std::FILE* f = OpenFileForReading(dir.File("stream.bin"));
  ASSERT_TRUE(f);
  std::string viaFile(64, '\0');
  viaFile.resize(std::fread(viaFile.data(), 1, viaFile.size(), f));
  std::fclose(f);
  EXPECT_EQ(viaFile, kAwkwardBytes);
}

TEST(Win32Files, BitmapWithEndOfFileBytesLoadsWhole) {
  // Blue 0x1A in every pixel, and a red and green that make CR LF pairs: in
  // text mode the first pixel's 0x1A would end the file.
  std::vector<uint32_t> pixels;
  for (int i = 0; i < 64 * 8; ++i) pixels.push_back(0x0D0A1A + (i % 5 == 0 ? 0x010000 : 0));
  TempDir dir;
  dir.Write("images/eof.bmp", BmpFromPixels(64, 8, pixels));
  ScopedChdir in(dir.Path());
  const Picture picture = LoadPicture(".\\images\\eof.bmp");
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width, 64);
  ASSERT_EQ(picture->height, 8);
  EXPECT_EQ(picture->pixels, pixels);
}

TEST(Win32Files, CyrillicNamesThroughTheWideApi) {
  TempDir dir;
  const std::string folder = dir.File("Игра");  // UTF-8 in, UTF-16 to Windows
  dir.Write("Игра/картинки/Ёлка.bmp", SolidBmp(3, 2, 0x123456));
  EXPECT_TRUE(IsFolder(folder));
  EXPECT_TRUE(IsRegularFile(folder + "/картинки/Ёлка.bmp"));
  EXPECT_FALSE(IsRegularFile(folder + "/картинки"));
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(ListFolder(folder + "/картинки", &entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "Ёлка.bmp");
  EXPECT_TRUE(entries[0].isFile);
  ASSERT_TRUE(ListFolder(folder, &entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "картинки");
  EXPECT_FALSE(entries[0].isFile);
  EXPECT_FALSE(ListFolder(folder + "/нет", &entries));

  const std::string before = CurrentFolder();
  ASSERT_TRUE(EnterFolder(folder));
  const std::string inside = CurrentFolder();
  EXPECT_NE(inside.find("Игра"), std::string::npos) << inside;
  // A level path in CP1251, in other letter cases than the files.
  const Picture picture = LoadPicture(Utf8ToCp1251(".\\КАРТИНКИ\\ёлка.BMP"));
  ASSERT_TRUE(EnterFolder(before));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 3);
  EXPECT_EQ(picture->pixels[0], 0x123456u);
}

TEST(Win32Files, DeviceNamesAreNeverRead) {
  TempDir dir;
  dir.Write("images/good.bmp", SolidBmp(2, 2, 0x010203));
  ScopedChdir in(dir.Path());
  // Reading CON would wait for the keyboard; NUL and the others are no
  // pictures either. Each is refused without a byte read.
  for (const char* name : {"CON", "NUL", "aux", "COM1", "images\\CON", "images\\nul.bmp",
                           "\\\\.\\NUL", "\\\\.\\pipe\\tirva-none"}) {
    std::string bytes;
    EXPECT_FALSE(IsRegularFile(name)) << name;
    EXPECT_FALSE(ReadWholeFile(name, 1 << 20, &bytes)) << name;
    EXPECT_EQ(OpenFileForReading(name), nullptr) << name;
    EXPECT_FALSE(LoadPicture(name)) << name;
  }
  EXPECT_TRUE(LoadPicture(".\\images\\good.bmp"));
}

}  // namespace
