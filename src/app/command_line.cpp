// Parsing the command line: play, the headless driver, the level check, help
// and version.
#include "app/command_line.h"

#include <algorithm>

#include "app/display_scale.h"

// Turns the program's arguments into one CommandLine record and builds the text --help prints.
// ParseCommandLine works in two stages: a loop reads the options in any order into a local record
// and notes which were given, then the checks after it settle the mode and refuse options that
// don't go together. The first error ends the parse with *error set, and *out is written only on
// success. HelpText starts from kUsage and lays out the two tables through AppendEntry, which
// wraps each text beside its option.
const char* const kUsage =
    "usage: tirva [--data DIR] [--window WxH] [--zoom N] [--record FILE] [--start hero|friend] [--watch]\n"
    "       tirva --headless [--data DIR] [--size WxH] [--script FILE|-] [--start hero|friend]\n"
    "       tirva --check [--data DIR]\n"
    "       tirva --explore [--data DIR] [--character hero|friend] [--solution FILE] [--max-states N]\n"
    "       tirva --map FILE [--data DIR] [--character hero|friend] [--scale N]\n"
    "       tirva --help | --version\n";

namespace {

// --help: one entry per option, under a heading (an entry without an
// option); the text is wrapped to fit beside the option column.
struct HelpEntry {
  const char* option;
  const char* text;
};

// Printed in this order. The table is not tied to the parser, so a new option needs its entry
// here, its place in kUsage and its branch in ParseCommandLine.
const HelpEntry kOptionHelp[] = {
    {"", "Playing (the default; full screen):"},
    {"--data DIR", "the game folder, the one holding images/level.txt (default: the current "
                   "folder); the game runs as if started there and writes nothing in it"},
    {"--window WxH", "a resizable window of that size instead of full screen"},
    {"--zoom N", "shows each pixel of the game as an N x N square (1 to 16; default: the "
                 "screen's scale factor rounded down, 2 on a 200 % screen)"},
    {"--record FILE", "writes the game as it is played as a headless script (the keys, the ticks "
                      "and the window's size); tirva --headless --data DIR --script FILE replays "
                      "it frame for frame"},
    {"--start hero|friend", "skips the poster and the choice: play starts at once with that "
                            "character (with --headless too)"},
    {"--watch", "reloads the level and its pictures and starts play again whenever "
                "images/level.txt or a picture changes; a level that fails to load is shown "
                "on the play field until the next change"},
    {"", "Without a window:"},
    {"--headless", "runs the game on a memory surface, driven by a script of commands (key, "
                   "tick, paint, size, state, dump, shot); see docs/command-line.md"},
    {"--size WxH", "with --headless: the size of the frames (default 1024x768)"},
    {"--script FILE|-", "with --headless: the script (default -, standard input)"},
    {"", "Level authors:"},
    {"--check", "reads the level as the game would, for both characters, and lists its "
                "problems as FILE:LINE: error|warning: TEXT; exit status 1 with errors"},
    {"--explore", "plays every state the game can reach and says whether the end can be "
                  "reached, then warns of actions that never run, items never acquired and "
                  "dead ends; exit status 1 when the end is out of reach"},
    {"--solution FILE", "with --explore and --character: writes the shortest solution as a "
                        "headless script"},
    {"--max-states N", "with --explore: stop after N states (default 1000000)"},
    {"--map FILE", "writes the whole map as one picture, PNG (.png) or BMP: each cell's "
                   "first picture at its place, the start cell outlined"},
    {"--character hero|friend", "with --explore or --map: that character's view of the level "
                                "(--explore: default both; --map: default the hero)"},
    {"--scale N", "with --map: draw the map N times smaller (1 to 128, default 1)"},
    {"", "Other:"},
    {"-h, --help", "shows this help and exits"},
    {"--version", "shows the version and the versions of the libraries it runs with"},
};

const HelpEntry kKeyHelp[] = {
    {"any key", "on the title poster: on to the choice of character"},
    {"Left/Right, [ ]", "on the choice: the hero or the friend; in play: Left and Right walk, "
                        "[ and ] select the previous or next item"},
    {"Up/Down", "in play: walk"},
    {"Enter", "on the choice: start; in play: use the selected item here"},
    {"F5", "in play: reload the level and its pictures and start again"},
    {"F11", "switch between full screen and a window"},
    {"Escape", "quit (also closing the window)"},
    {"a gamepad", "the d-pad or the left stick are the arrows, A and Start Enter, the "
                  "shoulder buttons [ and ], Back Escape"},
};

// With two blanks before the option and at least two after it, an option of up to 22 characters
// shares the line with its text.
constexpr size_t kHelpColumn = 26;  // where the texts start
constexpr size_t kHelpWidth = 79;

// "  OPTION    text" with the text wrapped at word boundaries; an option too
// long for its column puts the text on the next line.
void AppendEntry(std::string& out, const HelpEntry& entry) {
  if (entry.option[0] == '\0') {
    out += entry.text;
    out += '\n';
    return;
  }
  std::string line = std::string("  ") + entry.option;
  // --character hero|friend has 23 characters: 25 with the indent, 27 with the gap, so it gets a
  // line of its own.
  if (line.size() + 2 > kHelpColumn) {
    out += line + '\n';
    line.clear();
  }
  // Pads a short option up to the text column, or makes a blank margin when the option has just
  // been written out; the line is never longer than the column here.
  line.resize(kHelpColumn, ' ');
  bool lineHasWord = false;
  const std::string text = entry.text;
  size_t i = 0;
  while (i < text.size()) {
    // After the last blank, find gives npos; the minimum turns that into the text's end, so the
    // last word is taken and i then passes the size and stops the loop.
    const size_t end = std::min(text.find(' ', i), text.size());
    const std::string word = text.substr(i, end - i);
    i = end + 1;
    if (word.empty()) continue;
    // A word that ends exactly at the width still fits: 70 characters, a blank and 8 more make 79.
    // Without the lineHasWord test, a word longer than 53 characters would first push out a line
    // with no text; as it is, it overruns the width on a line of its own.
    if (lineHasWord && line.size() + 1 + word.size() > kHelpWidth) {
      out += line + '\n';
      line.assign(kHelpColumn, ' ');
      lineHasWord = false;
    }
    if (lineHasWord) line += ' ';
    line += word;
    lineHasWord = true;
  }
  out += line + '\n';
}

}  // namespace

std::string HelpText() {
  std::string out = kUsage;
  out +=
      "\nA small adventure game: walk the map, collect items and use them until the\n"
      "story ends. A game is a folder holding images/level.txt and its pictures.\n";
  for (const HelpEntry& entry : kOptionHelp) {
    // Sets each heading off from the group above; AppendEntry adds no blank line itself.
    if (entry.option[0] == '\0') out += '\n';
    AppendEntry(out, entry);
  }
  out += "\nKeys in the window:\n";
  for (const HelpEntry& entry : kKeyHelp) AppendEntry(out, entry);
  out +=
      "\nExit status: 0 on success; 1 when the level does not load, no window can be\n"
      "opened, --check finds errors or --explore cannot reach the end; 2 for a bad\n"
      "command line or headless script.\n";
  return out;
}

namespace {
// Reads a whole side of 1 to kMaxSurfaceSide, digits only, so a sign or a blank fails. --zoom and
// --scale use it too and set their own tighter limits. *value is left alone on failure.
bool ParseSide(const std::string& text, int* value) {
  // Five digits hold 16384 and keep v at 99999 or less, so the sum can't overflow before the range
  // test.
  if (text.empty() || text.size() > 5) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < 1 || v > kMaxSurfaceSide) return false;
  *value = v;
  return true;
}
}  // namespace

// A positive count of at most 10 digits that fits 32 bits unsigned.
bool ParseStates(const std::string& text, unsigned* value) {
  // Ten digits reach 9999999999, which unsigned long long holds, so the range test sees the true
  // number and not a wrapped one.
  if (text.empty() || text.size() > 10) return false;
  unsigned long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<unsigned>(c - '0');
  }
  if (v < 1 || v > 4000000000ULL) return false;
  *value = static_cast<unsigned>(v);
  return true;
}

bool ParseSize(const std::string& text, int* width, int* height) {
  // Splits at the first x, so in 640x480x2 the height part is 480x2 and ParseSide refuses it; x480
  // fails on its empty width.
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  return ParseSide(text.substr(0, x), width) && ParseSide(text.substr(x + 1), height);
}

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine* out, std::string* error) {
  CommandLine cl;
  // These flags record that an option was given where the value can't tell: --size 1024x768 and
  // --script - equal the defaults, yet play mode still has to refuse them.
  bool sawSize = false, sawScript = false, sawCheck = false, sawOtherMode = false;
  bool sawExplore = false, sawExploreOption = false;
  bool sawMap = false, sawCharacter = false, sawScale = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value and moves i onto it, so the loop's own step goes past
    // it. Whatever stands there is taken: in --data --check the folder is named --check and no
    // check is asked for.
    auto value = [&](std::string* v) {
      if (i + 1 >= args.size()) {
        *error = "option " + a + " needs a value";
        return false;
      }
      *v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // --help, --version and --headless write the mode at once, so the last one given wins.
      cl.mode = CommandLine::HELP;
      sawOtherMode = true;
    } else if (a == "--version") {
      cl.mode = CommandLine::VERSION;
      sawOtherMode = true;
    } else if (a == "--headless") {
      cl.mode = CommandLine::HEADLESS;
      sawOtherMode = true;
    } else if (a == "--check") {
      // Only noted here; the mode is set after the loop, once it is known what came with it.
      // --explore and --map do the same.
      sawCheck = true;
    } else if (a == "--explore") {
      sawExplore = true;
    } else if (a == "--character") {
      if (!value(&v)) return false;
      if (v == "hero") cl.character = 0;
      else if (v == "friend") cl.character = 1;
      else {
        *error = "bad --character '" + v + "' (want hero or friend)";
        return false;
      }
      sawCharacter = true;
    } else if (a == "--solution") {
      if (!value(&v)) return false;
      // An empty path must not get through: the checks after the loop read an empty solutionPath
      // as the option not given. recordPath works the same way.
      if (v.empty()) {
        *error = "--solution needs a file";
        return false;
      }
      cl.solutionPath = v;
      sawExploreOption = true;
    } else if (a == "--max-states") {
      if (!value(&v)) return false;
      if (!ParseStates(v, &cl.maxStates)) {
        *error = "bad --max-states '" + v + "' (want a count from 1 to 4000000000)";
        return false;
      }
      sawExploreOption = true;
    } else if (a == "--data") {
      if (!value(&v)) return false;
      if (v.empty()) {
        *error = "--data needs a folder";
        return false;
      }
      cl.dataDir = v;
    } else if (a == "--window") {
      if (!value(&v)) return false;
      if (!ParseSize(v, &cl.windowWidth, &cl.windowHeight)) {
        *error = "bad --window size '" + v + "' (want WxH, e.g. 1024x768)";
        return false;
      }
      cl.windowed = true;
    } else if (a == "--size") {
      if (!value(&v)) return false;
      if (!ParseSize(v, &cl.sizeWidth, &cl.sizeHeight)) {
        *error = "bad --size '" + v + "' (want WxH, e.g. 1024x768)";
        return false;
      }
      sawSize = true;
    } else if (a == "--script") {
      if (!value(&v)) return false;
      if (v.empty()) {
        *error = "--script needs a file or -";
        return false;
      }
      cl.scriptPath = v;
      sawScript = true;
    } else if (a == "--record") {
      if (!value(&v)) return false;
      if (v.empty()) {
        *error = "--record needs a file";
        return false;
      }
      cl.recordPath = v;
    } else if (a == "--start") {
      if (!value(&v)) return false;
      if (v == "hero") cl.startCharacter = 0;
      else if (v == "friend") cl.startCharacter = 1;
      else {
        *error = "bad --start '" + v + "' (want hero or friend)";
        return false;
      }
    } else if (a == "--watch") {
      cl.watch = true;
    } else if (a == "--zoom") {
      if (!value(&v)) return false;
      // ParseSide refuses 0, so a zoom above 0 later means that --zoom was given. The
      // two-character limit also turns away 016.
      if (v.size() > 2 || !ParseSide(v, &cl.zoom) || cl.zoom > kMaxZoom) {
        *error = "bad --zoom '" + v + "' (want 1 to " + std::to_string(kMaxZoom) + ")";
        return false;
      }
    } else if (a == "--map") {
      if (!value(&v)) return false;
      if (v.empty()) {
        *error = "--map needs a file";
        return false;
      }
      cl.mapPath = v;
      sawMap = true;
    } else if (a == "--scale") {
      if (!value(&v)) return false;
      int scale = 0;
      if (v.size() > 3 || !ParseSide(v, &scale) || scale > kMaxMapScale) {
        *error = "bad --scale '" + v + "' (want 1 to " + std::to_string(kMaxMapScale) + ")";
        return false;
      }
      cl.mapScale = scale;
      sawScale = true;
    } else {
      *error = "unknown option '" + a + "'";
      return false;
    }
  }
  // The explorer is tested first, so --explore with --map or --check gets the explorer's message.
  // This chain has to run before the tests further down, which look at the final mode.
  if (sawExplore) {
    // The explorer reads the level and writes at most its solution.
    if (sawCheck || sawOtherMode || cl.windowed || sawSize || sawScript || !cl.recordPath.empty() ||
        sawMap || sawScale || cl.startCharacter >= 0 || cl.watch) {
      *error = "--explore takes no option but --data, --character, --solution and --max-states";
      return false;
    }
    // character is still -1 when --character was not given, which stands for both characters,
    // while the file takes the solution of one.
    if (!cl.solutionPath.empty() && cl.character < 0) {
      *error = "--solution writes one character's solution: add --character hero or --character friend";
      return false;
    }
    cl.mode = CommandLine::EXPLORE;
  } else if (sawExploreOption) {
    *error = "--solution and --max-states need --explore";
    return false;
  } else if (sawMap) {
    // The map picture, like the check, reads the level and writes one file.
    if (sawCheck || sawOtherMode || cl.windowed || sawSize || sawScript || !cl.recordPath.empty() ||
        cl.startCharacter >= 0 || cl.watch) {
      *error = "--map takes no option but --data, --character and --scale";
      return false;
    }
    if (cl.character < 0) cl.character = 0;
    cl.mode = CommandLine::MAP;
  } else if (sawCharacter) {
    *error = "--character needs --explore or --map";
    return false;
  }
  if (sawScale && !sawMap) {
    *error = "--scale needs --map";
    return false;
  }
  if (sawCheck && !sawExplore) {
    // The check reads the level and nothing else: only the game folder goes with it.
    if (sawOtherMode || cl.windowed || sawSize || sawScript || !cl.recordPath.empty() ||
        cl.startCharacter >= 0 || cl.watch) {
      *error = "--check takes no option but --data";
      return false;
    }
    cl.mode = CommandLine::CHECK;
  }
  if (cl.mode == CommandLine::HEADLESS && cl.watch) {
    // The headless driver has no clock: time passes only by its script, so
    // there is no "within a second" to watch in.
    *error = "--watch needs the window; it cannot be used with --headless";
    return false;
  }
  if (cl.mode == CommandLine::HEADLESS && cl.windowed) {
    *error = "--window cannot be used with --headless";
    return false;
  }
  if (cl.mode == CommandLine::HEADLESS && !cl.recordPath.empty()) {
    *error = "--record records a game played in the window; it cannot be used with --headless";
    return false;
  }
  // The option lists of --explore, --map and --check don't test for zoom, so --check --zoom 2 gets
  // as far as this and fails here. The test needs the settled mode, so it must stay after those
  // blocks.
  if (cl.zoom > 0 && cl.mode != CommandLine::PLAY) {
    *error = "--zoom needs the window (the headless driver and the author's tools draw at scale 1)";
    return false;
  }
  // --explore, --map and --check have refused these two by now, and --headless takes them. --help
  // and --version let them pass: --help --size 640x480 still parses as a call for help.
  if (cl.mode == CommandLine::PLAY && (sawSize || sawScript)) {
    *error = "--size and --script need --headless";
    return false;
  }
  *out = cl;
  return true;
}
