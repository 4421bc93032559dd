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

// Pixels that deflate cannot shorten: a different colour at every pixel.
Frame NoiseFrame(int w, int h) {
  Frame frame(w, h);
  uint32_t state = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      state = state * 1103515245u + 12345u;
      frame.Row(y)[x] = (state >> 8) & 0xFFFFFF;
    }
  return frame;
}

// Frames whose compressed data is a few bytes, fills one of the file's
// 64 KB IDAT chunks about exactly (noise hardly shrinks: 21,845 pixels are
// 65,535 bytes before the rows' filter bytes and deflate's own), spans
// several, and one of rows long enough that deflate runs out of room
// inside a single row.
TEST(ImageFileTest, PngReadsBackWhateverTheSizeOfItsCompressedData) {
  TempDir dir;
  const struct {
    const char* what;
    Frame frame;
  } cases[] = {
      {"one pixel", PatternFrame(1, 1)},
      {"a pattern over several rows", PatternFrame(300, 250)},
      {"noise near one chunk", NoiseFrame(145, 150)},
      {"noise over four chunks", NoiseFrame(300, 250)},
      {"noise, one row longer than a chunk", NoiseFrame(30000, 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.File("big.png");
    ASSERT_TRUE(WriteImageFile(c.frame, path));
    int w = 0, h = 0;
    EXPECT_EQ(ReadPng(path, &w, &h), PixelsOf(c.frame));
    EXPECT_EQ(w, c.frame.Width());
    EXPECT_EQ(h, c.frame.Height());
  }
}

// A screen of repeated pictures, as the game draws them, is compressed:
// 1024 x 768 of 64 x 64 tiles of two kinds, each of 16 colours in no order,
// comes to far less than a fifth of its 2.36 MB of pixels.
TEST(ImageFileTest, PngOfRepeatedPicturesIsCompressed) {
  TempDir dir;
  const Frame noise = NoiseFrame(64, 64 * 2);
  Frame frame(1024, 768);
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      const int kind = (x / 64 + y / 64) % 2;
      frame.Row(y)[x] = noise.Row(kind * 64 + y % 64)[x % 64] & 0xC0C0C0 & (kind ? 0xFF00FF : 0xFFFF00);
    }
  const std::string path = dir.File("screen.png");
  ASSERT_TRUE(WriteImageFile(frame, path));
  EXPECT_LT(ReadAll(path).size(), 1024u * 768u * 3u / 5u);
  int w = 0, h = 0;
  EXPECT_EQ(ReadPng(path, &w, &h), PixelsOf(frame));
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
