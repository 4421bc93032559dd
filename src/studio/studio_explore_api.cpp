// The explorer's calls, exported from the explorer's own module
// (tirva-explorer.wasm), which the studio's explorer worker loads: --explore
// for a character, as data, and the replay of a pinned solution. Every rule
// is the game's own C++: the explorer prints what --explore prints, and the
// pinned replay is the check's. What a call makes is read back with
// tirva_studio_text() (studio_result.h).
#include <emscripten.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/headless_replay.h"
#include "check/explore_command.h"
#include "check/explore_limits.h"
#include "check/explore_lines.h"
#include "check/explore_overlay.h"
#include "check/explore_report.h"
#include "check/explore_search.h"
#include "check/pinned_solution.h"
#include "check/solution_script.h"
#include "platform/host_fs.h"
#include "platform/json.h"
#include "studio/studio_result.h"
#include "world/world.h"

namespace {

std::string& g_text = StudioText();

std::string Bytes(const char* data, int length) {
  return length > 0 ? std::string(data, static_cast<size_t>(length)) : std::string();
}

int Character(int c) { return c == CHAR_FRIEND ? CHAR_FRIEND : CHAR_HERO; }

// The moves from the start of play along `keys` as headless script lines,
// each key with the ticks the world then takes to be idle again, as the
// explorer made them; the preview plays these lines.
std::string PlayScript(LevelExplorer& explorer, const std::vector<int>& keys) {
  std::string script;
  uint32_t s = 0;
  for (const int key : keys) {
    if (s == LevelExplorer::kNone) break;
    const MoveTrace trace = explorer.Replay(s, key);
    script += std::string("key ") + ExploreKeyName(key) + "\n";
    if (trace.ticks > 0) script += "tick " + std::to_string(trace.ticks) + "\n";
    s = explorer.Successor(s, key);
  }
  return script;
}

std::vector<std::string> KeyNames(const std::vector<int>& keys) {
  std::vector<std::string> names;
  for (const int k : keys) names.push_back(ExploreKeyName(k));
  return names;
}

// Tells the page (the explorer's worker) how many states a search has
// looked at, as it goes.
EM_JS(void, ShowSearchProgress, (int character, double states), {
  if (Module["tirvaExploreProgress"]) Module["tirvaExploreProgress"](character, states);
});

class SearchProgress : public ExploreProgress {
 public:
  explicit SearchProgress(int character) : m_character(character) {}
  void OnProgress(size_t states, int /*depth*/) override { ShowSearchProgress(m_character, static_cast<double>(states)); }

 private:
  int m_character;
};

// {"reachable": [[column, row], ...], "deadEnds": [{"column", "row", "keys",
// "play"}]}: the cells the character reaches and where the ways into dead
// ends begin, with the shortest way into each as the preview plays it.
std::string OverlayJson(LevelExplorer& explorer) {
  const ExploreOverlay overlay = OverlayOf(explorer);
  std::ostringstream json;
  json << "{\"reachable\":[";
  for (size_t i = 0; i < overlay.reachable.size(); ++i)
    json << (i ? "," : "") << "[" << overlay.reachable[i].column << "," << overlay.reachable[i].row << "]";
  json << "],\"deadEnds\":[";
  for (size_t i = 0; i < overlay.deadEnds.size(); ++i) {
    const ExploreOverlay::DeadEnd& d = overlay.deadEnds[i];
    json << (i ? "," : "") << "{\"column\":" << d.place.column << ",\"row\":" << d.place.row
         << ",\"keys\":" << JsonStringArray(KeyNames(d.keys)) << ",\"play\":" << JsonUtf8String(PlayScript(explorer, d.keys))
         << "}";
  }
  json << "]}";
  return json.str();
}

}  // namespace

extern "C" {

// --explore for one character on the game in `folder` (its level as
// stored there), up to `maxStates`. Returns the exit status --explore would
// give for that character; tirva_studio_text() is JSON: {"stdout": the
// lines --explore --character C --max-states N prints, "warnings":
// [{"file","line","message","keys":[...],"play"}] (one per warning line, in
// order, the file relative to the game folder; "play" the
// moves from the start of play as key and tick lines), "reachable",
// "stopped", "states", "presses", "keys" and "play" of the shortest
// solution, "solution": its pinned script or ""}.
EMSCRIPTEN_KEEPALIVE int tirva_explore(const char* folder, int character, int maxStates) {
  EnterFolder(folder);
  const int c = Character(character);
  LevelExplorer explorer(c);
  ExploreReport report;
  std::ostringstream out;
  const uint32_t bound = maxStates > 0 ? static_cast<uint32_t>(maxStates) : kDefaultMaxStates;
  SearchProgress progress(c);
  ExploreLines lines;
  const bool reachable = ExploreCharacter(explorer, bound, "images/level.txt", out, &progress, &report, &lines);
  std::ostringstream json;
  json << "{\"stdout\":" << JsonUtf8String(out.str()) << ",\"warnings\":[";
  for (size_t i = 0; i < report.warnings.size(); ++i) {
    const std::vector<int> keys = i < report.keys.size() ? report.keys[i] : std::vector<int>();
    const Diagnostic& warning = report.warnings[i];
    json << (i ? "," : "") << "{\"file\":" << JsonUtf8String(warning.file.empty() ? std::string("images/level.txt") : warning.file)
         << ",\"line\":" << warning.line << ",\"message\":" << JsonUtf8String(warning.text)
         << ",\"keys\":" << JsonStringArray(KeyNames(keys))
         << ",\"play\":" << JsonUtf8String(keys.empty() ? std::string() : PlayScript(explorer, keys)) << "}";
  }
  json << "],\"reachable\":" << (reachable ? "true" : "false") << ",\"stopped\":"
       << (explorer.Stopped() ? "true" : "false") << ",\"states\":" << explorer.StateCount();
  std::string solution;
  if (reachable) {
    json << ",\"presses\":" << explorer.Depth(explorer.FirstEnd());
    HeadlessReplays replays;
    solution = PinnedSolutionScript(explorer, explorer.FirstEnd(), replays);
  }
  const std::vector<int> way = reachable ? explorer.KeysTo(explorer.FirstEnd()) : std::vector<int>();
  json << ",\"keys\":" << JsonStringArray(KeyNames(way)) << ",\"play\":" << JsonUtf8String(PlayScript(explorer, way));
  json << ",\"solution\":" << JsonUtf8String(solution);
  // The map's view of the search (the level loaded: the explorer's start
  // is the world as loaded) and the verdict as an error of the level.
  json << ",\"overlay\":" << OverlayJson(explorer) << ",\"unfinishable\":";
  Diagnostic error;
  if (explorer.StateCount() > 0 && UnfinishableError(explorer, lines, &error))
    json << "{\"line\":" << error.line << ",\"message\":" << JsonUtf8String(error.text) << "}";
  else
    json << "null";
  json << "}";
  g_text = json.str();
  return reachable ? 0 : 1;
}

// Replays a pinned script on the game in `folder`: JSON {"finishes",
// "keysInPlay","line","key","now","then","problem"}.
EMSCRIPTEN_KEEPALIVE const char* tirva_pinned_replay(const char* folder, const char* script, int length) {
  EnterFolder(folder);
  HeadlessReplays replays;
  const PinnedReplay r = ReplayPinnedSolution(Bytes(script, length), replays);
  std::ostringstream json;
  json << "{\"finishes\":" << (r.finishes ? "true" : "false") << ",\"keysInPlay\":" << r.keysInPlay
       << ",\"line\":" << r.failLine << ",\"key\":" << JsonUtf8String(r.failKey) << ",\"now\":" << JsonUtf8String(r.now)
       << ",\"then\":" << JsonUtf8String(r.then) << ",\"problem\":" << JsonUtf8String(r.problem) << "}";
  g_text = json.str();
  return g_text.c_str();
}

}  // extern "C"
