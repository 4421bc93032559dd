// Small worlds built in code for the movement and script tests.
#pragma once

#include <string>
#include <vector>

#include "level/keywords.h"
#include "platform/cp1251.h"
#include "world/world.h"

inline std::string C(const char* utf8) { return Utf8ToCp1251(utf8); }

inline CAction MakeAction(const std::string& trigger, std::vector<std::string> utf8Lines,
                          const std::string& caption = "") {
  CAction a;
  a.m_trigger = trigger;
  a.m_caption = caption;
  for (const std::string& l : utf8Lines) a.m_lines.push_back(Utf8ToCp1251(l));
  return a;
}

inline CCellDef MakeCell(char symbol, std::vector<CAction> actions = {}) {
  CCellDef c;
  c.m_symbol = static_cast<unsigned char>(symbol);
  c.m_actions = std::move(actions);
  return c;
}

// A world in play (STATE_IDLE) on the given map at (x, y).
inline CWorld PlayWorld(std::vector<std::string> map, int x, int y) {
  CWorld w;
  w.m_map = std::move(map);
  w.m_x = x;
  w.m_y = y;
  w.ToIdle();
  return w;
}

// A world whose cell to the right of (5, 4) answers "попытка пройти" with
// the given script lines.
inline CWorld WallScriptWorld(std::vector<std::string> lines) {
  CWorld w = PlayWorld({"..........", "..........", "..........", "..........",
                        ".....#....", ".........."},
                       5, 4);
  w.m_map[4][6] = 'S';
  w.m_cells.push_back(MakeCell('.'));
  w.m_cells.push_back(MakeCell('S', {MakeAction(Kw().tryPass, std::move(lines))}));
  return w;
}
