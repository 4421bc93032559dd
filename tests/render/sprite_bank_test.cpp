// The sprite bank: the file list, loading into 64 x 64 buffers, placement
// at the player cell's left half, lift, mirroring and the two transparent
// colours.
#include "render/sprite_bank.h"

#include <gtest/gtest.h>

#include "render/render_fixture.h"
#include "support/test_support.h"

namespace {

// Neither black nor white nor one of the solid sprite colours below, so a pixel still holding it
// was not drawn over.
constexpr uint32_t kBackground = 0x406080;

Frame Background(int w, int h) {
  Frame frame(w, h);
  frame.FillRect(0, 0, w, h, kBackground);
  return frame;
}

TEST(SpriteBank, FilesInLoadOrder) {
  // Sprites are drawn by index, so the order matters: the tirva pictures take 0 to 7 and the
  // podruga ones 8 to 16.
  const char* const expected[17] = {
      "tirva", "tirva_f1", "tirva_f2", "tirva_l1", "tirva_l2", "tirva_b1", "tirva_b2", "tirva1", "podruga",
      "podruga_f1", "podruga_f2", "podruga_l1", "podruga_l2", "podruga_b1", "podruga_b2", "podruga_red",
      "podruga1"};
  for (int i = 0; i < 17; ++i)
    EXPECT_EQ(std::string(kSpritePaths[i]), std::string(".\\images\\") + expected[i] + ".bmp") << i;
}

// The expected box is left, top, right, bottom and pixel count, with right and bottom exclusive:
// 448 to 512 is 64 columns, and 64 x 64 gives 4096.
struct PlaceCase {
  int w, h, lift;
  PixelBox expected;
};

TEST(SpriteBank, SpriteStandsOnTheLowerEdgeOfThePlayCellsLeftHalf) {
  // Without lift or shift, left = (w - 128) / 2 and top = h - 64 - (h - 96) / 2, in truncating int
  // division. For 1024 x 768 that is 448 and 704 - 336 = 368. Lift is subtracted from top, so 16
  // gives 352; width 1023 gives 895 / 2 = 447.
  const PlaceCase cases[] = {
      {1024, 768, 0, {448, 368, 512, 432, 4096}},
      {1024, 768, 16, {448, 352, 512, 416, 4096}},
      {1024, 768, 32, {448, 336, 512, 400, 4096}},
      // Odd height: the cell starts at row 335, the sprite one row lower than its bottom.
      {1024, 767, 0, {448, 368, 512, 432, 4096}},
      {1023, 768, 0, {447, 368, 511, 432, 4096}},
      // Smaller than the sprite's place: left -14, top 14, clipped to the frame.
      {100, 60, 0, {0, 14, 50, 60, 50 * 46}},
  };
  CSpriteBank bank;
  bank.AddSprite(std::vector<uint32_t>(64 * 64, 0x123456));
  for (const PlaceCase& c : cases) {
    // A new frame for each case, or the box would also take in the sprites drawn before.
    Frame frame = Background(c.w, c.h);
    bank.DrawSprite(0, frame.Pixels(), c.w, c.h, 0, c.lift, 0);
    EXPECT_EQ(BoxOf(frame, 0x123456), c.expected) << c.w << "x" << c.h << " lift " << c.lift;
  }
  // xshift moves it right.
  Frame frame = Background(1024, 768);
  bank.DrawSprite(0, frame.Pixels(), 1024, 768, 10, 0, 0);
  EXPECT_EQ(BoxOf(frame, 0x123456), (PixelBox{458, 368, 522, 432, 4096}));
}

TEST(SpriteBank, ClippedSpriteKeepsItsPixelOffsets) {
  CSpriteBank bank;
  // A pattern tells which source pixel landed where; a solid sprite would look the same if
  // clipping restarted at its first column.
  bank.AddSprite(PatternPixels(64, 64, 3));
  // 40 x 30: left = (40 - 128) / 2 = -44, top = 30 - 64 - (30 - 96) / 2 = -1.
  Frame frame = Background(40, 30);
  bank.DrawSprite(0, frame.Pixels(), 40, 30, 0, 0, 0);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      // Frame pixel (0, 0) shows sprite column 44, row 1. The sprite ends at column 63, so frame
      // columns 0 to 19 are drawn and 20 to 39 keep the background.
      const uint32_t expected = x + 44 < 64 ? PatternAt(x + 44, y + 1, 3) : kBackground;
      ASSERT_EQ(frame.At(x, y), expected) << x << "," << y;
    }
}

TEST(SpriteBank, OnlyPureBlackAndPureWhiteAreTransparent) {
  struct Case {
    uint32_t pixel;
    bool drawn;
  };
  // The top byte takes no part in the test: 0xFF000000 counts as black and 0x7FFFFFFF as white.
  // One step in a single channel, as in 0xFEFFFF or 0x000001, is enough to be drawn.
  const Case cases[] = {
      {0x000000, false}, {0xFFFFFF, false}, {0xFF000000, false}, {0x7FFFFFFF, false},
      {0xFEFFFF, true},  {0x000001, true},  {0x010000, true},    {0xFF123456, true},
  };
  for (const Case& c : cases) {
    CSpriteBank bank;
    bank.AddSprite(std::vector<uint32_t>(64 * 64, c.pixel));
    Frame frame = Background(1024, 768);
    bank.DrawSprite(0, frame.Pixels(), 1024, 768, 0, 0, 0);
    // A drawn pixel keeps only its low 24 bits.
    EXPECT_EQ(frame.At(460, 400), c.drawn ? (c.pixel & 0xFFFFFF) : kBackground) << std::hex << c.pixel;
  }
}

TEST(SpriteBank, MirrorPutsTheRightmostColumnOnTheLeft) {
  CSpriteBank bank;
  bank.AddSprite(PatternPixels(64, 64, 5));
  Frame plain = Background(1024, 768);
  Frame mirrored = Background(1024, 768);
  bank.DrawSprite(0, plain.Pixels(), 1024, 768, 0, 0, 0);
  bank.DrawSprite(0, mirrored.Pixels(), 1024, 768, 0, 0, 1);
  // Mirroring swaps columns inside the same 64 x 64 place: frame column 448 shows source column
  // 63, and 511 shows column 0. Rows do not change.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      ASSERT_EQ(plain.At(448 + x, 368 + y), PatternAt(x, y, 5));
      ASSERT_EQ(mirrored.At(448 + x, 368 + y), PatternAt(63 - x, y, 5));
    }
}

TEST(SpriteBank, IndicesOutsideTheBankDrawNothing) {
  CSpriteBank bank;
  bank.AddSprite(std::vector<uint32_t>(64 * 64, 0x123456));
  // The bank holds one sprite, so 1 is the first index past its end. At 1 << 30 the pixel offset,
  // index * 4096, would be 2^42 and not fit in 32 bits.
  for (int index : {-1, 1, 17, 1 << 30}) {
    Frame frame = Background(1024, 768);
    bank.DrawSprite(index, frame.Pixels(), 1024, 768, 0, 0, 0);
    EXPECT_EQ(BoxOf(frame, kBackground).count, 1024 * 768) << index;
  }
}

TEST(SpriteBank, LoadTakesTheTopLeftBlockAndKeepsIndicesForMissingFiles) {
  TempDir dir;
  // A 100 x 80 picture: the left 64 columns red, the rest blue; a 10 x 20 one green.
  std::vector<uint32_t> big(100 * 80, 0x0000FF);
  // The blue columns 64 to 99 reveal a copy that steps by 64 instead of the picture's own row
  // width of 100.
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 64; ++x) big[y * 100 + x] = 0xFF0000;
  dir.Write("images/big.bmp", BmpFromPixels(100, 80, big));
  dir.Write("images/small.bmp", SolidBmp(10, 20, 0x00FF00));
  // Declared after dir, so it is destroyed first and the old current folder is restored before the
  // temporary one is removed.
  ScopedChdir cd(dir.Path());
  CSpriteBank bank;
  bank.Load(".\\images\\big.bmp");
  bank.Load(".\\images\\missing.bmp");
  bank.Load(".\\images\\small.bmp");
  ASSERT_EQ(bank.Count(), 3);
  EXPECT_EQ(bank.Sprite(0), std::vector<uint32_t>(64 * 64, 0xFF0000));
  EXPECT_EQ(bank.Sprite(1), std::vector<uint32_t>(64 * 64, 0));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      ASSERT_EQ(bank.Sprite(2)[y * 64 + x], x < 10 && y < 20 ? 0x00FF00u : 0u) << x << "," << y;
  // The missing one draws nothing; the small one only its own 10 x 20.
  Frame frame = Background(1024, 768);
  // The missing file's slot is all zero, which is black and so transparent. The frame therefore
  // stays plain background and can be reused for the next sprite.
  bank.DrawSprite(1, frame.Pixels(), 1024, 768, 0, 0, 0);
  EXPECT_EQ(BoxOf(frame, kBackground).count, 1024 * 768);
  bank.DrawSprite(2, frame.Pixels(), 1024, 768, 0, 0, 0);
  EXPECT_EQ(BoxOf(frame, 0x00FF00), (PixelBox{448, 368, 458, 388, 200}));
}

}  // namespace
