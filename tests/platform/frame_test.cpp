// The frame's drawing operations: fills, block copies, stretching, the pen,
// and the outlined ellipse and rounded rectangle.
#include "platform/frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kBackground = 0x406080;
constexpr uint32_t kRed = 0xFF0000;

// A picture whose pixels name their own coordinates (never black or white).
Picture PatternPicture(int w, int h, uint32_t tag = 1) {
  auto image = std::make_shared<Image>();
  image->width = w;
  image->height = h;
  image->pixels.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image->pixels[static_cast<size_t>(y) * w + x] = (tag << 20) | (y << 10) | x;
  return image;
}

uint32_t PatternAt(int x, int y, uint32_t tag = 1) { return (tag << 20) | (y << 10) | x; }

Frame FilledFrame(int w, int h, uint32_t colour = kBackground) {
  Frame frame(w, h);
  frame.FillRect(0, 0, w, h, colour);
  return frame;
}

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
  int count = 0;
  bool operator==(const Box& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "[" << b.left << "," << b.right << ")x[" << b.top << "," << b.bottom << ") n=" << b.count;
}

// The bounding box of the pixels that are no longer the background.
Box Changed(const Frame& frame, uint32_t background = kBackground) {
  Box box{frame.Width(), frame.Height(), 0, 0, 0};
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x) {
      if (frame.At(x, y) == background) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
      ++box.count;
    }
  return box;
}

TEST(Frame, ResizeKeepsTheBufferForTheSameSizeAndTreatsNegativeAsEmpty) {
  Frame frame(64, 32);
  const uint32_t* before = frame.Pixels();
  frame.Resize(64, 32);
  EXPECT_EQ(frame.Pixels(), before);
  EXPECT_EQ(frame.Width(), 64);
  EXPECT_EQ(frame.Height(), 32);
  frame.Resize(-5, 10);
  EXPECT_TRUE(frame.Empty());
  EXPECT_EQ(frame.Width(), 0);
  frame.Resize(10, 0);
  EXPECT_TRUE(frame.Empty());
  // Operations on an empty frame do nothing (and do not crash).
  frame.FillRect(0, 0, 10, 10, kRed);
  frame.Blit(PatternPicture(4, 4).get(), 0, 0, 4, 4);
  frame.Ellipse(0, 0, 5, 5);
}

struct FillCase {
  int l, t, r, b;
  Box expected;
};

TEST(Frame, FillRectExcludesRightAndBottomAndClips) {
  const FillCase cases[] = {
      {2, 3, 5, 7, {2, 3, 5, 7, 12}},
      {-4, -4, 2, 1, {0, 0, 2, 1, 2}},
      {18, 8, 40, 40, {18, 8, 20, 10, 4}},
      {-100, -100, 100, 100, {0, 0, 20, 10, 200}},
  };
  for (const FillCase& c : cases) {
    Frame frame = FilledFrame(20, 10);
    frame.FillRect(c.l, c.t, c.r, c.b, kRed);
    const Box box = Changed(frame);
    EXPECT_EQ(box, c.expected) << c.l << "," << c.t << "," << c.r << "," << c.b;
    EXPECT_EQ(box.count, c.expected.count);
  }
  // Empty and inverted rectangles draw nothing.
  for (const FillCase& c : {FillCase{5, 5, 5, 9, {}}, FillCase{6, 2, 3, 8, {}}}) {
    Frame frame = FilledFrame(20, 10);
    frame.FillRect(c.l, c.t, c.r, c.b, kRed);
    EXPECT_EQ(Changed(frame).count, 0);
  }
}

struct BlitCase {
  const char* what;
  int pw, ph;     // picture size
  int x, y, w, h;  // the copy
};

TEST(Frame, BlitCopiesTheTopLeftBlockClippedToPictureAndFrame) {
  const BlitCase cases[] = {
      {"inside", 30, 30, 5, 4, 10, 6},
      {"picture smaller than the block", 6, 3, 2, 2, 128, 96},
      {"left and top outside", 30, 30, -7, -3, 12, 9},
      {"right and bottom outside", 30, 30, 35, 20, 20, 20},
      {"wholly outside", 30, 30, 40, 0, 10, 10},
      {"negative block", 30, 30, 0, 0, -3, 5},
  };
  for (const BlitCase& c : cases) {
    SCOPED_TRACE(c.what);
    Frame frame = FilledFrame(40, 25);
    const Picture picture = PatternPicture(c.pw, c.ph);
    frame.Blit(picture.get(), c.x, c.y, c.w, c.h);
    const int bw = std::min(c.w, c.pw);
    const int bh = std::min(c.h, c.ph);
    for (int y = 0; y < frame.Height(); ++y)
      for (int x = 0; x < frame.Width(); ++x) {
        const int sx = x - c.x;
        const int sy = y - c.y;
        const bool inBlock = sx >= 0 && sy >= 0 && sx < bw && sy < bh;
        const uint32_t expected = inBlock ? PatternAt(sx, sy) : kBackground;
        ASSERT_EQ(frame.At(x, y), expected) << "at " << x << "," << y;
      }
  }
  Frame frame = FilledFrame(8, 8);
  frame.Blit(nullptr, 0, 0, 8, 8);
  EXPECT_EQ(Changed(frame).count, 0);
}

TEST(Frame, BlitFarAwayPositionsDoNotOverflow) {
  Frame frame = FilledFrame(16, 16);
  const Picture picture = PatternPicture(8, 8);
  frame.Blit(picture.get(), 2147483600, 0, 128, 96);
  frame.Blit(picture.get(), -2147483600, -2147483600, 2147483647, 2147483647);
  EXPECT_EQ(Changed(frame).count, 0);
}

struct StretchCase {
  int sx, sy, sw, sh;
  int dx, dy, dw, dh;
};

TEST(Frame, StretchBlitTakesSourcePixelXTimesSwOverDw) {
  const StretchCase cases[] = {
      {0, 0, 8, 6, 0, 0, 16, 12},    // doubling
      {0, 0, 7, 5, 1, 2, 17, 11},    // odd enlargement with an offset
      {2, 1, 9, 7, 0, 0, 4, 3},      // shrinking from an inner rectangle
      {0, 0, 10, 8, -3, -2, 30, 24}, // clipped by the frame's top-left
      {0, 0, 10, 8, 0, 0, 10, 8},    // 1:1
  };
  const Picture picture = PatternPicture(10, 8);
  const PixelView view{picture->pixels.data(), picture->width, picture->height, picture->width};
  for (const StretchCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh);
    Frame frame = FilledFrame(20, 16);
    frame.StretchBlit(view, c.sx, c.sy, c.sw, c.sh, c.dx, c.dy, c.dw, c.dh);
    for (int y = 0; y < frame.Height(); ++y)
      for (int x = 0; x < frame.Width(); ++x) {
        const int rx = x - c.dx;
        const int ry = y - c.dy;
        uint32_t expected = kBackground;
        if (rx >= 0 && ry >= 0 && rx < c.dw && ry < c.dh)
          expected = PatternAt(c.sx + rx * c.sw / c.dw, c.sy + ry * c.sh / c.dh);
        ASSERT_EQ(frame.At(x, y), expected) << "at " << x << "," << y;
      }
  }
}

TEST(Frame, StretchBlitLeavesPixelsWhoseSourceLiesOutside) {
  // A 4 x 3 picture stretched as if it were 8 x 6: only the top-left
  // quarter of the destination has a source.
  const Picture picture = PatternPicture(4, 3);
  const PixelView view{picture->pixels.data(), 4, 3, 4};
  Frame frame = FilledFrame(16, 12);
  frame.StretchBlit(view, 0, 0, 8, 6, 0, 0, 16, 12);
  EXPECT_EQ(Changed(frame), (Box{0, 0, 8, 6, 48}));
  EXPECT_EQ(frame.At(7, 5), PatternAt(3, 2));
}

TEST(Frame, StretchBlitFromItselfReadsTheUnchangedSource) {
  Frame frame(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) frame.Row(y)[x] = PatternAt(x, y);
  // Doubling the top-left 4 x 4 over the whole frame overwrites its own
  // source as it goes; the result must still be the doubled original.
  frame.StretchBlit(frame.View(), 0, 0, 4, 4, 0, 0, 8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(frame.At(x, y), PatternAt(x / 2, y / 2)) << x << "," << y;
}

TEST(Frame, PolylinePenThreeCoversThePathAndOneEitherSide) {
  Frame frame = FilledFrame(60, 50);
  const Point path[5] = {{10, 8}, {10, 40}, {45, 40}, {45, 8}, {10, 8}};
  frame.Polyline(path, 5, 3, kRed);
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x) {
      const bool inOuter = x >= 9 && x <= 46 && y >= 7 && y <= 41;
      const bool inInner = x >= 12 && x <= 43 && y >= 10 && y <= 38;
      const uint32_t expected = inOuter && !inInner ? kRed : kBackground;
      ASSERT_EQ(frame.At(x, y), expected) << x << "," << y;
    }
}

TEST(Frame, PolylineDiagonalAndClippedPaths) {
  Frame frame = FilledFrame(30, 30);
  const Point diagonal[2] = {{5, 5}, {20, 20}};
  frame.Polyline(diagonal, 2, 3, kRed);
  // Every pixel of the diagonal and its 3 x 3 neighbourhood is covered, and
  // nothing further away.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      bool near = false;
      for (int i = 5; i <= 20; ++i) near = near || (std::abs(x - i) <= 1 && std::abs(y - i) <= 1);
      ASSERT_EQ(frame.At(x, y) == kRed, near) << x << "," << y;
    }
  // A path running off the frame is clipped.
  Frame small = FilledFrame(10, 10);
  const Point across[2] = {{-50, 5}, {50, 5}};
  small.Polyline(across, 2, 3, kRed);
  EXPECT_EQ(Changed(small), (Box{0, 4, 10, 7, 30}));
}

// Checks the outlined white shapes: the drawn pixels fill exactly the box's
// bounding rectangle, every row is one run, the ends of each run are black,
// and no white pixel touches a pixel outside the shape.
void ExpectOutlinedShape(const Frame& frame, int l, int t, int r, int b) {
  EXPECT_EQ(Changed(frame), (Box{l, t, r, b, 0})) << "box " << l << "," << t << "," << r << "," << b;
  for (int y = 0; y < frame.Height(); ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < frame.Width(); ++x) {
      const uint32_t p = frame.At(x, y);
      ASSERT_TRUE(p == kBackground || p == kBlack || p == kWhite) << x << "," << y;
      if (p == kBackground) continue;
      if (first < 0) first = x;
      last = x;
    }
    if (first < 0) continue;
    for (int x = first; x <= last; ++x) ASSERT_NE(frame.At(x, y), kBackground) << "gap at " << x << "," << y;
    EXPECT_EQ(frame.At(first, y), kBlack) << "row " << y;
    EXPECT_EQ(frame.At(last, y), kBlack) << "row " << y;
    for (int x = first; x <= last; ++x) {
      if (frame.At(x, y) != kWhite) continue;
      const int nx[4] = {x - 1, x + 1, x, x};
      const int ny[4] = {y, y, y - 1, y + 1};
      for (int i = 0; i < 4; ++i) ASSERT_NE(frame.At(nx[i], ny[i]), kBackground) << "leak at " << x << "," << y;
    }
  }
}

// Left-right and top-bottom mirror symmetry inside the box.
void ExpectSymmetric(const Frame& frame, int l, int t, int r, int b) {
  for (int y = t; y < b; ++y)
    for (int x = l; x < r; ++x) {
      ASSERT_EQ(frame.At(x, y), frame.At(r - 1 - (x - l), y)) << x << "," << y;
      ASSERT_EQ(frame.At(x, y), frame.At(x, b - 1 - (y - t))) << x << "," << y;
    }
}

TEST(Frame, EllipseFillsItsBoxWithAClosedBlackOutline) {
  const Box boxes[] = {{10, 10, 25, 20}, {5, 6, 30, 23}, {3, 3, 4, 4}, {3, 3, 5, 5},
                       {2, 20, 42, 23}, {40, 2, 43, 42}, {4, 4, 44, 44}, {1, 1, 8, 30}};
  for (const Box& box : boxes) {
    SCOPED_TRACE(testing::Message() << box);
    Frame frame = FilledFrame(50, 50);
    frame.Ellipse(box.left, box.top, box.right, box.bottom);
    ExpectOutlinedShape(frame, box.left, box.top, box.right, box.bottom);
    ExpectSymmetric(frame, box.left, box.top, box.right, box.bottom);
  }
  // Round, not a rectangle: the box's corners stay untouched in a larger one.
  Frame frame = FilledFrame(50, 50);
  frame.Ellipse(5, 6, 30, 23);
  EXPECT_EQ(frame.At(5, 6), kBackground);
  EXPECT_EQ(frame.At(29, 22), kBackground);
  EXPECT_EQ(frame.At(17, 14), kWhite);
}

// Where the ellipse's edge passes exactly through a pixel's centre the pixel
// is in, whatever rounding a floating-point square root would bring: the top
// row of a 37 x 37 circle reaches 12 pixels either side of its middle
// (37 * sqrt(1 - 35^2 / 37^2) = 12 half-pixels), so it spans 12..24, the
// bottom row too.
TEST(Frame, EllipseTakesAPixelItsEdgePassesExactlyThrough) {
  Frame frame = FilledFrame(50, 50);
  frame.Ellipse(5, 5, 42, 42);
  for (const int y : {5, 41}) {
    SCOPED_TRACE(y);
    EXPECT_NE(frame.At(5 + 12, y), kBackground);
    EXPECT_NE(frame.At(5 + 24, y), kBackground);
    EXPECT_EQ(frame.At(5 + 11, y), kBackground);
    EXPECT_EQ(frame.At(5 + 25, y), kBackground);
  }
}

TEST(Frame, EllipseAndRoundRectAreClippedByTheFrame) {
  Frame frame = FilledFrame(20, 20);
  frame.Ellipse(-10, -10, 10, 10);
  frame.RoundRect(5, 5, 60, 60, 25, 25);
  frame.Ellipse(100, 100, 5, 5);  // inverted: nothing
  EXPECT_EQ(frame.At(19, 19), kWhite);
  EXPECT_EQ(frame.At(5, 18), kBlack);   // the round rectangle's left edge
  EXPECT_EQ(frame.At(0, 0), kWhite);    // the ellipse's centre region
}

TEST(Frame, RoundRectHasStraightSidesAndRoundedCorners) {
  const Box boxes[] = {{5, 5, 45, 35}, {2, 10, 40, 36}, {3, 3, 13, 9}, {0, 0, 48, 48}};
  for (const Box& box : boxes) {
    SCOPED_TRACE(testing::Message() << box);
    Frame frame = FilledFrame(50, 50);
    frame.RoundRect(box.left, box.top, box.right, box.bottom, 25, 25);
    ExpectOutlinedShape(frame, box.left, box.top, box.right, box.bottom);
    ExpectSymmetric(frame, box.left, box.top, box.right, box.bottom);
    EXPECT_EQ(frame.At(box.left, box.top), kBackground);  // the corner is cut
  }
  // A 110 x 26 balloon: the middle rows run the full width with black ends,
  // the top edge is a straight black line between the corner arcs.
  Frame frame = FilledFrame(130, 40);
  frame.RoundRect(10, 5, 120, 31, 25, 25);
  for (int y = 5 + 12; y < 31 - 12; ++y) {
    EXPECT_EQ(frame.At(10, y), kBlack) << y;
    EXPECT_EQ(frame.At(119, y), kBlack) << y;
    EXPECT_EQ(frame.At(11, y), kWhite) << y;
  }
  for (int x = 10 + 13; x < 120 - 13; ++x) {
    EXPECT_EQ(frame.At(x, 5), kBlack) << x;
    EXPECT_EQ(frame.At(x, 30), kBlack) << x;
    EXPECT_EQ(frame.At(x, 6), kWhite) << x;
  }
  // Without a corner ellipse it is a plain outlined rectangle.
  Frame plain = FilledFrame(20, 20);
  plain.RoundRect(2, 3, 12, 9, 0, 0);
  EXPECT_EQ(plain.At(2, 3), kBlack);
  EXPECT_EQ(plain.At(11, 8), kBlack);
  EXPECT_EQ(plain.At(3, 4), kWhite);
  EXPECT_EQ(Changed(plain), (Box{2, 3, 12, 9, 60}));
}

// A frame attached to a host's buffer draws into that buffer and nowhere
// else: a draw at the same size keeps it, a new size gets a buffer of the
// frame's own without touching the host's, and a copy always owns its pixels.
TEST(FrameAttach, DrawsIntoTheHostsBufferOnlyWhileTheSizeFits) {
  std::vector<uint32_t> host(8 * 4 + 1, kRed);  // one guard pixel past the end
  Frame frame(3, 3);
  frame.Attach(host.data(), 8, 4);
  EXPECT_TRUE(frame.Attached());
  frame.Resize(8, 4);
  ASSERT_EQ(frame.Pixels(), host.data());
  frame.FillRect(0, 0, 8, 4, kBackground);
  frame.Blit(PatternPicture(2, 2).get(), 7, 3, 2, 2);
  EXPECT_EQ(host[0], kBackground);
  EXPECT_EQ(host[8 * 4 - 1], PatternAt(0, 0));
  EXPECT_EQ(host[8 * 4], kRed);

  const Frame copy = frame;
  EXPECT_NE(copy.Pixels(), host.data());
  EXPECT_FALSE(copy.Attached());
  EXPECT_EQ(copy.At(7, 3), PatternAt(0, 0));

  frame.Resize(9, 4);
  EXPECT_FALSE(frame.Attached());
  EXPECT_NE(frame.Pixels(), host.data());
  frame.FillRect(0, 0, 9, 4, kWhite);
  EXPECT_EQ(host[0], kBackground);
  EXPECT_EQ(host[8 * 4], kRed);

  frame.Attach(host.data(), 8, 4);
  frame.Detach();
  EXPECT_TRUE(frame.Empty());
  frame.Resize(8, 4);
  EXPECT_NE(frame.Pixels(), host.data());

  // A moved frame keeps drawing where the original did.
  frame.Attach(host.data(), 8, 4);
  Frame moved = std::move(frame);
  EXPECT_EQ(moved.Pixels(), host.data());
  EXPECT_TRUE(moved.Attached());
}

}  // namespace
