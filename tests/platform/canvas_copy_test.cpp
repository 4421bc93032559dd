// The canvas's copy kept by change: after every update it holds exactly
// what a copy made afresh would (each frame pixel as R, G, B, 255, zoomed
// and placed, the rest black), and every canvas pixel that changed lies in
// the rectangle it returns.
#include "platform/canvas_copy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// The canvas as it should be: built pixel by pixel, independently of the
// copy's chunks.
std::vector<uint8_t> Expected(const Frame& frame, CanvasPlace place, int width, int height) {
  std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* px = &out[(static_cast<size_t>(y) * width + x) * 4];
      px[0] = px[1] = px[2] = 0;
      px[3] = 255;
      if (x < place.left || y < place.top) continue;
      const int fx = (x - place.left) / place.scale, fy = (y - place.top) / place.scale;
      // Only whole squares are shown.
      if (fx >= (width - place.left) / place.scale || fy >= (height - place.top) / place.scale) continue;
      if (fx >= frame.Width() || fy >= frame.Height()) continue;
      const uint32_t p = frame.At(fx, fy);
      px[0] = static_cast<uint8_t>(p >> 16);
      px[1] = static_cast<uint8_t>(p >> 8);
      px[2] = static_cast<uint8_t>(p);
    }
  }
  return out;
}

std::vector<uint8_t> Bytes(const CanvasCopy& copy) {
  return {copy.Bytes(), copy.Bytes() + static_cast<size_t>(copy.Width()) * copy.Height() * 4};
}

bool Inside(const PixelRect& r, int x, int y) {
  return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

// "(x, y)", built piece by piece.
std::string Place(int x, int y) {
  std::string s = "(";
  s += std::to_string(x);
  s += ", ";
  s += std::to_string(y);
  s += ")";
  return s;
}

// Checks the copy against a fresh one and that whatever changed since
// `before` is inside `changed`; returns the first fault.
std::string Fault(const CanvasCopy& copy, const std::vector<uint8_t>& before, const PixelRect& changed,
                  const Frame& frame, CanvasPlace place, int width, int height) {
  const std::vector<uint8_t> want = Expected(frame, place, width, height);
  const std::vector<uint8_t> got = Bytes(copy);
  if (got.size() != want.size()) return std::string("size ") += std::to_string(got.size());
  for (size_t i = 0; i < want.size(); i += 4) {
    const int x = static_cast<int>(i / 4 % width), y = static_cast<int>(i / 4 / width);
    if (std::memcmp(&got[i], &want[i], 4) != 0) return std::string("pixel ") += Place(x, y);
    if (before.size() == got.size() && std::memcmp(&before[i], &got[i], 4) != 0 && !Inside(changed, x, y)) {
      return Place(x, y) += " changed outside the rectangle";
    }
  }
  return "";
}

Frame RandomFrame(int w, int h, std::mt19937& random) {
  Frame frame(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) frame.Row(y)[x] = random() & 0xFFFFFF;
  return frame;
}

struct Layout {
  const char* what;
  int frameWidth, frameHeight;
  CanvasPlace place;
  int width, height;
};

const Layout kLayouts[] = {
    {"the frame is the canvas", 37, 23, {0, 0, 1}, 37, 23},
    {"a box in the middle", 20, 15, {6, 2, 1}, 33, 19},
    {"zoomed by 2 with a black remainder", 16, 11, {0, 0, 2}, 33, 23},
    {"zoomed by 3 and placed", 9, 7, {4, 1, 3}, 40, 25},
    {"larger than the canvas: cut off", 50, 40, {3, 2, 2}, 41, 30},
    {"narrower than a chunk", 5, 3, {0, 0, 1}, 5, 3},
};

TEST(CanvasCopy, EachUpdateEqualsAFreshCopyAndReportsWhatChanged) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.what);
    std::mt19937 random(7);
    CanvasCopy copy;
    Frame frame = RandomFrame(layout.frameWidth, layout.frameHeight, random);
    PixelRect changed = copy.Update(frame, layout.place, layout.width, layout.height);
    EXPECT_EQ(changed.x, 0);
    EXPECT_EQ(changed.y, 0);
    EXPECT_EQ(changed.width, layout.width);
    EXPECT_EQ(changed.height, layout.height);
    ASSERT_EQ(Fault(copy, {}, changed, frame, layout.place, layout.width, layout.height), "");

    // The same frame again changes nothing.
    std::vector<uint8_t> before = Bytes(copy);
    EXPECT_TRUE(copy.Update(frame, layout.place, layout.width, layout.height).Empty());
    EXPECT_EQ(Bytes(copy), before);

    // Small edits here and there: a pixel, a run across chunks, a block.
    for (int round = 0; round < 60; ++round) {
      const int kind = round % 3;
      const int x = static_cast<int>(random() % layout.frameWidth);
      const int y = static_cast<int>(random() % layout.frameHeight);
      const int w = kind == 0 ? 1 : 1 + static_cast<int>(random() % layout.frameWidth);
      const int h = kind == 2 ? 1 + static_cast<int>(random() % layout.frameHeight) : 1;
      frame.FillRect(x, y, x + w, y + h, random() & 0xFFFFFF);
      before = Bytes(copy);
      changed = copy.Update(frame, layout.place, layout.width, layout.height);
      ASSERT_EQ(Fault(copy, before, changed, frame, layout.place, layout.width, layout.height), "")
          << "round " << round;
    }
  }
}

TEST(CanvasCopy, OneChangedPixelGivesASmallRectangleAroundIt) {
  Frame frame(64, 48);
  frame.FillRect(0, 0, 64, 48, 0x123456);
  CanvasCopy copy;
  copy.Update(frame, {}, 64, 48);
  frame.Row(30)[41] = 0xFFFFFF;
  const PixelRect r = copy.Update(frame, {}, 64, 48);
  EXPECT_TRUE(Inside(r, 41, 30));
  EXPECT_EQ(r.height, 1);
  EXPECT_LE(r.width, 8);  // one chunk of the row
  // At scale 2 the same pixel is a 2 x 2 square of the canvas.
  CanvasCopy zoomed;
  zoomed.Update(frame, {0, 0, 2}, 128, 96);
  frame.Row(10)[5] = 0x0000FF;
  const PixelRect z = zoomed.Update(frame, {0, 0, 2}, 128, 96);
  EXPECT_TRUE(Inside(z, 10, 20) && Inside(z, 11, 21));
  EXPECT_EQ(z.height, 2);
}

// Whatever the canvas lost (its size, the place, the scale, the frame's size
// or a clearing) repaints it whole.
TEST(CanvasCopy, AChangeOfLayoutOrAClearedCanvasRepaintsAll) {
  Frame frame(40, 30);
  frame.FillRect(0, 0, 40, 30, 0x00AA00);
  Frame wider(41, 30);
  wider.FillRect(0, 0, 41, 30, 0x00AA00);
  struct Step {
    const char* what;
    const Frame* frame;
    CanvasPlace place;
    int width, height;
    bool invalidate;
  };
  const Step steps[] = {
      {"a larger canvas", &frame, {}, 50, 30, false},
      {"another place", &frame, {5, 0, 1}, 50, 30, false},
      {"another scale", &frame, {5, 0, 2}, 50, 30, false},
      {"another frame size", &wider, {5, 0, 2}, 50, 30, false},
      {"a cleared canvas", &wider, {5, 0, 2}, 50, 30, true},
  };
  CanvasCopy copy;
  copy.Update(frame, {}, 40, 30);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.invalidate) copy.Invalidate();
    const PixelRect r = copy.Update(*step.frame, step.place, step.width, step.height);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, step.width);
    EXPECT_EQ(r.height, step.height);
    EXPECT_EQ(Fault(copy, {}, r, *step.frame, step.place, step.width, step.height), "");
  }
}

TEST(CanvasCopy, AnEmptyCanvasOrFrameHoldsNothingAndChangesNothing) {
  CanvasCopy copy;
  Frame frame(10, 10);
  frame.FillRect(0, 0, 10, 10, kWhite);
  EXPECT_TRUE(copy.Update(frame, {}, 0, 0).Empty());
  EXPECT_EQ(copy.Width() * copy.Height(), 0);
  const Frame empty;
  const PixelRect r = copy.Update(empty, {}, 8, 6);
  EXPECT_EQ(r.width * r.height, 48);  // the black canvas, once
  EXPECT_EQ(Fault(copy, {}, r, empty, {}, 8, 6), "");
  EXPECT_TRUE(copy.Update(empty, {}, 8, 6).Empty());
}

}  // namespace
