// Paths as level files write them, turned into paths of this host.
#pragma once

#include <string>

#include "platform/host_fs.h"

// ".\images\Ключ.bmp" (CP1251 bytes) -> "./images/Ключ.bmp" (UTF-8 bytes).
// Backslashes become slashes and the bytes become the host's file-name
// encoding. When that path does not exist, every component is looked up
// case-insensitively (ASCII and Cyrillic letters) in its folder, because data
// written on Windows often differs from the files on disk in letter case.
// Returns the best path found (the converted path when nothing matches).
std::string HostPath(const std::string& windowsPath);

