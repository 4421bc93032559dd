// Standard streams of the GUI-subsystem exe: the parent's console, binary
// mode, and line-at-a-time output that a console shows right.
#include "ports/win32/console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <streambuf>

#include "platform/wide_text_win32.h"

namespace {

// Whether the stream was handed over as a file or a pipe (a redirect), which
// it keeps. A console handle, or none, is connected to the parent's console.
bool Redirected(DWORD which) {
  HANDLE h = GetStdHandle(which);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return false;
  const DWORD type = GetFileType(h);
  return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

// An output stream's buffer that holds bytes until a line is complete and
// then hands the line to its handle in one call.
class LineWriter : public std::streambuf {
 public:
  explicit LineWriter(HANDLE handle) : m_handle(handle) {
    DWORD mode = 0;
    m_console = handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
  }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    m_line.push_back(traits_type::to_char_type(c));
    if (m_line.back() == '\n' || m_line.size() >= kMaxHeld) {
      if (!Write()) return traits_type::eof();
    }
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) {
      if (traits_type::eq_int_type(overflow(traits_type::to_int_type(s[i])), traits_type::eof())) return i;
    }
    return n;
  }
  int sync() override { return Write() ? 0 : -1; }

 private:
  // A line longer than this goes out in pieces, each ending between letters.
  static constexpr size_t kMaxHeld = 64 * 1024;

  bool Write() {
    if (m_line.empty()) return true;
    std::string out;
    if (m_line.back() == '\n' || m_line.size() < kMaxHeld) {
      out.swap(m_line);
    } else {
      // Held too long without a line end: the last letter may not be
      // complete yet, and stays for the next piece.
      size_t cut = m_line.size();
      size_t start = cut - 1;
      while (start > 0 && cut - start < 4 && (static_cast<unsigned char>(m_line[start]) & 0xC0) == 0x80) --start;
      const unsigned char lead = static_cast<unsigned char>(m_line[start]);
      const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      if (start > 0 && cut - start < length) cut = start;
      out = m_line.substr(0, cut);
      m_line.erase(0, cut);
    }
    if (m_handle == nullptr || m_handle == INVALID_HANDLE_VALUE) return true;  // nowhere to show it
    if (m_console) {
      const std::wstring text = Utf8ToWide(out);
      DWORD written = 0;
      return WriteConsoleW(m_handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
    }
    size_t done = 0;
    while (done < out.size()) {
      DWORD written = 0;
      if (!WriteFile(m_handle, out.data() + done, static_cast<DWORD>(out.size() - done), &written, nullptr) ||
          written == 0)
        return false;
      done += written;
    }
    return true;
  }

  HANDLE m_handle;
  bool m_console = false;
  std::string m_line;
};

// The handle under a C stream; none for a program started without
// standard streams (a GUI program from Explorer), whose streams have no
// descriptor at all.
HANDLE StreamHandle(FILE* stream) {
  const int fd = _fileno(stream);
  if (fd < 0) return INVALID_HANDLE_VALUE;
  const intptr_t h = _get_osfhandle(fd);
  return h == -1 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(h);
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
}

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

void UseLineStreams() {
  std::fflush(stdout);
  std::fflush(stderr);
  // Never freed: the streams are flushed once more as the program ends,
  // after every other object is gone.
  static LineWriter* const out = new LineWriter(StreamHandle(stdout));
  static LineWriter* const err = new LineWriter(StreamHandle(stderr));
  std::cout.rdbuf(out);
  std::cerr.rdbuf(err);
  // A flush after each insertion would cut lines into pieces again; what
  // is written to standard error still goes out at each line's end.
  std::cerr.unsetf(std::ios::unitbuf);
}
