// The window's title: the game folder's name and the program's, so the task
// bar and the window switcher say which game is open.
#pragma once

#include <string>

// "NAME · tirva" for the game folder `folder` (a host path, UTF-8; either
// slash ends a component, trailing ones ignored); bytes that are not UTF-8
// become U+FFFD. Just "tirva" when the path names no folder (empty, "/").
std::string WindowTitle(const std::string& folder);
