// Pinned solutions: a character's solution kept in the game folder as a
// headless script (images/solution-hero.txt, images/solution-friend.txt),
// replayed by the check after every edit so that a change that breaks the
// way through is said at the move where the way now goes wrong.
//
// A pinned script is what --explore --solution writes, with one comment
// after each move saying where that move left the character when it was
// pinned:
//
//   key RIGHT
//   tick 10
//   # then: (3, 1) STATE_IDLE []
//
// The driver skips comments, so the file is an ordinary headless script; a
// script without these comments is replayed too, and when it no longer ends
// the game the warning stands at its last key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "check/diagnostic.h"

class CWorld;
class LevelExplorer;
class ReplayHost;

// The pinned file of a character, relative to the game folder.
const char* PinnedSolutionPath(int character);

// Where a move left the world, as the pinned comment says it: the cell,
// the state and the inventory.
std::string MoveOutcome(const CWorld& world);

// The pinned script of the explorer's shortest way to state `end`.
std::string PinnedSolutionScript(LevelExplorer& explorer, uint32_t end, ReplayHost& replays);
// A headless script with a "then" line after each move of play, made by
// replaying it on the game of the current folder (old "then" lines go).
std::string AnnotatePinnedScript(const std::string& script, ReplayHost& replays);

// What replaying one pinned script found.
struct PinnedReplay {
  bool present = false;   // the file exists
  bool finishes = false;  // the replay ends the game
  int keysInPlay = 0;     // key presses after play started
  int failLine = 0;       // where it goes wrong (the key's line), when it does not finish
  std::string failKey;    // that key's name
  std::string now;        // MoveOutcome after that key, in this game
  std::string then;       // what the pinned comment says, empty when it has none
  std::string problem;    // a script the replay cannot run to its end: why
};

// Replays `script` (the bytes of a pinned file) on the game of the current
// folder; the script itself picks the character on the choice screen.
PinnedReplay ReplayPinnedSolution(const std::string& script, ReplayHost& replays);

// The check's warnings for the pinned solutions of the current folder, each
// at its line of the pinned file; `loads` says for which characters
// (CHAR_HERO, CHAR_FRIEND) the level loads.
std::vector<Diagnostic> CheckPinnedSolutions(const bool loads[2], ReplayHost& replays);
