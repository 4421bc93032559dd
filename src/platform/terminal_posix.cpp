// Terminal detection on POSIX hosts (Linux, and the web build, where it is
// never a terminal).
#include <unistd.h>

#include "platform/terminal.h"

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }
