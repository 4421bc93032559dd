// Standard streams of the GUI-subsystem exe: the parent's console and
// binary mode.
#include "ports/win32/console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Whether the stream was handed over as a file or a pipe (a redirect), which
// it keeps. A console handle, or none, is connected to the parent's console.
bool Redirected(DWORD which) {
  HANDLE h = GetStdHandle(which);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return false;
  const DWORD type = GetFileType(h);
  return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

UINT g_savedOutputCodePage = 0;

void RestoreCodePage() {
  if (g_savedOutputCodePage != 0) SetConsoleOutputCP(g_savedOutputCodePage);
}

}  // namespace

void ConnectParentConsole() {
  const bool in = Redirected(STD_INPUT_HANDLE);
  const bool out = Redirected(STD_OUTPUT_HANDLE);
  const bool err = Redirected(STD_ERROR_HANDLE);
  if (in && out && err) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;  // started without a console
  // The streams that were not redirected write to (and read from) the
  // console's own.
  if (!out) std::freopen("CONOUT$", "w", stdout);
  if (!err) std::freopen("CONOUT$", "w", stderr);
  if (!in) std::freopen("CONIN$", "r", stdin);
  // Everything the program prints is UTF-8.
  if (!out || !err) UseUtf8Console();
}

void UseUtf8Console() {
  if (g_savedOutputCodePage != 0) return;
  const UINT current = GetConsoleOutputCP();
  if (current == 0 || current == CP_UTF8) return;  // no console, or UTF-8 already
  if (SetConsoleOutputCP(CP_UTF8)) {
    g_savedOutputCodePage = current;
    std::atexit(RestoreCodePage);
  }
}

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}
