// Keyboard messages become the routing's virtual keys by the physical key:
// the keys the game reads sit where the SDL layer finds them, the keypad's
// digits and arrows are told apart by the extended flag, and a key-down that
// software made without a scan code falls back to its virtual key.
#include "ports/win32/scan_code_keys.h"

#include <gtest/gtest.h>

namespace {

// lParam of a WM_KEYDOWN: repeat count 1, the scan code, the extended flag.
intptr_t KeyDownParam(unsigned scanCode, bool extended) {
  return static_cast<intptr_t>(1 | (scanCode << 16) | (extended ? 1u << 24 : 0u));
}

TEST(ScanCodeKeys, PhysicalKeysGiveTheRoutingsCodes) {
  const struct {
    unsigned scanCode;
    bool extended;
    int key;
  } cases[] = {
      {0x1C, false, 13},  {0x1C, true, 13},  // Enter and keypad Enter
      {0x01, false, 27},                     // Escape
      {0x4B, true, 37},   {0x48, true, 38},  {0x4D, true, 39}, {0x50, true, 40},  // arrows
      {0x1A, false, 219}, {0x1B, false, 221},  // the keys right of P: [ and ] on US
      {0x1E, false, 'A'}, {0x10, false, 'Q'}, {0x2C, false, 'Z'}, {0x32, false, 'M'},
      {0x02, false, '1'}, {0x0A, false, '9'}, {0x0B, false, '0'},
      // Keypad digits stay digits whatever NumLock says, as SDL's scancodes.
      {0x4F, false, '1'}, {0x48, false, '8'}, {0x52, false, '0'},
      {0x3B, false, 112}, {0x58, false, 123},  // F1, F12
      {0x39, false, 32},  {0x0E, false, 8},    {0x0F, false, 9},
      {0x2A, false, 16},  {0x36, false, 16},   {0x1D, false, 17}, {0x1D, true, 17},
      {0x45, false, 19},  {0x45, true, 0},   // Pause, and NumLock which has no code
      {0x38, false, 0},   {0x38, true, 0},   // Alt keys come as system keys anyway
      {0x5B, true, 0},    {0x37, false, 0},  {0x56, false, 0}, {0x7F, false, 0},
      {0x47, true, 36},   {0x4F, true, 35},  {0x49, true, 33}, {0x51, true, 34},
      {0x52, true, 45},   {0x53, true, 46},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VirtualKeyOfScanCode(c.scanCode, c.extended), c.key)
        << "scan code " << std::hex << c.scanCode << (c.extended ? " extended" : "");
    // The message's wParam (the layout's virtual key) does not matter.
    EXPECT_EQ(VirtualKeyOfKeyDown(0xBA, KeyDownParam(c.scanCode, c.extended)), c.key);
  }
}

TEST(ScanCodeKeys, KeyDownsWithoutAScanCodeUseTheirVirtualKey) {
  EXPECT_EQ(VirtualKeyOfKeyDown(13, 0), 13);
  EXPECT_EQ(VirtualKeyOfKeyDown(37, 0), 37);
  EXPECT_EQ(VirtualKeyOfKeyDown('K', 0), 'K');
  EXPECT_EQ(VirtualKeyOfKeyDown('7', 0), '7');
  // Which key a layout's OEM code stands for depends on the layout: none.
  EXPECT_EQ(VirtualKeyOfKeyDown(219, 0), 0);
  EXPECT_EQ(VirtualKeyOfKeyDown(0xBA, 0), 0);
}

}  // namespace
