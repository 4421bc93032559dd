// The keys of play: what a key-down does to the world once the character is
// on the map. The window, the headless driver and the explorer all press
// keys through this, so the rule is written once.
#pragma once

class CWorld;

// Arrows walk one cell, '[' and ']' select the previous and the next item,
// Enter uses the selected item here; any other key does nothing.
void PressPlayKey(CWorld& world, int virtualKey);
