// Screens of high density: the game is drawn at the window's size divided by
// a whole scale and each of its pixels shown as a scale x scale square, so a
// sprite keeps its designed size on a 200 % screen and stays sharp. Every
// port asks these for the scale and the zoom; the headless driver has none.
#pragma once

#include "platform/frame.h"

// The largest scale --zoom and ?zoom= take.
constexpr int kMaxZoom = 16;

// The scale to draw at: `zoom` when one was asked for (1 to kMaxZoom), else
// the host's scale factor (Windows' DPI / 96, SDL's display scale, the
// browser's devicePixelRatio) rounded down, and at least 1. A factor that
// misses a whole number by a rounding error (1.9999) counts as that number.
int DisplayScale(double hostFactor, int zoom);

// A side of the frame drawn for a client side at `scale`: the client side
// divided by the scale, at least 1 while the client side is (0 stays 0).
int ScaledSide(int clientSide, int scale);

// Shows `frame` in `out` (already of the client's size) with each pixel as a
// scale x scale square from the top-left corner; what it leaves uncovered at
// the right and the bottom is black.
void ZoomFrame(const Frame& frame, int scale, Frame& out);
