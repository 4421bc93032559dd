// Where the running program's own file lies, so that it can find what was
// installed or unpacked beside it (the bundled demo).
#pragma once

#include <string>
#include <vector>

// The folder holding the running executable, as an absolute host path with
// links resolved and no trailing separator; empty when the host cannot say.
std::string ExecutableFolder();

// Where a game is bundled with the program on this host, relative to the
// program's folder, in the order they are tried: "" (images/ beside the
// program, as the Windows zip has it) on every host; on POSIX hosts also
// "demo" (the unpacked Linux folder) and "../share/games/tirva/demo" (an
// installed game beside /usr/games/tirva).
std::vector<std::string> BundledGamePlaces();
