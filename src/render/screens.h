// The full-screen pictures: the poster, the character choice with its
// marker, and the end picture, composed at 640 x 480 and stretched.
#pragma once

#include <cstdint>

#include "render/surface.h"

class CWorld;

constexpr int kCanvasWidth = 640;
constexpr int kCanvasHeight = 480;

extern const char* const kPosterPath;
extern const char* const kChoicePath;
extern const char* const kEndPath;

// White while (tick / 2) is even, yellow while it is odd.
uint32_t MarkerColour(int tick);

// Draws the screen of STATE_POSTER, STATE_CHOICE or STATE_END stretched
// over the whole frame. Its picture is read and composed at 640 x 480 when
// the screen comes up (the world's state differs from the one the surface
// holds a screen for) and kept for the frames after.
void DrawScreen(const CWorld& world, DrawSurface& surface);
// Lets go of what the screens hold; the next screen reads its picture anew.
void ReleaseScreens(DrawSurface& surface);
