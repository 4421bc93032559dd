// A message for a person that stops the program before any window opens
// (the game cannot be found), said where that person will see it.
#pragma once

#include <string>

// Says `utf8Text`: on standard error on POSIX hosts; on Windows in a message
// box (a program started by double-click has no console) and on standard
// error too, for the console twin and for a redirect.
void ShowStartupError(const std::string& utf8Text);
