// The shared test helpers (support/test_support.h) for the Windows build:
// temporary folders under the user's Temp folder, reached with the wide API
// so that Cyrillic names work, and the same fixture bitmaps as on Linux.
// RunCommand is left out: no test that runs under Wine calls it.
#include "support/test_support.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/wide_text_win32.h"

namespace fs = std::filesystem;

TempDir::TempDir() {
  wchar_t base[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, base);
  if (n == 0 || n > MAX_PATH) throw std::runtime_error("no temporary folder");
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::wstring name = std::wstring(base) + L"tirva-test-" +
                              std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    if (CreateDirectoryW(name.c_str(), nullptr)) {
      m_path = WideToUtf8(name);
      // Forward slashes like the Linux helper's paths: File() appends with '/'.
      for (char& c : m_path) {
        if (c == '\\') c = '/';
      }
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(fs::path(Utf8ToWide(m_path)), ec);
}

void TempDir::Write(const std::string& relative, const std::string& bytes) const {
  const fs::path p = fs::path(Utf8ToWide(m_path)) / fs::path(Utf8ToWide(relative));
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

static void Put16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
static void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// The same bytes as the Linux helper writes.
std::string BmpFromPixels(int width, int height, const std::vector<uint32_t>& pixels) {
  const int rowBytes = (width * 3 + 3) & ~3;
  std::string s;
  s += "BM";
  Put32(s, 54 + rowBytes * height);
  Put32(s, 0);
  Put32(s, 54);
  Put32(s, 40);
  Put32(s, static_cast<uint32_t>(width));
  Put32(s, static_cast<uint32_t>(height));
  Put16(s, 1);
  Put16(s, 24);
  Put32(s, 0);
  Put32(s, rowBytes * height);
  Put32(s, 2835);
  Put32(s, 2835);
  Put32(s, 0);
  Put32(s, 0);
  for (int y = height - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
      row.push_back(static_cast<char>(p & 0xFF));
      row.push_back(static_cast<char>((p >> 8) & 0xFF));
      row.push_back(static_cast<char>((p >> 16) & 0xFF));
    }
    row.resize(rowBytes, '\0');
    s += row;
  }
  return s;
}

std::string SolidBmp(int width, int height, uint32_t colour) {
  return BmpFromPixels(width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, colour));
}

ScopedChdir::ScopedChdir(const std::string& path) {
  m_old = WideToUtf8(fs::current_path().wstring());
  fs::current_path(fs::path(Utf8ToWide(path)));
}

ScopedChdir::~ScopedChdir() {
  std::error_code ec;
  fs::current_path(fs::path(Utf8ToWide(m_old)), ec);
}
