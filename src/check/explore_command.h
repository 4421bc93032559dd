// tirva --explore: the search for each character asked for, its report on
// standard output, progress on standard error when that is a terminal, and
// the shortest solution as a headless script when asked.
#pragma once

#include <cstdint>
#include <string>

#include "check/explore_limits.h"
#include "platform/text_writer.h"

class ReplayHost;

struct ExploreOptions {
  int character = -1;            // CHAR_HERO, CHAR_FRIEND, or -1 for both
  uint32_t maxStates = kDefaultMaxStates;  // per character
  bool wantSolution = false;     // --solution: one character only
  // With wantSolution: the game the solution is replayed on, to write the
  // place after each move as a pin does.
  ReplayHost* replays = nullptr;
};

class LevelExplorer;
class ExploreProgress;
class ExploreLines;
struct ExploreReport;

// Loads and explores the level of the current folder for the explorer's
// character up to `maxStates`, and prints what --explore prints for it (the
// summary line and the warnings, or the line saying the level does not
// load). Returns whether the end is reachable; *report is the report, and
// *lines, when given, where the level's definitions stand.
bool ExploreCharacter(LevelExplorer& explorer, uint32_t maxStates, const std::string& shownPath, TextWriter out,
                      ExploreProgress* progress, ExploreReport* report, ExploreLines* lines = nullptr);

// Explores the level of the game folder that is the current folder.
// `shownPath` names the level file in the warnings. With wantSolution, the
// solution script goes to *solution when the end is reachable. Returns the
// exit status: 0 when the end is reachable for every character searched,
// 1 when not (or when the level does not load).
int RunExplore(const ExploreOptions& options, const std::string& shownPath, TextWriter out, TextWriter err,
               std::string* solution);
