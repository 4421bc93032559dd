// Paths for people on POSIX hosts (Linux, and the web build): slashes, as
// the program writes them.
#include "platform/display_path.h"

std::string DisplayPath(const std::string& hostPath) { return hostPath; }

std::string ProgramName() { return "tirva"; }
