// The executable's folder on Windows: the module file name of the process,
// through the wide API so that a Cyrillic folder comes out right.
#include "platform/executable_folder.h"

#include <windows.h>

#include <string>

#include "platform/wide_text_win32.h"

std::string ExecutableFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return std::string();
    // A name cut short fills the whole buffer: grow until it fits.
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    if (path.size() >= 32768) return std::string();
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return std::string();
  // "C:\tirva.exe" lies in the drive's root, which keeps its separator.
  if (slash == 2 && path[1] == L':') return WideToUtf8(path.substr(0, 3));
  return WideToUtf8(path.substr(0, slash));
}

// The Windows zip holds the demo's images/ beside tirva.exe, and nothing is
// installed anywhere else.
std::vector<std::string> BundledGamePlaces() { return {""}; }
