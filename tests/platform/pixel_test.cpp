// The two pixel layouts: the bytes each puts in memory (what the host's
// surface or canvas reads), colours there and back, and the colour's bits
// that the sprites' transparent black and white are told by.
#include "platform/pixel.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

std::array<uint8_t, 4> BytesOf(uint32_t pixel) {
  std::array<uint8_t, 4> bytes;
  std::memcpy(bytes.data(), &pixel, sizeof pixel);
  return bytes;
}

TEST(PixelTest, EachLayoutPutsItsHostsBytesInMemory) {
  // The canvas reads R, G, B, A; the desktop surfaces and Windows bitmaps B, G, R, unused.
  EXPECT_EQ(BytesOf(MakePixel<kCanvasPixels>(0x12, 0x34, 0x56)), (std::array<uint8_t, 4>{0x12, 0x34, 0x56, 0xFF}));
  EXPECT_EQ(BytesOf(MakePixel<kDesktopPixels>(0x12, 0x34, 0x56)), (std::array<uint8_t, 4>{0x56, 0x34, 0x12, 0x00}));
  EXPECT_EQ(PixelOf<kDesktopPixels>(0x123456), 0x123456u);
}

template <PixelLayout L>
void ExpectColoursComeBack() {
  for (const uint32_t rgb : {0x000000u, 0xFFFFFFu, 0xFF0000u, 0x00FF00u, 0x0000FFu, 0x123456u, 0xFEDCBAu}) {
    const uint32_t p = PixelOf<L>(rgb);
    EXPECT_EQ(RgbOf<L>(p), rgb) << std::hex << rgb;
    EXPECT_EQ(RedOf<L>(p), rgb >> 16);
    EXPECT_EQ(GreenOf<L>(p), (rgb >> 8) & 0xFF);
    EXPECT_EQ(BlueOf<L>(p), rgb & 0xFF);
    EXPECT_EQ(p & ~kColourBits, L.fixed) << "the top byte is the layout's";
  }
  // Black and white are the colour bits all clear and all set in both.
  EXPECT_EQ(PixelOf<L>(0x000000) & kColourBits, 0u);
  EXPECT_EQ(PixelOf<L>(0xFFFFFF) & kColourBits, kColourBits);
}

TEST(PixelTest, ColoursComeBackFromEitherLayout) {
  ExpectColoursComeBack<kCanvasPixels>();
  ExpectColoursComeBack<kDesktopPixels>();
}

TEST(PixelTest, OpaqueSetsTheTopByteAndKeepsTheColour) {
  EXPECT_EQ(Opaque(0xAB123456u), (0x123456u | kPixels.fixed));
  EXPECT_EQ(Opaque(kBlack), kBlack);
  EXPECT_EQ(Opaque(0u), kBlack);
  EXPECT_EQ(Opaque(0xFFFFFFu), kWhite);
}

}  // namespace
