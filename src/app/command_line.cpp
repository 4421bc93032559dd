// Parsing the command line: play, the headless driver, the level check, help
// and version.
#include "app/command_line.h"

#include <algorithm>
#include <initializer_list>
#include <set>

#include "app/app_messages.h"
#include "app/display_scale.h"
#include "platform/cp1251.h"

namespace {

// The forms of the command line, as --help and a usage error show them
// after the word "usage:" in the reader's language; a line that goes on a
// form starts with a blank.
const char* const kSynopsis[] = {
    "tirva [--data DIR] [--window WxH] [--zoom N] [--record FILE] [--start hero|friend]",
    " [--at COLUMN,ROW] [--holding NAME,NAME] [--watch]",
    "tirva --headless [--data DIR] [--size WxH] [--script FILE|-] [--start hero|friend]",
    " [--at COLUMN,ROW] [--holding NAME,NAME]",
    "tirva --check [--data DIR]",
    "tirva --explore [--data DIR] [--character hero|friend] [--solution FILE] [--max-states N]",
    "tirva --map FILE [--data DIR] [--character hero|friend] [--scale N]",
    "tirva --explain WORD",
    "tirva --help | --version",
};

// How wide a UTF-8 text shows in a terminal: one column a character.
size_t Columns(const std::string& text) {
  size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

std::string Usage() {
  const std::string word = Text(kHelpUsage);
  const std::string indent(Columns(word) + 1, ' ');
  std::string out;
  bool first = true;
  for (const char* line : kSynopsis) {
    if (first) {
      out += word + " ";
    } else {
      out += indent;
      if (line[0] == ' ') out += std::string(5, ' ');  // under the first option, past "tirva"
    }
    out += line;
    out += '\n';
    first = false;
  }
  return out;
}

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
  const Message* help;
};

bool NoValue(const std::string&, CommandLine*, std::string*) { return true; }

const Option kOptions[] = {
    {"", nullptr, nullptr, nullptr, &kHelpPlaying},
    {"--data", nullptr, "DIR",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       if (v.empty()) {
         *error = Text(kClDataNeedsFolder);
         return false;
       }
       cl->dataDir = v;
       return true;
     },
     &kHelpData},
    {"--window", nullptr, "WxH",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       if (!ParseSize(v, &cl->windowWidth, &cl->windowHeight)) {
         *error = Fill(kClBadWindow, {v});
         return false;
       }
       cl->windowed = true;
       return true;
     },
     &kHelpWindow},
    {"--zoom", nullptr, "N",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       if (v.size() > 2 || !ParseSide(v, &cl->zoom) || cl->zoom > kMaxZoom) {
         *error = Fill(kClBadZoom, {v, std::to_string(kMaxZoom)});
         return false;
       }
       return true;
     },
     &kHelpZoom},
    {"--record", nullptr, "FILE",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       if (v.empty()) {
         *error = Text(kClRecordNeedsFile);
         return false;
       }
       cl->recordPath = v;
       return true;
     },
     &kHelpRecord},
    {"--start", nullptr, "hero|friend",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       cl->startCharacter = CharacterNamed(v);
       if (cl->startCharacter < 0) {
         *error = Fill(kClBadStart, {v});
         return false;
       }
       return true;
     },
     &kHelpStart},
    {"--at", nullptr, "COLUMN,ROW",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       const size_t comma = v.find(',');
       if (comma == std::string::npos || !ParsePlace(v.substr(0, comma), &cl->place.column) ||
           !ParsePlace(v.substr(comma + 1), &cl->place.row)) {
         *error = Fill(kClBadAt, {v});
         return false;
       }
       cl->place.at = true;
       return true;
     },
     &kHelpAt},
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
           *error = name.empty() ? Fill(kClBadHolding, {v}) : Fill(kClBadHoldingLetter, {v, name});
           return false;
         }
         cl->place.items.push_back(cp1251);
         if (comma == v.size()) return true;
         at = comma + 1;
       }
     },
     &kHelpHolding},
    {"--watch", nullptr, nullptr,
     [](const std::string&, CommandLine* cl, std::string*) {
       cl->watch = true;
       return true;
     },
     &kHelpWatch},
    {"", nullptr, nullptr, nullptr, &kHelpWithoutWindow},
    {"--headless", nullptr, nullptr,
     [](const std::string&, CommandLine* cl, std::string*) {
       cl->mode = CommandLine::HEADLESS;
       return true;
     },
     &kHelpHeadless},
    {"--size", nullptr, "WxH",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       if (!ParseSize(v, &cl->sizeWidth, &cl->sizeHeight)) {
         *error = Fill(kClBadSize, {v});
         return false;
       }
       return true;
     },
     &kHelpSize},
    {"--script", nullptr, "FILE|-",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       if (v.empty()) {
         *error = Text(kClScriptNeedsFile);
         return false;
       }
       cl->scriptPath = v;
       return true;
     },
     &kHelpScript},
    {"", nullptr, nullptr, nullptr, &kHelpAuthors},
    // The author's tools are modes chosen once every option is read.
    {"--check", nullptr, nullptr, NoValue,
     &kHelpCheck},
    {"--explore", nullptr, nullptr, NoValue,
     &kHelpExplore},
    {"--solution", nullptr, "FILE",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       if (v.empty()) {
         *error = Text(kClSolutionNeedsFile);
         return false;
       }
       cl->solutionPath = v;
       return true;
     },
     &kHelpSolution},
    {"--max-states", nullptr, "N",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       if (!ParseStates(v, &cl->maxStates)) {
         *error = Fill(kClBadMaxStates, {v, std::to_string(kMostMaxStates)});
         return false;
       }
       return true;
     },
     &kHelpMaxStates},
    {"--map", nullptr, "FILE",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       if (v.empty()) {
         *error = Text(kClMapNeedsFile);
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
         *error = Fill(kClMapKind, {v});
         return false;
       }
       cl->mapPath = v;
       return true;
     },
     &kHelpMap},
    {"--character", nullptr, "hero|friend",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       cl->character = CharacterNamed(v);
       if (cl->character < 0) {
         *error = Fill(kClBadCharacter, {v});
         return false;
       }
       return true;
     },
     &kHelpCharacter},
    {"--scale", nullptr, "N",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       int scale = 0;
       if (v.size() > 3 || !ParseSide(v, &scale) || scale > kMaxMapScale) {
         *error = Fill(kClBadScale, {v, std::to_string(kMaxMapScale)});
         return false;
       }
       cl->mapScale = scale;
       return true;
     },
     &kHelpScale},
    {"--explain", nullptr, "WORD",
     [](const std::string& v, CommandLine* cl, std::string* error) {
       if (v.empty()) {
         *error = Text(kClExplainNeedsWord);
         return false;
       }
       cl->mode = CommandLine::EXPLAIN;
       cl->explainWord = v;
       return true;
     },
     &kHelpExplain},
    {"", nullptr, nullptr, nullptr, &kHelpOther},
    {"--help", "-h", nullptr,
     [](const std::string&, CommandLine* cl, std::string*) {
       cl->mode = CommandLine::HELP;
       return true;
     },
     &kHelpHelp},
    {"--version", nullptr, nullptr,
     [](const std::string&, CommandLine* cl, std::string*) {
       cl->mode = CommandLine::VERSION;
       return true;
     },
     &kHelpVersion},
};

const Option* OptionSpelt(const std::string& arg) {
  for (const Option& option : kOptions) {
    if (option.name[0] == '\0') continue;
    if (arg == option.name || (option.alias && arg == option.alias)) return &option;
  }
  return nullptr;
}

// The keys: a key's own name stays as the keyboard shows it; a row with a
// message for its name says it in the reader's language.
struct KeyHelp {
  const char* key;
  const Message* name;
  const Message* text;
};
const KeyHelp kKeyHelp[] = {
    {nullptr, &kHelpAnyKey, &kHelpAnyKeyText},
    {"Left/Right, [ ]", nullptr, &kHelpLeftRightText},
    {"Up/Down", nullptr, &kHelpUpDownText},
    {"Enter", nullptr, &kHelpEnterText},
    {"F5", nullptr, &kHelpF5Text},
    {"F11", nullptr, &kHelpF11Text},
    {"Escape", nullptr, &kHelpEscapeText},
    {nullptr, &kHelpGamepad, &kHelpGamepadText},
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
  // Widths are counted in characters, so that a Russian text wraps as an
  // English one does.
  std::string line = std::string("  ") + entry.option;
  size_t width = Columns(line);
  if (width + 2 > kHelpColumn) {
    out += line + '\n';
    line.clear();
    width = 0;
  }
  line.append(kHelpColumn - width, ' ');
  width = kHelpColumn;
  bool lineHasWord = false;
  const std::string text = entry.text;
  size_t i = 0;
  while (i < text.size()) {
    const size_t end = std::min(text.find(' ', i), text.size());
    const std::string word = text.substr(i, end - i);
    i = end + 1;
    if (word.empty()) continue;
    if (lineHasWord && width + 1 + Columns(word) > kHelpWidth) {
      out += line + '\n';
      line.assign(kHelpColumn, ' ');
      width = kHelpColumn;
      lineHasWord = false;
    }
    if (lineHasWord) {
      line += ' ';
      ++width;
    }
    line += word;
    width += Columns(word);
    lineHasWord = true;
  }
  out += line + '\n';
}

}  // namespace

std::string HelpText() {
  std::string out = Usage();
  out += '\n';
  out += Text(kHelpIntro);
  for (const Option& option : kOptions) {
    // --check's format is the same in every language.
    const std::string text = option.help == &kHelpCheck ? Fill(kHelpCheck, {"error|warning"}) : Text(*option.help);
    if (option.name[0] == '\0') {
      out += '\n';
      AppendEntry(out, {"", text.c_str()});
      continue;
    }
    std::string spelling = option.alias ? std::string(option.alias) + ", " + option.name : option.name;
    if (option.value) spelling += std::string(" ") + option.value;
    AppendEntry(out, {spelling.c_str(), text.c_str()});
  }
  out += '\n';
  out += Text(kHelpKeys);
  out += '\n';
  for (const KeyHelp& key : kKeyHelp) AppendEntry(out, {key.name ? Text(*key.name) : key.key, Text(*key.text)});
  out += '\n';
  out += Text(kHelpExitStatus);
  return out;
}

bool ParseSize(const std::string& text, int* width, int* height) {
  // Splits at the first x, so in 640x480x2 the height part is 480x2 and ParseSide refuses it; x480
  // fails on its empty width.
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
    *error = Text(kClExplainAlone);
    return false;
  }
  if (given.Has("--explore")) {
    // The explorer reads the level and writes at most its solution
    // (--zoom has its own message below).
    if (!given.OnlyOf({"--explore", "--data", "--character", "--solution", "--max-states", "--zoom"})) {
      *error = Text(kClExploreOptions);
      return false;
    }
    if (given.Has("--solution") && cl.character < 0) {
      *error = Text(kClSolutionOne);
      return false;
    }
    cl.mode = CommandLine::EXPLORE;
  } else if (given.Has("--solution") || given.Has("--max-states")) {
    *error = Text(kClSolutionNeedsExplore);
    return false;
  } else if (given.Has("--map")) {
    // The map picture, like the check, reads the level and writes one file.
    if (!given.OnlyOf({"--map", "--data", "--character", "--scale", "--zoom"})) {
      *error = Text(kClMapOptions);
      return false;
    }
    if (cl.character < 0) cl.character = 0;
    cl.mode = CommandLine::MAP;
  } else if (given.Has("--character")) {
    *error = Text(kClCharacterNeeds);
    return false;
  }
  if (given.Has("--scale") && !given.Has("--map")) {
    *error = Text(kClScaleNeedsMap);
    return false;
  }
  if (given.Has("--check") && !given.Has("--explore")) {
    // The check reads the level and nothing else: only the game folder goes with it.
    if (!given.OnlyOf({"--check", "--data", "--zoom"})) {
      *error = Text(kClCheckOptions);
      return false;
    }
    cl.mode = CommandLine::CHECK;
  }
  if (cl.mode == CommandLine::HEADLESS && given.Has("--watch")) {
    // The headless driver has no clock: time passes only by its script, so
    // there is no "within a second" to watch in.
    *error = Text(kClWatchHeadless);
    return false;
  }
  if (cl.mode == CommandLine::HEADLESS && given.Has("--window")) {
    *error = Text(kClWindowHeadless);
    return false;
  }
  if (cl.mode == CommandLine::HEADLESS && given.Has("--record")) {
    *error = Text(kClRecordHeadless);
    return false;
  }
  if ((given.Has("--at") || given.Has("--holding")) && !given.Has("--start")) {
    *error = Fill(kClAtNeedsStart, {"hero|friend"});
    return false;
  }
  if (given.Has("--record") && (given.Has("--at") || given.Has("--holding"))) {
    // A record replays from the poster, through the choice: it has no way
    // to say a place.
    *error = Text(kClRecordAt);
    return false;
  }
  if (given.Has("--zoom") && cl.mode != CommandLine::PLAY) {
    *error = Text(kClZoomWindow);
    return false;
  }
  if (cl.mode == CommandLine::PLAY && (given.Has("--size") || given.Has("--script"))) {
    *error = Text(kClSizeScript);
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
      *error = Fill(kClUnknownOption, {arg});
      return false;
    }
    std::string value;
    if (option->value) {
      if (i + 1 >= args.size()) {
        *error = Fill(kClNeedsValue, {arg});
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
