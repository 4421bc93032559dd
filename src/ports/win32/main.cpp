// tirva.exe's entry point: a GUI-subsystem program, so that a double-click
// opens the game without a console window. Its standard streams are set up
// in StartTirva.
#include <windows.h>

#include "ports/win32/start.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return StartTirva(false); }
