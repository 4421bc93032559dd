// A message for a person that stops the program before play starts (the
// game cannot be found, the command line cannot be used, a file cannot be
// written), said where that person will see it.
#pragma once

#include <string>

// Says `utf8Text` on standard error, and in a box where the host has boxes
// and the person may see no console (ShowErrorBox).
void ShowStartupError(const std::string& utf8Text);

// A box with `utf8Text` and an OK button, where the person may have no
// console to read: on Windows, unless the program writes to a console that
// another program shares (cmd, where the lines already show); nothing on
// POSIX hosts, whose desktops keep a program's standard error. Returns when
// the box is closed.
void ShowErrorBox(const std::string& utf8Text);
