// A start-up error on Windows: a message box, since a program started from
// Explorer has no console, and standard error as well, which reaches the
// console of the console twin (tirva.com) or a file the output goes to.
#include "platform/startup_error.h"

#include <windows.h>

#include <iostream>

#include "platform/wide_text_win32.h"

namespace {

// A console the program shares with another (the cmd it was typed in)
// shows the text already. A console of its own (tirva.com double-clicked)
// closes as the program ends, and none at all shows nothing.
bool SharedConsole() {
  DWORD processes[2] = {0, 0};
  return GetConsoleWindow() != nullptr && GetConsoleProcessList(processes, 2) >= 2;
}

}  // namespace

void ShowStartupError(const std::string& utf8Text) {
  std::cerr << utf8Text;
  if (!utf8Text.empty() && utf8Text.back() != '\n') std::cerr << "\n";
  std::cerr.flush();
  ShowErrorBox(utf8Text);
}

void ShowErrorBox(const std::string& utf8Text) {
  if (SharedConsole()) return;
  // The box's text keeps Windows' own line ends.
  std::string text;
  for (const char c : utf8Text) {
    if (c == '\n') text += '\r';
    text += c;
  }
  MessageBoxW(nullptr, Utf8ToWide(text).c_str(), L"tirva", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}
