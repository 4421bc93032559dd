// The headless driver: the same application, world, loader and drawing with
// a memory surface instead of a window, driven by a script of commands.
#pragma once

#include <string>

#include "app/game_app.h"
#include "platform/text_writer.h"

// The size the driver draws at until a script's `size` line or --size says
// otherwise.
constexpr int kDefaultDrawWidth = 1024, kDefaultDrawHeight = 768;

class HeadlessDriver : private WindowPort {
 public:
  // `baseDir` is the folder relative paths in the script (shot) resolve to:
  // the folder the program was started in, not the game folder.
  HeadlessDriver(int width, int height, std::string baseDir, TextWriter out,
                 TextWriter err);

  enum Status { CONTINUE, DONE, FAILED_LOAD, BAD_SCRIPT };
  // Runs one script line (line number for messages). CONTINUE to go on;
  // otherwise the run ends with ExitCode(status).
  Status RunLine(const std::string& line, int lineNumber);
  // Starts play as the window's --start does, before the script runs:
  // FAILED_LOAD when the level does not load, else CONTINUE.
  Status StartAs(int character, const PlayPlace& place = {});
  // Runs a whole script to its end and returns the exit status.
  int Run(TextReader script);
  static int ExitCode(Status status);

  const CWorld& World() const { return m_app.m_world; }

 private:
  void ClientSize(int* width, int* height) override;
  void Present(const Frame& frame) override;
  void ShowWarning(const std::string& cp1251Text) override;
  void RequestQuit() override { m_quit = true; }

  std::string StateJson() const;
  std::string DumpJson() const;
  bool Shot(const std::string& path);

  CGameApp m_app;
  CGameWnd m_wnd;
  int m_width, m_height;
  std::string m_baseDir;
  TextWriter m_out;
  TextWriter m_err;
  bool m_drawn = false;
  bool m_quit = false;
  bool m_failedLoad = false;
};

// The `state` command's JSON object (one line, no newline) for a world; a
// port that runs the game without the driver reports its live world so.
std::string WorldStateJson(const CWorld& world);

// Parses a key name of the script: ENTER, ESCAPE, LEFT, UP, RIGHT, DOWN,
// LBRACKET, RBRACKET, one letter or digit, or a decimal virtual-key code.
// -1 when the name is none of these.
int ParseKeyName(const std::string& name);

// The script name of a virtual-key code, the inverse of ParseKeyName: a
// name where there is one, else the decimal code written with at least two
// digits (so that it never reads as a digit key).
std::string KeyNameFor(int virtualKey);
