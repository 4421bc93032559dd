// What a watcher of a level load hears: the level checker and the explorer
// follow which line gave which record. The loader calls it; a load without
// an observer behaves exactly the same.
#pragma once

#include <string>
#include <vector>

class CCellDef;
class CItemDef;
struct Image;

// Watches a load as it reads: the level checker's view of which line gave
// which record. Every call names the 1-based line it is about (0 for the
// toolbar, which no line names). The loader behaves the same with or without
// an observer; it only reports.
class LoadObserver {
 public:
  virtual ~LoadObserver() = default;
  // A "клетка" line opened a cell block.
  virtual void OnCellStart(int /*line*/) {}
  // A cell block was closed and its record appended to the world.
  virtual void OnCellDefined(int /*line*/, const CCellDef& /*cell*/) {}
  // A "действие" line of a cell block; `hasTrigger` false when it names none.
  virtual void OnCellAction(int /*line*/, const std::string& /*trigger*/, bool /*hasTrigger*/) {}
  // A "предмет" line with a name opened an item block.
  virtual void OnItemStart(int /*line*/, const std::string& /*name*/) {}
  virtual void OnItemDefined(int /*line*/, const CItemDef& /*item*/) {}
  // "приобрести" inside an item block.
  virtual void OnItemAcquire(int /*line*/, const std::string& /*name*/) {}
  // A "действие" line of an item block.
  virtual void OnItemAction(int /*line*/) {}
  // A line stored in an action body, and the "-действие" that closes one.
  virtual void OnScriptLine(int /*line*/, const std::string& /*text*/) {}
  virtual void OnActionEnd(int /*line*/) {}
  // A line the loader skips without effect: at the top level, or a word that
  // is no keyword inside an item block (`inItem`).
  virtual void OnIgnoredLine(int /*line*/, const std::vector<std::string>& /*words*/, bool /*inItem*/) {}
  // The map block: its "карта" line, each row, and its "-карта".
  virtual void OnMapStart(int /*line*/) {}
  virtual void OnMapRow(int /*line*/, const std::string& /*row*/) {}
  virtual void OnMapEnd(int /*line*/) {}
  // A "начало" line that set the start position.
  virtual void OnStart(int /*line*/, int /*x*/, int /*y*/) {}
  // A picture the level asked for, and what loaded (null: nothing).
  virtual void OnPicture(int /*line*/, const std::string& /*windowsPath*/, const Image* /*picture*/) {}
  // The load is over: `line` is the last line read, `atEnd` whether the file
  // was read to its end, `ok` the load's result.
  virtual void OnLoadEnd(int /*line*/, bool /*atEnd*/, bool /*ok*/) {}
};
