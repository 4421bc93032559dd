// Paths as level files write them, turned into paths of this host.
#pragma once

#include <string>

// ".\images\Ключ.bmp" (CP1251 bytes) -> "./images/Ключ.bmp" (UTF-8 bytes).
// Backslashes become slashes and the bytes become the host's file-name
// encoding. When that path does not exist, every component is looked up
// case-insensitively (ASCII and Cyrillic letters) in its folder, because data
// written on Windows often differs from the files on disk in letter case.
// Returns the best path found (the converted path when nothing matches).
std::string HostPath(const std::string& windowsPath);

// True when the host path names something that exists (file or folder).
bool HostPathExists(const std::string& hostPath);

// True when the host path names a regular file (not a folder or a device).
bool IsRegularFile(const std::string& hostPath);
