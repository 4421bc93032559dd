// What the play field shows when an author's reload finds a level that does
// not load: the level's own message, where the level checker puts the error,
// and what to do next.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "render/surface.h"

// The lines (CP1251) for a load for `character` that failed with the level's `message`: the
// message as the game gives it, then "images/level.txt:LINE: error: ..." as
// the level checker finds it, then `hint`. With `forPerson` the file is
// written as people on this host read paths (DisplayPath): the window's
// play field; without, as the host path it is (the headless driver's,
// which reads the same on every host).
std::vector<std::string> DescribeLoadFailure(const std::string& cp1251Message, int character,
                                             const std::string& cp1251Hint, bool forPerson);
// The lines for a level file not read again because it is larger than
// `maxBytes` (or cannot be read at all).
std::vector<std::string> DescribeOversizedLevel(const std::string& hostPath, size_t maxBytes,
                                                const std::string& cp1251Hint, bool forPerson);

// Fills a width x height frame black and writes the lines on it in white,
// each wrapped at word boundaries to the frame's width.
void DrawLoadFailure(DrawSurface& surface, int width, int height,
                     const std::vector<std::string>& lines);
