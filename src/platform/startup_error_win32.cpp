// A start-up error on Windows: a message box, since a program started from
// Explorer has no console, and standard error as well, which reaches the
// console of the console twin (tirva.com) or a file the output goes to.
#include "platform/startup_error.h"

#include <windows.h>

#include <iostream>

#include "platform/wide_text_win32.h"

void ShowStartupError(const std::string& utf8Text) {
  std::cerr << utf8Text;
  if (!utf8Text.empty() && utf8Text.back() != '\n') std::cerr << "\n";
  std::cerr.flush();
  // The box's text keeps Windows' own line ends.
  std::string text;
  for (const char c : utf8Text) {
    if (c == '\n') text += '\r';
    text += c;
  }
  MessageBoxW(nullptr, Utf8ToWide(text).c_str(), L"tirva", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}
