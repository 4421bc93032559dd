// Demo-like worlds for the play-field benchmarks, built in memory: the
// demo's kinds of cell (one animated), a map of any size, a full inventory,
// a walk in progress and a speech bubble.
#pragma once

#include <memory>

#include "render/surface.h"
#include "world/world.h"

// Sprites (17 bitmaps written to a temporary folder and loaded as the game
// loads them) and the default font, made once per process.
const CSpriteBank& BenchSprites();
DrawSurface MakeBenchSurface();

// A world walking right half-way through a step, in the middle of a
// side x side map, speaking, with 64 items held and the 33rd selected.
// `extraKinds` kinds of cell that the map never shows are defined before
// the demo's own, so a linear search per cell would pass them all.
std::unique_ptr<CWorld> MakeDemoLikeWorld(int side, int extraKinds = 0);
