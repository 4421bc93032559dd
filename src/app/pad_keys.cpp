// The gamepad as keys: button edges and the repeat of a held direction.
#include "app/pad_keys.h"

#include "platform/window.h"

namespace {

constexpr int kVirtualKeys[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT,
                                VK_ENTER, VK_ESCAPE, VK_LBRACKET, VK_RBRACKET};

// At most this many repeats come out of one read: after a stall (a message
// box, a slow frame) the pad does not fire a burst of steps.
constexpr int kMaxRepeatsPerRead = 2;

// One direction of the stick: `value` is how far it is pushed that way.
bool StickHeld(bool wasHeld, double value) {
  return wasHeld ? value > kStickReleased : value > kStickPressed;
}

}  // namespace

void PadKeys::Update(const PadState& pad, uint64_t nowMs, std::vector<int>* keys) {
  m_stick[UP] = StickHeld(m_stick[UP], -pad.stickY);
  m_stick[DOWN] = StickHeld(m_stick[DOWN], pad.stickY);
  m_stick[LEFT] = StickHeld(m_stick[LEFT], -pad.stickX);
  m_stick[RIGHT] = StickHeld(m_stick[RIGHT], pad.stickX);
  const bool held[KEY_COUNT] = {
      pad.up || m_stick[UP],       pad.down || m_stick[DOWN],
      pad.left || m_stick[LEFT],   pad.right || m_stick[RIGHT],
      pad.south || pad.start,      pad.back,
      pad.leftShoulder,            pad.rightShoulder,
  };
  for (int k = 0; k < KEY_COUNT; ++k) {
    if (held[k] && !m_down[k]) {
      keys->push_back(kVirtualKeys[k]);
      if (k <= RIGHT) {
        m_repeating = k;
        m_nextRepeat = nowMs + kPadRepeatDelayMs;
      }
    }
    m_down[k] = held[k];
  }
  // As with keys, letting go of the repeating direction ends the repeat even
  // while another is still held.
  if (m_repeating >= 0 && !m_down[m_repeating]) m_repeating = -1;
  if (m_repeating < 0) return;
  for (int n = 0; n < kMaxRepeatsPerRead && nowMs >= m_nextRepeat; ++n) {
    keys->push_back(kVirtualKeys[m_repeating]);
    m_nextRepeat += kPadRepeatIntervalMs;
  }
  if (nowMs >= m_nextRepeat) m_nextRepeat = nowMs + kPadRepeatIntervalMs;
}
