// The explorer's search: every state the game can reach from the start of
// play for one character, breadth-first in key presses, on the real CWorld.
// A move is one key press followed by ticks until the world is idle again;
// a state is what decides the future (position, facing, state and counter,
// script and line, speech, inventory and selection, the map's edited cells).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "check/explore_limits.h"
#include "check/explore_table.h"
#include "world/world.h"

class LoadObserver;

// The keys of play, in the order the search tries them.
enum ExploreKey : int { EK_LEFT, EK_UP, EK_RIGHT, EK_DOWN, EK_PREVIOUS, EK_NEXT, EK_USE, kExploreKeys };

// The key's name in a headless script ("LEFT", "LBRACKET", "ENTER").
const char* ExploreKeyName(int key);
// The key's virtual-key code, as the window would send it.
int ExploreKeyCode(int key);

// Told now and then how far the search has come.
class ExploreProgress {
 public:
  virtual ~ExploreProgress() = default;
  virtual void OnProgress(size_t states, int depth) = 0;
};


// What one move did, for reports and the solution: the ticks it took and,
// in order, each script line that ran with what it changed.
struct MoveTrace {
  struct Line {
    int script;         // the explorer's script number (see ScriptCount)
    int index;          // the line's index in that script
    bool lostItem;      // the inventory got shorter
    bool editedMap;     // a map byte was written
  };
  long long ticks = 0;
  bool stuck = false;
  int script = -1;  // the script the key started, -1 for none
  std::vector<Line> lines;
};

class LevelExplorer {
 public:
  static constexpr uint32_t kNone = IdTable::kNone;

  explicit LevelExplorer(int character);

  // Loads the level of the current folder for the character exactly as the
  // game does when the character is picked (the section state reset before
  // and after). False when it does not load; the message is in LoadError.
  bool Load(LoadObserver* observer = nullptr);
  const std::string& LoadError() const { return m_world.m_error; }
  int Character() const { return m_character; }
  // The world as loaded: its definitions and start (never changed).
  const CWorld& Start() const { return m_start; }

  // Breadth-first from the start of play until every state is explored or
  // `limits.maxStates` are stored.
  void Search(const ExploreLimits& limits, ExploreProgress* progress = nullptr);

  // --- the states found; state 0 is the start ---
  size_t StateCount() const { return m_keys.size(); }
  bool Stopped() const { return m_stopped; }
  bool IsEnd(uint32_t s) const { return m_keys[s].state == STATE_END; }
  // The end state with the fewest key presses, or kNone.
  uint32_t FirstEnd() const { return m_firstEnd; }
  uint32_t Parent(uint32_t s) const { return m_parent[s]; }
  int KeyInto(uint32_t s) const { return m_keyInto[s]; }
  // Where key `key` leads from an explored state; kNone for no move (the key
  // changes nothing, the state is an end, or its move never settles).
  uint32_t Successor(uint32_t s, int key) const { return m_successors[static_cast<size_t>(s) * kExploreKeys + key]; }
  // The key presses from the start that reach s first.
  std::vector<int> KeysTo(uint32_t s) const;
  int Depth(uint32_t s) const { return static_cast<int>(KeysTo(s).size()); }
  // The first state found with the character off the map, or kNone. Off
  // the map every cell can be walked onto, so there the ways never end.
  uint32_t FirstOffMap() const { return m_firstOffMap; }
  // The row and the column the character stands on in state s.
  int RowOf(uint32_t s) const { return m_keys[s].y; }
  int ColumnOf(uint32_t s) const { return m_keys[s].x; }
  // Whether the character stands on a cell of the map in state s.
  bool OnMap(uint32_t s) const;

  // --- the scripts of the level, numbered: every cell kind's actions in
  // file order, then every item definition's action ---
  int ScriptCount() const { return static_cast<int>(m_scriptLineBase.size()) - 1; }
  int ScriptOfCell(int cell, int action) const { return m_cellScriptBase[cell] + action; }
  int ScriptOfItem(int item) const { return m_itemScriptBase + item; }
  // Whether the search ever started that script, or ran its line.
  bool ScriptRan(int script) const { return m_scriptRan[script] != 0; }
  bool LineRan(int script, int index) const { return m_lineRan[m_scriptLineBase[script] + index] != 0; }

  // A move that never settled: the first one found for each script.
  struct Unsettled {
    uint32_t from;
    int key;
    int script;
    int line;  // the index of the line running when the explorer gave up
  };
  const std::vector<Unsettled>& UnsettledMoves() const { return m_unsettled; }

  // Makes key `key` from explored state s again and tells what it did.
  MoveTrace Replay(uint32_t s, int key);

 private:
  // What decides the future of an idle world, as numbers; the strings,
  // inventory and edited cells are ids into the pools.
  struct StateKey {
    int32_t x = 0, y = 0, counter = 0, line = -1, selected = 0;
    uint32_t speech = 0, inventory = 0, edits = 0;
    int32_t script = -1;
    int8_t dx = 0, dy = 0, state = 0, pad = 0;
    bool operator==(const StateKey&) const = default;
  };
  static uint64_t HashKey(const StateKey& k);

  void Materialize(uint32_t s);
  void PressKey(int key);
  // Ticks until the world is idle; false when it does not settle in time.
  bool Settle(int maxTicks, MoveTrace* trace, int* runningLine);
  StateKey Pack(const StateKey& from);
  uint32_t FindOrAdd(const StateKey& key, bool* added);
  int ScriptOfOrigin() const;

  int m_character;
  CWorld m_start;
  CWorld m_world;  // the working world the moves are made in
  std::vector<std::pair<int, int>> m_editLog;
  std::vector<size_t> m_rowStart;  // flat cell number of each map row's first cell
  uint32_t m_worldEdits = 0;       // the edit list m_world's map shows now
  // The inventory list m_world holds, as it was when m_world's count of
  // inventory changes was m_inventoryMark; kNone before the first.
  uint32_t m_worldInventory = kNone;
  unsigned m_inventoryMark = 0;
  int m_maxTicks = kMaxMoveTicks;

  std::vector<int> m_cellScriptBase;
  int m_itemScriptBase = 0;
  std::vector<int> m_scriptLineBase;
  std::vector<uint8_t> m_scriptRan, m_lineRan;

  StringPool m_strings;
  ListPool m_lists;
  std::vector<StateKey> m_keys;
  std::vector<uint32_t> m_parent;
  std::vector<uint8_t> m_keyInto;
  std::vector<uint32_t> m_successors;
  IdTable m_table;
  uint32_t m_firstEnd = kNone;
  uint32_t m_firstOffMap = kNone;
  bool m_stopped = false;
  std::vector<Unsettled> m_unsettled;
  std::vector<uint64_t> m_scratch;
  std::vector<uint32_t> m_scratchIds;
};
