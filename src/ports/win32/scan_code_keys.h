// Physical keys of a Windows keyboard message (its set-1 scan code and the
// extended-key flag) turned into the virtual-key codes the key routing reads,
// the same codes the SDL layer gives for the same physical keys. Going by the
// scan code rather than the layout's virtual key keeps [ and ] (and the
// letters) on the same keys whatever keyboard layout is active.
#pragma once

#include <cstdint>

// The virtual-key code of the key with this scan code, 0 for a key the game
// has no code for. `extended` is bit 24 of the message's lParam.
int VirtualKeyOfScanCode(unsigned scanCode, bool extended);

// What a WM_KEYDOWN carries: the scan code from lParam, or, for a key-down
// made up by software with no scan code, the virtual key it was sent with.
int VirtualKeyOfKeyDown(uintptr_t wParam, intptr_t lParam);
