// --map: the whole map of the level as one picture, each cell's first
// picture at its place on the 128 x 96 grid, for one character's view.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pixel.h"
#include "platform/text_writer.h"

// A map picture is refused beyond these: a side the picture files and most
// viewers take, and a frame that fits in memory.
constexpr long long kMaxMapPictureSide = 16384;
constexpr long long kMaxMapPictureBytes = 512LL << 20;

// The picture's size for a map of `columns` x `rows` cells at `scale`: each
// side the grid's length divided by the scale, at least 1.
void MapPictureSize(long long columns, long long rows, int scale, long long* width,
                    long long* height);
// Whether that picture is within both bounds.
bool MapPictureFits(long long columns, long long rows, int scale);

// The colour of the outline around the start cell.
constexpr uint32_t kStartOutline = PixelOf(0xFF0000);

class CWorld;
class Frame;

// Draws the world's map as the map picture shows it into `frame`, whose
// top-left pixel is the top-left corner of cell (column0, row0) at `scale`;
// only the cells that touch the frame are drawn, the rest is black. The
// start cell is outlined; false when the start is outside the map.
bool DrawMapPicture(const CWorld& world, int scale, long long column0, long long row0, Frame& frame);

// Loads the level of the current folder for `character` and writes the map
// picture to `hostPath` (PNG for ".png", else BMP), scaled down by `scale`.
// Returns the exit status: 0 written, 1 when the level does not load, the
// picture would be too large (the message names a scale that fits) or the
// file cannot be written. Messages go to `err`.
int WriteMapPicture(const std::string& hostPath, int character, int scale, TextWriter err);
