// The functions the studio page calls besides the player's (web_main.cpp):
// check a game folder as `tirva --check` does, start its game straight
// into play for a character, a failed load shown on the play field as F5
// shows it, and state the game's rules the page follows (the keywords and
// their letter case, the bounds and sizes, how a text file is read). The
// rules stay in the game library; this only hands them to the page.
#include <emscripten.h>

#include <algorithm>
#include <sstream>
#include <vector>
#include <string>

#include "app/app_messages.h"
#include "app/headless_replay.h"
#include "app/window_loop.h"
#include "check/explore_limits.h"
#include "check/explore_lines.h"
#include "check/level_check.h"
#include "check/pinned_solution.h"
#include "level/keywords.h"
#include "level/level_bounds.h"
#include "level/line_reader.h"
#include "platform/cp1251.h"
#include "platform/font.h"
#include "platform/host_fs.h"
#include "platform/json.h"
#include "platform/text_file.h"
#include "render/camera.h"
#include "world/character_id.h"
#include "world/play_place.h"
#include "world/world.h"

bool StartInPlay(const char* folder, int character, const PlayPlace& place);  // web_main.cpp
const CWorld* LiveWorld();                                                   // web_main.cpp

namespace {

std::string g_result;

// Where the live game's definitions stand in its level file, for the
// inspector: read once per start, when first asked.
struct Lines {
  int start = 0;  // the start they belong to
  ExploreLines lines;
} g_lines;
int g_starts = 0;
int g_character = 0;
std::string g_folder;


}  // namespace

extern "C" {

// Checks the level of the game in `folder` with the game's own font, as
// `tirva --check` does, and returns JSON: {"text": what --check prints with
// the level named by its path in the game folder, "diagnostics": [{"file",
// "line", "severity", "message"}] in the same order}. `file` is the path
// relative to the game folder of the file the line is about.
EMSCRIPTEN_KEEPALIVE const char* studio_check(const char* folder) {
  g_result.clear();
  if (!EnterFolder(folder)) {
    g_result = "null";
    return g_result.c_str();
  }
  HeadlessReplays replays;
  const LevelCheck check = CheckLevel(Font::OpenDefault().get(), &replays);
  std::ostringstream text;
  PrintLevelCheck(check, check.levelPath, text);
  g_result = "{\"text\":";
  g_result += JsonUtf8String(text.str());
  g_result += ",\"diagnostics\":[";
  bool first = true;
  for (const Diagnostic& d : check.diagnostics) {
    if (!first) g_result += ',';
    first = false;
    g_result += "{\"file\":";
    g_result += JsonUtf8String(d.file.empty() ? check.levelPath : d.file);
    g_result += ",\"line\":" + std::to_string(d.line);
    g_result += d.severity == Diagnostic::ERROR ? ",\"severity\":\"error\"" : ",\"severity\":\"warning\"";
    g_result += ",\"message\":";
    g_result += JsonUtf8String(d.text);
    g_result += '}';
  }
  g_result += "]}";
  return g_result.c_str();
}

// Starts the game of `folder` in play as `character` (0 the hero, 1 the
// friend), as `tirva --start` does, in place of the live game. 1 when its
// level loaded; 0 when it did not, and the play field shows the message,
// its line and what to do, as a failed F5 does, until the next start.
EMSCRIPTEN_KEEPALIVE int studio_play(const char* folder, int character) {
  ++g_starts;
  g_character = character != 0 ? 1 : 0;
  g_folder = folder;
  return StartInPlay(folder, g_character, PlayPlace()) ? 1 : 0;
}

// Play from here: as studio_play, then the character stands on (column,
// row) holding the items named in `holding` (UTF-8, one per line; with
// `hasHolding` 0 the inventory stays as the level gives it). JSON {"ok":
// true} or {"ok": false, "error": why} (the level does not load, the cell
// is off the map, an item is not the level's); the game then plays from
// the level's start, or shows the failed load.
EMSCRIPTEN_KEEPALIVE const char* studio_play_from(const char* folder, int character, int column, int row,
                                                  const char* holding, int hasHolding) {
  ++g_starts;
  g_character = character != 0 ? 1 : 0;
  g_folder = folder;
  PlayPlace place;
  place.at = true;
  place.column = column;
  place.row = row;
  place.holding = hasHolding != 0;
  const std::string names = holding ? holding : "";
  for (size_t at = 0; place.holding && at < names.size();) {
    const size_t end = std::min(names.find('\n', at), names.size());
    if (end > at) place.items.push_back(Utf8ToCp1251(names.substr(at, end - at)));
    at = end + 1;
  }
  const bool loaded = StartInPlay(folder, g_character, place);
  const CWorld* world = LiveWorld();
  const std::string problem = !loaded ? std::string(Text(kLoadDoesNotLoad)) : world ? PlayPlaceProblem(*world, place) : "";
  g_result = problem.empty() ? "{\"ok\":true}" : "{\"ok\":false,\"error\":";
  if (!problem.empty()) {
    g_result += JsonUtf8String(problem);
    g_result += "}";
  }
  return g_result.c_str();
}

// What the inspector shows of the live game: JSON {"state", "x", "y",
// "inventory", "selected", "tick", "cell" (the map byte under the character,
// null off the map), "items" (the level's item names, each once), "script":
// {"file", "line"} of the script line running, or null}.
EMSCRIPTEN_KEEPALIVE const char* studio_inspect() {
  const CWorld* world = LiveWorld();
  if (!world) return "null";
  if (g_lines.start != g_starts) {
    g_lines.start = g_starts;
    g_lines.lines = ExploreLines();
    if (EnterFolder(g_folder)) {
      CWorld probe;
      SectionState sections;
      probe.SetCharacter(g_character);
      probe.LoadLevel(kLevelPath, &g_lines.lines, &sections);
    }
  }
  const int line = g_lines.lines.RunningLine(*world);
  g_result = "{\"state\":";
  g_result += JsonUtf8String(GameStateName(world->m_state));
  g_result += ",\"x\":" + std::to_string(world->m_x) + ",\"y\":" + std::to_string(world->m_y) + ",\"inventory\":[";
  for (size_t i = 0; i < world->m_inventory.size(); ++i) {
    if (i) g_result += ',';
    g_result += JsonUtf8String(Cp1251ToUtf8(world->m_inventory[i]));
  }
  g_result += "],\"selected\":" + std::to_string(world->m_selected) + ",\"tick\":" + std::to_string(world->m_tick) +
              ",\"cell\":";
  const bool onMap = world->m_y >= 0 && static_cast<size_t>(world->m_y) < world->m_map.size() && world->m_x >= 0 &&
                     static_cast<size_t>(world->m_x) < world->m_map[static_cast<size_t>(world->m_y)].size();
  if (onMap) g_result += JsonUtf8String(Cp1251ToUtf8(std::string(1, world->m_map[static_cast<size_t>(world->m_y)][static_cast<size_t>(world->m_x)])));
  else g_result += "null";
  // The level's item names, each once, for choosing what to hold.
  g_result += ",\"items\":[";
  std::vector<std::string> names;
  for (const CItemDef& item : world->m_items)
    if (std::find(names.begin(), names.end(), item.m_name) == names.end()) names.push_back(item.m_name);
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) g_result += ',';
    g_result += JsonUtf8String(Cp1251ToUtf8(names[i]));
  }
  g_result += "]";
  g_result += ",\"script\":";
  if (line > 0) {
    g_result += "{\"file\":\"images/level.txt\",\"line\":" + std::to_string(line) + "}";
  } else {
    g_result += "null";
  }
  g_result += "}";
  return g_result.c_str();
}

// The game's rules the studio follows, as JSON (words in UTF-8):
// {"levelPath": the level file in a game folder, "maxLevelBytes",
//  "cell": {"width", "height"} (a map cell's picture), "tickMs",
//  "pinned": [the hero's and the friend's pinned solution files],
//  "tryPass": the event of a step,
//  "explorerStates": {"first", "further"} (the states per character of the
//  search after each change and of the search further),
//  "keywords": [{"place", "foldsCase", "words": [{"word", "arguments"}],
//  "opens": {word: place}, "closer": word or null}] in KeywordPlaces()'s
//  order: the words a line may begin with at each place, whether they are
//  compared in small letters, which open a block and which closes it}.
EMSCRIPTEN_KEEPALIVE const char* studio_rules() {
  std::string levelPath = kLevelPath;
  if (levelPath.rfind(".\\", 0) == 0) levelPath.erase(0, 2);
  for (char& c : levelPath) {
    if (c == '\\') c = '/';
  }
  g_result = "{\"levelPath\":" + JsonString(levelPath);
  g_result += ",\"maxLevelBytes\":" + std::to_string(kMaxLevelBytes);
  g_result += ",\"cell\":{\"width\":" + std::to_string(kCellWidth) + ",\"height\":" + std::to_string(kCellHeight) + "}";
  g_result += ",\"tickMs\":" + std::to_string(kTickMilliseconds);
  g_result += ",\"pinned\":[" + JsonString(PinnedSolutionPath(CHAR_HERO)) + "," +
              JsonString(PinnedSolutionPath(CHAR_FRIEND)) + "]";
  g_result += ",\"tryPass\":" + JsonString(Kw().tryPass);
  g_result += ",\"explorerStates\":{\"first\":" + std::to_string(kFirstStudioMaxStates) +
              ",\"further\":" + std::to_string(kDefaultMaxStates) + "}";
  g_result += ",\"keywords\":[";
  bool first = true;
  for (const KeywordPlaceRule& place : KeywordPlaces()) {
    if (!first) g_result += ',';
    first = false;
    g_result += "{\"place\":" + JsonString(place.name) + ",\"foldsCase\":" + (place.foldsCase ? "true" : "false") +
                ",\"words\":[";
    for (size_t i = 0; i < place.words.size(); ++i) {
      g_result += std::string(i ? "," : "") + "{\"word\":" + JsonString(*place.words[i].word) +
                  ",\"arguments\":" + JsonString(place.words[i].arguments) + "}";
    }
    g_result += "],\"opens\":{";
    for (size_t i = 0; i < place.opens.size(); ++i) {
      g_result += (i ? "," : "") + JsonString(*place.opens[i].first) + ":" +
                  JsonString(KeywordPlaces()[static_cast<size_t>(place.opens[i].second)].name);
    }
    g_result += "},\"closer\":" + (place.closer ? JsonString(*place.closer) : std::string("null")) + "}";
  }
  g_result += "]}";
  return g_result.c_str();
}

// How the game reads the text file of `length` bytes at `bytes`, as JSON:
// {"utf8": whether it is read as UTF-8 (a byte-order mark, or mostly UTF-8
// lines), "bom", "cp1251Lines": the 1-based lines of a UTF-8 file that are
// read as CP1251}.
EMSCRIPTEN_KEEPALIVE const char* studio_text_format(const char* bytes, int length) {
  TextFile file;
  file.OpenMemory(std::string(bytes, static_cast<size_t>(length < 0 ? 0 : length)));
  const bool bom = length >= 3 && std::string(bytes, 3) == "\xEF\xBB\xBF";
  g_result = std::string("{\"utf8\":") + (file.IsUtf8() ? "true" : "false") + ",\"bom\":" + (bom ? "true" : "false") +
             ",\"cp1251Lines\":[";
  const std::vector<int>& lines = file.Cp1251Lines();
  for (size_t i = 0; i < lines.size(); ++i) g_result += (i ? "," : "") + std::to_string(lines[i]);
  g_result += "]}";
  return g_result.c_str();
}

}  // extern "C"
