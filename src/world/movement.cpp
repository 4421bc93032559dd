// Walking, events at the character's cell, and the inventory.
#include <climits>

#include "level/keywords.h"
#include "world/world.h"

// Key presses become steps and running scripts here, with m_line as the shared signal: -1 means no
// action is running, 0 or more means one is. A move puts the character on the target cell just
// long enough to fire an event there, and the walk starts or goes on only if no action answered.
// An answering action is copied into m_script, whose lines run on later ticks. Positions may leave
// the map, so steps are held at the int bounds.
int StepPosition(int position, int delta) {
  const long long moved = static_cast<long long>(position) + delta;
  if (moved > INT_MAX) return INT_MAX;
  if (moved < INT_MIN) return INT_MIN;
  return static_cast<int>(moved);
}

int CWorld::CellIndexAt() const {
  if (m_y < 0 || static_cast<size_t>(m_y) >= m_map.size()) return -1;
  const std::string& row = m_map[static_cast<size_t>(m_y)];
  if (m_x < 0 || static_cast<size_t>(m_x) >= row.size()) return -1;
  const unsigned char c = static_cast<unsigned char>(row[static_cast<size_t>(m_x)]);
  for (size_t k = 0; k < m_cells.size(); ++k) {
    if (m_cells[k].m_symbol == c) return static_cast<int>(k);
  }
  return -1;
}

void CWorld::FireEvent(const std::string& event) {
  // Cleared first so that the caller can tell from m_line whether an action was started. Off the
  // map or on a symbol with no definition it stays -1, which Move takes as free to walk.
  m_line = -1;
  const int k = CellIndexAt();
  if (k < 0) return;
  const std::vector<CAction>& actions = m_cells[static_cast<size_t>(k)].m_actions;
  for (size_t j = 0; j < actions.size(); ++j) {
    if (actions[j].m_trigger == event) {
      m_origin = {k, static_cast<int>(j), -1};
      RunAction(actions[j]);
      return;
    }
  }
  // No cell action answered: the last item definition of that name does.
  for (size_t i = m_items.size(); i-- > 0;) {
    if (m_items[i].m_name == event) {
      m_origin = {-1, -1, static_cast<int>(i)};
      RunAction(m_items[i].m_action);
      return;
    }
  }
}

void CWorld::RunAction(const CAction& action) {
  m_script.CopyFrom(action);
  m_line = 0;
}

void CWorld::Move(int dx, int dy) {
  if (m_line >= 0) return;
  if (m_state == STATE_IDLE) {
    m_dx = dx;
    m_dy = dy;
    const int homeX = m_x, homeY = m_y;
    m_x = StepPosition(m_x, dx);
    m_y = StepPosition(m_y, dy);
    FireEvent(Kw().tryPass);
    m_x = homeX;
    m_y = homeY;
    if (m_line == -1) {
      m_state = STATE_WALK;
      m_counter = kStepCounter;
    }
  } else if (m_state == STATE_WALK) {
    // Only the same direction chains, and only once the counter has fallen from 256 to 0, eight
    // ticks into the step. At -64 Tick commits the step itself.
    if (m_counter > 0 || dx != m_dx || dy != m_dy) return;
    // Chained walk: commit the step now and probe the cell after it.
    const int arrivedX = StepPosition(m_x, m_dx), arrivedY = StepPosition(m_y, m_dy);
    m_x = StepPosition(arrivedX, dx);
    m_y = StepPosition(arrivedY, dy);
    FireEvent(Kw().tryPass);
    m_x = arrivedX;
    m_y = arrivedY;
    if (m_line >= 0) {
      ToIdle();
    } else {
      m_state = STATE_WALK;
      // Added rather than set, so a tick already spent past 0 counts towards the new step: -32
      // becomes 224, not 256.
      m_counter += kStepCounter;
    }
  }
}

void CWorld::UseSelected() {
  if (m_line >= 0 || m_state != STATE_IDLE) return;
  if (m_selected < 0 || static_cast<size_t>(m_selected) >= m_inventory.size()) return;
  const std::string event = m_inventory[static_cast<size_t>(m_selected)];
  FireEvent(event);
}

void CWorld::SelectItem(int delta) {
  if (m_line >= 0) return;
  const long long size = static_cast<long long>(m_inventory.size());
  long long selected = static_cast<long long>(m_selected) + delta;
  // The upper bound must come first: an empty inventory gives -1 here, and the next line brings it
  // back to 0.
  if (selected >= size) selected = size - 1;
  if (selected < 0) selected = 0;
  m_selected = static_cast<int>(selected);
}

void CWorld::AcquireItem(const std::string& name) {
  for (size_t i = 0; i < m_inventory.size(); ++i) {
    if (m_inventory[i] == name) {
      m_selected = static_cast<int>(i);
      return;
    }
  }
  m_inventory.push_back(name);
  ++m_inventoryChanges;
  m_selected = static_cast<int>(m_inventory.size()) - 1;
}

std::string CWorld::CaptionFor(const std::string& name) const {
  const int k = CellIndexAt();
  if (k < 0) return std::string();
  for (const CAction& action : m_cells[static_cast<size_t>(k)].m_actions) {
    if (action.m_trigger == name) return action.m_caption;
  }
  for (const CItemDef& item : m_items) {
    if (item.m_name == name) return item.m_action.m_caption;
  }
  return std::string();
}
