// Screenshots: frames written as PNG or 24-bit BMP and read back pixel for pixel.
#include "platform/image_file.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "support/test_support.h"

namespace {

// An odd width, so BMP rows need padding; every pixel different.
Frame PatternFrame(int w = 5, int h = 3) {
  Frame frame(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      frame.Row(y)[x] = (static_cast<uint32_t>(x * 37 & 0xFF) << 16) | ((y * 80 & 0xFF) << 8) | (x + y * 7 + 1);
  return frame;
}

std::vector<uint32_t> PixelsOf(const Frame& frame) {
  return std::vector<uint32_t>(frame.Pixels(), frame.Pixels() + frame.Width() * frame.Height());
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

uint32_t Le32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

// A PNG read back through SDL2_image as 0x00RRGGBB pixels.
std::vector<uint32_t> ReadPng(const std::string& path, int* w, int* h) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return {};
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return {};
  *w = rgb->w;
  *h = rgb->h;
  std::vector<uint32_t> pixels;
  for (int y = 0; y < rgb->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch);
    for (int x = 0; x < rgb->w; ++x) pixels.push_back(row[x] & 0xFFFFFF);
  }
  SDL_FreeSurface(rgb);
  return pixels;
}

TEST(ImageFileTest, BmpIsTwentyFourBitBottomUpAndReadsBack) {
  TempDir dir;
  const Frame frame = PatternFrame();
  for (const char* name : {"shot.bmp", "shot", "shot.png.bmp", "shot.PNG.txt"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.File(name);
    ASSERT_TRUE(WriteImageFile(frame, path));
    const std::string bytes = ReadAll(path);
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24);      // bits per pixel
    EXPECT_EQ(Le32(bytes, 22), 3u);                             // positive height: bottom-up
    EXPECT_EQ(bytes.size(), 54u + 16u * 3u);                    // 5 * 3 bytes padded to 16
    EXPECT_EQ(Le32(bytes, 2), bytes.size());
    const Picture back = DecodeBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 5);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(back->pixels, PixelsOf(frame));
  }
}

TEST(ImageFileTest, PngReadsBackInAnyCaseOfTheExtension) {
  TempDir dir;
  const Frame frame = PatternFrame(7, 4);
  for (const char* name : {"shot.png", "SHOT.PNG", "shot.Png"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.File(name);
    ASSERT_TRUE(WriteImageFile(frame, path));
    EXPECT_EQ(ReadAll(path).substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
    int w = 0, h = 0;
    EXPECT_EQ(ReadPng(path, &w, &h), PixelsOf(frame));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 4);
  }
}

// The image data crosses deflate's 64 KB stored blocks: one pixel, a picture
// whose data fills one block exactly and two exactly (28 x 771 and 28 x 1542
// give 85-byte rows), and one that ends inside its fourth.
TEST(ImageFileTest, PngReadsBackAcrossStoredBlocks) {
  TempDir dir;
  const struct {
    int w, h;
  } sizes[] = {{1, 1}, {28, 771}, {28, 1542}, {300, 250}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    const Frame frame = PatternFrame(size.w, size.h);
    const std::string path = dir.File("big.png");
    ASSERT_TRUE(WriteImageFile(frame, path));
    int w = 0, h = 0;
    EXPECT_EQ(ReadPng(path, &w, &h), PixelsOf(frame));
    EXPECT_EQ(w, size.w);
    EXPECT_EQ(h, size.h);
  }
}

TEST(ImageFileTest, TheUnusedTopByteNeverReachesTheFile) {
  TempDir dir;
  Frame frame(2, 1);
  frame.Row(0)[0] = 0xFF123456;
  frame.Row(0)[1] = 0x80ABCDEF;
  const std::vector<uint32_t> expected = {0x123456, 0xABCDEF};

  ASSERT_TRUE(WriteImageFile(frame, dir.File("a.bmp")));
  const std::string bmp = ReadAll(dir.File("a.bmp"));
  const Picture back = DecodeBmp(reinterpret_cast<const uint8_t*>(bmp.data()), bmp.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels, expected);

  ASSERT_TRUE(WriteImageFile(frame, dir.File("a.png")));
  int w = 0, h = 0;
  EXPECT_EQ(ReadPng(dir.File("a.png"), &w, &h), expected);
}

TEST(ImageFileTest, FailuresReturnFalse) {
  TempDir dir;
  dir.Write("folder/keep", "");
  const Frame frame = PatternFrame();
  for (const char* name : {"missing/shot.bmp", "missing/shot.png", "folder", ""}) {
    const std::string path = *name ? dir.File(name) : std::string();
    EXPECT_FALSE(WriteImageFile(frame, path)) << name;
  }
  EXPECT_FALSE(WriteImageFile(Frame(), dir.File("empty.bmp")));
  EXPECT_FALSE(WriteImageFile(Frame(), dir.File("empty.png")));
}

}  // namespace
