// Standard streams of the GUI-subsystem exe: the parent's console and
// binary mode.
#include "ports/win32/console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Whether the process got a usable handle for this stream when it started.
bool HasHandle(DWORD which) {
  HANDLE h = GetStdHandle(which);
  return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

UINT g_savedOutputCodePage = 0;

void RestoreCodePage() {
  if (g_savedOutputCodePage != 0) SetConsoleOutputCP(g_savedOutputCodePage);
}

}  // namespace

void ConnectParentConsole() {
  const bool in = HasHandle(STD_INPUT_HANDLE);
  const bool out = HasHandle(STD_OUTPUT_HANDLE);
  const bool err = HasHandle(STD_ERROR_HANDLE);
  if (in && out && err) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;  // started without a console
  // The C runtime found no stream to use at start-up; these open the
  // console's own.
  if (!out) std::freopen("CONOUT$", "w", stdout);
  if (!err) std::freopen("CONOUT$", "w", stderr);
  if (!in) std::freopen("CONIN$", "r", stdin);
  // Everything the program prints is UTF-8.
  if (!out || !err) {
    g_savedOutputCodePage = GetConsoleOutputCP();
    if (g_savedOutputCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
      std::atexit(RestoreCodePage);
    } else {
      g_savedOutputCodePage = 0;
    }
  }
}

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}
