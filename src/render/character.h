// The character on top of the play field: which sprite the world's state
// shows, and the speech bubble above the player cell.
#pragma once

#include <string>

#include "render/surface.h"

class CWorld;

struct SpritePose {
  int index = 0;
  int mirror = 0;
  int lift = 0;
};

// The sprite, mirroring and lift for the chosen character in the current
// state (the tables of the hero and the friend).
SpritePose ChooseSprite(const CWorld& world);

// Draws the chosen sprite into the frame (nothing without a sprite bank).
void DrawCharacter(const CWorld& world, DrawSurface& surface);

// Draws the bubble for `speech` (two small ellipses, the balloon, the text)
// above the player cell; nothing for an empty text.
void DrawSpeechBubble(DrawSurface& surface, const std::string& speech);
