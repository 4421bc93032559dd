// Terminal detection on Windows: a console, not a file or a pipe.
#include <io.h>
#include <stdio.h>

#include "platform/terminal.h"

bool StandardErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }
