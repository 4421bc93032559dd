// The fuzz targets' shared fixture: a throw-away game folder (pictures,
// sprites, screens and a small level) and a window that is only memory.
#pragma once

#include <string>

#include "app/game_app.h"

// The fixture game folder, made on first use and removed when the process
// ends. Its images/ holds the pictures the fixture level names, some of the
// sprites (the rest are missing on purpose), the three screens and the
// toolbar; picture names differ from the level's in letter case here and
// there, and one is Cyrillic, so path resolution is exercised too.
const std::string& FixtureGameDir();

// The fixture level (CP1251, CR LF), the one FixtureGameDir() holds as
// images/level.txt. The hero starts left of the script cell 'S', so one
// RIGHT runs its probe action; Enter on the start cell runs the selected
// item's own action.
std::string FixtureLevel();

// A window with a fixed client size that drops the frames it is shown and
// remembers a failed load's message instead of showing it.
class MemoryPort : public WindowPort {
 public:
  MemoryPort(int width, int height) : m_width(width), m_height(height) {}
  void SetSize(int width, int height) {
    m_width = width;
    m_height = height;
  }
  void ClientSize(int* width, int* height) override {
    *width = m_width;
    *height = m_height;
  }
  void Present(const Frame&) override { ++m_presented; }
  void ShowWarning(const std::string& text) override { m_warning = text; }
  void RequestQuit() override { m_quit = true; }

  bool QuitRequested() const { return m_quit; }
  const std::string& Warning() const { return m_warning; }
  long Presented() const { return m_presented; }

 private:
  int m_width, m_height;
  bool m_quit = false;
  std::string m_warning;
  long m_presented = 0;
};

// Aborts with a message when `condition` is false: a broken invariant is a
// finding just like a crash.
void FuzzCheck(bool condition, const char* what);
