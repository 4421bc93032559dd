// What a failed load means and how the checker reads on past it: the error
// at the author's line, then an edit of the checker's copy of the file that
// resynchronises at the next block or top-level keyword.
#include "check/level_check_recovery.h"

#include <algorithm>

#include "check/check_text.h"
#include "check/nearest_name.h"
#include "check/word_hints.h"
#include "level/keywords.h"
#include "level/level_bounds.h"

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A line the loader acts on at the top level.
bool OpensTopLevel(const ScannedLine& s) {
  const Keywords& k = Kw();
  return s.first == k.cell || s.first == k.map || s.first == k.start ||
         (s.first == k.item && s.words.size() >= 2);
}

// The first line after `from` that this character reads and that either
// starts with one of `closers` (in any case) or opens a top-level block: where
// a block that never closed was most likely meant to end. 0 when none.
int NextResync(const FileScan& scan, int from, int character, const std::vector<std::string>& closers) {
  for (int line = from + 1; line <= static_cast<int>(scan.lines.size()); ++line) {
    if (!scan.KeptFor(line, character)) continue;
    const ScannedLine& s = *scan.At(line);
    if (Contains(closers, s.first) || OpensTopLevel(s)) return line;
  }
  return 0;
}

// The first line after `from`, before the block ends, that closes an action
// exactly as the loader wants it; 0 when none.
int NextActionEnd(const FileScan& scan, int from, int character) {
  for (int line = from + 1; line <= static_cast<int>(scan.lines.size()); ++line) {
    if (!scan.KeptFor(line, character)) continue;
    const ScannedLine& s = *scan.At(line);
    if (!s.words.empty() && s.words[0] == Kw().actionEnd) return line;
    if (s.first == Kw().cellEnd || OpensTopLevel(s)) return 0;
  }
  return 0;
}

// True when the map block that failed at line `at` has its "-карта" after
// that line, before the next top-level keyword: the line broke the map.
// Otherwise the map lacks its "-карта" and simply ran on.
bool MapClosesLater(const FileScan& scan, int at, int character) {
  for (int line = at + 1; line <= static_cast<int>(scan.lines.size()); ++line) {
    if (!scan.KeptFor(line, character)) continue;
    const ScannedLine& s = *scan.At(line);
    if (!s.words.empty() && s.words[0] == Kw().mapEnd) return true;
    if (OpensTopLevel(s)) return false;
  }
  return false;
}

// Why a closing word between two lines did not close the block: it counts
// for the other character only, or it is written in capitals where only
// small letters count.
std::string CloserHint(const FileScan& scan, int character, int from, int to, const std::string& closer,
                       bool anyCase) {
  for (int line = from + 1; line <= to; ++line) {
    const ScannedLine* s = scan.At(line);
    if (!s || s->first != closer) continue;
    if (!scan.KeptFor(line, character))
      return Fill(character == CHAR_HERO ? kCloserFriendOnly : kCloserHeroOnly, {Quoted(closer), std::to_string(line)});
    if (!anyCase && s->words[0] != closer)
      return Fill(kCloserCase, {Quoted(s->words[0]), std::to_string(line), Quoted(closer)});
  }
  return std::string();
}

// Drops the lines from `first` to `last` that are no section markers (those
// keep the sections of the lines after them as they were).
void DropRange(const FileScan& scan, int first, int last, EditedLevel& edits) {
  for (int line = first; line <= last; ++line) {
    const ScannedLine* s = scan.At(line);
    if (s && !s->marker) edits.Drop(line);
  }
}

// Closes a block that ran on to line `at` (0: the end of the file): a
// closing word there that only its letter case spoils is corrected, else the
// closing lines are added before it.
void CloseBefore(const FileScan& scan, int at, const std::vector<std::string>& closers, EditedLevel& edits) {
  const int end = static_cast<int>(scan.lines.size()) + 1;
  const ScannedLine* s = at ? scan.At(at) : nullptr;
  for (const std::string& closer : closers) {
    if (s && s->first == closer) {
      edits.ReplaceFirstWord(at, closer);
      return;
    }
    edits.InsertBefore(at ? at : end, closer);
  }
}

}  // namespace

// --- the edited copy ---------------------------------------------------------

EditedLevel::EditedLevel(const FileScan& scan) : m_scan(scan), m_utf8(scan.utf8), m_cp1251Lines(scan.cp1251Lines) {}

void EditedLevel::Copy() const {
  if (m_copied) return;
  m_copied = true;
  m_lines.reserve(m_scan.raw.size());
  for (size_t i = 0; i < m_scan.raw.size(); ++i) m_lines.push_back({m_scan.raw[i], static_cast<int>(i) + 1, false});
  Renumber();
}

void EditedLevel::Renumber() const {
  m_origin.clear();
  for (const Line& l : m_lines) m_origin.push_back(l.origin);
}

size_t EditedLevel::IndexOf(int line) const {
  for (size_t i = 0; i < m_lines.size(); ++i)
    if (!m_lines[i].added && m_lines[i].origin >= line) return i;
  return m_lines.size();
}

// In the encoding the game reads that line in: a word put into a CP1251
// line of a UTF-8 file stays CP1251.
std::string EditedLevel::Encoded(const std::string& cp1251, int line) const {
  const bool cp1251Line = std::binary_search(m_cp1251Lines.begin(), m_cp1251Lines.end(), line);
  return m_utf8 && !cp1251Line ? Cp1251ToUtf8(cp1251) : cp1251;
}

void EditedLevel::Drop(int line) {
  Copy();
  const size_t i = IndexOf(line);
  if (i >= m_lines.size() || m_lines[i].origin != line) return;
  // The byte-order mark stays: without it the file could read differently.
  if (i == 0 && m_lines[i].bytes.compare(0, 3, kByteOrderMark) == 0) {
    m_lines[i].bytes = kByteOrderMark;
    return;
  }
  m_lines.erase(m_lines.begin() + static_cast<long>(i));
  Renumber();
}

bool EditedLevel::ReplaceFirstWord(int line, const std::string& cp1251Word) {
  Copy();
  const size_t i = IndexOf(line);
  if (i >= m_lines.size() || m_lines[i].origin != line) return false;
  std::string& bytes = m_lines[i].bytes;
  size_t start = i == 0 && bytes.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
  while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\t')) ++start;
  if (start >= bytes.size() || bytes[start] == '"') return false;
  size_t end = start;
  while (end < bytes.size() && bytes[end] != ' ' && bytes[end] != '\t' && bytes[end] != '\r') ++end;
  bytes.replace(start, end - start, Encoded(cp1251Word, line));
  return true;
}

void EditedLevel::InsertBefore(int line, const std::string& cp1251Line) {
  Copy();
  const size_t i = IndexOf(line);
  const int origin = i < m_lines.size() ? m_lines[i].origin : (m_lines.empty() ? 1 : m_lines.back().origin);
  m_lines.insert(m_lines.begin() + static_cast<long>(i), Line{Encoded(cp1251Line), origin, true});
  Renumber();
}

std::string EditedLevel::Text() const {
  Copy();
  std::string text;
  for (size_t i = 0; i < m_lines.size(); ++i) {
    if (i) text += '\n';
    text += m_lines[i].bytes;
  }
  return text;
}

// --- the error ----------------------------------------------------------------

namespace {
std::vector<std::string> CellKeywords() {
  const Keywords& k = Kw();
  return {k.picture, k.symbol, k.animation, k.action, k.cellEnd};
}
std::string CellKeywordHint(const std::string& word) { return WordMeantHint(word, CellKeywords(), 4); }
}  // namespace

std::string NearestCellKeyword(const std::string& word) { return WordMeant(word, CellKeywords(), 4); }

Diagnostic ExplainLoadFailure(const FileScan& scan, const CharacterLoad& load) {
  const LoadRecord& r = load.record;
  const int c = load.character;
  const std::string message = WithLoaderMeaning(TrimRight(Utf8Of(load.world.m_error)));
  auto error = [](int line, std::string text) { return Diagnostic{line, Diagnostic::ERROR, std::move(text)}; };
  if (!scan.opened) return error(0, message);
  const std::string blockLine = std::to_string(r.blockLine);
  switch (r.block) {
    case LoadRecord::MAP: {
      if (load.world.m_refusedMap.second > 0)
        return error(r.blockLine, message + Fill(kMapTooLarge, {MapSizeText(load.world.m_refusedMap.first,
                                                                                load.world.m_refusedMap.second),
                                                                    std::to_string(kMaxMapCells)}));
      if (r.atEnd && (r.endLine == r.blockLine || r.endLine == r.lastMapRow))
        return error(r.blockLine,
                     message + Fill(kMapFileEnds, {CloserHint(scan, c, r.blockLine, r.endLine, Kw().mapEnd, false)}));
      const ScannedLine* s = scan.At(r.endLine);
      std::string what = Text(kEmptyLine);
      if (s && s->marker) what = Text(kSectionLine);
      else if (s && !s->words.empty()) what = Text(c == CHAR_HERO ? kLineForFriendOnly : kLineForHeroOnly);
      if (!MapClosesLater(scan, r.endLine, c))
        return error(r.blockLine, message + Fill(kMapNoEndBefore, {std::to_string(r.endLine), what}));
      return error(r.endLine, message + Fill(kInsideMap, {what, blockLine}));
    }
    case LoadRecord::CELL: {
      if (r.noTriggerLine)
        return error(r.noTriggerLine, Text(kNoTrigger));
      if (r.inAction)
        return error(r.actionLine, message + Fill(kActionFileEnds, {CloserHint(scan, c, r.actionLine, r.endLine,
                                                                                Kw().actionEnd, false)}));
      if (!r.atEnd || !load.world.m_error.empty()) {
        const ScannedLine* s = scan.At(r.endLine);
        std::string context;
        if (s && OpensTopLevel(*s)) {
          context = Fill(kNoCellEndBefore, {CloserHint(scan, c, r.blockLine, r.endLine, Kw().cellEnd, true)});
        } else if (s && Contains(ScriptCommands(), s->first)) {
          context = Text(kCommandInCell);
        } else if (s && !s->words.empty()) {
          context = CellKeywordHint(s->words[0]);
        }
        return error(r.endLine, message + Fill(kInCellBlock, {blockLine, context}));
      }
      return error(r.blockLine, Fill(kCellFileEnds, {CloserHint(scan, c, r.blockLine, r.endLine, Kw().cellEnd, true)}));
    }
    case LoadRecord::ITEM:
      if (r.inAction)
        return error(r.actionLine, message + Fill(kActionFileEnds, {CloserHint(scan, c, r.actionLine, r.endLine,
                                                                                Kw().actionEnd, false)}));
      return error(r.blockLine,
                   message + Fill(kItemFileEnds, {CloserHint(scan, c, r.blockLine, r.endLine, Kw().itemEnd, false)}));
    case LoadRecord::NONE:
      break;
  }
  return error(r.endLine, message + Text(kStartNeedsTwo));
}

// --- reading on ---------------------------------------------------------------

bool PlanRecovery(const FileScan& scan, const CharacterLoad& load, EditedLevel& edits) {
  const Keywords& k = Kw();
  const LoadRecord& r = load.record;
  const int c = load.character;
  if (!scan.opened || scan.raw.empty()) return false;
  switch (r.block) {
    case LoadRecord::MAP: {
      if (r.atEnd && (r.endLine == r.blockLine || r.endLine == r.lastMapRow)) {
        CloseBefore(scan, NextResync(scan, r.blockLine, c, {k.mapEnd}), {k.mapEnd}, edits);
        return true;
      }
      if (!MapClosesLater(scan, r.endLine, c)) {
        edits.InsertBefore(r.endLine, k.mapEnd);
        return true;
      }
      // An empty line, or one of the other character's: the map goes on
      // after it. A section marker cannot go without changing the sections.
      const ScannedLine* s = scan.At(r.endLine);
      if (!s || s->marker) return false;
      edits.Drop(r.endLine);
      return true;
    }
    case LoadRecord::CELL: {
      if (r.noTriggerLine) {
        // The action's body goes with its line.
        const int end = NextActionEnd(scan, r.noTriggerLine, c);
        DropRange(scan, r.noTriggerLine, end ? end : r.noTriggerLine, edits);
        return true;
      }
      if (r.inAction) {
        const int at = NextResync(scan, r.actionLine, c, {k.actionEnd, k.cellEnd});
        const ScannedLine* s = at ? scan.At(at) : nullptr;
        if (s && s->first == k.cellEnd) CloseBefore(scan, at, {k.actionEnd}, edits);
        else CloseBefore(scan, at, {k.actionEnd, k.cellEnd}, edits);
        return true;
      }
      if (r.atEnd && load.world.m_error.empty()) {
        CloseBefore(scan, 0, {k.cellEnd}, edits);
        return true;
      }
      const ScannedLine* s = scan.At(r.endLine);
      if (!s) return false;
      if (OpensTopLevel(*s)) {
        edits.InsertBefore(r.endLine, k.cellEnd);
      } else if (const std::string near = NearestCellKeyword(s->words[0]); !near.empty()) {
        edits.ReplaceFirstWord(r.endLine, near);
      } else if (Contains(ScriptCommands(), s->first) || s->first == k.actionEnd) {
        // An action that lost its "действие" line: its body goes as a whole.
        const int end = NextActionEnd(scan, r.endLine - 1, c);
        DropRange(scan, r.endLine, end ? end : r.endLine, edits);
      } else {
        // The line goes, and with it the lines right after that would fail
        // the same way (a comment of several lines): one error for them all.
        const std::vector<std::string> cellWords = {k.picture, k.symbol, k.animation, k.action, k.cellEnd};
        for (int line = r.endLine; line <= static_cast<int>(scan.lines.size()); ++line) {
          if (!scan.KeptFor(line, c)) continue;
          const ScannedLine& next = *scan.At(line);
          if (next.marker) break;
          if (next.words.empty()) continue;
          if (line > r.endLine &&
              (Contains(cellWords, next.first) || OpensTopLevel(next) || !NearestCellKeyword(next.words[0]).empty() ||
               Contains(ScriptCommands(), next.first) || next.first == k.actionEnd))
            break;
          edits.Drop(line);
        }
      }
      return true;
    }
    case LoadRecord::ITEM: {
      if (r.inAction) {
        const int at = NextResync(scan, r.actionLine, c, {k.actionEnd, k.itemEnd});
        const ScannedLine* s = at ? scan.At(at) : nullptr;
        if (s && s->first == k.itemEnd) {
          edits.InsertBefore(at, k.actionEnd);
          if (s->words[0] != k.itemEnd) edits.ReplaceFirstWord(at, k.itemEnd);
        } else {
          CloseBefore(scan, at, {k.actionEnd, k.itemEnd}, edits);
        }
        return true;
      }
      CloseBefore(scan, NextResync(scan, r.blockLine, c, {k.itemEnd}), {k.itemEnd}, edits);
      return true;
    }
    case LoadRecord::NONE: {
      const ScannedLine* s = scan.At(r.endLine);
      if (!s || s->first != k.start) return false;
      edits.Drop(r.endLine);
      return true;
    }
  }
  return false;
}

namespace {

bool CorrectMisspeltBlocks(const FileScan& scan, const CharacterLoad& load, EditedLevel& edits,
                           std::vector<Diagnostic>& errors) {
  const Keywords& k = Kw();
  const std::vector<std::string> inBlocks = {k.picture, k.symbol,  k.animation, k.action,  k.cellEnd,
                                             k.itemEnd, k.mapEnd,  k.actionEnd, k.acquire};
  bool corrected = false;
  for (const LoadRecord::Ignored& g : load.record.ignored) {
    if (g.inItem) continue;
    const std::string word = Cp1251Lower(g.words[0]);
    if (Contains(inBlocks, word) || Contains(ScriptCommands(), word)) continue;
    const std::string near = WordMeant(g.words[0], TopLevelKeywords(), 4, g.words.size() <= 3);
    if (near.empty() || (near == k.item && g.words.size() < 2)) continue;
    const Message* lost = &kMisspeltStart;
    if (near == k.start) {
      if (g.words.size() < 3) continue;
    } else {
      // Only a block that closes later, before the next one opens, is meant.
      const std::string closer = near == k.cell ? k.cellEnd : near == k.item ? k.itemEnd : k.mapEnd;
      const int at = NextResync(scan, g.line, load.character, {closer});
      if (!at || scan.At(at)->first != closer) continue;
      lost = &kMisspeltBlock;
    }
    if (!edits.ReplaceFirstWord(g.line, near)) continue;
    errors.push_back({g.line, Diagnostic::ERROR,
                      Fill(*lost, {Quoted(g.words[0]), WordMeantHint(g.words[0], TopLevelKeywords(), 4,
                                                                    g.words.size() <= 3)})});
    corrected = true;
  }
  return corrected;
}

}  // namespace

bool CloseRunOnActions(const CharacterLoad& load, EditedLevel& edits, std::vector<Diagnostic>& errors) {
  const Keywords& k = Kw();
  const LoadRecord& r = load.record;
  std::vector<int> done;
  WordList words;
  int wrongCase = 0, wrongCaseAction = 0;  // a "-Действие" in capitals, which closes nothing
  std::string wrongCaseWord;
  for (size_t i = 0; i < r.scriptLines.size() && i < r.scriptAction.size(); ++i) {
    SplitWords(words, r.scriptLines[i].text);
    if (words.empty()) continue;
    ScannedLine s;
    s.words = words;
    s.first = Cp1251Lower(words[0]);
    const LoadRecord::ActionOf& action = r.scriptAction[i];
    const int line = r.scriptLines[i].line;
    if (s.first == k.actionEnd) {
      wrongCase = line, wrongCaseAction = action.line, wrongCaseWord = words[0];
      continue;
    }
    const bool ends = OpensTopLevel(s) || s.first == (action.item ? k.itemEnd : k.cellEnd);
    if (!ends || std::find(done.begin(), done.end(), action.line) != done.end()) continue;
    done.push_back(action.line);
    if (wrongCaseAction == action.line) {
      errors.push_back({wrongCase, Diagnostic::ERROR,
                        Fill(kActionRunsOnCase, {Quoted(wrongCaseWord), std::to_string(action.line),
                                                 Quoted(words[0]), std::to_string(line)})});
      edits.ReplaceFirstWord(wrongCase, k.actionEnd);
      continue;
    }
    errors.push_back({line, Diagnostic::ERROR,
                      Fill(kActionRunsOn, {Quoted(words[0]), std::to_string(action.line)})});
    edits.InsertBefore(line, k.actionEnd);
  }
  return !done.empty();
}

namespace {

// A top-level keyword an item block ignored: its "-предмет" is missing.
bool CloseRunOnItems(const CharacterLoad& load, EditedLevel& edits, std::vector<Diagnostic>& errors) {
  const Keywords& k = Kw();
  std::vector<int> done;
  for (const LoadRecord::Ignored& g : load.record.ignored) {
    if (!g.inItem) continue;
    ScannedLine s;
    s.words = g.words;
    s.first = Cp1251Lower(g.words[0]);
    if (!OpensTopLevel(s) || std::find(done.begin(), done.end(), g.blockLine) != done.end()) continue;
    done.push_back(g.blockLine);
    errors.push_back({g.line, Diagnostic::ERROR,
                      Fill(kItemRunsOn, {Quoted(g.words[0]), std::to_string(g.blockLine)})});
    edits.InsertBefore(g.line, k.itemEnd);
  }
  return !done.empty();
}

// A "-клетка" or "-карта" outside any block after lines the top level
// ignored: the block's opening line is missing before them.
bool OpenClosedBlocks(const FileScan& scan, const CharacterLoad& load, EditedLevel& edits,
                      std::vector<Diagnostic>& errors) {
  const Keywords& k = Kw();
  const LoadRecord& r = load.record;
  std::vector<int> ignoredLines;
  for (const LoadRecord::Ignored& g : r.ignored)
    if (!g.inItem) ignoredLines.push_back(g.line);
  auto ignoredAt = [&](int line) {
    return std::find(ignoredLines.begin(), ignoredLines.end(), line) != ignoredLines.end();
  };
  const std::vector<std::string> cellWords = {k.symbol, k.picture, k.animation, k.action};
  std::vector<std::string> cellLines = cellWords;  // what a cell block's lines start with
  for (const std::string& command : ScriptCommands()) cellLines.push_back(command);
  cellLines.push_back(k.actionEnd);
  const std::vector<std::string> itemLines = {k.picture, k.acquire, k.action};  // exact, as in an item block
  bool corrected = false;
  for (const LoadRecord::Ignored& g : r.ignored) {
    if (g.inItem) continue;
    const std::string word = Cp1251Lower(g.words[0]);
    const bool cell = word == k.cellEnd, item = g.words[0] == k.itemEnd;
    if (!cell && !item && g.words[0] != k.mapEnd) continue;
    // The block's lines: the ignored lines right above that such a block
    // holds (a cell block's keywords and script, a map's one-word rows), up
    // to an empty line, a comment or anything the load read otherwise.
    int first = g.line;
    bool cellWord = false;
    for (int line = g.line - 1; line >= 1; --line) {
      const ScannedLine* s = scan.At(line);
      if (!s) break;
      if (s->marker || !scan.KeptFor(line, load.character)) continue;
      if (s->words.empty() || !ignoredAt(line)) break;
      if (cell || item ? !Contains(cell ? cellLines : itemLines, s->words[0]) && !Contains(cellLines, s->first)
                       : s->words.size() != 1)
        break;
      if (Contains(cellWords, s->first)) cellWord = true;
      first = line;
    }
    if (first == g.line || (cell && !cellWord)) continue;
    if (item) {
      // No name to put back: the block goes from the copy, with one error
      // instead of one warning a line.
      errors.push_back({g.line, Diagnostic::ERROR,
                        Fill(kClosesNoItem, {Quoted(g.words[0]), std::to_string(first)})});
      DropRange(scan, first, g.line, edits);
      corrected = true;
      continue;
    }
    const std::string opener = cell ? k.cell : k.map;
    errors.push_back({g.line, Diagnostic::ERROR,
                      Fill(kClosesNoBlock, {Quoted(g.words[0]), std::to_string(first), Quoted(opener)})});
    edits.InsertBefore(first, opener);
    corrected = true;
  }
  return corrected;
}

}  // namespace

bool CorrectBlocksThatRunOn(const FileScan& scan, const CharacterLoad& load, EditedLevel& edits,
                            std::vector<Diagnostic>& errors) {
  // One kind of correction at a time: two of them can be about one block.
  return CorrectMisspeltBlocks(scan, load, edits, errors) || CloseRunOnActions(load, edits, errors) ||
         CloseRunOnItems(load, edits, errors) || OpenClosedBlocks(scan, load, edits, errors);
}
