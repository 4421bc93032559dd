// The program icon drawn in code: its size, its pixel format and that it
// really shows a key on a tile.
#include "app/icon.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {16, 8, 0}) {
    const int ca = (a >> shift) & 0xFF;
    const int cb = (b >> shift) & 0xFF;
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

TEST(ProgramIcon, HasTheAskedSizeAndOnlyRgbPixels) {
  for (int side : {1, 16, 32, 48}) {
    SCOPED_TRACE(side);
    const Image icon = MakeProgramIcon(side);
    EXPECT_EQ(icon.width, side);
    EXPECT_EQ(icon.height, side);
    ASSERT_EQ(icon.pixels.size(), static_cast<size_t>(side) * side);
    for (uint32_t p : icon.pixels) ASSERT_EQ(p & 0xFF000000u, 0u) << std::hex << p;
  }
}

TEST(ProgramIcon, NoSideGivesAnEmptyPicture) {
  for (int side : {0, -3}) {
    const Image icon = MakeProgramIcon(side);
    EXPECT_EQ(icon.width, 0);
    EXPECT_EQ(icon.height, 0);
    EXPECT_TRUE(icon.pixels.empty());
  }
}

// At both sizes a window shows it, the corners are the dark backdrop, and a
// good part of the tile is the key's gold while the tile's teal shows too.
TEST(ProgramIcon, ShowsAGoldKeyOnATealTile) {
  for (int side : {16, 32}) {
    SCOPED_TRACE(side);
    const Image icon = MakeProgramIcon(side);
    for (uint32_t corner : {icon.pixels.front(), icon.pixels[side - 1], icon.pixels.back()}) {
      EXPECT_TRUE(Near(corner, 0x14181E, 8)) << std::hex << corner;
    }
    int gold = 0, teal = 0;
    for (uint32_t p : icon.pixels) {
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (r > 200 && g > 160 && b < 90) ++gold;
      if (r < 60 && g > 80 && b > 90) ++teal;
    }
    const int area = side * side;
    EXPECT_GT(gold, area / 10);
    EXPECT_GT(teal, area / 3);
  }
}

}  // namespace
