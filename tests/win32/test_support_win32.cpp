// The shared test helpers (support/test_support.h) for the Windows build:
// temporary folders under the user's Temp folder, reached with the wide API
// so that Cyrillic names work, and the fixture bitmaps of the Linux helper.
// RunCommand is left out: no test that runs under Wine calls it.
#include "support/test_support.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/bmp_encode.h"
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

std::string BmpFromPixels(int width, int height, const std::vector<uint32_t>& pixels) {
  return EncodeBmp(pixels.data(), width, height, width);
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
