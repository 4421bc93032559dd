// The gamepad as keys: which button is which key, and how a held direction
// repeats. Every port reads its pads into a PadState and hands it here each
// tick (and whenever the pad changes); what comes out are key-downs, routed
// and recorded exactly as the keyboard's, so records, replays and the
// headless driver never see a pad.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pad_state.h"

// A held direction repeats as a held key does with the usual desktop
// settings (Windows' and GNOME's defaults): the first repeat half a second
// after the press, then about thirty a second.
constexpr int kPadRepeatDelayMs = 500;
constexpr int kPadRepeatIntervalMs = 33;
// The stick counts as an arrow once pushed past half way, and lets go only
// below 0.4, so a stick resting near the half does not flicker into presses.
constexpr double kStickPressed = 0.5;
constexpr double kStickReleased = 0.4;

class PadKeys {
 public:
  // Appends to *keys the virtual-key codes the pad pressed since the last
  // call, given its state at `nowMs` (MonotonicMilliseconds or the page's
  // clock): the d-pad and the left stick are the arrows, A (south) and Start
  // are Enter, the left and right shoulder buttons '[' and ']', Back/Select
  // is Escape. A button gives one key-down per press; the direction pressed
  // last repeats while it is held.
  void Update(const PadState& pad, uint64_t nowMs, std::vector<int>* keys);

 private:
  enum Key { UP, DOWN, LEFT, RIGHT, ENTER, ESCAPE, LBRACKET, RBRACKET, KEY_COUNT };
  bool m_down[KEY_COUNT] = {};
  bool m_stick[4] = {};  // UP, DOWN, LEFT, RIGHT of the stick, with its hysteresis
  int m_repeating = -1;  // the direction that repeats, -1 for none
  uint64_t m_nextRepeat = 0;
};
