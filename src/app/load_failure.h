// What is said about a failed load in play: the game's own message first,
// then where in the level file the load failed, then the hint to run the
// checker.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class CWorld;

// The lines (UTF-8) that tell a person about the failed load of the world's
// character: `cp1251Message` (the game's message), "FILE:LINE: error: TEXT",
// and the hint. The file and the program in the hint are written as a person
// on this host reads and types them (DisplayPath, ProgramName): for a
// message box, the window's stderr and the browser's dialog. A line that
// quotes a huge word of the level is cut after its first 300 bytes.
std::vector<std::string> LoadFailureLines(const CWorld& world, const std::string& cp1251Message);

// Writes "images/level.txt:LINE: error: TEXT" for the failure of the world's
// character, then the hint naming "tirva", with the host's paths as they
// are: the headless driver's stderr, which reads the same on every host.
// The game's own message comes before; this only adds to it.
void ReportLoadFailure(const CWorld& world, std::ostream& err);
