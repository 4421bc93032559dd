// Scan codes of the US keyboard (set 1, as Windows reports them) mapped to
// the routing's virtual-key codes, key for key as the SDL layer maps its
// scancodes: letters and digits (keypad digits too) their ASCII capitals,
// Enter 13, Escape 27, the arrows 37-40, the bracket keys 219 and 221, the
// rest their usual Windows codes.
#include "ports/win32/scan_code_keys.h"

namespace {

// Keys without the extended flag, indexed by scan code (0x00..0x58).
constexpr int kPlain[0x59] = {
    // 0x00: none, Escape, 1..9, 0, minus, equals, Backspace, Tab
    0, 27, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 189, 187, 8, 9,
    // 0x10: Q W E R T Y U I O P [ ] Enter LeftCtrl A S
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', 219, 221, 13, 17, 'A', 'S',
    // 0x20: D F G H J K L ; ' ` LeftShift \ Z X C V
    'D', 'F', 'G', 'H', 'J', 'K', 'L', 186, 222, 192, 16, 220, 'Z', 'X', 'C', 'V',
    // 0x30: B N M , . / RightShift keypad-* LeftAlt Space CapsLock F1..F5
    'B', 'N', 'M', 188, 190, 191, 16, 0, 0, 32, 20, 112, 113, 114, 115, 116,
    // 0x40: F6..F10, Pause (NumLock comes extended), ScrollLock, keypad 7 8 9
    // minus 4 5 6 plus 1
    117, 118, 119, 120, 121, 19, 0, '7', '8', '9', 0, '4', '5', '6', 0, '1',
    // 0x50: keypad 2 3 0 period, 0x54..0x56 (SysRq, none, the extra key of
    // European keyboards), F11, F12
    '2', '3', '0', 0, 0, 0, 0, 122, 123,
};

int Extended(unsigned scanCode) {
  switch (scanCode) {
    case 0x1C: return 13;  // keypad Enter
    case 0x1D: return 17;  // right Ctrl
    case 0x47: return 36;  // Home
    case 0x48: return 38;  // Up
    case 0x49: return 33;  // Page Up
    case 0x4B: return 37;  // Left
    case 0x4D: return 39;  // Right
    case 0x4F: return 35;  // End
    case 0x50: return 40;  // Down
    case 0x51: return 34;  // Page Down
    case 0x52: return 45;  // Insert
    case 0x53: return 46;  // Delete
    default: return 0;     // right Alt, NumLock, keypad /, the Windows keys...
  }
}

// Virtual keys a scan-code-less key-down may stand for: those that have one
// meaning on every layout.
int LayoutFreeKey(uintptr_t vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return static_cast<int>(vk);
  switch (vk) {
    case 13: case 27: case 37: case 38: case 39: case 40: case 8: case 9: case 32:
      return static_cast<int>(vk);
    default:
      return 0;
  }
}

}  // namespace

int VirtualKeyOfScanCode(unsigned scanCode, bool extended) {
  if (extended) return Extended(scanCode);
  return scanCode < sizeof kPlain / sizeof kPlain[0] ? kPlain[scanCode] : 0;
}

int VirtualKeyOfKeyDown(uintptr_t wParam, intptr_t lParam) {
  const unsigned scanCode = static_cast<unsigned>((lParam >> 16) & 0xFF);
  const bool extended = ((lParam >> 24) & 1) != 0;
  if (scanCode == 0) return LayoutFreeKey(wParam);
  return VirtualKeyOfScanCode(scanCode, extended);
}
