// Whether the program's standard error is a terminal, for progress lines
// that only a person watching should see.
#pragma once

bool StandardErrorIsTerminal();
