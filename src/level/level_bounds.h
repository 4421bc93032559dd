// How large a level may be where the game must stay responsive with little
// memory: the browser's player and studio. The desktop game opens any level
// its memory holds; its checker warns of a map over the browser's bound.
#pragma once

#include <string>

// The largest level file the browser opens.
constexpr long long kMaxLevelBytes = 64LL << 20;
// The most cells (the widest row's length times the rows) a map may have in
// the browser; a larger one is refused before its rows are kept.
constexpr long long kMaxMapCells = 2'000'000;

// Whether this process's loads refuse a map over kMaxMapCells (the browser's
// module turns it on at its start; the desktop game leaves it off).
void RefuseLargeMaps(bool refuse);
bool RefusesLargeMaps();

// "6000 × 6000 = 36000000 cells", the size of a map as a message says it.
std::string MapSizeText(long long columns, long long rows);
