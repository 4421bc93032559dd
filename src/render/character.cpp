// The character step of the play field: sprite choice for the hero and the
// friend, and the speech bubble placed from the player cell.
#include "render/character.h"

#include <algorithm>

#include "render/camera.h"
#include "render/sprite_bank.h"
#include "render/text.h"
#include "world/world.h"

namespace {

// Sprite indices of one character: standing, the first frame of each walk
// direction, and talking. The friend's kick and blush have their own.
struct SpriteSet {
  int stand;
  int walkDown;
  int walkLeft;
  int walkUp;
  int talk;
};

constexpr SpriteSet kHero = {0, 1, 3, 5, 7};
constexpr SpriteSet kFriend = {8, 9, 11, 13, 16};
constexpr int kFriendKick = 10;
constexpr int kFriendBlush = 15;

}  // namespace

SpritePose ChooseSprite(const CWorld& world) {
  const bool hero = world.m_character == CHAR_HERO;
  const SpriteSet& set = hero ? kHero : kFriend;
  // 0 on even ticks, 1 on odd ones, negative ticks included.
  const int p = world.m_tick & 1;
  const bool speaking = !world.m_speech.empty();
  SpritePose pose{set.stand, 0, 0};
  switch (world.m_state) {
    case STATE_WALK:
      if (world.m_dx == 0 && world.m_dy == 1) {
        pose.index = set.walkDown + p;
      } else if (world.m_dx == -1 && world.m_dy == 0) {
        pose.index = set.walkLeft + p;
      } else if (world.m_dx == 1 && world.m_dy == 0) {
        // Walking right is walking left mirrored.
        pose.index = set.walkLeft + p;
        pose.mirror = 1;
      } else if (world.m_dx == 0 && world.m_dy == -1) {
        pose.index = set.walkUp + p;
      }
      break;
    case STATE_JUMP:
      if (world.m_counter == 2 || world.m_counter == 4) {
        pose.lift = 16;
      } else if (world.m_counter == 3) {
        pose.lift = 32;
      }
      break;
    case STATE_KICK:
    case STATE_BLUSH:
      if (!hero) {
        pose.index = world.m_state == STATE_KICK ? kFriendKick : kFriendBlush;
        pose.mirror = world.m_state == STATE_KICK ? 1 : 0;
        break;
      }
      // The hero has no poses of his own here and talks as while waiting.
      [[fallthrough]];
    case STATE_WAIT:
    case STATE_ACQUIRE:
      if (speaking && p == 1) pose.index = set.talk;
      break;
    default:
      // STATE_IDLE (and anything else): standing, even while speaking.
      break;
  }
  return pose;
}

void DrawCharacter(const CWorld& world, DrawSurface& surface) {
  if (surface.sprites == nullptr || surface.frame.Empty()) return;
  const SpritePose pose = ChooseSprite(world);
  surface.sprites->DrawSprite(pose.index, surface.frame.Pixels(), surface.frame.Width(),
                              surface.frame.Height(), 0, pose.lift, pose.mirror);
}

void DrawSpeechBubble(DrawSurface& surface, const std::string& speech) {
  if (speech.empty() || surface.frame.Empty()) return;
  Frame& frame = surface.frame;
  const int cellX = (frame.Width() - kCellWidth) / 2;
  const int cellY = (frame.Height() - kCellHeight) / 2;
  const TextSize size = MeasureLine(surface, speech);
  const int tw = size.width;
  const int th = size.height;
  // Two small puffs lead from the sprite's head up to the balloon, which
  // holds the text with 5 pixels to spare on every side.
  frame.Ellipse(cellX + 38, cellY + 8, cellX + 53, cellY + 18);
  frame.Ellipse(cellX + 51, cellY - 8, cellX + 76, cellY + 9);
  // A text long enough to be measured near the int range still gets its
  // balloon, clipped at the frame's edge, instead of an overflowing edge.
  const int right = static_cast<int>(std::min<long long>(static_cast<long long>(cellX) + 83 + tw,
                                                         frame.Width() + 100LL));
  frame.RoundRect(cellX + 73, cellY - 15 - th, right, cellY - 5, 25, 25);
  DrawLine(surface, cellX + 78, cellY - 10 - th, speech, kBlack);
}
