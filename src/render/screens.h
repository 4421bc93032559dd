// The full-screen pictures: the poster, the character choice with its
// marker, and the end picture, composed at 640 x 480 and stretched.
#pragma once

#include <cstdint>

#include "platform/frame.h"
#include "render/surface.h"

class CWorld;

constexpr int kCanvasWidth = 640;
constexpr int kCanvasHeight = 480;

extern const char* const kPosterPath;
extern const char* const kChoicePath;
extern const char* const kEndPath;

// White while (tick / 2) is even, yellow while it is odd.
uint32_t MarkerColour(int tick);

// Whether the world shows one of the screens (the poster, the choice, the
// end) rather than play.
bool ShowsScreen(const CWorld& world);
// The largest box of the screens' own shape (4:3) that fits width x height,
// centred: where the pages show a screen, so that it keeps its shape on a
// tall or a wide canvas (the rest stays black). The desktop window and the
// headless driver stretch the screen over the whole frame instead.
PixelRect ScreenBox(int width, int height);

// Draws the screen of STATE_POSTER, STATE_CHOICE or STATE_END stretched
// over the whole frame. Its picture is read and composed at 640 x 480 when
// the screen comes up (the world's state differs from the one the surface
// holds a screen for) and kept for the frames after.
void DrawScreen(const CWorld& world, DrawSurface& surface);
// Lets go of what the screens hold; the next screen reads its picture anew.
void ReleaseScreens(DrawSurface& surface);
