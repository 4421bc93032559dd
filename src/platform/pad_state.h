// What a port reads from the gamepads plugged in: the buttons the game
// answers to and the left stick, merged over all pads. The port translates
// its host's pad into this; app/pad_keys turns it into key-downs.
#pragma once

struct PadState {
  bool up = false;  // the d-pad
  bool down = false;
  bool left = false;
  bool right = false;
  bool south = false;  // A on most pads, the cross on others
  bool start = false;
  bool back = false;   // Back, Select, View or Share
  bool leftShoulder = false;
  bool rightShoulder = false;
  double stickX = 0;  // the left stick, -1 (left) to 1 (right)
  double stickY = 0;  // -1 (up) to 1 (down)
};

// Several pads act as one: a button is down when it is down on any of
// them, and the stick is the one pushed furthest.
void MergePad(PadState& into, const PadState& pad);
