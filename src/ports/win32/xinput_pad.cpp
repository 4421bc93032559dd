// Gamepads on Windows through XInput, loaded at run time.
#include "ports/win32/xinput_pad.h"

#include <windows.h>
#include <xinput.h>

#include <algorithm>
#include <string>

namespace {

using GetStateFunction = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

constexpr uint64_t kProbeMilliseconds = 500;

// The range is lopsided: 32767 gives exactly 1.0, but -32768 gives about -1.00003, which the clamp
// brings back to -1.0.
double Axis(int value) { return std::clamp(value / 32767.0, -1.0, 1.0); }

}  // namespace

PadState PadOfXInput(uint16_t buttons, int16_t thumbX, int16_t thumbY) {
  PadState pad;
  pad.up = (buttons & XINPUT_GAMEPAD_DPAD_UP) != 0;
  pad.down = (buttons & XINPUT_GAMEPAD_DPAD_DOWN) != 0;
  pad.left = (buttons & XINPUT_GAMEPAD_DPAD_LEFT) != 0;
  pad.right = (buttons & XINPUT_GAMEPAD_DPAD_RIGHT) != 0;
  pad.south = (buttons & XINPUT_GAMEPAD_A) != 0;
  pad.start = (buttons & XINPUT_GAMEPAD_START) != 0;
  pad.back = (buttons & XINPUT_GAMEPAD_BACK) != 0;
  pad.leftShoulder = (buttons & XINPUT_GAMEPAD_LEFT_SHOULDER) != 0;
  pad.rightShoulder = (buttons & XINPUT_GAMEPAD_RIGHT_SHOULDER) != 0;
  pad.stickX = Axis(thumbX);
  // Negated after the clamp, as a double, so a stick held fully down (-32768) comes out as exactly
  // 1.0.
  pad.stickY = -Axis(thumbY);
  return pad;
}

// The XInput DLL, once loaded, stays loaded until the process ends: it
// starts a thread of its own on the first read, and unloading it while that
// thread runs leaves the thread executing code that is gone (Wine's XInput
// crashed so, now and then, when a test or the window let its pads go).
XInputPads::~XInputPads() = default;

// XInput 1.4 comes with Windows 8 and later, 9.1.0 with Vista and 7. Only
// the system folder is searched, never the program's folder or the current
// one, where a planted DLL could wait.
bool XInputPads::Load() {
  if (m_tried) return m_getState != nullptr;
  m_tried = true;
  wchar_t system[MAX_PATH];
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return false;
  for (const wchar_t* name : {L"xinput1_4.dll", L"xinput9_1_0.dll", L"xinput1_3.dll"}) {
    const std::wstring path = std::wstring(system, length) + L"\\" + name;
    HMODULE library = LoadLibraryW(path.c_str());
    if (!library) continue;
    FARPROC getState = GetProcAddress(library, "XInputGetState");
    if (!getState) {
      FreeLibrary(library);
      continue;
    }
    m_getState = reinterpret_cast<void*>(getState);
    return true;
  }
  return false;
}

PadState XInputPads::Read(uint64_t nowMs) {
  PadState merged;
  if (!Load()) return merged;
  const auto getState = reinterpret_cast<GetStateFunction>(m_getState);
  for (DWORD slot = 0; slot < 4; ++slot) {
    // Both arrays start zeroed, so the first read asks all four slots; a connected slot is asked
    // at every read.
    if (!m_connected[slot] && nowMs < m_nextProbe[slot]) continue;
    XINPUT_STATE state{};
    m_connected[slot] = getState(slot, &state) == ERROR_SUCCESS;
    if (!m_connected[slot]) {
      // A slot that fails at 1000 ms is skipped until nowMs reaches 1500, and adds nothing to the
      // merged state meanwhile.
      m_nextProbe[slot] = nowMs + kProbeMilliseconds;
      continue;
    }
    const XINPUT_GAMEPAD& pad = state.Gamepad;
    MergePad(merged, PadOfXInput(pad.wButtons, pad.sThumbLX, pad.sThumbLY));
  }
  return merged;
}
