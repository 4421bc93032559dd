// Parsing the command line: play, the headless driver, the level check, help
// and version.
#include "app/command_line.h"

#include <algorithm>
#include <initializer_list>
#include <set>

#include "app/display_scale.h"
#include "platform/cp1251.h"

const char* const kUsage =
    "usage: tirva [--data DIR] [--window WxH] [--zoom N] [--record FILE] [--start hero|friend]\n"
    "             [--at COLUMN,ROW] [--holding NAME,NAME] [--watch]\n"
    "       tirva --headless [--data DIR] [--size WxH] [--script FILE|-] [--start hero|friend]\n"
    "             [--at COLUMN,ROW] [--holding NAME,NAME]\n"
    "       tirva --check [--data DIR]\n"
    "       tirva --explore [--data DIR] [--character hero|friend] [--solution FILE] [--max-states N]\n"
    "       tirva --map FILE [--data DIR] [--character hero|friend] [--scale N]\n"
    "       tirva --explain WORD\n"
    "       tirva --help | --version\n";

namespace {

// --help: one entry per option, under a heading (an entry without an
// option); the text is wrapped to fit beside the option column.
struct HelpEntry {
  const char* option;
  const char* text;
};

bool ParseSide(const std::string& text, int* value) {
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

// A positive count of at most 10 digits, at most kMostMaxStates.
bool ParseStates(const std::string& text, unsigned* value) {
  if (text.empty() || text.size() > 10) return false;
  unsigned long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<unsigned>(c - '0');
  }
  if (v < 1 || v > kMostMaxStates) return false;
  *value = static_cast<unsigned>(v);
  return true;
}

// A column or a row counted from 0: at most 9 digits.
bool ParsePlace(const std::string& text, int* value) {
  if (text.empty() || text.size() > 9) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *value = v;
  return true;
}

// "hero" or "friend" as CHAR_HERO or CHAR_FRIEND; -1 for anything else.
int CharacterNamed(const std::string& text) {
  if (text == "hero") return 0;
  if (text == "friend") return 1;
  return -1;
}

// What an option does with its value (empty for a flag): false with *error
// set when the value is bad.
using ApplyOption = bool (*)(const std::string& value, CommandLine* cl, std::string* error);

// One option of the command line: how it is spelt, whether it takes a value,
// what it does with it, and its line in --help. The table's order is the
// help's order; a row without a name is a heading there. Which options go
// together is decided once all are read (CheckCombination below).
struct Option {
  const char* name;   // "--data"; "" for a heading of the help
  const char* alias;  // another spelling ("-h"), or nullptr
  const char* value;  // the value's name in the help ("DIR"), nullptr for a flag
  ApplyOption apply;
  const char* help;
};

bool NoValue(const std::string&, CommandLine*, std::string*) { return true; }

const Option kOptions[] = {
    {"", nullptr, nullptr, nullptr, "Playing (the default; full screen):"},
    {"--data", nullptr, "DIR",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       if (v.empty()) {
         *error = "--data needs a folder";
         return false;
       }
       cl->dataDir = v;
       return true;
     },
     "the game folder, the one holding images/level.txt (default: the current "
     "folder); the game runs as if started there and writes nothing in it"},
    {"--window", nullptr, "WxH",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       if (!ParseSize(v, &cl->windowWidth, &cl->windowHeight)) {
         *error = "bad --window size '" + v + "' (want WxH, e.g. 1024x768)";
         return false;
       }
       cl->windowed = true;
       return true;
     },
     "a resizable window of that size instead of full screen"},
    {"--zoom", nullptr, "N",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       if (v.size() > 2 || !ParseSide(v, &cl->zoom) || cl->zoom > kMaxZoom) {
         *error = "bad --zoom '" + v + "' (want 1 to " + std::to_string(kMaxZoom) + ")";
         return false;
       }
       return true;
     },
     "shows each pixel of the game as an N x N square (1 to 16; default: the "
     "screen's scale factor rounded down, 2 on a 200 % screen)"},
    {"--record", nullptr, "FILE",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       if (v.empty()) {
         *error = "--record needs a file";
         return false;
       }
       cl->recordPath = v;
       return true;
     },
     "writes the game as it is played as a headless script (the keys, the ticks "
     "and the window's size); tirva --headless --data DIR --script FILE replays "
     "it frame for frame"},
    {"--start", nullptr, "hero|friend",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       cl->startCharacter = CharacterNamed(v);
       if (cl->startCharacter < 0) {
         *error = "bad --start '" + v + "' (want hero or friend)";
         return false;
       }
       return true;
     },
     "skips the poster and the choice: play starts at once with that "
     "character (with --headless too)"},
    {"--at", nullptr, "COLUMN,ROW",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       const size_t comma = v.find(',');
       if (comma == std::string::npos || !ParsePlace(v.substr(0, comma), &cl->place.column) ||
           !ParsePlace(v.substr(comma + 1), &cl->place.row)) {
         *error = "bad --at '" + v + "' (want COLUMN,ROW of the map, counted from 0, e.g. 3,2)";
         return false;
       }
       cl->place.at = true;
       return true;
     },
     "with --start: play starts on that cell of the map (columns and rows "
     "counted from 0, as --check counts them)"},
    {"--holding", nullptr, "NAME,NAME",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       cl->place.holding = true;
       cl->place.items.clear();
       size_t at = 0;
       for (;;) {
         const size_t comma = std::min(v.find(',', at), v.size());
         const std::string name = v.substr(at, comma - at);
         bool lossless = true;
         const std::string cp1251 = Utf8ToCp1251(name, &lossless);
         if (name.empty() || !lossless) {
           *error = "bad --holding '" + v + "' (want item names of the level separated by commas" +
                    (name.empty() ? ")" : "; '" + name + "' has a letter no level can hold)");
           return false;
         }
         cl->place.items.push_back(cp1251);
         if (comma == v.size()) return true;
         at = comma + 1;
       }
     },
     "with --start: play starts holding exactly these items of the level, the "
     "last one selected"},
    {"--watch", nullptr, nullptr,
     [](const std::string&, CommandLine* cl, std::string*) {
       cl->watch = true;
       return true;
     },
     "reloads the level and its pictures and starts play again whenever "
     "images/level.txt or a picture changes; a level that fails to load is shown "
     "on the play field until the next change"},
    {"", nullptr, nullptr, nullptr, "Without a window:"},
    {"--headless", nullptr, nullptr,
     [](const std::string&, CommandLine* cl, std::string*) {
       cl->mode = CommandLine::HEADLESS;
       return true;
     },
     "runs the game on a memory surface, driven by a script of commands, one a "
     "line: key NAME [N], tick [N], paint, size W H, state, dump, shot FILE"},
    {"--size", nullptr, "WxH",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       if (!ParseSize(v, &cl->sizeWidth, &cl->sizeHeight)) {
         *error = "bad --size '" + v + "' (want WxH, e.g. 1024x768)";
         return false;
       }
       return true;
     },
     "with --headless: the size of the frames (default 1024x768)"},
    {"--script", nullptr, "FILE|-",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       if (v.empty()) {
         *error = "--script needs a file or -";
         return false;
       }
       cl->scriptPath = v;
       return true;
     },
     "with --headless: the script (default -, standard input)"},
    {"", nullptr, nullptr, nullptr, "Level authors:"},
    // The author's tools are modes chosen once every option is read.
    {"--check", nullptr, nullptr, NoValue,
     "reads the level as the game would, for both characters, and lists its "
     "problems as FILE:LINE: error|warning: TEXT; exit status 1 with errors"},
    {"--explore", nullptr, nullptr, NoValue,
     "plays every state the game can reach and says whether the end can be "
     "reached, then warns of actions that never run, items never acquired and "
     "dead ends; exit status 1 when the end is out of reach"},
    {"--solution", nullptr, "FILE",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       if (v.empty()) {
         *error = "--solution needs a file";
         return false;
       }
       cl->solutionPath = v;
       return true;
     },
     "with --explore and --character: writes the shortest solution as a "
     "headless script"},
    {"--max-states", nullptr, "N",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       if (!ParseStates(v, &cl->maxStates)) {
         *error = "bad --max-states '" + v + "' (want a count from 1 to " + std::to_string(kMostMaxStates) + ")";
         return false;
       }
       return true;
     },
     "with --explore: stop after N states (default 1000000)"},
    {"--map", nullptr, "FILE",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       if (v.empty()) {
         *error = "--map needs a file";
         return false;
       }
       // The picture's kind is its name's: nothing else is written under a
       // name that says it is a JPEG.
       const size_t dot = v.find_last_of('.');
       std::string extension = dot == std::string::npos ? std::string() : v.substr(dot);
       for (char& c : extension) {
         if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
       }
       if (extension != ".png" && extension != ".bmp") {
         *error = "--map writes a PNG (.png) or a BMP (.bmp) picture, not '" + v + "'";
         return false;
       }
       cl->mapPath = v;
       return true;
     },
     "writes the whole map as one picture, PNG (.png) or BMP (.bmp): each cell's "
     "first picture at its place, the start cell outlined"},
    {"--character", nullptr, "hero|friend",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       cl->character = CharacterNamed(v);
       if (cl->character < 0) {
         *error = "bad --character '" + v + "' (want hero or friend)";
         return false;
       }
       return true;
     },
     "with --explore or --map: that character's view of the level "
     "(--explore: default both; --map: default the hero)"},
    {"--scale", nullptr, "N",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       int scale = 0;
       if (v.size() > 3 || !ParseSide(v, &scale) || scale > kMaxMapScale) {
         *error = "bad --scale '" + v + "' (want 1 to " + std::to_string(kMaxMapScale) + ")";
         return false;
       }
       cl->mapScale = scale;
       return true;
     },
     "with --map: draw the map N times smaller (1 to 128, default 1)"},
    {"--explain", nullptr, "WORD",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       if (v.empty()) {
         *error = "--explain needs a word of the level language";
         return false;
       }
       cl->mode = CommandLine::EXPLAIN;
       cl->explainWord = v;
       return true;
     },
     "what a keyword or script command of the level does, its arguments, where "
     "it may stand and an example (the word as the level writes it, or in "
     "English: --explain say)"},
    {"", nullptr, nullptr, nullptr, "Other:"},
    {"--help", "-h", nullptr,
     [](const std::string&, CommandLine* cl, std::string*) {
       cl->mode = CommandLine::HELP;
       return true;
     },
     "shows this help and exits"},
    {"--version", nullptr, nullptr,
     [](const std::string&, CommandLine* cl, std::string*) {
       cl->mode = CommandLine::VERSION;
       return true;
     },
     "shows the version and the versions of the libraries it runs with"},
};

const Option* OptionSpelt(const std::string& arg) {
  for (const Option& option : kOptions) {
    if (option.name[0] == '\0') continue;
    if (arg == option.name || (option.alias && arg == option.alias)) return &option;
  }
  return nullptr;
}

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
  if (line.size() + 2 > kHelpColumn) {
    out += line + '\n';
    line.clear();
  }
  line.resize(kHelpColumn, ' ');
  bool lineHasWord = false;
  const std::string text = entry.text;
  size_t i = 0;
  while (i < text.size()) {
    const size_t end = std::min(text.find(' ', i), text.size());
    const std::string word = text.substr(i, end - i);
    i = end + 1;
    if (word.empty()) continue;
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
  for (const Option& option : kOptions) {
    if (option.name[0] == '\0') {
      out += '\n';
      AppendEntry(out, {"", option.help});
      continue;
    }
    std::string spelling = option.alias ? std::string(option.alias) + ", " + option.name : option.name;
    if (option.value) spelling += std::string(" ") + option.value;
    AppendEntry(out, {spelling.c_str(), option.help});
  }
  out += "\nKeys in the window:\n";
  for (const HelpEntry& entry : kKeyHelp) AppendEntry(out, entry);
  out +=
      "\nExit status: 0 on success; 1 when the level does not load, no window can be\n"
      "opened, --check finds errors or --explore cannot reach the end; 2 for a bad\n"
      "command line or headless script.\n";
  return out;
}

bool ParseSize(const std::string& text, int* width, int* height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  return ParseSide(text.substr(0, x), width) && ParseSide(text.substr(x + 1), height);
}

namespace {

// The options given, by name, for deciding which go together.
class Given {
 public:
  void Add(const Option& option) { m_names.insert(option.name); }
  bool Has(const char* name) const { return m_names.count(name) != 0; }
  // True when every option given is one of `allowed`.
  bool OnlyOf(std::initializer_list<const char*> allowed) const {
    for (const std::string& name : m_names)
      if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return name == a; })) return false;
    return true;
  }

 private:
  std::set<std::string> m_names;
};

// The mode the options choose and the options that cannot go together, in
// the order their messages take precedence. An option added to the table is
// refused beside --explore, --map and --check until it is named here.
bool CheckCombination(const Given& given, CommandLine& cl, std::string* error) {
  if (given.Has("--explain") && !given.OnlyOf({"--explain"})) {
    *error = "--explain takes no other option";
    return false;
  }
  if (given.Has("--explore")) {
    // The explorer reads the level and writes at most its solution
    // (--zoom has its own message below).
    if (!given.OnlyOf({"--explore", "--data", "--character", "--solution", "--max-states", "--zoom"})) {
      *error = "--explore takes no option but --data, --character, --solution and --max-states";
      return false;
    }
    if (given.Has("--solution") && cl.character < 0) {
      *error = "--solution writes one character's solution: add --character hero or --character friend";
      return false;
    }
    cl.mode = CommandLine::EXPLORE;
  } else if (given.Has("--solution") || given.Has("--max-states")) {
    *error = "--solution and --max-states need --explore";
    return false;
  } else if (given.Has("--map")) {
    // The map picture, like the check, reads the level and writes one file.
    if (!given.OnlyOf({"--map", "--data", "--character", "--scale", "--zoom"})) {
      *error = "--map takes no option but --data, --character and --scale";
      return false;
    }
    if (cl.character < 0) cl.character = 0;
    cl.mode = CommandLine::MAP;
  } else if (given.Has("--character")) {
    *error = "--character needs --explore or --map";
    return false;
  }
  if (given.Has("--scale") && !given.Has("--map")) {
    *error = "--scale needs --map";
    return false;
  }
  if (given.Has("--check") && !given.Has("--explore")) {
    // The check reads the level and nothing else: only the game folder goes with it.
    if (!given.OnlyOf({"--check", "--data", "--zoom"})) {
      *error = "--check takes no option but --data";
      return false;
    }
    cl.mode = CommandLine::CHECK;
  }
  if (cl.mode == CommandLine::HEADLESS && given.Has("--watch")) {
    // The headless driver has no clock: time passes only by its script, so
    // there is no "within a second" to watch in.
    *error = "--watch needs the window; it cannot be used with --headless";
    return false;
  }
  if (cl.mode == CommandLine::HEADLESS && given.Has("--window")) {
    *error = "--window cannot be used with --headless";
    return false;
  }
  if (cl.mode == CommandLine::HEADLESS && given.Has("--record")) {
    *error = "--record records a game played in the window; it cannot be used with --headless";
    return false;
  }
  if ((given.Has("--at") || given.Has("--holding")) && !given.Has("--start")) {
    *error = "--at and --holding need --start hero|friend: they say where that character's play starts";
    return false;
  }
  if (given.Has("--record") && (given.Has("--at") || given.Has("--holding"))) {
    // A record replays from the poster, through the choice: it has no way
    // to say a place.
    *error = "--record records play from the level's start; it cannot be used with --at or --holding";
    return false;
  }
  if (given.Has("--zoom") && cl.mode != CommandLine::PLAY) {
    *error = "--zoom needs the window (the headless driver and the author's tools draw at scale 1)";
    return false;
  }
  if (cl.mode == CommandLine::PLAY && (given.Has("--size") || given.Has("--script"))) {
    *error = "--size and --script need --headless";
    return false;
  }
  return true;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine* out, std::string* error) {
  CommandLine cl;
  Given given;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const Option* option = OptionSpelt(arg);
    if (!option) {
      *error = "unknown option '" + arg + "'";
      return false;
    }
    std::string value;
    if (option->value) {
      if (i + 1 >= args.size()) {
        *error = "option " + arg + " needs a value";
        return false;
      }
      value = args[++i];
    }
    if (!option->apply(value, &cl, error)) return false;
    given.Add(*option);
  }
  if (!CheckCombination(given, cl, error)) return false;
  *out = cl;
  return true;
}
