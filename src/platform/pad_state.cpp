// Merging the pads plugged in into one state.
#include "platform/pad_state.h"

#include <cmath>

// Buttons are only ever set here, never cleared, so a press already in `into` stays.
void MergePad(PadState& into, const PadState& pad) {
  into.up |= pad.up;
  into.down |= pad.down;
  into.left |= pad.left;
  into.right |= pad.right;
  into.south |= pad.south;
  into.start |= pad.start;
  into.back |= pad.back;
  into.leftShoulder |= pad.leftShoulder;
  into.rightShoulder |= pad.rightShoulder;
  const double mine = std::hypot(into.stickX, into.stickY);
  const double theirs = std::hypot(pad.stickX, pad.stickY);
  // Both axes come from the same pad: (0.6, 0) merged with (0, 0.8) gives (0, 0.8), and a tie
  // keeps the earlier stick.
  if (theirs > mine) {
    into.stickX = pad.stickX;
    into.stickY = pad.stickY;
  }
}
