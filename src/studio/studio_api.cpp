// The functions the studio page calls besides the player's (web_main.cpp):
// check a game folder as `tirva --check` does, and start its game straight
// into play for a character, a failed load shown on the play field as F5
// shows it. The rules stay in the game library; this only hands their
// results to the page.
#include <emscripten.h>

#include <sstream>
#include <string>

#include "check/level_check.h"
#include "platform/font.h"
#include "platform/host_fs.h"

bool StartInPlay(const char* folder, int character);  // web_main.cpp

namespace {

std::string g_result;

// A JSON string literal of UTF-8 text (the checker's messages are UTF-8).
void AppendJsonString(std::string& out, const std::string& utf8) {
  out += '"';
  for (const char c : utf8) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      static const char* const kHex = "0123456789abcdef";
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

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
  const LevelCheck check = CheckLevel(Font::OpenDefault().get());
  std::ostringstream text;
  PrintLevelCheck(check, check.levelPath, text);
  g_result = "{\"text\":";
  AppendJsonString(g_result, text.str());
  g_result += ",\"diagnostics\":[";
  bool first = true;
  for (const Diagnostic& d : check.diagnostics) {
    if (!first) g_result += ',';
    first = false;
    g_result += "{\"file\":";
    AppendJsonString(g_result, d.file.empty() ? check.levelPath : d.file);
    g_result += ",\"line\":" + std::to_string(d.line);
    g_result += d.severity == Diagnostic::ERROR ? ",\"severity\":\"error\"" : ",\"severity\":\"warning\"";
    g_result += ",\"message\":";
    AppendJsonString(g_result, d.text);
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
