/*
 * Gives tests throwaway folders, fixture bitmaps, a scoped change of current folder and captured
 * shell commands. The folder and directory classes do their work in the constructor and undo it in
 * the destructor. RunCommand builds on TempDir, passing input and both outputs through files in
 * it.
 */
#include "support/test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/bmp_encode.h"

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "tirva-test-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so it needs a writable buffer.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  fs::remove_all(m_path, ec);
}

void TempDir::Write(const std::string& relative, const std::string& bytes) const {
  fs::path p = fs::path(m_path) / relative;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string BmpFromPixels(int width, int height, const std::vector<uint32_t>& pixels) {
  return EncodeBmp(pixels.data(), width, height, width);
}

std::string SolidBmp(int width, int height, uint32_t colour) {
  // Widening before the multiplication keeps large sizes from overflowing int.
  return BmpFromPixels(width, height,
                       std::vector<uint32_t>(static_cast<size_t>(width) * height, colour));
}

ScopedChdir::ScopedChdir(const std::string& path) {
  m_old = fs::current_path().string();
  fs::current_path(path);
}

ScopedChdir::~ScopedChdir() {
  std::error_code ec;
  fs::current_path(m_old, ec);
}

static std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

CommandResult RunCommand(const std::string& command, const std::string& stdinText) {
  TempDir tmp;
  tmp.Write("in", stdinText);
  // The parentheses make the redirections cover the whole command, even several joined by a
  // semicolon.
  std::string full = "(" + command + ") <" + tmp.File("in") + " >" + tmp.File("out") + " 2>" +
                     tmp.File("err");
  CommandResult r;
  int raw = std::system(full.c_str());
  // A command that did not exit normally, such as one ended by a signal, reports -1.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = Slurp(tmp.File("out"));
  r.err = Slurp(tmp.File("err"));
  return r;
}
