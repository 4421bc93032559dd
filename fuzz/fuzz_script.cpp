// Fuzz target: the script engine. The fixture level is loaded through the
// choice screen as in the game; then the lines of three of its actions (the
// script cell's probe and item actions and the key's own action) are
// replaced by lines the fuzzer wrote, read the way the loader reads action
// bodies, and the game is driven by fuzzer-chosen keys and ticks, every tick
// drawn.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "fuzz_game.h"
#include "level/keywords.h"
#include "level/line_reader.h"
#include "platform/window.h"
#include "world/world.h"

namespace {

// The lines of `text` as an action body stores them: raw lines with at
// least one word (the character sections apply, as in a level file).
std::vector<std::string> ActionLines(CWorld& world, const std::string& text) {
  std::vector<std::string> lines;
  SectionState sections;
  LevelFile file(world, nullptr, &sections);
  file.OpenMemory(text);
  WordList words;
  while (!file.AtEnd()) {
    std::string line;
    ReadRawLine(line, file);
    SplitWords(words, line);
    if (!words.empty()) lines.push_back(line);
  }
  return lines;
}

CAction* FindAction(CWorld& world, unsigned char symbol, const std::string& trigger) {
  for (CCellDef& cell : world.m_cells) {
    if (cell.m_symbol != symbol) continue;
    for (CAction& action : cell.m_actions)
      if (action.m_trigger == trigger) return &action;
  }
  return nullptr;
}

void CheckWorld(const CWorld& w) {
  FuzzCheck(w.m_state >= STATE_IDLE && w.m_state <= STATE_END, "a known state");
  FuzzCheck(w.m_dx >= -1 && w.m_dx <= 1 && w.m_dy >= -1 && w.m_dy <= 1, "facing is a unit step");
  FuzzCheck(w.m_line >= -1 && w.m_line <= w.m_script.LineCount(), "the next line is in the script");
  const int held = static_cast<int>(w.m_inventory.size());
  if (held > 0) FuzzCheck(w.m_selected >= 0 && w.m_selected < held, "a selection while items are held");
  else FuzzCheck(w.m_selected == 0 || w.m_selected == -1, "an empty inventory selects 0 or -1");
  FuzzCheck(w.m_tick >= 0, "the tick counter stays non-negative");
}

constexpr int kKeys[] = {VK_LEFT, VK_UP,  VK_RIGHT, VK_DOWN, VK_ENTER,
                         VK_LBRACKET, VK_RBRACKET, 'A', '7', 112};
struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{200, 150}, {1, 1}, {129, 97}, {200, 767}, {640, 480}, {1024, 768}};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  return chdir(FixtureGameDir().c_str()) == 0 ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const uint8_t flags = in.ConsumeIntegral<uint8_t>();
  const std::string probeText = in.ConsumeRandomLengthString(4096);
  const std::string keyText = in.ConsumeRandomLengthString(4096);
  const std::string itemText = in.ConsumeRandomLengthString(4096);

  MemoryPort port(200, 150);
  CGameApp app;
  CGameWnd wnd(app, port);
  wnd.OnInitWindow();
  CWorld& world = app.m_world;  // each input a fresh game, its own section state
  wnd.RouteKey(VK_ENTER);                             // poster -> choice
  if (flags & 1) wnd.RouteKey(VK_RIGHT);              // the friend
  wnd.RouteKey(VK_ENTER);                             // load and play
  FuzzCheck(port.Warning().empty() && !port.QuitRequested(), "the fixture level loads");

  if (CAction* a = FindAction(world, 'S', Kw().tryPass)) a->m_lines = ActionLines(world, probeText);
  if (CAction* a = FindAction(world, 'S', world.m_items.empty() ? "" : world.m_items[0].m_name))
    a->m_lines = ActionLines(world, keyText);
  if (!world.m_items.empty()) world.m_items[0].m_action.m_lines = ActionLines(world, itemText);

  // At most this many ticks per input keeps every exec short, whatever
  // counts the scripts hold.
  int ticksLeft = 250;
  while (in.remaining_bytes() > 0 && ticksLeft > 0) {
    const uint8_t op = in.ConsumeIntegral<uint8_t>();
    if (op < 96) {
      wnd.RouteKey(kKeys[op % (sizeof kKeys / sizeof kKeys[0])]);
    } else if (op < 224) {
      const int ticks = 1 + (op - 96) % 32;
      for (int i = 0; i < ticks && ticksLeft > 0; ++i, --ticksLeft) {
        wnd.OnTimer(0);
        CheckWorld(world);
      }
    } else if (op < 240) {
      wnd.OnPaint();
    } else {
      const Size s = kSizes[op % (sizeof kSizes / sizeof kSizes[0])];
      port.SetSize(s.width, s.height);
    }
    CheckWorld(world);
    // Nothing leaves the end screen: a few frames of it are enough.
    if (world.m_state == STATE_END && ticksLeft > 3) ticksLeft = 3;
  }
  return 0;
}
