// The display scale: the host's factor rounded down, --zoom over it, the
// frame's size at a scale, and the zoom of a frame into the window's pixels.
#include "app/display_scale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(DisplayScale, HostFactorRoundedDownOrTheZoom) {
  const struct {
    double factor;
    int zoom;
    int scale;
  } cases[] = {
      {1.0, 0, 1},   {1.25, 0, 1},  {1.5, 0, 1},   {1.75, 0, 1},  {2.0, 0, 2},
      {1.9999, 0, 2}, {2.5, 0, 2},  {3.0, 0, 3},   {0.5, 0, 1},   {0.0, 0, 1},
      {-2.0, 0, 1},  {NAN, 0, 1},   {1000.0, 0, kMaxZoom},
      // --zoom wins over the host, in both directions.
      {2.0, 1, 1},   {1.0, 3, 3},   {1.0, kMaxZoom, kMaxZoom},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayScale(c.factor, c.zoom), c.scale) << c.factor << " zoom " << c.zoom;
  }
}

TEST(DisplayScale, ScaledSides) {
  EXPECT_EQ(ScaledSide(1024, 1), 1024);
  EXPECT_EQ(ScaledSide(1024, 2), 512);
  EXPECT_EQ(ScaledSide(1025, 2), 512);
  EXPECT_EQ(ScaledSide(767, 3), 255);
  EXPECT_EQ(ScaledSide(1, 4), 1);  // a sliver of a window still gets a pixel
  EXPECT_EQ(ScaledSide(0, 2), 0);  // a minimised window draws nothing
}

// Each pixel becomes a scale x scale square from the corner; the columns
// and rows the scale does not fill are black, whatever was there before.
TEST(DisplayScale, ZoomDoublesEachPixelAndBlacksTheRest) {
  Frame frame(3, 2);
  const uint32_t colours[] = {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x123456};
  for (int i = 0; i < 6; ++i) frame.Row(i / 3)[i % 3] = colours[i];
  for (int scale : {1, 2, 3}) {
    SCOPED_TRACE(scale);
    Frame out(3 * scale + 1, 2 * scale + 2);
    out.FillRect(0, 0, out.Width(), out.Height(), 0xFF00FF);
    ZoomFrame(frame, scale, out);
    for (int y = 0; y < out.Height(); ++y) {
      for (int x = 0; x < out.Width(); ++x) {
        const bool inside = x < 3 * scale && y < 2 * scale;
        const uint32_t want = inside ? frame.At(x / scale, y / scale) : kBlack;
        ASSERT_EQ(out.At(x, y), want) << x << "," << y;
      }
    }
  }
  // A window smaller than the zoomed frame shows its top-left part.
  Frame small(3, 3);
  ZoomFrame(frame, 2, small);
  EXPECT_EQ(small.At(0, 0), colours[0]);
  EXPECT_EQ(small.At(1, 1), colours[0]);
  EXPECT_EQ(small.At(2, 2), kBlack);  // pixel (1,1) would need a 4 x 4 window
  EXPECT_EQ(small.At(2, 0), kBlack);
}

}  // namespace
