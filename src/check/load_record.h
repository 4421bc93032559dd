// One load of the level watched for the checker: what each line gave, and
// where the reading stood when the load ended.
#pragma once

#include <string>
#include <vector>

#include "level/line_reader.h"
#include "level/load_observer.h"
#include "level/records.h"
#include "world/world.h"

// A line number and a text that stands there (a name, a script line, a row).
struct AtLine {
  int line;
  std::string text;
};

// The observer of one load: it writes down what the checks need, line by line.
class LoadRecord : public LoadObserver {
 public:
  enum Block { NONE, CELL, ITEM, MAP };
  struct Cell {
    int line;
    unsigned char symbol;
  };
  // A picture the level asked for: where, in which kind of block (NONE for
  // the toolbar), whether it loaded and its size.
  struct PictureUse {
    int line;
    std::string path;
    Block block;
    bool loaded;
    int width = 0, height = 0;
  };
  struct Ignored {
    int line;
    WordList words;
    bool inItem;
    int blockLine;
  };

  std::vector<Cell> cells;
  std::vector<AtLine> items, triggers, scriptLines;
  // The map's rows as read: the line of each, and its text only when it is
  // short enough to be a keyword (a misspelt "-карта"); the bytes of every
  // row are the world's (a large map is megabytes).
  std::vector<AtLine> mapRows;
  static constexpr size_t kLongestRowTextKept = 64;
  std::vector<PictureUse> pictures;
  // For each script line, the line of the action it belongs to and whether
  // that is an item's.
  struct ActionOf {
    int line;
    bool item;
  };
  std::vector<ActionOf> scriptAction;
  std::vector<AtLine> blockAcquired;
  std::vector<Ignored> ignored;
  int startLine = 0;
  int mapLine = 0;  // the last "карта" line

  // Where the reading was when the load ended, for the failure's report.
  Block block = NONE;
  int blockLine = 0;
  bool inAction = false;
  int actionLine = 0;
  int noTriggerLine = 0;
  int lastMapRow = 0;
  int endLine = 0;
  bool atEnd = false;

  // For a load of an edited copy of the file: the original line that each
  // line of the copy stands for (1-based), so that every line reported is
  // one of the file the author wrote.
  const std::vector<int>* origin = nullptr;

  void OnCellStart(int line) override { Open(CELL, Real(line)); }
  void OnCellDefined(int line, const CCellDef& cell) override {
    cells.push_back({Real(line), cell.m_symbol});
    block = NONE;
  }
  void OnCellAction(int line, const std::string& trigger, bool hasTrigger) override {
    line = Real(line);
    if (!hasTrigger) {
      noTriggerLine = line;
      return;
    }
    triggers.push_back({line, trigger});
    inAction = true;
    actionLine = line;
  }
  void OnItemStart(int line, const std::string& /*name*/) override { Open(ITEM, Real(line)); }
  void OnItemDefined(int line, const CItemDef& item) override {
    items.push_back({Real(line), item.m_name});
    block = NONE;
  }
  void OnItemAcquire(int line, const std::string& name) override { blockAcquired.push_back({Real(line), name}); }
  void OnItemAction(int line) override {
    inAction = true;
    actionLine = Real(line);
  }
  void OnScriptLine(int line, const std::string& text) override {
    scriptLines.push_back({Real(line), text});
    scriptAction.push_back({actionLine, block == ITEM});
  }
  void OnActionEnd(int /*line*/) override { inAction = false; }
  void OnIgnoredLine(int line, const WordList& words, bool inItem) override {
    ignored.push_back({Real(line), words, inItem, blockLine});
  }
  void OnMapStart(int line) override {
    mapLine = Real(line);
    Open(MAP, mapLine);
  }
  void OnMapRow(int line, const std::string& row) override {
    mapRows.push_back({Real(line), row.size() <= kLongestRowTextKept ? row : std::string()});
    lastMapRow = Real(line);
  }
  void OnMapEnd(int /*line*/) override { block = NONE; }
  void OnStart(int line, int /*x*/, int /*y*/) override { startLine = Real(line); }
  void OnPicture(int line, const std::string& path, const Image* picture) override {
    pictures.push_back({Real(line), path, line == 0 ? NONE : block, picture != nullptr,
                        picture ? picture->width : 0, picture ? picture->height : 0});
  }
  void OnLoadEnd(int line, bool end, bool /*ok*/) override {
    endLine = Real(line);
    atEnd = end;
  }

 private:
  int Real(int line) const {
    if (!origin || line <= 0 || origin->empty()) return line;
    return line <= static_cast<int>(origin->size()) ? (*origin)[static_cast<size_t>(line) - 1] : origin->back();
  }
  void Open(Block b, int line) {
    block = b;
    blockLine = line;
    inAction = false;
  }
};

// One character's load: the world it filled, how it went, and its record.
struct CharacterLoad {
  int character = CHAR_HERO;
  LoadRecord record;
  CWorld world;
  bool ok = false;
  int sectionAfter = -1;
  bool symbols[256] = {};  // the map bytes some cell kind stands for
};

// Loads the level of the current folder for one character exactly as the game
// does (the section state reset first and again after), watching the load.
// With `editedText` (and the origin of each of its lines) the loader reads
// that text instead of the file, the toolbar still from the folder.
// `pictures` false: no picture is read (each is null, as one that fails).
void LoadForCharacter(CharacterLoad& load, int character, const std::string* editedText = nullptr,
                      const std::vector<int>* origin = nullptr, bool pictures = true);
