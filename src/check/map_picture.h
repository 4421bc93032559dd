// --map: the whole map of the level as one picture, each cell's first
// picture at its place on the 128 x 96 grid, for one character's view.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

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
constexpr uint32_t kStartOutline = 0xFF0000;

// Loads the level of the current folder for `character` and writes the map
// picture to `hostPath` (PNG for ".png", else BMP), scaled down by `scale`.
// Returns the exit status: 0 written, 1 when the level does not load, the
// picture would be too large (the message names a scale that fits) or the
// file cannot be written. Messages go to `err`.
int WriteMapPicture(const std::string& hostPath, int character, int scale, std::ostream& err);
