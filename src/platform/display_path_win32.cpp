// Paths for people on Windows: backslashes, and the program named by the
// file it was started as.
#include "platform/display_path.h"

#include <windows.h>

#include "platform/wide_text_win32.h"

std::string DisplayPath(const std::string& hostPath) {
  std::string shown = hostPath;
  for (char& c : shown)
    if (c == '/') c = '\\';
  return shown;
}

std::string ProgramName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return "tirva.exe";
    // A name cut short fills the whole buffer: grow until it fits.
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    if (path.size() >= 32768) return "tirva.exe";
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  if (slash != std::wstring::npos) path.erase(0, slash + 1);
  return path.empty() ? std::string("tirva.exe") : WideToUtf8(path);
}
