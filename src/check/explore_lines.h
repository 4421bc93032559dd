// Where each definition the explorer speaks of stands in the level file:
// written down by watching the explorer's own load, record by record, in the
// order the world stores them.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "level/line_reader.h"
#include "level/load_observer.h"
#include "level/records.h"
#include "world/world.h"

class ExploreLines : public LoadObserver {
 public:
  struct Script {
    int line = 0;            // its "действие" line
    std::vector<int> lines;  // the line of each stored script line
  };
  struct Cell {
    int line = 0;  // its "клетка" line
    std::vector<Script> actions;
  };
  struct Item {
    int line = 0;  // its "предмет" line
    Script action;
  };
  std::vector<Cell> cells;
  std::vector<Item> items;
  std::vector<std::pair<int, std::string>> mapRows;  // line, row
  int startLine = 0;                                 // the "начало" in force

  // The file line of a cell action's or item action's line `index`; the
  // action's own line when the index is out of range.
  int CellLine(int cell, int action, int index) const {
    const Script* s = CellScript(cell, action);
    if (!s) return 0;
    return index >= 0 && index < static_cast<int>(s->lines.size()) ? s->lines[static_cast<size_t>(index)] : s->line;
  }
  const Script* CellScript(int cell, int action) const {
    if (cell < 0 || cell >= static_cast<int>(cells.size())) return nullptr;
    const Cell& c = cells[static_cast<size_t>(cell)];
    if (action < 0 || action >= static_cast<int>(c.actions.size())) return nullptr;
    return &c.actions[static_cast<size_t>(action)];
  }
  const Item* ItemAt(int item) const {
    return item >= 0 && item < static_cast<int>(items.size()) ? &items[static_cast<size_t>(item)] : nullptr;
  }

  // The file line of the script line a world is running: the line that ran
  // last (its wait or walk is what the world is doing), or the first one
  // before any has run; 0 when no script runs. The world must have been
  // loaded from the same file for the same character.
  int RunningLine(const CWorld& world) const {
    if (world.m_line < 0 || world.m_script.LineCount() == 0) return 0;
    const int index = std::min(std::max(world.m_line - 1, 0), world.m_script.LineCount() - 1);
    const CWorld::ScriptOrigin& o = world.m_origin;
    if (o.cell >= 0) {
      const Script* s = CellScript(o.cell, o.action);
      return s && index < static_cast<int>(s->lines.size()) ? s->lines[static_cast<size_t>(index)] : 0;
    }
    const Item* item = ItemAt(o.item);
    return item && index < static_cast<int>(item->action.lines.size()) ? item->action.lines[static_cast<size_t>(index)] : 0;
  }

  void OnCellStart(int line) override {
    m_cell = Cell();
    m_cell.line = line;
    m_inItem = false;
  }
  void OnCellAction(int line, const std::string& /*trigger*/, bool /*hasTrigger*/) override {
    m_cell.actions.emplace_back();
    m_cell.actions.back().line = line;
  }
  void OnCellDefined(int /*line*/, const CCellDef& /*cell*/) override { cells.push_back(m_cell); }
  void OnItemStart(int line, const std::string& /*name*/) override {
    m_item = Item();
    m_item.line = line;
    m_inItem = true;
  }
  // An item's later "действие" replaces the earlier one, as in the loader.
  void OnItemAction(int line) override {
    m_item.action = Script();
    m_item.action.line = line;
  }
  void OnItemDefined(int /*line*/, const CItemDef& /*item*/) override {
    items.push_back(m_item);
    m_inItem = false;
  }
  void OnScriptLine(int line, const std::string& /*text*/) override {
    if (m_inItem) m_item.action.lines.push_back(line);
    else if (!m_cell.actions.empty()) m_cell.actions.back().lines.push_back(line);
  }
  void OnMapRow(int line, const std::string& row) override { mapRows.emplace_back(line, row); }
  void OnStart(int line, int /*x*/, int /*y*/) override { startLine = line; }

 private:
  Cell m_cell;
  Item m_item;
  bool m_inItem = false;
};
