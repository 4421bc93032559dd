// The program's command line: play, the headless driver, the level check
// and the explorer.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
  enum Mode { PLAY, HEADLESS, CHECK, EXPLORE, HELP, VERSION };
  Mode mode = PLAY;
  std::string dataDir;        // empty: the current folder
  bool windowed = false;      // --window WxH given
  int windowWidth = 0, windowHeight = 0;
  int sizeWidth = 1024, sizeHeight = 768;  // --size, headless only
  std::string scriptPath = "-";           // --script, headless only
  std::string recordPath;                 // --record, window only
  int character = -1;                     // --character, explore only: CHAR_HERO/CHAR_FRIEND, -1 both
  std::string solutionPath;               // --solution, explore only
  unsigned maxStates = 1000000;           // --max-states, explore only
};

// Parses argv[1..]. False with *error set for an unknown option or a bad
// value; the caller prints the error and the usage and exits with status 2.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine* out, std::string* error);

// Parses "WxH" with both sides in 1..kMaxSurfaceSide.
bool ParseSize(const std::string& text, int* width, int* height);

// The largest client side the program accepts (window or headless surface).
constexpr int kMaxSurfaceSide = 16384;

extern const char* const kUsage;
