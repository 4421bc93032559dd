// Fuzz target: any bytes as the level file images/level.txt of a game folder
// that holds a few pictures, loaded for the hero and for the friend, each
// load followed by a frame drawn from what it read.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_game.h"
#include "level/line_reader.h"
#include "render/surface.h"
#include "world/world.h"

namespace {

std::string g_levelPath;

// What one load leaves in the world, for comparing two loads.
std::string Summary(const CWorld& w) {
  std::string s = w.m_error + "|" + std::to_string(w.m_x) + "," + std::to_string(w.m_y) + "," +
                  std::to_string(w.m_selected) + "|";
  for (const std::string& row : w.m_map) s += row + "/";
  s += "|";
  for (const std::string& name : w.m_inventory) s += name + "/";
  s += "|" + std::to_string(w.m_cells.size()) + "," + std::to_string(w.m_items.size());
  for (const CCellDef& c : w.m_cells) {
    s += "|" + std::to_string(c.m_symbol) + ":" + std::to_string(c.m_frames.size()) + ":" +
         std::to_string(c.m_period);
    for (const CAction& a : c.m_actions) s += ":" + std::to_string(a.LineCount());
  }
  return s;
}

void CheckLoaded(const CWorld& w, int result) {
  FuzzCheck(result == 0 || result == 1, "LoadLevel returns 1 or 0");
  if (result == 1) FuzzCheck(w.m_selected == 0, "a good load selects the first entry");
  for (size_t i = 0; i < w.m_inventory.size(); ++i)
    for (size_t j = i + 1; j < w.m_inventory.size(); ++j)
      FuzzCheck(w.m_inventory[i] != w.m_inventory[j], "an item is held once");
  if (result == 1) {
    // Every acquired name comes from an item block that was read to its end.
    for (const std::string& name : w.m_inventory) {
      bool defined = false;
      for (const CItemDef& item : w.m_items) defined = defined || item.m_name == name;
      FuzzCheck(defined, "held items are defined after a good load");
    }
  }
  auto checkLines = [](const CAction& a) {
    for (const std::string& line : a.m_lines) {
      WordList words;
      SplitWords(words, line);
      FuzzCheck(!words.empty(), "stored script lines hold a word");
      FuzzCheck(line.find('\n') == std::string::npos, "script lines hold no LF");
      FuzzCheck(line.find('\0') == std::string::npos, "script lines end at a NUL");
    }
  };
  for (const CCellDef& c : w.m_cells)
    for (const CAction& a : c.m_actions) checkLines(a);
  for (const CItemDef& item : w.m_items) {
    FuzzCheck(item.m_action.m_trigger.empty(), "an item's action has no trigger");
    checkLines(item.m_action);
  }
  for (const std::string& row : w.m_map) FuzzCheck(row.find('\0') == std::string::npos, "rows end at a NUL");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Relative level paths resolve in the working folder, as in the game.
  if (chdir(FixtureGameDir().c_str()) != 0) return 1;
  g_levelPath = FixtureGameDir() + "/images/level.txt";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = std::fopen(g_levelPath.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  static DrawSurface surface = [] {
    DrawSurface s;
    s.font = Font::OpenDefault();
    return s;
  }();
  std::string first;
  for (int character : {CHAR_HERO, CHAR_FRIEND}) {
    // A level is loaded once per run, so every load here starts from a
    // closed section state as a fresh program would.
    CWorld world;
    world.SetCharacter(character);
    SectionState sections;
    const int result = world.LoadLevel(kLevelPath, nullptr, &sections);
    CheckLoaded(world, result);
    if (character == CHAR_HERO) {
      first = Summary(world);
      CWorld again;
      again.SetCharacter(character);
      SectionState againSections;
      FuzzCheck(again.LoadLevel(kLevelPath, nullptr, &againSections) == result,
                "loading is repeatable");
      FuzzCheck(Summary(again) == first, "loading gives the same world twice");
    }
    world.ToIdle();
    world.Draw(surface, 200, 150);
    world.Tick();
    world.Draw(surface, 200, 150);
  }
  return 0;
}
