// The gamepad as keys: which button gives which key, one key-down per press,
// the repeat of a held direction, the stick's half-way mark, and a pad
// walking the hero through the same routing as the keyboard.
#include "app/pad_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/game_app.h"
#include "platform/window.h"
#include "support/stand_in_window.h"

namespace {

std::vector<int> Read(PadKeys& keys, const PadState& pad, uint64_t now) {
  std::vector<int> out;
  keys.Update(pad, now, &out);
  return out;
}

using Keys = std::vector<int>;

TEST(PadKeys, EachButtonIsItsKeyOncePerPress) {
  const struct {
    bool PadState::*button;
    int key;
  } cases[] = {
      {&PadState::up, VK_UP},       {&PadState::down, VK_DOWN},
      {&PadState::left, VK_LEFT},   {&PadState::right, VK_RIGHT},
      {&PadState::south, VK_ENTER}, {&PadState::start, VK_ENTER},
      {&PadState::back, VK_ESCAPE}, {&PadState::leftShoulder, VK_LBRACKET},
      {&PadState::rightShoulder, VK_RBRACKET},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    PadKeys keys;
    PadState pad;
    EXPECT_EQ(Read(keys, pad, 1000), Keys{});
    pad.*c.button = true;
    EXPECT_EQ(Read(keys, pad, 1050), Keys{c.key});
    // Held for less than the repeat delay: nothing more.
    EXPECT_EQ(Read(keys, pad, 1100), Keys{});
    EXPECT_EQ(Read(keys, pad, 1049 + kPadRepeatDelayMs), Keys{});
    pad.*c.button = false;
    EXPECT_EQ(Read(keys, pad, 1600), Keys{});
    pad.*c.button = true;
    EXPECT_EQ(Read(keys, pad, 1650), Keys{c.key});
  }
}

// Buttons never repeat, however long they are held; A and Start held
// together are one Enter.
TEST(PadKeys, ButtonsDoNotRepeat) {
  PadKeys keys;
  PadState pad;
  pad.south = pad.leftShoulder = pad.back = true;
  EXPECT_EQ(Read(keys, pad, 0), (Keys{VK_ENTER, VK_ESCAPE, VK_LBRACKET}));
  pad.start = true;
  for (uint64_t t = 50; t <= 3000; t += 50) EXPECT_EQ(Read(keys, pad, t), Keys{}) << t;
}

// A held direction repeats after the delay at the interval, as a held key;
// a read late by a stall gives at most two, not a burst.
TEST(PadKeys, HeldDirectionRepeats) {
  PadKeys keys;
  PadState pad;
  pad.left = true;
  EXPECT_EQ(Read(keys, pad, 10000), Keys{VK_LEFT});
  int repeats = 0;
  uint64_t firstRepeat = 0;
  for (uint64_t t = 10001; t <= 11000; ++t) {
    const Keys got = Read(keys, pad, t);
    for (int k : got) EXPECT_EQ(k, VK_LEFT);
    if (!got.empty() && firstRepeat == 0) firstRepeat = t;
    repeats += static_cast<int>(got.size());
  }
  EXPECT_EQ(firstRepeat, 10000u + kPadRepeatDelayMs);
  // From 10500 to 11000 at one every 33 ms.
  EXPECT_EQ(repeats, 1 + (1000 - kPadRepeatDelayMs) / kPadRepeatIntervalMs);

  // Read once a tick, the repeats keep the same pace on average.
  PadKeys ticked;
  int perTick = 0;
  Read(ticked, pad, 0);
  for (uint64_t t = 50; t <= 2500; t += 50) perTick += static_cast<int>(Read(ticked, pad, t).size());
  EXPECT_NEAR(perTick, (2500 - kPadRepeatDelayMs) / kPadRepeatIntervalMs + 1, 2);

  // Five seconds without a read: two repeats, then the usual pace again.
  EXPECT_EQ(Read(ticked, pad, 7500), (Keys{VK_LEFT, VK_LEFT}));
  EXPECT_EQ(Read(ticked, pad, 7510), Keys{});
  EXPECT_EQ(Read(ticked, pad, 7500 + kPadRepeatIntervalMs), Keys{VK_LEFT});

  // Let go, no more repeats.
  for (uint64_t t = 7600; t <= 9000; t += 50) EXPECT_EQ(Read(ticked, PadState(), t), Keys{}) << t;
}

// Of two directions held, the one pressed last repeats; letting go of it
// ends the repeat although the other is still held.
TEST(PadKeys, TheLastDirectionPressedRepeats) {
  PadKeys keys;
  PadState pad;
  pad.up = true;
  EXPECT_EQ(Read(keys, pad, 0), Keys{VK_UP});
  pad.right = true;
  EXPECT_EQ(Read(keys, pad, 300), Keys{VK_RIGHT});
  EXPECT_EQ(Read(keys, pad, 700), Keys{});  // up's delay is over, but right is the one held last
  EXPECT_EQ(Read(keys, pad, 800), Keys{VK_RIGHT});
  pad.right = false;
  for (uint64_t t = 850; t <= 2000; t += 50) EXPECT_EQ(Read(keys, pad, t), Keys{}) << t;
}

// The stick is an arrow past half way and lets go below 0.4, so a stick
// resting near the half gives one press, not a stream of them.
TEST(PadKeys, StickPastHalfWayWithHysteresis) {
  const struct {
    double x, y;
    Keys keys;
  } steps[] = {
      {0.49, 0, {}},         {0.51, 0, {VK_RIGHT}}, {0.45, 0, {}},
      {0.52, 0, {}},         {0.39, 0, {}},         {0.6, 0, {VK_RIGHT}},
      {0, 0, {}},            {-0.7, 0, {VK_LEFT}},  {0, -0.7, {VK_UP}},
      {0, 0.9, {VK_DOWN}},   {0, 0, {}},
      // Full tilt to the lower left: both arrows.
      {-0.71, 0.71, {VK_DOWN, VK_LEFT}},
  };
  PadKeys keys;
  uint64_t t = 0;
  for (const auto& s : steps) {
    PadState pad;
    pad.stickX = s.x;
    pad.stickY = s.y;
    EXPECT_EQ(Read(keys, pad, t += 10), s.keys) << s.x << "," << s.y;
  }
  // The stick and the d-pad pushed the same way are one held arrow.
  PadKeys both;
  PadState pad;
  pad.stickX = 1;
  EXPECT_EQ(Read(both, pad, 0), Keys{VK_RIGHT});
  pad.right = true;
  EXPECT_EQ(Read(both, pad, 10), Keys{});
  pad.stickX = 0;
  EXPECT_EQ(Read(both, pad, 20), Keys{});
}

TEST(PadKeys, MergedPadsPressTogether) {
  PadState a, b;
  a.left = true;
  a.stickX = 0.3;
  b.start = true;
  b.stickX = -0.2;
  b.stickY = -0.9;
  PadState merged;
  MergePad(merged, a);
  MergePad(merged, b);
  EXPECT_TRUE(merged.left);
  EXPECT_TRUE(merged.start);
  EXPECT_FALSE(merged.back);
  EXPECT_DOUBLE_EQ(merged.stickX, -0.2);  // b's stick is pushed further
  EXPECT_DOUBLE_EQ(merged.stickY, -0.9);
}

// The d-pad held to the left for three seconds of 50 ms ticks walks the
// hero cell after cell, through the same key routing as the keyboard; let
// go, the hero stops.
TEST(PadKeys, HeldDpadWalksTheHero) {
  CGameApp app;
  StandInWindow port;
  CGameWnd wnd(app, port);
  CWorld& w = app.m_world;
  w.ToIdle();
  w.m_map = {"..............."};
  w.m_x = 14;
  w.m_y = 0;
  PadKeys keys;
  PadState pad;
  pad.left = true;
  uint64_t t = 0;
  auto tick = [&]() {
    std::vector<int> pressed;
    keys.Update(pad, t, &pressed);
    for (int k : pressed) EXPECT_FALSE(wnd.PressKey(k));
    wnd.OnTimer(0);
    t += 50;
  };
  while (t < 3000) tick();
  EXPECT_LE(w.m_x, 14 - 4) << "three seconds of a held d-pad walked only " << 14 - w.m_x << " cells";
  pad.left = false;
  for (int i = 0; i < 20; ++i) tick();
  const int stopped = w.m_x;
  EXPECT_EQ(w.m_state, STATE_IDLE);
  for (int i = 0; i < 40; ++i) tick();
  EXPECT_EQ(w.m_x, stopped);
}

}  // namespace
