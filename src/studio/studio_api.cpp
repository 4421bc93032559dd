// The functions the studio page calls besides the player's (web_main.cpp):
// check a game folder as `tirva --check` does, and start its game straight
// into play for a character, a failed load shown on the play field as F5
// shows it. The rules stay in the game library; this only hands their
// results to the page.
#include <emscripten.h>

#include <sstream>
#include <string>

#include "app/headless_replay.h"
#include "check/level_check.h"
#include "platform/font.h"
#include "platform/host_fs.h"
#include "platform/json.h"

bool StartInPlay(const char* folder, int character);  // web_main.cpp

namespace {

std::string g_result;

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
  return StartInPlay(folder, character != 0 ? 1 : 0) ? 1 : 0;
}

}  // extern "C"
