// A test tool run under Wine: starts a program in a console of its own with
// the output code page the test asks for, waits for it, and writes what the
// console's screen buffer then shows (its characters, not the bytes the
// program wrote) as UTF-8 lines to a file. The test compares those with what
// the program meant to say.
//   console_buffer CODEPAGE OUT.txt PROGRAM [ARGUMENT...]
// Exit status: the program's, or 100 when the console could not be made.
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

// One argument as CommandLineToArgvW reads it back.
std::wstring Quoted(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  size_t slashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++slashes;
      continue;
    }
    out.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
    slashes = 0;
    out += c;
  }
  out.append(slashes * 2, L'\\');
  return out + L"\"";
}

int Fail(const char* what) {
  std::fprintf(stderr, "console_buffer: %s (error %lu)\n", what, GetLastError());
  return 100;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: console_buffer CODEPAGE OUT.txt PROGRAM [ARGUMENT...]\n");
    return 100;
  }
  const UINT codePage = static_cast<UINT>(_wtoi(argv[1]));
  FreeConsole();
  if (!AllocConsole()) return Fail("cannot make a console");
  if (!SetConsoleOutputCP(codePage) || GetConsoleOutputCP() != codePage) return Fail("cannot set the code page");

  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           OPEN_EXISTING, 0, nullptr);
  HANDLE in = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                          OPEN_EXISTING, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE || in == INVALID_HANDLE_VALUE) return Fail("cannot open the console");

  std::wstring commandLine;
  for (int i = 3; i < argc; ++i) {
    if (!commandLine.empty()) commandLine += L' ';
    commandLine += Quoted(argv[i]);
  }
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = in;
  start.hStdOutput = out;
  start.hStdError = out;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(argv[3], commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process))
    return Fail("cannot start the program");
  WaitForSingleObject(process.hProcess, 120000);
  DWORD status = 100;
  GetExitCodeProcess(process.hProcess, &status);

  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(out, &info)) return Fail("cannot read the console's size");
  std::string text;
  const SHORT rows = info.dwCursorPosition.X > 0 ? info.dwCursorPosition.Y + 1 : info.dwCursorPosition.Y;
  for (SHORT y = 0; y < rows; ++y) {
    std::wstring row(static_cast<size_t>(info.dwSize.X), L' ');
    DWORD read = 0;
    if (!ReadConsoleOutputCharacterW(out, row.data(), static_cast<DWORD>(row.size()), COORD{0, y}, &read))
      return Fail("cannot read the console's characters");
    row.resize(read);
    while (!row.empty() && row.back() == L' ') row.pop_back();
    text += Utf8(row) + "\n";
  }
  // The program leaves the console's code page as it found it.
  text += "code page " + std::to_string(GetConsoleOutputCP()) + "\n";
  FILE* file = _wfopen(argv[2], L"wb");
  if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0)
    return Fail("cannot write the text");
  return static_cast<int>(status);
}
