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

// Where the level of the current folder fails to load for `character`, as
// the checker finds it: "FILE:LINE: error: TEXT" (UTF-8), the file written
// for a person on this host with `forPerson` (DisplayPath) and as the host
// path it is without; empty when the checker cannot place the failure. Every
// account of a failed load (the box, the driver's stderr, the play field of
// a reload) says the place with this.
std::string LoadFailureLocation(int character, bool forPerson);

// A line of such an account as it is shown: a message can quote a word of
// the level, and a word can be megabytes long, so a line past 300 bytes is
// cut there (never inside a UTF-8 character) and ends in "...".
std::string ShortenedForShow(std::string line);

// Writes "images/level.txt:LINE: error: TEXT" for the failure of the world's
// character, then the hint naming "tirva", with the host's paths as they
// are: the headless driver's stderr, which reads the same on every host.
// The game's own message comes before; this only adds to it.
void ReportLoadFailure(const CWorld& world, std::ostream& err);
