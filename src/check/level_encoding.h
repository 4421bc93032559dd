// A level whose text no longer holds a single keyword the game knows. Most
// often an editor opened a Windows-1251 (or UTF-8) level in a Western code
// page (Windows-1252, Latin-1), showed "êëåòêà" for "клетка", and saved it
// again: the game then reads none of the level, and every line would be a
// warning of its own. The checker says it once, as an error, and where the
// text comes back by undoing such a reading, says what happened and how to
// undo it.
#pragma once

#include <vector>

#include "check/diagnostic.h"
#include "check/level_scan.h"

// True (with one error added to `out`) when the scanned file has lines with
// words but not one of them begins with a keyword of the level (a block, a
// section marker or a script command): the rest of the check would only
// bury that. False, adding nothing, for a level with any keyword, an empty
// file or one that could not be read.
bool CheckLevelEncoding(const FileScan& scan, std::vector<Diagnostic>& out);
