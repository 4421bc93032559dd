// The functions the page calls (exported from the WebAssembly module): open a
// game folder of the in-memory file system, step and draw the live game,
// route keys, and run the headless driver on the open game.
#include <emscripten.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_messages.h"
#include "app/display_scale.h"
#include "app/headless.h"
#include "app/headless_replay.h"
#include "app/icon.h"
#include "app/pad_keys.h"
#include "app/window_loop.h"
#include "check/level_check.h"
#include "level/level_bounds.h"
#include "platform/host_fs.h"
#include "ports/web/web_game.h"

namespace {

std::unique_ptr<WebGame> g_game;
std::string g_folder;  // the open game's folder
int g_width = 1024, g_height = 768;
int g_scale = 1;
PadKeys g_pad;
std::vector<int> g_padKeys;  // what the last tirva_pad pressed
std::string g_text;    // what the last call returns as text
std::string g_message;  // the last open's report
std::string g_out, g_err;

const char* Text(std::string text) {
  g_text = std::move(text);
  return g_text.c_str();
}

void StartGame() {
  EnterFolder(g_folder);
  g_game = std::make_unique<WebGame>(g_width, g_height);
  g_game->SetScale(g_scale);
}

// The page stays responsive only with a level and a map of a bounded size:
// larger ones are refused here, before anything is built of them.
[[maybe_unused]] const bool g_refusingLargeMaps = (RefuseLargeMaps(true), true);

// The refusal of a level file over kMaxLevelBytes, or empty when it is not.
std::string LevelTooLarge() {
  const std::string level = LevelHostPath();
  struct stat st;
  if (stat(level.c_str(), &st) != 0 || st.st_size <= kMaxLevelBytes) return std::string();
  const auto mb = [](long long bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB"; };
  return level + ": error: the level is " + mb(st.st_size) + ", more than the " + mb(kMaxLevelBytes) +
         " a level may hold in the browser\n";
}

// Goes back to the open game's folder after one that did not open; to the
// root when no game is open yet, so that the page can remove the folder that
// failed (a folder in use cannot be removed).
void LeaveFolder() { EnterFolder(g_folder.empty() ? std::string("/") : g_folder); }

// Checks the level of the current folder, `folder`, and starts it when it
// loads; otherwise goes back to the open game's folder.
int CheckAndStart(const char* folder) {
  HeadlessReplays replays;
  const LevelCheck check = CheckLevel(nullptr, &replays);
  g_message.clear();
  if (!check.diagnostics.empty()) PrintLevelCheck(check, check.levelPath, TextWriter(&g_message));
  if (check.Count(Diagnostic::ERROR) > 0) {
    LeaveFolder();
    return 1;
  }
  g_folder = folder;
  StartGame();
  return 0;
}

}  // namespace

// The studio's start (studio_api.cpp): the game of `folder` straight into
// play as `character`, at `place` when one is given. False when its level
// does not load.
bool StartInPlay(const char* folder, int character, const PlayPlace& place) {
  g_folder = folder;
  StartGame();
  return g_game->StartInPlay(character, place);
}

// The live game's world for the studio's inspector; null before any start.
const CWorld* LiveWorld() { return g_game ? &g_game->World() : nullptr; }

extern "C" {

// Opens the game in `folder`: with `check`, first checks its level as the
// game would load it for both characters (the bundled demo, checked by the
// build's tests, starts without). 0: the game restarts on the poster with
// it, and tirva_message() lists the level's warnings (empty when there are
// none). 1: it does not load; the game open before stays, and
// tirva_message() holds the check's errors.
EMSCRIPTEN_KEEPALIVE int tirva_open(const char* folder, int check) {
  g_message.clear();
  if (!EnterFolder(folder)) {
    g_message = Text(kLoadFolderNotEntered);
    LeaveFolder();
    return 1;
  }
  g_message = LevelTooLarge();
  if (!g_message.empty()) {
    LeaveFolder();
    return 1;
  }
  if (!check) {
    g_folder = folder;
    StartGame();
    return 0;
  }
  return CheckAndStart(folder);
}

EMSCRIPTEN_KEEPALIVE const char* tirva_message() { return g_message.c_str(); }

// The largest level file the module opens, in bytes, so that a page can
// refuse a larger one before it unpacks it.
EMSCRIPTEN_KEEPALIVE double tirva_max_level_bytes() { return static_cast<double>(kMaxLevelBytes); }

// The open game again from the poster.
EMSCRIPTEN_KEEPALIVE void tirva_restart() { StartGame(); }

// The game's tick in milliseconds: the page steps the game this often.
EMSCRIPTEN_KEEPALIVE int tirva_tick_ms() { return kTickMilliseconds; }

EMSCRIPTEN_KEEPALIVE void tirva_resize(int width, int height) {
  g_width = width;
  g_height = height;
  if (g_game) g_game->Resize(width, height);
}

// The canvas lost its pixels: the next frame goes to it whole.
EMSCRIPTEN_KEEPALIVE void tirva_invalidate() {
  if (g_game) g_game->Invalidate();
}

// The display scale from the browser's devicePixelRatio, or the page's
// ?zoom=N when it is 1 or more; the following frames are drawn at the
// canvas's size divided by it. Returns the scale.
EMSCRIPTEN_KEEPALIVE int tirva_scale(double devicePixelRatio, int zoom) {
  g_scale = DisplayScale(devicePixelRatio, zoom);
  if (g_game) g_game->SetScale(g_scale);
  return g_scale;
}

// The gamepads as the page read them (gamepad.js): `buttons` has a bit per
// button the game answers to, in this order from bit 0: up, down, left,
// right (the d-pad), south (A), start, back (Select), the left and the
// right shoulder; the left stick is (x, y), -1..1 with y down. `nowMs` is
// the page's clock. Returns how many key-downs the pads pressed since the
// last call; tirva_pad_key(i) gives each, which the page routes as keys.
EMSCRIPTEN_KEEPALIVE int tirva_pad(int buttons, double x, double y, double nowMs) {
  PadState pad;
  bool* const bits[] = {&pad.up,    &pad.down,  &pad.left, &pad.right,       &pad.south,
                        &pad.start, &pad.back,  &pad.leftShoulder, &pad.rightShoulder};
  for (size_t i = 0; i < sizeof bits / sizeof bits[0]; ++i) *bits[i] = (buttons >> i) & 1;
  pad.stickX = x;
  pad.stickY = y;
  g_padKeys.clear();
  g_pad.Update(pad, nowMs > 0 ? static_cast<uint64_t>(nowMs) : 0, &g_padKeys);
  return static_cast<int>(g_padKeys.size());
}

EMSCRIPTEN_KEEPALIVE int tirva_pad_key(int i) {
  return i >= 0 && static_cast<size_t>(i) < g_padKeys.size() ? g_padKeys[static_cast<size_t>(i)] : 0;
}

EMSCRIPTEN_KEEPALIVE void tirva_tick() {
  if (g_game) g_game->Tick();
}

EMSCRIPTEN_KEEPALIVE void tirva_paint() {
  if (g_game) g_game->Paint();
}

// One key-down. 1 while the game goes on; 0 when this run of it is over
// (Escape, or a failed load): the page shows tirva_load_failure() if any and
// restarts the game.
EMSCRIPTEN_KEEPALIVE int tirva_key(int virtualKey) {
  return g_game && g_game->Key(virtualKey) ? 1 : 0;
}

// The virtual-key code of a headless script's key name, -1 for none.
EMSCRIPTEN_KEEPALIVE int tirva_key_code(const char* name) { return ParseKeyName(name); }

EMSCRIPTEN_KEEPALIVE const char* tirva_state() {
  return Text(g_game ? g_game->StateJson() : std::string("null"));
}

// What a screen reader follows (WebGame::ScreenSerial and ScreenJson);
// `name` is the open game's name as the page shows it (UTF-8).
EMSCRIPTEN_KEEPALIVE int tirva_screen_serial() { return g_game ? g_game->ScreenSerial() : 0; }

EMSCRIPTEN_KEEPALIVE const char* tirva_screen(const char* name) {
  return Text(g_game ? g_game->ScreenJson(name) : std::string("null"));
}

EMSCRIPTEN_KEEPALIVE const char* tirva_load_failure() {
  return Text(g_game ? g_game->TakeLoadFailure() : std::string());
}

// Runs the headless driver on the open game with the `length` bytes of
// `script` (any bytes, as a script file may hold), as
// `tirva --headless --data FOLDER --script FILE` would; shots are written
// relative to /shots. Returns the exit status; tirva_output(1) and
// tirva_output(2) are what went to standard output and error.
EMSCRIPTEN_KEEPALIVE int tirva_headless(const char* script, int length) {
  g_out.clear();
  g_err.clear();
  int status;
  {
    EnterFolder(g_folder);
    HeadlessDriver driver(kDefaultDrawWidth, kDefaultDrawHeight, "/shots", TextWriter(&g_out), TextWriter(&g_err));
    status = driver.Run(TextReader(std::string_view(script, static_cast<size_t>(length))));
  }
  EnterFolder(g_folder);
  return status;
}

EMSCRIPTEN_KEEPALIVE const char* tirva_output(int stream) {
  return stream == 1 ? g_out.data() : g_err.data();
}

EMSCRIPTEN_KEEPALIVE int tirva_output_size(int stream) {
  return static_cast<int>(stream == 1 ? g_out.size() : g_err.size());
}

// The program's icon as side x side RGBA bytes (for the tab's icon).
EMSCRIPTEN_KEEPALIVE const uint8_t* tirva_icon(int side) {
  static std::vector<uint8_t> rgba;
  const Image icon = MakeProgramIcon(side);
  rgba.clear();
  for (const uint32_t p : icon.pixels) {
    rgba.insert(rgba.end(), {static_cast<uint8_t>(RedOf(p)), static_cast<uint8_t>(GreenOf(p)),
                             static_cast<uint8_t>(BlueOf(p)), 255});
  }
  return rgba.data();
}

}  // extern "C"
