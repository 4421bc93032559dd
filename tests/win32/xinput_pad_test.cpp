// XInput's pad as the game's PadState: each button the game answers to, the
// stick's range and its y turned round; then a pad's d-pad, read through
// that mapping into the shared pad rule, walks the hero. No XInput device
// is needed: the mapping is a table, and reading the slots without a pad
// (Wine has none) gives nothing held.
#include "ports/win32/xinput_pad.h"

#include "platform/window.h"  // before <windows.h>: it defines VK_* as macros

#include <gtest/gtest.h>
#include <windows.h>
#include <xinput.h>

#include <vector>

#include "app/game_app.h"
#include "app/pad_keys.h"
#include "support/stand_in_window.h"

namespace {

TEST(XInputPad, ButtonsMapToTheirFields) {
  const struct {
    uint16_t button;
    bool PadState::*field;
  } cases[] = {
      {XINPUT_GAMEPAD_DPAD_UP, &PadState::up},
      {XINPUT_GAMEPAD_DPAD_DOWN, &PadState::down},
      {XINPUT_GAMEPAD_DPAD_LEFT, &PadState::left},
      {XINPUT_GAMEPAD_DPAD_RIGHT, &PadState::right},
      {XINPUT_GAMEPAD_A, &PadState::south},
      {XINPUT_GAMEPAD_START, &PadState::start},
      {XINPUT_GAMEPAD_BACK, &PadState::back},
      {XINPUT_GAMEPAD_LEFT_SHOULDER, &PadState::leftShoulder},
      {XINPUT_GAMEPAD_RIGHT_SHOULDER, &PadState::rightShoulder},
      // B, X, Y and the sticks' buttons are not the game's.
      {XINPUT_GAMEPAD_B, nullptr},
      {XINPUT_GAMEPAD_X, nullptr},
      {XINPUT_GAMEPAD_Y, nullptr},
      {XINPUT_GAMEPAD_LEFT_THUMB, nullptr},
      {XINPUT_GAMEPAD_RIGHT_THUMB, nullptr},
  };
  const std::vector<bool PadState::*> fields = {
      &PadState::up,    &PadState::down,  &PadState::left, &PadState::right,
      &PadState::south, &PadState::start, &PadState::back, &PadState::leftShoulder,
      &PadState::rightShoulder};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    const PadState pad = PadOfXInput(c.button, 0, 0);
    for (auto field : fields) EXPECT_EQ(pad.*field, field == c.field);
    EXPECT_EQ(pad.stickX, 0);
    EXPECT_EQ(pad.stickY, 0);
  }
  const PadState all = PadOfXInput(0xFFFF, 0, 0);
  for (auto field : fields) EXPECT_TRUE(all.*field);
}

// XInput's stick counts up as positive; the game's y grows downwards.
TEST(XInputPad, StickRangeAndDirection) {
  const struct {
    int16_t x, y;
    double stickX, stickY;
  } cases[] = {
      {32767, 0, 1, 0},          {-32768, 0, -1, 0},  // the extra step left is clamped
      {0, 32767, 0, -1},         {0, -32768, 0, 1},
      {16384, -16384, 0.5, 0.5},
  };
  for (const auto& c : cases) {
    const PadState pad = PadOfXInput(0, c.x, c.y);
    EXPECT_NEAR(pad.stickX, c.stickX, 0.001) << c.x << "," << c.y;
    EXPECT_NEAR(pad.stickY, c.stickY, 0.001) << c.x << "," << c.y;
  }
  // Pushed up past half way, the stick is the Up arrow.
  PadKeys keys;
  std::vector<int> pressed;
  keys.Update(PadOfXInput(0, 0, 20000), 0, &pressed);
  EXPECT_EQ(pressed, std::vector<int>{VK_UP});
}

// Without a pad plugged in (and wherever XInput is missing) nothing is held,
// however often the slots are read.
TEST(XInputPad, NoPadHoldsNothing) {
  XInputPads pads;
  for (uint64_t t = 0; t < 2000; t += 50) {
    const PadState pad = pads.Read(t);
    EXPECT_FALSE(pad.up || pad.down || pad.left || pad.right || pad.south || pad.start ||
                 pad.back || pad.leftShoulder || pad.rightShoulder);
    EXPECT_EQ(pad.stickX, 0);
    EXPECT_EQ(pad.stickY, 0);
  }
}

// An XInput pad with the d-pad held right for two seconds of ticks walks the
// hero several cells, as the window loop routes what the pad presses.
TEST(XInputPad, DpadWalksTheHero) {
  CGameApp app;
  StandInWindow port;
  CGameWnd wnd(app, port);
  CWorld& w = app.m_world;
  w.ToIdle();
  w.m_map = {"..........."};
  w.m_x = 0;
  w.m_y = 0;
  PadKeys keys;
  for (uint64_t t = 0; t < 2000; t += 50) {
    std::vector<int> pressed;
    keys.Update(PadOfXInput(XINPUT_GAMEPAD_DPAD_RIGHT, 0, 0), t, &pressed);
    for (int k : pressed) EXPECT_FALSE(wnd.PressKey(k));
    wnd.OnTimer(0);
  }
  EXPECT_GE(w.m_x, 3);
}

}  // namespace
