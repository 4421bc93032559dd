// The level checker behind --check: loads the level once for each character
// exactly as the game does and lists every problem an author should know of.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "check/diagnostic.h"

struct LevelCheck {
  // The level file as opened, a host path relative to the game folder
  // ("images/level.txt"), and what was found, in line order.
  std::string levelPath;
  std::vector<Diagnostic> diagnostics;

  int Count(Diagnostic::Severity severity) const;
};

// Checks the level of the game folder that is the current folder. Errors are
// what makes a load fail; warnings are what loads but plays wrongly.
LevelCheck CheckLevel();

// Prints the diagnostics the way compilers do ("FILE:LINE: error: TEXT"), then
// a summary line, with `shownPath` standing for the level file. Returns the
// exit status: 0 without errors, 1 with.
int PrintLevelCheck(const LevelCheck& check, const std::string& shownPath, std::ostream& out);
