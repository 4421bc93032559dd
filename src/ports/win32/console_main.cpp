// tirva.com's entry point: the same program linked for the console
// subsystem, so that cmd and PowerShell wait for it and show its output
// before the prompt returns (typed as "tirva", cmd finds the .com first).
#include <windows.h>

#include "ports/win32/start.h"

int wmain(int, wchar_t**) { return StartTirva(true); }
