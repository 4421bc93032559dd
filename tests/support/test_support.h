// Helpers shared by the tests: temporary folders and small fixture bitmaps
// written by the tests themselves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return m_path; }
  // Path of a file inside (relative names with '/' allowed).
  std::string File(const std::string& relative) const { return m_path + "/" + relative; }
  // Writes bytes to a file inside, creating the folders on the way.
  void Write(const std::string& relative, const std::string& bytes) const;

 private:
  std::string m_path;
};

// A 24-bit bottom-up Windows bitmap of one solid colour (0x00RRGGBB).
std::string SolidBmp(int width, int height, uint32_t colour);
// A 24-bit bottom-up bitmap from top-down 0x00RRGGBB pixels.
std::string BmpFromPixels(int width, int height, const std::vector<uint32_t>& pixels);

// Runs the current directory change for the lifetime of the object.
class ScopedChdir {
 public:
  explicit ScopedChdir(const std::string& path);
  ~ScopedChdir();

 private:
  std::string m_old;
};

// The output of a shell command, and its exit status.
struct CommandResult {
  int status = -1;
  std::string out;
  std::string err;
};
CommandResult RunCommand(const std::string& command, const std::string& stdinText = "");
