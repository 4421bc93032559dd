// Play from a place: the author's way into the middle of a game. Play is
// started as the game starts it, then the character is put on a cell of the
// map and given the items named, through the world's own operations.
#pragma once

#include <string>
#include <vector>

class CWorld;

struct PlayPlace {
  bool at = false;  // a cell was given
  int column = 0;   // counted from 0, as the checker counts
  int row = 0;
  bool holding = false;            // items were given: the inventory is exactly these
  std::vector<std::string> items;  // CP1251 names, in the order given
  bool Any() const { return at || holding; }
};

// Why the place cannot be played in a world whose level is loaded: a cell
// off the map or an item no definition of the level has (UTF-8 text);
// empty when it can.
std::string PlayPlaceProblem(const CWorld& world, const PlayPlace& place);

// Puts the character of a world in play, idle, on the place's cell, holding
// its items (acquired one by one as "приобрести" acquires them, so the last
// is selected). Without items the inventory stays as the level left it.
void EnterPlayPlace(CWorld& world, const PlayPlace& place);
