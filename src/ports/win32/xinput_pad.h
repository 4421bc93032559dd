// Gamepads on Windows through XInput, whose DLL is loaded when the first
// window reads the pads: the exe imports only what every Windows has, and
// runs (without pads) where no XInput is installed.
#pragma once

#include <cstdint>

#include "platform/pad_state.h"

// One XInput pad's buttons (XINPUT_GAMEPAD's wButtons) and left stick as a
// PadState: the d-pad, A, Start, Back and the shoulder buttons; the stick's
// -32768..32767 as -1..1, its y turned round (XInput counts up as positive).
PadState PadOfXInput(uint16_t buttons, int16_t thumbX, int16_t thumbY);

class XInputPads {
 public:
  XInputPads() = default;
  ~XInputPads();
  XInputPads(const XInputPads&) = delete;
  XInputPads& operator=(const XInputPads&) = delete;

  // The four XInput slots merged, at `nowMs` (GetTickCount64). A slot
  // with no pad is looked at again twice a second, not at every read:
  // asking an empty slot is slow on some systems.
  PadState Read(uint64_t nowMs);

 private:
  bool Load();

  void* m_getState = nullptr;     // its XInputGetState
  bool m_tried = false;           // loading was tried (it is tried once)
  bool m_connected[4] = {};
  uint64_t m_nextProbe[4] = {};
};
