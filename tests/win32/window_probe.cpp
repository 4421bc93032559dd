// A test tool run under Wine beside tirva.exe, reading what a person would
// see on the screen:
//   window_probe box OUT.txt       waits (up to a minute) for a message box,
//                                  writes its title and its text (UTF-8,
//                                  one line each of the box's) to OUT.txt
//                                  and presses its button
//   window_probe client OUT.txt [W H]
//                                  waits for the game's window (and, given
//                                  W H, up to a minute for its client area to
//                                  be that large), writes the client area's
//                                  size in the screen's pixels ("W H") and
//                                  closes the window
// Exit status 0, or 1 when nothing showed in time.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                    nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// The text of a window of another process: WM_GETTEXT is carried across.
std::wstring TextOf(HWND hwnd) {
  LRESULT length = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000,
                           reinterpret_cast<PDWORD_PTR>(&length)))
    return std::wstring();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  LRESULT got = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 5000,
                      reinterpret_cast<PDWORD_PTR>(&got));
  text.resize(static_cast<size_t>(got));
  return text;
}

struct Found {
  const wchar_t* className;
  HWND hwnd = nullptr;
};

BOOL CALLBACK FindVisible(HWND hwnd, LPARAM param) {
  auto* found = reinterpret_cast<Found*>(param);
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  if (IsWindowVisible(hwnd) && std::wstring(name) == found->className) {
    found->hwnd = hwnd;
    return FALSE;
  }
  return TRUE;
}

HWND WaitFor(const wchar_t* className) {
  for (int i = 0; i < 600; ++i) {
    Found found{className};
    EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&found));
    if (found.hwnd) return found.hwnd;
    Sleep(100);
  }
  return nullptr;
}

// The box's message: the static control that holds text (the other one
// holds its icon).
BOOL CALLBACK FindMessage(HWND hwnd, LPARAM param) {
  auto* out = reinterpret_cast<std::wstring*>(param);
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  if (std::wstring(name) == L"Static") {
    const std::wstring text = TextOf(hwnd);
    if (!text.empty()) {
      *out = text;
      return FALSE;
    }
  }
  return TRUE;
}

bool WriteFile(const wchar_t* path, const std::string& text) {
  FILE* file = _wfopen(path, L"wb");
  return file && std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fclose(file) == 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: window_probe box OUT.txt | client OUT.txt [W H]\n");
    return 2;
  }
  // Sizes in the screen's own pixels, whatever the scale.
  using SetContext = BOOL(WINAPI*)(HANDLE);
  if (auto set = reinterpret_cast<SetContext>(
          reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext"))))
    set(reinterpret_cast<HANDLE>(-4));  // per monitor, version 2
  else
    SetProcessDPIAware();

  const std::wstring mode = argv[1];
  if (mode == L"box") {
    HWND box = WaitFor(L"#32770");
    if (!box) return 1;
    // Its text is filled in as it is shown.
    std::wstring message;
    for (int i = 0; i < 600 && message.empty(); ++i) {
      EnumChildWindows(box, FindMessage, reinterpret_cast<LPARAM>(&message));
      if (message.empty()) Sleep(100);
    }
    std::wstring text = TextOf(box) + L"\n";
    for (wchar_t c : message) {
      if (c != L'\r') text += c;
    }
    text += L"\n";
    if (!WriteFile(argv[2], Utf8(text))) return 1;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return 0;
  }
  if (mode == L"client") {
    HWND window = WaitFor(L"tirva.window");
    if (!window) return 1;
    RECT client{};
    if (argc == 5) {
      // The size the test expects, waited for: the window may be made at
      // one size and given another a moment later.
      const int width = _wtoi(argv[3]), height = _wtoi(argv[4]);
      for (int i = 0; i < 600; ++i) {
        GetClientRect(window, &client);
        if (client.right - client.left == width && client.bottom - client.top == height) break;
        Sleep(100);
      }
    }
    GetClientRect(window, &client);
    const std::string size = std::to_string(client.right - client.left) + " " +
                             std::to_string(client.bottom - client.top) + "\n";
    if (!WriteFile(argv[2], size)) return 1;
    PostMessageW(window, WM_CLOSE, 0, 0);
    return 0;
  }
  return 2;
}
