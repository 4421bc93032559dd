// The level checker behind --check: loads the level once for each character
// exactly as the game does and lists every problem an author should know of.
#pragma once

#include <string>
#include <vector>

#include "check/diagnostic.h"
#include "platform/text_writer.h"

struct LevelCheck {
  // The level file as opened, a host path relative to the game folder
  // ("images/level.txt"), and what was found, in line order.
  std::string levelPath;
  std::vector<Diagnostic> diagnostics;

  int Count(Diagnostic::Severity severity) const;
};

class Font;
class ReplayHost;

// Checks the level of the game folder that is the current folder. Errors are
// what makes a load fail (or loses a block); warnings are what loads but
// plays wrongly. With `font` (the game's), speech is measured as the game
// draws it; with `replays` (a game session to play scripts on), the pinned
// solutions are replayed, and without it they are not looked at.
LevelCheck CheckLevel(const Font* font = nullptr, ReplayHost* replays = nullptr);

// Prints the diagnostics the way compilers do ("FILE:LINE: error: TEXT"), then
// a summary line, with `shownPath` standing for the level file. Returns the
// exit status: 0 without errors, 1 with.
int PrintLevelCheck(const LevelCheck& check, const std::string& shownPath, TextWriter out);

// The level file as a path relative to the game folder ("images/level.txt").
std::string LevelHostPath();

// Where the level of the current folder fails to load for `character`, as
// the game's own load just found: the error the check gives first, with its
// line (0 for the file as a whole). False when the load does not fail.
bool LocateLoadFailure(int character, Diagnostic* failure);
