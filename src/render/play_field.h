// The layers of the play field, drawn by CWorld::Draw in this order: map,
// toolbar strip, selection box, caption, inventory pictures (the character
// and its bubble follow, see character.h).
#pragma once

#include <array>

#include "render/camera.h"
#include "render/surface.h"

class CWorld;

// The toolbar strip: tiles of the toolbar picture's top-left block along
// the frame's bottom edge.
constexpr int kToolbarTileWidth = 200;
constexpr int kToolbarTileHeight = 100;
// The yellow box behind the selected item, its top this far above the
// frame's bottom; held items follow one another a box's width apart.
constexpr int kSelectionBoxWidth = 74;
constexpr int kSelectionBoxHeight = 64;
constexpr int kSelectionBoxRise = 90;
// An item's picture starts this far inside its box, so the picture that
// fits the box with that margin on either side is 64 x 64.
constexpr int kItemInset = 5;
constexpr int kItemSide = kSelectionBoxWidth - 2 * kItemInset;
static_assert(kItemSide == kSelectionBoxHeight, "an item fits its box exactly");

// The frame of an animated cell kind shown on `tick`: (tick / |period|) mod
// frameCount, never negative; 0 for period 0 or no frames. A negative period
// animates like its absolute value, which keeps the index within the frames.
int AnimationFrame(int tick, int period, int frameCount);

// For every byte, the index in m_cells of the first kind with that symbol
// and at least one frame, or -1. Built in one pass over the definitions, it
// gives the same answer as searching them for every cell.
using SymbolTable = std::array<int, 256>;
void BuildSymbolTable(const CWorld& world, SymbolTable& table);

// The frame's rows from which the toolbar strip covers it completely (its
// picture holds a whole 200 x 100 tile): H - 100, or H when it does not.
int ToolbarTop(const CWorld& world, const Frame& frame);
// Rows [0, bottom) of the frame: the map cells that touch them, each
// frame's 128 x 96 block at its place, and black wherever no cell picture
// is. Every pixel there is written, once, so the frame needs no fill first
// (the frame's earlier contents never show).
void DrawMap(const CWorld& world, Frame& frame, const Camera& camera, int bottom);
// W/200 + 1 tiles of the toolbar's top-left 200 x 100 along the bottom.
void DrawToolbar(const CWorld& world, Frame& frame);
// The yellow 74 x 64 box behind the selected entry; it blinks in STATE_ACQUIRE.
void DrawSelectionBox(const CWorld& world, Frame& frame);
// The selected entry's caption, white with a black outline, while no script runs.
void DrawCaption(const CWorld& world, DrawSurface& surface);
// Each held item's 128 x 96 picture, the selected one inside the box.
void DrawInventory(const CWorld& world, Frame& frame);
