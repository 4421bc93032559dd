// The level loader: the top-level reader, the map block and the parsers of
// cell, item and action blocks.
#include <algorithm>

#include "level/keywords.h"
#include "level/level_bounds.h"
#include "level/line_reader.h"
#include "level/load_observer.h"
#include "level/number_word.h"
#include "level/records.h"
#include "platform/cp1251.h"
#include "platform/host_path.h"
#include "world/world.h"

namespace {

// Loads a level into the world in one forward pass over the file. LoadLevel opens it and ReadLevel
// picks a block by each line's first word, then hands the same LevelFile to that block's parser,
// which reads on to its closing word. Position, line number and section state are therefore shared
// by all of them. Cells and items are parsed into local records and appended only when their block
// succeeds. The first block that fails ends the load with 0.
bool g_refuseLargeMaps = false;

// Tells the observer, if any, how the load ended, before the file closes.
int EndLoad(LevelFile& file, int result) {
  if (LoadObserver* o = file.Observer()) o->OnLoadEnd(file.LineNumber(), file.AtEnd(), result != 0);
  file.Close();
  return result;
}
}  // namespace

void RefuseLargeMaps(bool refuse) { g_refuseLargeMaps = refuse; }
bool RefusesLargeMaps() { return g_refuseLargeMaps; }

std::string MapSizeText(long long columns, long long rows) {
  return std::to_string(columns) + " \u00d7 " + std::to_string(rows) + " = " + std::to_string(columns * rows) +
         " cells";
}

// A section state passed in wins over the world's m_sections; when both are null, LevelFile falls
// back to the process's state.
int CWorld::LoadLevel(std::string path, LoadObserver* observer, SectionState* sections, bool readPictures) {
  LevelFile file(*this, observer, sections ? sections : m_sections);
  // Has to come before the toolbar request below, or that picture would still be read.
  if (!readPictures) file.SkipPictures();
  const bool opened = file.Open(HostPath(path));
  m_toolbar = file.LoadLevelPicture(kToolbarPath);
  if (!opened) {
    SetError(Kw().errOpen + path);
    if (observer) observer->OnLoadEnd(0, false, false);
    return 0;
  }
  return ReadLevel(file);
}

int CWorld::ReadLevel(LevelFile& file) {
  m_refusedMap = {0, 0};
  LoadObserver* observer = file.Observer();
  WordList words;
  while (!file.AtEnd()) {
    ReadWordLine(words, file);
    // Blank lines, marker lines and lines kept for the other character all arrive here as an empty
    // list.
    if (words.empty()) continue;
    // Kept now because parsing a block moves the file's line number on, while the record is
    // reported at the line that opened it.
    const int line = file.LineNumber();
    const std::string keyword = KeywordOf(words[0], KeywordPlace::kTop);
    if (keyword == Kw().cell) {
      if (observer) observer->OnCellStart(line);
      CCellDef cell;
      if (!cell.Parse(file)) return EndLoad(file, 0);
      m_cells.emplace_back();
      m_cells.back().CopyFrom(cell);
      if (observer) observer->OnCellDefined(line, m_cells.back());
    } else if (keyword == Kw().item) {
      // An item without a name does not fail the load; the lines after it are then read as
      // top-level lines.
      if (words.size() < 2) {
        if (observer) observer->OnIgnoredLine(line, words, false);
        continue;
      }
      if (observer) observer->OnItemStart(line, words[1]);
      CItemDef item;
      if (!item.Parse(file, words[1])) return EndLoad(file, 0);
      m_items.emplace_back();
      m_items.back().CopyFrom(item);
      if (observer) observer->OnItemDefined(line, m_items.back());
    } else if (keyword == Kw().map) {
      if (observer) observer->OnMapStart(line);
      if (!ReadMapSection(file)) {
        // The row count is above 0 only after a refusal for size, so only then does the message
        // gain a size such as "6000x6000".
        SetError(m_refusedMap.second > 0 ? Kw().errMap + std::to_string(m_refusedMap.first) + "x" +
                                               std::to_string(m_refusedMap.second)
                                         : Kw().errMap);
        return EndLoad(file, 0);
      }
      if (observer) observer->OnMapEnd(file.LineNumber());
    } else if (keyword == Kw().start) {
      if (words.size() < 3) {
        SetError(Kw().errStart);
        return EndLoad(file, 0);
      }
      m_x = ParseLevelNumber(words[1]);
      m_y = ParseLevelNumber(words[2]);
      if (observer) observer->OnStart(line, m_x, m_y);
    } else if (observer) {
      observer->OnIgnoredLine(line, words, false);
    }
  }
  // Reached only when the whole file was read; a failed load leaves the selection as it was.
  m_selected = 0;
  return EndLoad(file, 1);
}

// Returns 1 only at the closing line of a map within the bound. An empty line ends the map with 0,
// and so does a line the section filter removes, since both give no words. A map over the bound
// that never reaches its closing line leaves m_refusedMap at zero, so the error names no size.
int CWorld::ReadMapSection(LevelFile& file) {
  m_refusedMap = {0, 0};
  if (file.AtEnd()) return 0;
  WordList words;
  // Past the bound (where it holds) the rows are counted, not kept, so that
  // the refusal can say the map's size.
  long long rows = 0, columns = 0;
  bool over = false;
  for (;;) {
    ReadWordLine(words, file);
    if (words.empty()) return 0;
    if (IsKeyword(words[0], KeywordPlace::kMap, Kw().mapEnd)) {
      if (!over) return 1;
      m_refusedMap = {columns, rows};
      return 0;
    }
    ++rows;
    // A row is the line's first word, measured in bytes; further words are ignored.
    columns = std::max(columns, static_cast<long long>(words[0].size()));
    // With rows 6000 wide, row 333 makes 1,998,000 cells and is kept; row 334 makes 2,004,000 and
    // trips the bound. The widest row so far counts for all rows, so one long row can trip it
    // late.
    if (!over && g_refuseLargeMaps && rows * columns > kMaxMapCells) {
      over = true;
      // Swapping with a temporary gives the memory back at once; clear() would keep the capacity.
      std::vector<std::string>().swap(m_map);
    }
    if (!over) {
      m_map.push_back(words[0]);
      if (LoadObserver* o = file.Observer()) o->OnMapRow(file.LineNumber(), words[0]);
    }
    if (file.AtEnd()) return 0;
  }
}

// Returns 1 only at the closing word. An action without a trigger, an action that fails, an
// unknown word or the end of the file gives 0.
int CCellDef::Parse(LevelFile& file) {
  WordList words;
  while (!file.AtEnd()) {
    ReadWordLine(words, file);
    if (words.empty()) continue;
    const std::string keyword = KeywordOf(words[0], KeywordPlace::kCell);
    if (keyword == Kw().cellEnd) {
      return 1;
    } else if (keyword == Kw().picture) {
      if (words.size() < 2) continue;
      const std::string& path = words[1];
      // A path repeated in a row reuses the last frame without asking the file, so for a, a, b the
      // observer hears two pictures while three frames are stored. The empty check keeps back()
      // from being called on an empty list.
      if (path == m_lastPicture && !m_frames.empty()) {
        m_frames.push_back(m_frames.back());
      } else {
        m_frames.push_back(file.LoadLevelPicture(path));
      }
      m_lastPicture = path;
    } else if (keyword == Kw().symbol) {
      // Only the first byte counts. Going through unsigned char keeps CP1251 letters positive
      // where char is signed: byte 0xE0 becomes 224, not -32.
      if (words.size() >= 2 && !words[1].empty()) m_symbol = static_cast<unsigned char>(words[1][0]);
    } else if (keyword == Kw().animation) {
      m_period = (words.size() < 2 || words[1].empty()) ? 1 : ParseLevelNumber(words[1]);
    } else if (keyword == Kw().action) {
      const bool hasTrigger = words.size() >= 2 && !words[1].empty();
      if (LoadObserver* o = file.Observer())
        o->OnCellAction(file.LineNumber(), hasTrigger ? words[1] : std::string(), hasTrigger);
      if (!hasTrigger) return 0;
      CAction action;
      const std::string caption = words.size() >= 3 ? words[2] : std::string();
      if (!action.Parse(file, words[1], caption)) {
        file.World().SetError(Kw().errScript + words[1]);
        return 0;
      }
      m_actions.emplace_back();
      m_actions.back().CopyFrom(action);
    } else {
      file.World().SetError(Kw().errUnknown + keyword);
      return 0;
    }
  }
  return 0;
}

// Unlike in a cell block, an unknown word is only reported and skipped. A later picture or action
// line replaces the earlier one.
int CItemDef::Parse(LevelFile& file, std::string name) {
  m_name = std::move(name);
  WordList words;
  while (!file.AtEnd()) {
    ReadWordLine(words, file);
    if (words.empty()) continue;
    const std::string keyword = KeywordOf(words[0], KeywordPlace::kItem);
    if (keyword == Kw().picture) {
      if (words.size() >= 2) m_picture = file.LoadLevelPicture(words[1]);
    } else if (keyword == Kw().acquire) {
      if (LoadObserver* o = file.Observer()) o->OnItemAcquire(file.LineNumber(), m_name);
      // Takes effect at once, by name, before the item's own record is in the world's list, and is
      // not undone here if the block fails later.
      file.World().AcquireItem(m_name);
    } else if (keyword == Kw().action) {
      if (LoadObserver* o = file.Observer()) o->OnItemAction(file.LineNumber());
      const std::string caption = words.size() >= 2 ? words[1] : std::string();
      if (!m_action.Parse(file, std::string(), caption)) {
        file.World().SetError(Kw().errItemAction + m_name);
        return 0;
      }
    } else if (keyword == Kw().itemEnd) {
      return 1;
    } else if (LoadObserver* o = file.Observer()) {
      o->OnIgnoredLine(file.LineNumber(), words, true);
    }
  }
  file.World().SetError(Kw().errItem + m_name);
  return 0;
}

// Collects lines until the closing word; at the end of the file it returns 0 with the lines read
// so far still stored.
int CAction::Parse(LevelFile& file, std::string trigger, std::string caption) {
  m_trigger = std::move(trigger);
  m_caption = std::move(caption);
  m_lines.clear();
  std::string line;
  WordList words;
  while (!file.AtEnd()) {
    ReadRawLine(line, file);
    // The words serve only to spot blank and closing lines. The raw text is what gets stored, so
    // quotes and spacing survive.
    SplitWords(words, line);
    if (words.empty()) continue;
    if (IsKeyword(words[0], KeywordPlace::kAction, Kw().actionEnd)) {
      if (LoadObserver* o = file.Observer()) o->OnActionEnd(file.LineNumber());
      return 1;
    }
    m_lines.push_back(line);
    if (LoadObserver* o = file.Observer()) o->OnScriptLine(file.LineNumber(), line);
  }
  return 0;
}
