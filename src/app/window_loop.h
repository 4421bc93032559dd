// Playing in a real window: the event loop with the 50 ms tick timer.
#pragma once

#include <string>

struct CommandLine;

// The game's tick: the world steps once every this many milliseconds in
// every port (the window, the pages).
constexpr int kTickMilliseconds = 50;

// Opens the window and runs the game until it closes. Returns the exit
// status; when no window can be opened it says so on stderr and returns 1.
int RunWindowed(const CommandLine& options);
