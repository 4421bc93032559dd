// What the explorer found, as places on the map: the cells a character can
// reach, and where the ways into dead ends (states from which the end cannot
// be reached any more) begin. The studio shades and marks them on its map.
#pragma once

#include <cstdint>
#include <vector>

#include "check/diagnostic.h"

class LevelExplorer;
class ExploreLines;

// For each state of a finished search, whether the end can still be reached
// from it (a search backwards from the end states over the moves found).
std::vector<uint8_t> StatesReachingEnd(const LevelExplorer& explorer);

struct ExploreOverlay {
  struct Place {
    int column = 0, row = 0;
  };
  struct DeadEnd {
    Place place;            // where the character stands in its first dead state
    std::vector<int> keys;  // the shortest key presses from the start into it
  };
  // Every cell of the map the character stands on in some state found,
  // each once, row by row.
  std::vector<Place> reachable;
  // Each place where a way into a dead end begins, each once, the shortest
  // way first. Empty when the search stopped (it has not seen all of play);
  // when no state reaches the end, the start itself is the one dead end.
  std::vector<DeadEnd> deadEnds;
};

ExploreOverlay OverlayOf(const LevelExplorer& explorer);

// The error of a game that cannot be finished by the explorer's character:
// the end was not reached, or the search stopped before it knew. It stands
// at the line of the end ("конец") the character never gets to, else at the
// start, else at the file. False (and *error untouched) when the end is
// reachable.
bool UnfinishableError(const LevelExplorer& explorer, const ExploreLines& lines, Diagnostic* error);
