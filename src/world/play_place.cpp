// Checking and entering a place to play from.
#include "world/play_place.h"

#include "platform/cp1251.h"
#include "world/play_place_messages.h"
#include "world/world.h"

// A requested start is checked and applied in two separate steps. PlayPlaceProblem returns the
// first reason it finds, the cell before the items, or an empty string. EnterPlayPlace then writes
// the position and inventory with no checks of its own, so it belongs after an empty answer for
// the same loaded level.
MessageList PlayPlaceMessages() {
  static constexpr const Message* all[] = {TIRVA_PLAY_PLACE_MESSAGES(TIRVA_MESSAGE_ADDRESS)};
  return {all, sizeof all / sizeof all[0]};
}

std::string PlayPlaceProblem(const CWorld& world, const PlayPlace& place) {
  if (place.at) {
    const int rows = static_cast<int>(world.m_map.size());
    const std::string cell = Fill(kPlaceCell, {std::to_string(place.column), std::to_string(place.row)});
    if (place.row < 0 || place.row >= rows)
      return Fill(kPlaceOffRows, {cell, std::to_string(rows - 1)});
    // Rows may differ in length, so the column is held against its own row, which can be indexed
    // only after the row check.
    const int columns = static_cast<int>(world.m_map[static_cast<size_t>(place.row)].size());
    if (place.column < 0 || place.column >= columns)
      return Fill(kPlaceOffColumns, {cell, std::to_string(place.row), std::to_string(columns - 1)});
  }
  for (const std::string& name : place.items) {
    bool known = false;
    for (const CItemDef& item : world.m_items) known = known || item.m_name == name;
    if (known) continue;
    std::string names;
    for (const CItemDef& item : world.m_items) {
      // Built piece by piece: GCC 12 at -O3 warns (-Wrestrict, wrongly)
      // about "literal" + std::string temporaries.
      std::string quoted(1, '"');
      quoted += Cp1251ToUtf8(item.m_name);
      quoted += '"';
      // The search includes the quotes, so a name that is part of a longer one is still listed,
      // while a repeated definition is listed once.
      if (names.find(quoted) != std::string::npos) continue;
      if (!names.empty()) names += ", ";
      names += quoted;
    }
    return names.empty() ? Fill(kPlaceNoItemNone, {Cp1251ToUtf8(name)}) : Fill(kPlaceNoItem, {Cp1251ToUtf8(name), names});
  }
  return {};
}

void EnterPlayPlace(CWorld& world, const PlayPlace& place) {
  if (place.at) {
    world.m_x = place.column;
    world.m_y = place.row;
  }
  if (place.holding) {
    world.m_inventory.clear();
    world.m_selected = 0;
    for (const std::string& name : place.items) world.AcquireItem(name);
  }
  world.ToIdle();
}
