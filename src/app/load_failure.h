// What is said about a failed load in play: the game's own message first,
// then where in the level file the load failed, then the hint to run the
// checker.
#pragma once

#include <string>
#include <vector>

#include "platform/text_writer.h"

class CWorld;

// The lines (UTF-8) that tell a person about the failed load of the world's
// character: `cp1251Message` (the game's message), "FILE:LINE: error: TEXT"
// without the message again (what the checker adds to it: the message's
// meaning, where the block began), and the hint to run `checkCommand`, in
// English and in Russian. The file is written as a person on this host reads
// it (DisplayPath): for a message box, the window's stderr and the browser's
// dialog. A line that quotes a huge word of the level is cut after its first
// 300 bytes. An empty `checkCommand` is the program's --check (ProgramName),
// to be run in the game folder.
std::vector<std::string> LoadFailureLines(const CWorld& world, const std::string& cp1251Message,
                                          const std::string& checkCommand = std::string());

// The program's name as a person types it in a console: ProgramName()
// without ".exe" or ".com" (on Windows "tirva" finds tirva.com, the console
// twin, which prints before the prompt returns).
std::string TypedProgramName();

// The command a person types to check the game they played, as they started
// the program: the program's name as typed (on Windows without ".exe", which
// finds the console twin that prints before the prompt returns), --check,
// and --data with `dataDir` (quoted when it needs to be) unless it is empty.
std::string CheckCommand(const std::string& dataDir);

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
void ReportLoadFailure(const CWorld& world, TextWriter err);
