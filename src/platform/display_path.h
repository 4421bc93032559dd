// Paths and the program's name as a person reads them in messages. The
// program works with host paths written with slashes on every host; where
// people expect another separator (Windows' backslash), what is printed for
// them (the checker's lines, the watch, boxes, the play field) is written
// their way. Output that tools compare across hosts (the headless driver)
// keeps the host path as it is.
#pragma once

#include <string>

// `hostPath` with the separator people use on this host: as it is on POSIX
// hosts, every slash a backslash on Windows.
std::string DisplayPath(const std::string& hostPath);

// The program's name for hints that tell a person what to type: "tirva"
// on POSIX hosts; on Windows the file name it was started as ("tirva.exe",
// or "tirva.com" for the console twin).
std::string ProgramName();
