// The program's command line: play, the headless driver, the level check,
// the explorer and the whole-map picture.
#pragma once

#include <string>
#include <vector>

#include "app/headless.h"
#include "check/explore_limits.h"

#include "world/play_place.h"

struct CommandLine {
  enum Mode { PLAY, HEADLESS, CHECK, EXPLORE, MAP, EXPLAIN, HELP, VERSION };
  Mode mode = PLAY;
  std::string dataDir;        // empty: the current folder
  bool windowed = false;      // --window WxH given
  int windowWidth = 0, windowHeight = 0;
  int sizeWidth = kDefaultDrawWidth, sizeHeight = kDefaultDrawHeight;  // --size, headless only
  std::string scriptPath = "-";           // --script, headless only
  std::string recordPath;                 // --record, window only
  int character = -1;                     // --character, explore and map: CHAR_HERO/CHAR_FRIEND, -1 both (map: the hero)
  std::string solutionPath;               // --solution, explore only
  unsigned maxStates = kDefaultMaxStates;  // --max-states, explore only
  int startCharacter = -1;                // --start: 0 hero, 1 friend; -1 the poster
  PlayPlace place;                        // --at, --holding: where play starts, with --start
  bool watch = false;                     // --watch, window only
  int zoom = 0;                           // --zoom, window only: the display scale; 0 the host's
  std::string mapPath;                    // --map FILE
  int mapScale = 1;                       // --scale, map only
  std::string explainWord;                // --explain WORD
};

// Parses argv[1..]. False with *error set for an unknown option or a bad
// value (in the current language); the caller prints the error and the
// usage and exits with status 2.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine* out, std::string* error);

// Parses "WxH" with both sides in 1..kMaxSurfaceSide.
bool ParseSize(const std::string& text, int* width, int* height);

// The largest client side the program accepts (window or headless surface).
constexpr int kMaxSurfaceSide = 16384;

// The largest --scale of the map picture: a cell is then one pixel wide.
constexpr int kMaxMapScale = 128;

// The forms of the command line after "usage:", in the current language
// (the forms themselves are the same in every language).
std::string Usage();
// What --help prints: the usage, every option and the keys, GNU style.
std::string HelpText();
