// The poster, choice and end screens: composed at 640 x 480 from the files
// in images/, the choice marker, and the stretch over the whole window.
#include "render/screens.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "render/render_fixture.h"
#include "support/test_support.h"

namespace {

class Screens : public testing::Test {
 protected:
  Screens() : cd(dir.Path()) { surface.font = std::make_shared<RecordingFont>(0, 16); }
  const Frame& Draw(int w, int h) {
    world.Draw(surface, w, h);
    return surface.frame;
  }
  TempDir dir;
  ScopedChdir cd;
  CWorld world;  // on the poster, as constructed
  DrawSurface surface;
};

TEST_F(Screens, PosterIsStretchedOverTheWholeWindowInBothDirections) {
  // Larger than 640 x 480: only the top-left block is used.
  dir.Write("images/poster.bmp", BmpFromPixels(700, 500, PatternPixels(700, 500, 1)));
  ASSERT_EQ(world.m_state, STATE_POSTER);
  const Frame& frame = Draw(1280, 720);
  ASSERT_EQ(frame.Width(), 1280);
  ASSERT_EQ(frame.Height(), 720);
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x)
      ASSERT_EQ(frame.At(x, y), PatternAt(x * 640 / 1280, y * 480 / 720, 1)) << x << "," << y;
}

TEST_F(Screens, EndPictureIsDoubledToTheCanvasThenStretched) {
  dir.Write("images/end.bmp", BmpFromPixels(400, 300, PatternPixels(400, 300, 2)));
  world.m_state = STATE_END;
  const Frame& frame = Draw(1280, 720);
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x)
      ASSERT_EQ(frame.At(x, y), PatternAt(x * 640 / 1280 / 2, y * 480 / 720 / 2, 2)) << x << "," << y;
}

TEST_F(Screens, SmallerPicturesCoverOnlyTheirPartAndMissingOnesShowBlack) {
  dir.Write("images/poster.bmp", SolidBmp(320, 200, 0xFF0000));
  EXPECT_EQ(BoxOf(Draw(640, 480), 0xFF0000), (PixelBox{0, 0, 320, 200, 320 * 200}));
  world.m_state = STATE_END;
  dir.Write("images/end.bmp", SolidBmp(100, 60, 0x00FF00));
  EXPECT_EQ(BoxOf(Draw(640, 480), 0x00FF00), (PixelBox{0, 0, 200, 120, 200 * 120}));
  // No file at all: a black window of the right size.
  world.m_state = STATE_CHOICE;
  world.m_tick = 2;  // a yellow marker, which stays
  const Frame& frame = Draw(800, 600);
  EXPECT_EQ(BoxOf(frame, kBlack).count + BoxOf(frame, kYellow).count, 800 * 600);
  EXPECT_GT(BoxOf(frame, kYellow).count, 0);
  std::remove(dir.File("images/poster.bmp").c_str());
  world.m_state = STATE_POSTER;
  EXPECT_EQ(BoxOf(Draw(800, 600), kBlack).count, 800 * 600);
}

// A screen's picture is read once, when the screen comes up: a file
// replaced meanwhile shows the next time that screen is entered. Play
// releases what the screens held.
TEST_F(Screens, PictureIsReadOncePerScreenAndReleasedInPlay) {
  dir.Write("images/poster.bmp", SolidBmp(640, 480, 0xFF0000));
  dir.Write("images/choice.bmp", SolidBmp(640, 480, 0x00FF00));
  EXPECT_EQ(Draw(640, 480).At(10, 10), 0xFF0000u);
  dir.Write("images/poster.bmp", SolidBmp(640, 480, 0x0000FF));
  dir.Write("images/choice.bmp", SolidBmp(640, 480, 0x00FFFF));
  EXPECT_EQ(Draw(800, 600).At(10, 10), 0xFF0000u) << "the poster was read again";
  world.m_state = STATE_CHOICE;
  EXPECT_EQ(Draw(640, 480).At(10, 10), 0x00FFFFu) << "the choice is read when it comes up";
  world.m_state = STATE_IDLE;
  Draw(640, 480);
  EXPECT_TRUE(surface.screen.Empty());
  EXPECT_TRUE(surface.underMarker.empty());
  world.m_state = STATE_POSTER;
  EXPECT_EQ(Draw(640, 480).At(10, 10), 0x0000FFu) << "the poster after play is the file's of now";
}

TEST_F(Screens, AWindowSmallerThanTheCanvasShowsTheWholeScreenShrunk) {
  dir.Write("images/poster.bmp", BmpFromPixels(640, 480, PatternPixels(640, 480, 3)));
  const Frame& frame = Draw(320, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(frame.At(x, y), PatternAt(x * 2, y * 480 / 200, 3)) << x << "," << y;
}

// The pixels of a closed 3-pixel outline around the corners (x0, 220) and (x1, 330).
bool OnMarker(int x, int y, int x0, int x1) {
  const bool outer = x >= x0 - 1 && x <= x1 + 1 && y >= 219 && y <= 331;
  const bool inner = x >= x0 + 2 && x <= x1 - 2 && y >= 222 && y <= 328;
  return outer && !inner;
}

TEST_F(Screens, ChoiceMarkerFramesTheChosenCharacterAndBlinks) {
  dir.Write("images/choice.bmp", SolidBmp(640, 480, 0x0000FF));
  world.m_state = STATE_CHOICE;
  struct Case {
    int character, tick;
    uint32_t colour;
    int x0;
  };
  const Case cases[] = {
      {CHAR_HERO, 4, kWhite, 15},    {CHAR_HERO, 5, kWhite, 15},    {CHAR_HERO, 6, kYellow, 15},
      {CHAR_HERO, 7, kYellow, 15},   {CHAR_FRIEND, 8, kWhite, 315}, {CHAR_FRIEND, 10, kYellow, 315},
      {CHAR_FRIEND, 11, kYellow, 315},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "character " << c.character << " tick " << c.tick);
    world.m_character = c.character;
    world.m_tick = c.tick;
    const Frame& frame = Draw(640, 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        ASSERT_EQ(frame.At(x, y), OnMarker(x, y, c.x0, c.x0 + 106) ? c.colour : 0x0000FFu) << x << "," << y;
  }
  // A repaint between ticks keeps the colour.
  world.m_character = CHAR_HERO;
  world.m_tick = 6;
  EXPECT_EQ(Draw(640, 480).At(15, 250), kYellow);
  EXPECT_EQ(Draw(640, 480).At(15, 250), kYellow);
  EXPECT_EQ(MarkerColour(0), kWhite);
  EXPECT_EQ(MarkerColour(1), kWhite);
  EXPECT_EQ(MarkerColour(2), kYellow);
  EXPECT_EQ(MarkerColour(3), kYellow);
}

TEST_F(Screens, MarkerScalesWithThePicture) {
  world.m_state = STATE_CHOICE;
  world.m_tick = 0;
  const Frame& frame = Draw(1280, 960);
  // Canvas column 14 (the pen's left edge) becomes window columns 28 and 29.
  EXPECT_EQ(frame.At(27, 500), kBlack);
  EXPECT_EQ(frame.At(28, 500), kWhite);
  EXPECT_EQ(frame.At(33, 500), kWhite);
  EXPECT_EQ(frame.At(34, 500), kBlack);
  // Nothing of the play field shows on these screens.
  EXPECT_EQ(BoxOf(frame, kYellow).count, 0);
}

}  // namespace
