// Drawing worlds that hostile level files can make: a speech of 100000
// bytes, map rows of 100000 cells (and maps of 100000 rows), animation
// periods down to the most negative, and positions and counters at the
// 32-bit bounds. The frame must come out whole, with what it shows still
// where the camera puts it.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/font.h"
#include "render/camera.h"
#include "render/render_fixture.h"

namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

struct Size {
  int width, height;
};

class HostileDraw : public testing::Test {
 protected:
  HostileDraw() { SetUpPlay(world); }
  const Frame& Draw(int w = 1024, int h = 768) {
    world.Draw(surface, w, h);
    return surface.frame;
  }
  CWorld world;
  DrawSurface surface;
};

TEST_F(HostileDraw, SpeechOf100000BytesRunsOffTheRightEdge) {
  const std::string speech(100000, 'W');
  world.m_speech = speech;
  for (bool realFont : {false, true}) {
    SCOPED_TRACE(realFont ? "default font" : "font measuring 8 px a byte");
    if (realFont) surface.font = Font::OpenDefault();
    else surface.font = std::make_shared<RecordingFont>(800000, 16);
    const TextSize size = surface.font->Measure(speech);
    if (size.width == 0) GTEST_SKIP() << "no font on this machine";
    const Frame& frame = Draw();
    // The balloon starts at cellX + 73 = 521 and is cut by the frame's right
    // edge: its outline runs along the top from there to the last column.
    const int top = (768 - 96) / 2 - 15 - size.height;
    EXPECT_EQ(frame.At(530, top), kBlack);
    EXPECT_EQ(frame.At(1023, top), kBlack);
    EXPECT_EQ(frame.At(1023, top + 1), kWhite);
    EXPECT_EQ(frame.At(1023, top + 2), kWhite);
    EXPECT_EQ(frame.At(520, top + 5), kBlack);  // left of the balloon: the map's black
  }
}

// A text the font measures as wide as an int holds (about 200 MB of
// letters on one line of a level file): the balloon's right edge,
// cellX + 83 + width, must not overflow int: the balloon is cut off at the
// frame's edge instead.
TEST_F(HostileDraw, SpeechMeasuredAsWideAsAnIntStillShowsItsBalloon) {
  surface.font = std::make_shared<RecordingFont>(INT_MAX, 16);
  world.m_speech = std::string(1, 'a');
  const Frame& frame = Draw();
  const int top = (768 - 96) / 2 - 15 - 16;
  EXPECT_EQ(frame.At(1023, top), kBlack);
  EXPECT_EQ(frame.At(1023, top + 2), kWhite);
}

TEST_F(HostileDraw, MapRowsOf100000CellsDrawOnlyWhatTheCameraSees) {
  world.m_cells.push_back(CellKind('a', {PatternPicture(128, 96, 1)}));
  world.m_cells.push_back(CellKind('b', {SolidPicture(128, 96, kRed)}));
  std::string row(100000, 'a');
  row[99999] = 'b';
  world.m_map = {row, row};
  struct Case {
    int x, y;
    uint32_t playerCell;  // the pixel at the player cell's top-left
    uint32_t rightOfIt;   // the cell to its right
  };
  const Case cases[] = {
      {0, 0, PatternAt(0, 0, 1), PatternAt(0, 0, 1)},
      {50000, 1, PatternAt(0, 0, 1), PatternAt(0, 0, 1)},
      {99998, 0, PatternAt(0, 0, 1), kRed},
      {99999, 1, kRed, kBlack},         // the row ends here
      {100000, 0, kBlack, kBlack},      // beyond it
      {99999, 2, kBlack, kBlack},       // below the map
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
    world.m_x = c.x;
    world.m_y = c.y;
    const Frame& frame = Draw();
    EXPECT_EQ(frame.At(448, 336), c.playerCell);
    EXPECT_EQ(frame.At(448 + 128, 336), c.rightOfIt);
  }

  // 100000 rows of one cell each: the same, downwards.
  world.m_map.assign(100000, "a");
  world.m_map.back() = std::string(1, 'b');
  world.m_x = 0;
  world.m_y = 99998;
  const Frame& frame = Draw();
  EXPECT_EQ(frame.At(448, 336), PatternAt(0, 0, 1));
  EXPECT_EQ(frame.At(448, 336 + 96), kRed);
  EXPECT_EQ(frame.At(448, 336 + 96 + 96), kBlack);
}

TEST_F(HostileDraw, PeriodsAtTheBoundsShowOneOfTheCellsFrames) {
  world.m_cells.push_back(CellKind('a', {SolidPicture(128, 96, kRed), SolidPicture(128, 96, kBlue),
                                         SolidPicture(128, 96, kWhite)},
                                   INT_MIN));
  world.m_cells.push_back(CellKind('b', {SolidPicture(128, 96, kRed), SolidPicture(128, 96, kBlue)}, -1));
  world.m_cells.push_back(CellKind('c', {SolidPicture(128, 96, kRed), SolidPicture(128, 96, kBlue)}, INT_MAX));
  world.m_map = {"abc"};
  world.m_x = 0;
  world.m_y = 0;
  for (int tick : {0, 1, 2, INT_MAX - 1, INT_MAX}) {
    SCOPED_TRACE(tick);
    world.m_tick = tick;
    const Frame& frame = Draw();
    const uint32_t a = frame.At(448, 336);
    EXPECT_TRUE(a == kRed || a == kBlue || a == kWhite);
    // Period -1 changes frame every tick; INT_MAX never before the last tick.
    EXPECT_EQ(frame.At(448 + 128, 336), tick % 2 == 0 ? kRed : kBlue);
    EXPECT_EQ(frame.At(448 + 256, 336), tick == INT_MAX ? kBlue : kRed);
  }
}

TEST_F(HostileDraw, PositionsAndCountersAtTheBounds) {
  world.m_cells.push_back(CellKind('a', {SolidPicture(128, 96, kRed)}));
  world.m_map = {"aaaa", "aaaa"};
  world.m_inventory = {"x", "y"};
  // A small picture, so the box shows beside it whichever slot it is in.
  world.m_items.push_back(ItemKind("x", SolidPicture(8, 8, kBlue)));
  surface.font = std::make_shared<RecordingFont>(100, 16);
  struct Case {
    const char* name;
    int x, y, state, counter, dx, dy, selected;
  };
  const Case cases[] = {
      {"far right and up", INT_MAX, INT_MIN, STATE_IDLE, 0, 0, 0, 0},
      {"far left and down", INT_MIN, INT_MAX, STATE_IDLE, 0, 0, 0, 1},
      {"walking off the top bound", INT_MAX, INT_MAX, STATE_WALK, 128, 1, 1, 0},
      {"walk counter at its top", INT_MIN, INT_MIN, STATE_WALK, INT_MAX, -1, -1, 0},
      {"walk counter at its bottom", INT_MAX, 0, STATE_WALK, INT_MIN, 1, 0, 0},
      {"jump counter at its top", 0, 0, STATE_JUMP, INT_MAX, 0, 0, 0},
      {"selection far past the end", 0, 0, STATE_IDLE, 0, 0, 0, INT_MAX},
      {"selection far before the start", 0, 0, STATE_ACQUIRE, 0, 0, 0, INT_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.m_x = c.x;
    world.m_y = c.y;
    world.m_state = c.state;
    world.m_counter = c.counter;
    world.m_dx = c.dx;
    world.m_dy = c.dy;
    world.m_selected = c.selected;
    for (Size size : {Size{1024, 768}, Size{1, 1}, Size{129, 97}}) {
      const Frame& frame = Draw(size.width, size.height);
      ASSERT_EQ(frame.Width(), size.width);
      ASSERT_EQ(frame.Height(), size.height);
    }
    // Far from the map nothing of it shows; at (0, 0) the player cell is red.
    const Frame& frame = Draw();
    const bool onMap = c.x == 0 && c.y == 0;
    EXPECT_EQ(frame.At(448 + 100, 336 + 10), onMap ? kRed : kBlack);
    // The selection box is always drawn (acquiring on an odd tick shows it).
    EXPECT_EQ(frame.At(1024 / 2, 768 - 40), kYellow);
  }
}

}  // namespace
