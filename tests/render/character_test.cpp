// The character step: sprite choice for both characters, the sprite drawn
// over the play field with the jump's lift, and the speech bubble's shapes
// placed from the player cell and the measured text.
#include <gtest/gtest.h>

#include "render/character.h"
#include "render/render_fixture.h"
#include "render/sprite_bank.h"

namespace {

struct PoseCase {
  int character, state, dx, dy, counter, tick;
  bool speaking;
  SpritePose expected;
};

TEST(ChooseSprite, HeroAndFriendTables) {
  const int H = CHAR_HERO, F = CHAR_FRIEND;
  const PoseCase cases[] = {
      // The hero.
      {H, STATE_IDLE, 0, 0, 0, 2, false, {0, 0, 0}},
      {H, STATE_IDLE, 1, 0, 0, 3, true, {0, 0, 0}},  // no talking while idle
      {H, STATE_WALK, 0, 1, 224, 2, false, {1, 0, 0}},
      {H, STATE_WALK, 0, 1, 224, 3, false, {2, 0, 0}},
      {H, STATE_WALK, -1, 0, 224, 2, false, {3, 0, 0}},
      {H, STATE_WALK, -1, 0, 224, 3, true, {4, 0, 0}},
      {H, STATE_WALK, 1, 0, 224, 2, false, {3, 1, 0}},
      {H, STATE_WALK, 1, 0, 224, 3, false, {4, 1, 0}},
      {H, STATE_WALK, 0, -1, 224, 2, false, {5, 0, 0}},
      {H, STATE_WALK, 0, -1, 224, 3, false, {6, 0, 0}},
      {H, STATE_WALK, 0, 0, 224, 3, false, {0, 0, 0}},
      {H, STATE_WALK, 1, 1, 224, 3, false, {0, 0, 0}},
      {H, STATE_JUMP, 0, 0, 5, 3, true, {0, 0, 0}},
      {H, STATE_JUMP, 0, 0, 4, 3, false, {0, 0, 16}},
      {H, STATE_JUMP, 0, 0, 3, 3, false, {0, 0, 32}},
      {H, STATE_JUMP, 0, 0, 2, 3, false, {0, 0, 16}},
      {H, STATE_JUMP, 0, 0, 1, 3, false, {0, 0, 0}},
      {H, STATE_JUMP, 0, 0, 0, 3, false, {0, 0, 0}},
      {H, STATE_WAIT, 0, 0, 5, 3, true, {7, 0, 0}},
      {H, STATE_WAIT, 0, 0, 5, 2, true, {0, 0, 0}},
      {H, STATE_WAIT, 0, 0, 5, 3, false, {0, 0, 0}},
      {H, STATE_ACQUIRE, 0, 0, 5, 3, true, {7, 0, 0}},
      {H, STATE_KICK, 0, 0, 5, 3, true, {7, 0, 0}},  // no kick pose: as waiting
      {H, STATE_KICK, 0, 0, 5, 2, true, {0, 0, 0}},
      {H, STATE_BLUSH, 0, 0, 5, 3, true, {7, 0, 0}},
      {H, STATE_BLUSH, 0, 0, 5, 3, false, {0, 0, 0}},
      // The friend.
      {F, STATE_IDLE, 0, 0, 0, 3, true, {8, 0, 0}},
      {F, STATE_WALK, 0, 1, 224, 2, false, {9, 0, 0}},
      {F, STATE_WALK, 0, 1, 224, 3, false, {10, 0, 0}},
      {F, STATE_WALK, -1, 0, 224, 3, false, {12, 0, 0}},
      {F, STATE_WALK, 1, 0, 224, 2, false, {11, 1, 0}},
      {F, STATE_WALK, 0, -1, 224, 3, false, {14, 0, 0}},
      {F, STATE_WALK, 0, 0, 224, 3, false, {8, 0, 0}},
      {F, STATE_JUMP, 0, 0, 3, 3, true, {8, 0, 32}},
      {F, STATE_JUMP, 0, 0, 4, 3, true, {8, 0, 16}},
      {F, STATE_KICK, 0, 0, 5, 3, true, {10, 1, 0}},
      {F, STATE_KICK, 0, 0, 5, 2, false, {10, 1, 0}},
      {F, STATE_BLUSH, 0, 0, 5, 3, true, {15, 0, 0}},
      {F, STATE_WAIT, 0, 0, 5, 2, true, {8, 0, 0}},
      {F, STATE_WAIT, 0, 0, 5, 3, true, {16, 0, 0}},
      {F, STATE_WAIT, 0, 0, 5, 3, false, {8, 0, 0}},
      {F, STATE_ACQUIRE, 0, 0, 5, 3, true, {16, 0, 0}},
      // Any other character value is the friend.
      {7, STATE_BLUSH, 0, 0, 5, 3, false, {15, 0, 0}},
  };
  for (const PoseCase& c : cases) {
    CWorld world;
    SetUpPlay(world);
    world.m_character = c.character;
    world.m_state = c.state;
    world.m_dx = c.dx;
    world.m_dy = c.dy;
    world.m_counter = c.counter;
    world.m_tick = c.tick;
    world.m_speech = c.speaking ? "Hi" : "";
    const SpritePose got = ChooseSprite(world);
    EXPECT_EQ(got.index, c.expected.index) << "char " << c.character << " state " << c.state << " facing " << c.dx
                                           << "," << c.dy << " counter " << c.counter << " tick " << c.tick;
    EXPECT_EQ(got.mirror, c.expected.mirror) << "char " << c.character << " state " << c.state;
    EXPECT_EQ(got.lift, c.expected.lift) << "char " << c.character << " state " << c.state << " counter "
                                         << c.counter;
  }
}

// Sprite i is a solid colour of its own.
uint32_t SpriteColour(int i) { return 0x200000 + 0x10 * (i + 1); }

class CharacterOnField : public testing::Test {
 protected:
  static constexpr uint32_t kGrey = 0x808080;
  CharacterOnField() {
    for (int i = 0; i < 17; ++i) bank.AddSprite(std::vector<uint32_t>(64 * 64, SpriteColour(i)));
    SetUpPlay(world);
    // Grey cells all round, so the bubble's black and white stand out.
    world.m_cells.push_back(CellKind('g', {SolidPicture(128, 96, kGrey)}));
    world.m_map.assign(16, std::string(16, 'g'));
    world.m_x = world.m_y = 5;  // the map covers the whole frame
    font = std::make_shared<RecordingFont>(100, 16);
    surface.font = font;
    surface.sprites = &bank;
  }
  const Frame& Draw(int w = 1024, int h = 768) {
    world.Draw(surface, w, h);
    return surface.frame;
  }
  CSpriteBank bank;
  CWorld world;
  DrawSurface surface;
  std::shared_ptr<RecordingFont> font;
};

TEST_F(CharacterOnField, SpriteCoversTheLeftHalfOfThePlayerCellOverTheMap) {
  const Frame& frame = Draw();
  EXPECT_EQ(BoxOf(frame, SpriteColour(0)), (PixelBox{448, 368, 512, 432, 4096}));
  EXPECT_EQ(frame.At(512, 400), kGrey);  // the cell's right half shows the map
  world.m_character = CHAR_FRIEND;
  EXPECT_EQ(BoxOf(Draw(), SpriteColour(8)), (PixelBox{448, 368, 512, 432, 4096}));
  // Odd height: the cell starts at row 335 but the sprite still ends at 431.
  EXPECT_EQ(BoxOf(Draw(1024, 767), SpriteColour(8)), (PixelBox{448, 368, 512, 432, 4096}));
  // No bank: no character, the rest of the field as before.
  surface.sprites = nullptr;
  EXPECT_EQ(Draw().At(460, 400), kGrey);
}

TEST_F(CharacterOnField, JumpRisesZeroSixteenThirtyTwoSixteenZero) {
  world.m_state = STATE_JUMP;
  const int tops[5] = {368, 352, 336, 352, 368};
  for (int counter = 5; counter >= 1; --counter) {
    world.m_counter = counter;
    const PixelBox box = BoxOf(Draw(), SpriteColour(0));
    EXPECT_EQ(box.top, tops[5 - counter]) << "counter " << counter;
    EXPECT_EQ(box.bottom - box.top, 64) << "counter " << counter;
    EXPECT_EQ(box.left, 448);
  }
}

TEST_F(CharacterOnField, SpriteIsDrawnOverTheToolbarAndInventory) {
  // Pushed down by a tiny window the sprite reaches into the strip.
  world.m_toolbar = SolidPicture(200, 100, 0x00FF00);
  const Frame& frame = Draw(300, 180);
  // cellY = 42, sprite rows 180-64-42 = 74 .. 137; the strip starts at 80.
  EXPECT_EQ(frame.At(90, 100), SpriteColour(0));
  EXPECT_EQ(frame.At(200, 100), 0x00FF00u);
}

TEST_F(CharacterOnField, BubbleShapesSitAtTheirBoxesForA100By16Text) {
  world.m_speech = "\xCF\xF0\xE8\xE2\xE5\xF2";
  const Frame& frame = Draw();
  // The text: black, at (526, 310).
  ASSERT_EQ(font->calls.size(), 1u);
  EXPECT_EQ(font->calls[0].x, 526);
  EXPECT_EQ(font->calls[0].y, 310);
  EXPECT_EQ(font->calls[0].colour, kBlack);
  EXPECT_EQ(font->calls[0].text, world.m_speech);

  // Everything the bubble changed lies in the union of its boxes:
  // ellipses (486,344)-(501,354) and (499,328)-(524,345), balloon (521,305)-(631,331).
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
  for (int y = 0; y < 668; ++y)
    for (int x = 0; x < 1024; ++x) {
      const uint32_t p = frame.At(x, y);
      if (p == kGrey || p == SpriteColour(0)) continue;
      ASSERT_TRUE(p == kBlack || p == kWhite) << x << "," << y;
      const bool inBoxes = (x >= 486 && x < 501 && y >= 344 && y < 354) ||
                           (x >= 499 && x < 524 && y >= 328 && y < 345) ||
                           (x >= 521 && x < 631 && y >= 305 && y < 331);
      ASSERT_TRUE(inBoxes) << x << "," << y;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  EXPECT_EQ(left, 486);
  EXPECT_EQ(right, 630);
  EXPECT_EQ(top, 305);
  EXPECT_EQ(bottom, 353);
  // The balloon: black edges, white inside, map just outside.
  EXPECT_EQ(frame.At(521, 318), kBlack);
  EXPECT_EQ(frame.At(630, 318), kBlack);
  EXPECT_EQ(frame.At(575, 305), kBlack);
  EXPECT_EQ(frame.At(575, 330), kBlack);
  EXPECT_EQ(frame.At(575, 318), kWhite);
  EXPECT_EQ(frame.At(520, 318), kGrey);
  EXPECT_EQ(frame.At(631, 318), kGrey);
  EXPECT_EQ(frame.At(575, 331), kGrey);
  // The small ellipse: its middle rows reach both ends of its box.
  EXPECT_EQ(frame.At(486, 349), kBlack);
  EXPECT_EQ(frame.At(485, 349), kGrey);
  EXPECT_EQ(frame.At(493, 349), kWhite);
  EXPECT_EQ(frame.At(493, 344), kBlack);
  EXPECT_EQ(frame.At(493, 353), kBlack);
  // The middle ellipse: its middle row is 336.
  EXPECT_EQ(frame.At(499, 336), kBlack);
  EXPECT_EQ(frame.At(523, 336), kBlack);
  EXPECT_EQ(frame.At(511, 336), kWhite);
  EXPECT_EQ(frame.At(511, 328), kBlack);
  EXPECT_EQ(frame.At(511, 327), kGrey);
}

TEST_F(CharacterOnField, BubbleStaysWhileTheSpriteJumpsUnderIt) {
  world.m_speech = "Hop";
  world.m_state = STATE_JUMP;
  world.m_counter = 5;
  Frame ground = Draw();
  world.m_counter = 3;
  const Frame& high = Draw();
  // Lifted by 32 the sprite (rows 336..399) passes under the small ellipse,
  // which is drawn over it.
  EXPECT_EQ(high.At(493, 349), kWhite);
  EXPECT_EQ(high.At(460, 350), SpriteColour(0));
  for (int y = 300; y < 336; ++y)
    for (int x = 480; x < 640; ++x) ASSERT_EQ(high.At(x, y), ground.At(x, y)) << x << "," << y;
  // No speech, no bubble.
  world.m_speech.clear();
  font->calls.clear();
  EXPECT_EQ(Draw().At(575, 318), kGrey);
  EXPECT_TRUE(font->calls.empty());
}

TEST_F(CharacterOnField, BalloonFollowsTheMeasuredSizeOfRealText) {
  surface.font = Font::OpenDefault();
  world.m_speech = "\xC7\xE4\xF0\xE0\xE2\xF1\xF2\xE2\xF3\xE9, world";
  const TextSize size = surface.font->Measure(world.m_speech);
  ASSERT_GT(size.width, 0);
  const int cellX = 448, cellY = 336;
  const Frame& frame = Draw();
  const int midY = (cellY - 15 - size.height + cellY - 5) / 2;
  EXPECT_EQ(frame.At(cellX + 73, midY), kBlack);
  EXPECT_EQ(frame.At(cellX + 83 + size.width - 1, midY), kBlack);
  EXPECT_EQ(frame.At(cellX + 83 + size.width, midY), kGrey);
  const int midX = cellX + 78 + size.width / 2;
  EXPECT_EQ(frame.At(midX, cellY - 15 - size.height), kBlack);
  EXPECT_EQ(frame.At(midX, cellY - 16 - size.height), kGrey);
  EXPECT_EQ(frame.At(midX, cellY - 6), kBlack);
  EXPECT_EQ(frame.At(midX, cellY - 5), kGrey);
  // The text's ink (greys between black and white) lies within its
  // measured box at (cellX + 78, cellY - 10 - th).
  int ink = 0;
  for (int y = 290; y < 340; ++y)
    for (int x = cellX + 60; x < cellX + 100 + size.width; ++x) {
      const uint32_t p = frame.At(x, y);
      if (p == kWhite || p == kGrey || p == SpriteColour(0)) continue;
      const bool inText = x >= cellX + 78 - 1 && x < cellX + 78 + size.width + 1 && y >= cellY - 10 - size.height &&
                          y < cellY - 10;
      if (p != kBlack || inText) {
        ASSERT_TRUE(inText) << "ink at " << x << "," << y;
        ++ink;
      }
    }
  EXPECT_GT(ink, 20);
}

}  // namespace
