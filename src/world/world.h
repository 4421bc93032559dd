// CWorld: the whole game state (definitions, map, inventory, position, the
// state machine and the running script) and the operations on it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "level/records.h"
#include "platform/picture.h"
#include "world/character_id.h"

class GameHost;
class LevelFile;
class LoadObserver;
struct SectionState;
struct DrawSurface;

enum GameState {
  STATE_IDLE = 0,
  STATE_WALK = 1,
  STATE_JUMP = 2,
  STATE_WAIT = 3,
  STATE_ACQUIRE = 4,
  STATE_KICK = 5,
  STATE_BLUSH = 6,
  STATE_POSTER = 7,
  STATE_CHOICE = 8,
  STATE_END = 9,
};

// The walk and the timed states count with m_counter. A step is measured in
// 256ths of a cell: 256 - m_counter is how far the character has gone.
constexpr int kStepCounter = 256;   // the counter a step starts with
constexpr int kStepPerTick = 32;    // how far one tick of a walk carries it
// The step is committed on the tick the counter is no longer above this:
// the tenth tick of a step started at kStepCounter (counter -64).
constexpr int kStepCommitAbove = -34;
// No counter goes below this: a walk that script lines keep going without a
// state of their own, or a huge negative "ждать", would otherwise overflow.
constexpr int kCounterFloor = -1000000;

// The name of a state ("STATE_WALK"), or "STATE_?" for other values
// (world.cpp).
const char* GameStateName(int state);

// The level file every game loads, written the way the data writes paths
// (world.cpp).
extern const char* const kLevelPath;
extern const char* const kToolbarPath;

// (movement.cpp) position + delta, held at the 32-bit bounds: positions are not bounded by
// the map, so endless steps in one direction must not overflow.
int StepPosition(int position, int delta);

class CWorld {
 public:
  CWorld();
  virtual ~CWorld() = default;

  // The host that shows a failed load's message and ends the program.
  void SetHost(GameHost* host) { m_host = host; }

  // --- state, tick and the game's start: world/world.cpp ---
  void Tick();
  void ToIdle();
  bool IsPoster() const { return m_state == STATE_POSTER; }
  void LeavePoster();
  bool IsChoice() const { return m_state == STATE_CHOICE; }
  void SetCharacter(int c) { m_character = c; }
  int GetCharacter() const { return m_character; }
  // Enter on the choice screen: loads the level and starts play; after a
  // failed load the host shows the message and the program ends.
  void StartGame();
  // Runs at once the ticks ahead on which Tick would only count a timed
  // state down, leaving the one that runs the next line; returns how many
  // ticks that was. The same as calling Tick that many times, but a long
  // "ждать" costs nothing: the explorer jumps over waits this way.
  int SkipCountdown();

  // --- loading: level/loader.cpp ---
  // `observer`, when given, hears of every record and line as it is read
  // (the level checker); the game loads without one. The lines are filtered
  // by `sections`, or when that is null by the world's section state.
  // Without `readPictures` no picture file is read (each is null): play
  // does not depend on them, and the explorer loads a level many times.
  int LoadLevel(std::string path, LoadObserver* observer = nullptr,
                SectionState* sections = nullptr, bool readPictures = true);
  // The section state this world's loads use by default; null (the start)
  // means the process's one. Whoever runs several games in one process
  // gives each its own.
  void SetSectionState(SectionState* sections) { m_sections = sections; }
  // The top-level reading of LoadLevel on a file already open (the toolbar
  // not loaded): the level checker reads edited copies of the file this way.
  int ReadLevel(LevelFile& file);
  int ReadMapSection(LevelFile& file);
  void SetError(std::string message) { m_error = std::move(message); }
  std::string GetError() const { return m_error; }

  // --- movement, events and items: world/movement.cpp ---
  void Move(int dx, int dy);
  void FireEvent(const std::string& event);
  void RunAction(const CAction& action);
  int CellIndexAt() const;
  std::string CaptionFor(const std::string& name) const;
  void SelectItem(int delta);
  void UseSelected();
  void AcquireItem(const std::string& name);

  // --- script commands: world/script.cpp ---
  void StepScript();

  // --- drawing: render/draw.cpp ---
  // Composes one complete frame of width x height into the surface.
  void Draw(DrawSurface& surface, int width, int height) const;
  // Everything Draw reads for a frame of width x height, as bytes into
  // `out`: while they stay the same, so does the frame (the world's tick
  // count only as far as an animation shows it), so a host can leave a
  // frame that did not change where it is. The pictures count by their
  // addresses, which a reload of the level may reuse: a host that reloads
  // starts afresh.
  void DrawInputs(const DrawSurface& surface, int width, int height, std::string& out) const;

  std::string m_speech;
  std::vector<std::string> m_map;
  // {columns, rows} of the map the last load refused as too large (see
  // level_bounds.h); {0, 0} when it refused none.
  std::pair<long long, long long> m_refusedMap{0, 0};
  std::vector<std::string> m_inventory;
  std::vector<CCellDef> m_cells;
  std::vector<CItemDef> m_items;
  std::string m_error;
  int m_x = 3;
  int m_y = 3;
  int m_state = STATE_POSTER;
  int m_counter = 0;
  int m_tick = 1;
  int m_dx = 0;
  int m_dy = 0;
  CAction m_script;
  int m_line = -1;
  int m_selected = 0;
  Picture m_toolbar;
  int m_character = CHAR_HERO;

  // Where the running script was copied from, for tools that account for
  // what ran: cell kind `cell` and its action `action`, or (cell -1) the
  // item definition `item`. Set by FireEvent; -1 before any script.
  struct ScriptOrigin {
    int cell = -1;
    int action = -1;
    int item = -1;
  };
  ScriptOrigin m_origin;
  // When set, every map byte a script writes is noted here as (row,
  // column), so a tool can follow the map's changes without comparing it.
  std::vector<std::pair<int, int>>* m_mapEditLog = nullptr;
  // Counts the changes of m_inventory (an item acquired or lost), so a tool
  // that keeps the inventory elsewhere can tell whether it changed without
  // comparing it.
  unsigned m_inventoryChanges = 0;

 private:
  void RunLine(const std::string& line);
  bool EditMap(long long column, long long row, const std::string& byteWord);

  GameHost* m_host = nullptr;
  SectionState* m_sections = nullptr;
  // The words of the script line being run, kept so that running a line
  // does not allocate its list again (a script runs on every step that
  // meets a wall).
  std::vector<std::string> m_lineWords;
};
