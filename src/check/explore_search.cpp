// The explorer's search. One working world is set to a stored state, a key
// is pressed with the world's own operations and the world is ticked until
// it is idle; what it then holds is packed into a state key and looked up.
#include "check/explore_search.h"

#include <algorithm>

#include "level/line_reader.h"
#include "platform/window.h"
#include "world/play_keys.h"

// Finds the game states that key presses can reach and numbers them in order of discovery;
// parents, entering keys and successors sit in arrays indexed by that number. Load must come
// first, since it builds the start world and the cell and script numbering; Search then fills the
// arrays that KeysTo, InventoryOf and Replay read. Each move runs Materialize, PressKey, Settle
// and Pack in that order. They share m_editLog, the cells the move wrote, and m_worldEdits, the
// edit list the working map shows, so every way out of a move has to bring both up to date.
const char* ExploreKeyName(int key) {
  static const char* const kNames[kExploreKeys] = {"LEFT", "UP", "RIGHT", "DOWN", "LBRACKET", "RBRACKET", "ENTER"};
  return key >= 0 && key < kExploreKeys ? kNames[key] : "?";
}

// Indexed by ExploreKey like the names above, so both tables must keep the enum's order: key 6,
// EK_USE, gives ENTER in each.
int ExploreKeyCode(int key) {
  static const int kCodes[kExploreKeys] = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_LBRACKET, VK_RBRACKET, VK_ENTER};
  return key >= 0 && key < kExploreKeys ? kCodes[key] : 0;
}

namespace {

// An edited cell as one list value: the flat cell number and its byte.
uint64_t EditValue(size_t cell, unsigned char byte) { return (static_cast<uint64_t>(cell) << 8) | byte; }
// The cell lies above the low 8 bits, so sorting values sorts them by cell: cell 5 with byte 0x41
// is 0x541.
size_t EditCell(uint64_t value) { return static_cast<size_t>(value >> 8); }
unsigned char EditByte(uint64_t value) { return static_cast<unsigned char>(value & 0xff); }

// States explored between two reports of the progress.
constexpr size_t kProgressEvery = 4096;

bool Settled(const CWorld& w) { return w.m_state == STATE_END || (w.m_state == STATE_IDLE && w.m_line < 0); }

}  // namespace

LevelExplorer::LevelExplorer(int character) : m_character(character) {}

bool LevelExplorer::Load(LoadObserver* observer) {
  // What the choice screen's Enter does: the character is fixed, the level
  // is loaded, play begins idle. The section state starts closed, as in a
  // fresh game.
  m_world = CWorld();
  m_world.SetCharacter(m_character);
  SectionState sections;
  // The moves do not depend on the pictures: none is read.
  const bool ok = m_world.LoadLevel(kLevelPath, observer, &sections, false) != 0;
  if (!ok) return false;
  m_world.ToIdle();
  m_start = m_world;

  m_rowStart.clear();
  size_t cells = 0;
  for (const std::string& row : m_start.m_map) {
    m_rowStart.push_back(cells);
    cells += row.size();
  }
  m_cellScriptBase.clear();
  m_scriptLineBase.assign(1, 0);
  int scripts = 0;
  for (const CCellDef& cell : m_start.m_cells) {
    m_cellScriptBase.push_back(scripts);
    for (const CAction& action : cell.m_actions) {
      m_scriptLineBase.push_back(m_scriptLineBase.back() + action.LineCount());
      ++scripts;
    }
  }
  m_itemScriptBase = scripts;
  for (const CItemDef& item : m_start.m_items)
    m_scriptLineBase.push_back(m_scriptLineBase.back() + item.m_action.LineCount());
  m_scriptRan.assign(static_cast<size_t>(ScriptCount()), 0);
  m_lineRan.assign(static_cast<size_t>(m_scriptLineBase.back()), 0);
  m_world.m_mapEditLog = &m_editLog;
  return true;
}

uint64_t LevelExplorer::HashKey(const StateKey& k) {
  // Both coordinates go in whole: folded together first they would leave
  // only a few hundred values for all the cells of a large map.
  uint64_t h = MixHash((static_cast<uint64_t>(static_cast<uint32_t>(k.x)) << 32) | static_cast<uint32_t>(k.y));
  h = CombineHash(h, (static_cast<uint64_t>(static_cast<uint32_t>(k.counter)) << 32) | static_cast<uint32_t>(k.line));
  h = CombineHash(h, (static_cast<uint64_t>(static_cast<uint32_t>(k.selected)) << 32) | k.speech);
  h = CombineHash(h, (static_cast<uint64_t>(k.inventory) << 32) | k.edits);
  h = CombineHash(h, (static_cast<uint64_t>(static_cast<uint32_t>(k.script)) << 32) |
                         (static_cast<uint64_t>(static_cast<uint8_t>(k.dx)) << 16) |
                         (static_cast<uint64_t>(static_cast<uint8_t>(k.dy)) << 8) | static_cast<uint8_t>(k.state));
  return h;
}

int LevelExplorer::ScriptOfOrigin() const {
  const CWorld::ScriptOrigin& o = m_world.m_origin;
  if (o.cell >= 0 && o.cell < static_cast<int>(m_cellScriptBase.size())) return ScriptOfCell(o.cell, o.action);
  if (o.cell < 0 && o.item >= 0) return ScriptOfItem(o.item);
  return -1;
}

void LevelExplorer::Materialize(uint32_t s) {
  const StateKey& k = m_keys[s];
  CWorld& w = m_world;
  w.m_x = k.x;
  w.m_y = k.y;
  w.m_dx = k.dx;
  w.m_dy = k.dy;
  w.m_state = k.state;
  w.m_counter = k.counter;
  w.m_line = k.line;
  w.m_selected = k.selected;
  w.m_speech = m_strings.At(k.speech);
  if (k.inventory != m_worldInventory || w.m_inventoryChanges != m_inventoryMark) {
    // The inventory is set only when it differs: most moves start from the
    // state the last one started from, and most keep what is held.
    const size_t n = m_lists.Size(k.inventory);
    const uint64_t* names = m_lists.Data(k.inventory);
    w.m_inventory.resize(n);
    for (size_t i = 0; i < n; ++i) w.m_inventory[i] = m_strings.At(static_cast<uint32_t>(names[i]));
    m_worldInventory = k.inventory;
    m_inventoryMark = w.m_inventoryChanges;
  }
  if (m_worldEdits == kNone) {
    // A move that never settled left the map in a state no list names.
    w.m_map = m_start.m_map;
    m_worldEdits = 0;
  }
  if (k.edits != m_worldEdits) {
    // Back to the map as loaded where the world's edits were, then this
    // state's edits on top.
    auto put = [&](size_t cell, bool original, unsigned char byte) {
      const size_t row = static_cast<size_t>(std::upper_bound(m_rowStart.begin(), m_rowStart.end(), cell) - m_rowStart.begin()) - 1;
      const size_t col = cell - m_rowStart[row];
      w.m_map[row][col] = original ? m_start.m_map[row][col] : static_cast<char>(byte);
    };
    const uint64_t* old = m_lists.Data(m_worldEdits);
    for (size_t i = 0, e = m_lists.Size(m_worldEdits); i < e; ++i) put(EditCell(old[i]), true, 0);
    const uint64_t* now = m_lists.Data(k.edits);
    for (size_t i = 0, e = m_lists.Size(k.edits); i < e; ++i) put(EditCell(now[i]), false, EditByte(now[i]));
    m_worldEdits = k.edits;
  }
}

void LevelExplorer::PressKey(int key) {
  // The play part of the key routing: arrows walk, the brackets select,
  // Enter uses the selected item.
  PressPlayKey(m_world, ExploreKeyCode(key));
}

bool LevelExplorer::Settle(int maxTicks, MoveTrace* trace, int* runningLine) {
  CWorld& w = m_world;
  // Read once, before any tick; every line recorded below is credited to this script.
  const int script = w.m_line >= 0 ? ScriptOfOrigin() : -1;
  if (script >= 0) m_scriptRan[static_cast<size_t>(script)] = 1;
  if (trace) trace->script = script;
  long long ticks = 0;
  int calls = 0;
  while (!Settled(w)) {
    // Tested after Settled, so a move that settles on exactly its maxTicks-th call still succeeds.
    if (calls >= maxTicks) {
      *runningLine = w.m_line;
      if (trace) {
        trace->ticks = ticks;
        trace->stuck = true;
      }
      return false;
    }
    // Skipped waiting counts as time but not against the limit: a skip of 40 and one Tick add 41
    // to ticks and 1 to calls.
    ticks += w.SkipCountdown();
    const int before = w.m_line;
    const size_t held = w.m_inventory.size(), edits = m_editLog.size();
    w.Tick();
    ++ticks;
    ++calls;
    // A line counts as run only when the tick moves m_line on by exactly one; a tick that stays on
    // the line records nothing.
    if (before >= 0 && w.m_line == before + 1 && script >= 0) {
      m_lineRan[static_cast<size_t>(m_scriptLineBase[static_cast<size_t>(script)] + before)] = 1;
      if (trace) trace->lines.push_back({script, before, w.m_inventory.size() < held, m_editLog.size() > edits});
    }
  }
  if (trace) trace->ticks = ticks;
  return true;
}

LevelExplorer::StateKey LevelExplorer::Pack(const StateKey& from) {
  const CWorld& w = m_world;
  StateKey k;
  k.x = w.m_x;
  k.y = w.m_y;
  k.dx = static_cast<int8_t>(w.m_dx);
  k.dy = static_cast<int8_t>(w.m_dy);
  k.state = static_cast<int8_t>(w.m_state);
  k.counter = w.m_counter;
  k.line = w.m_line;
  k.selected = w.m_selected;
  k.script = w.m_line >= 0 ? ScriptOfOrigin() : -1;
  k.speech = w.m_speech.empty() ? 0 : m_strings.Intern(w.m_speech);
  if (w.m_inventoryChanges != m_inventoryMark || m_worldInventory == kNone) {
    // Only an inventory the move changed is looked up again.
    m_scratch.clear();
    for (const std::string& name : w.m_inventory) m_scratch.push_back(m_strings.Intern(name));
    m_worldInventory = m_lists.Intern(m_scratch);
    m_inventoryMark = w.m_inventoryChanges;
  }
  k.inventory = m_worldInventory;
  k.edits = from.edits;
  if (!m_editLog.empty()) {
    // The cells this move wrote, merged into the edits the move started
    // from; a cell written back to its loaded byte is no edit.
    m_scratch.assign(m_lists.Data(from.edits), m_lists.Data(from.edits) + m_lists.Size(from.edits));
    for (const auto& [row, col] : m_editLog) {
      const size_t cell = m_rowStart[static_cast<size_t>(row)] + static_cast<size_t>(col);
      const unsigned char byte = static_cast<unsigned char>(w.m_map[static_cast<size_t>(row)][static_cast<size_t>(col)]);
      auto at = std::lower_bound(m_scratch.begin(), m_scratch.end(), EditValue(cell, 0));
      if (at != m_scratch.end() && EditCell(*at) == cell) at = m_scratch.erase(at);
      if (byte != static_cast<unsigned char>(m_start.m_map[static_cast<size_t>(row)][static_cast<size_t>(col)]))
        m_scratch.insert(at, EditValue(cell, byte));
    }
    m_editLog.clear();
    k.edits = m_lists.Intern(m_scratch);
  }
  m_worldEdits = k.edits;
  return k;
}

uint32_t LevelExplorer::FindOrAdd(const StateKey& key, bool* added) {
  const uint64_t h = HashKey(key);
  const uint32_t found = m_table.Find(h, [&](uint32_t id) { return m_keys[id] == key; });
  *added = found == kNone;
  if (found != kNone) return found;
  const uint32_t id = static_cast<uint32_t>(m_keys.size());
  m_keys.push_back(key);
  m_table.Insert(h, id);
  // These arrays grow in step with m_keys, seven successor slots per state: state 2, key 3 is slot
  // 17. Search fills in the parent and key afterwards; the start keeps kNone.
  m_parent.push_back(kNone);
  m_keyInto.push_back(0);
  m_successors.insert(m_successors.end(), kExploreKeys, kNone);
  // States arrive in breadth-first order, so the first end found has the fewest key presses.
  if (key.state == STATE_END && m_firstEnd == kNone) m_firstEnd = id;
  if (m_firstOffMap == kNone && !OnMap(id)) m_firstOffMap = id;
  return id;
}

bool LevelExplorer::OnMap(uint32_t s) const {
  const StateKey& k = m_keys[s];
  return k.y >= 0 && static_cast<size_t>(k.y) < m_start.m_map.size() && k.x >= 0 &&
         static_cast<size_t>(k.x) < m_start.m_map[static_cast<size_t>(k.y)].size();
}

void LevelExplorer::Search(const ExploreLimits& limits, ExploreProgress* progress) {
  m_keys.clear();
  m_parent.clear();
  m_keyInto.clear();
  m_successors.clear();
  m_table = IdTable();
  m_unsettled.clear();
  m_firstEnd = kNone;
  m_firstOffMap = kNone;
  m_stopped = false;
  m_maxTicks = limits.maxTicks;
  m_world = m_start;
  m_world.m_mapEditLog = &m_editLog;
  m_editLog.clear();
  m_worldEdits = 0;
  m_worldInventory = kNone;
  StateKey start = Pack(StateKey());
  bool added = false;
  FindOrAdd(start, &added);

  std::vector<int> unsettledScripts;
  int depth = 0;
  size_t depthEnd = 1;  // the states before this index are at `depth` or less
  for (size_t i = 0; i < m_keys.size() && !m_stopped; ++i) {
    if (i == depthEnd) {
      ++depth;
      depthEnd = m_keys.size();
    }
    if (progress && i % kProgressEvery == 0) progress->OnProgress(m_keys.size(), depth);
    const uint32_t s = static_cast<uint32_t>(i);
    if (m_keys[i].state == STATE_END) continue;
    for (int key = 0; key < kExploreKeys; ++key) {
      Materialize(s);
      const StateKey before = m_keys[i];
      PressKey(key);
      int running = -1;
      if (!Settle(m_maxTicks, nullptr, &running)) {
        const int script = ScriptOfOrigin();
        if (std::find(unsettledScripts.begin(), unsettledScripts.end(), script) == unsettledScripts.end()) {
          unsettledScripts.push_back(script);
          m_unsettled.push_back({s, key, script, running > 0 ? running - 1 : 0});
        }
        m_editLog.clear();
        m_worldEdits = kNone;  // the map is in some state no key names: rebuild it
        continue;
      }
      const StateKey after = Pack(before);
      if (after == before) continue;  // the key changed nothing
      if (m_keys.size() >= limits.maxStates &&
          m_table.Find(HashKey(after), [&](uint32_t id) { return m_keys[id] == after; }) == kNone) {
        m_stopped = true;
        break;
      }
      const uint32_t next = FindOrAdd(after, &added);
      m_successors[static_cast<size_t>(s) * kExploreKeys + key] = next;
      if (added) {
        m_parent[next] = s;
        m_keyInto[next] = static_cast<uint8_t>(key);
      }
    }
  }
  if (progress) progress->OnProgress(m_keys.size(), depth);
}

std::vector<int> LevelExplorer::KeysTo(uint32_t s) const {
  std::vector<int> keys;
  // Walks back to state 0 and then reverses: RIGHT then ENTER is collected as 6, 2 and returned as
  // 2, 6.
  for (uint32_t at = s; at != 0 && at != kNone; at = m_parent[at]) keys.push_back(m_keyInto[at]);
  std::reverse(keys.begin(), keys.end());
  return keys;
}

MoveTrace LevelExplorer::Replay(uint32_t s, int key) {
  MoveTrace trace;
  Materialize(s);
  const StateKey before = m_keys[s];
  PressKey(key);
  int running = -1;
  if (Settle(m_maxTicks, &trace, &running)) {
    // The key is dropped; Pack is called because it empties the log and sets m_worldEdits to match
    // the map.
    Pack(before);
  } else {
    m_editLog.clear();
    m_worldEdits = kNone;
  }
  return trace;
}
