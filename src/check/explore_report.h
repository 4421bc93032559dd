// What the explorer tells an author about one character after the search:
// the summary line, then warnings with lines of the level file (content
// that play never reaches, dead ends, scripts that never settle).
#pragma once

#include <string>
#include <vector>

#include "check/diagnostic.h"
#include "check/explore_lines.h"
#include "check/explore_search.h"
#include "platform/text_writer.h"

struct ExploreReport {
  std::string summary;               // "hero: the end is reachable in 12 key presses (345 states)"
  std::vector<Diagnostic> warnings;  // in the order they are printed
  // For each warning, the keys from the start of play that lead to what it
  // is about (a dead end, a walk off the map, a script that never settles);
  // empty for the others.
  std::vector<std::vector<int>> keys;
  bool reachable = false;
};

// The report of a finished search. `shownDeadEnds` caps the dead ends
// listed one by one; all are counted.
ExploreReport ReportExploration(LevelExplorer& explorer, const ExploreLines& lines, const ExploreLimits& limits,
                                int shownDeadEnds = 5);

// The report's lines: the summary, then "FILE:LINE: warning: TEXT" (no
// ":LINE" for the file as a whole), with `shownPath` naming the file.
void PrintExploreReport(const ExploreReport& report, const std::string& shownPath, TextWriter out);

// "hero" or "friend", as the summary names the character.
const char* CharacterWord(int character);

// Keys as a headless script names them, separated by blanks; "no key" for none.
std::string KeySequence(const std::vector<int>& keys);
