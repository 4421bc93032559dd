// The level checker: a scan of the file's lines, one watched load per
// character, and the checks that compare what each load read.
#include "check/level_check.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <tuple>

#include "check/check_text.h"
#include "level/keywords.h"
#include "check/level_scan.h"
#include "check/load_record.h"
#include "check/nearest_name.h"
#include "level/number_word.h"
#include "platform/cp1251.h"
#include "platform/host_path.h"

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}


// A script line split into its words, with what it does to items and map.
struct ScriptUse {
  std::vector<AtLine> itemRefs;  // "приобрести" / "потерять" with a name
  std::vector<std::string> acquired;
  std::vector<AtLine> mapWrites;  // the byte an edit writes, as a 1-byte string
  bool hasEnd = false;
};

// --- the checks for one character's load ------------------------------------

class Checker {
 public:
  Checker(const FileScan& scan, const CharacterLoad& self, const CharacterLoad& other,
          const ScriptUse& selfUse, const ScriptUse& otherUse)
      : m_scan(scan), m_self(self), m_other(other), m_use(selfUse), m_otherUse(otherUse) {}

  std::vector<Diagnostic> Run() {
    CheckFailure();
    CheckScriptLines();
    CheckCellsDefined();
    CheckIgnored();
    for (const AtLine& p : m_self.record.failedPictures) Add(p.line, PictureProblem(p.text, p.line == 0));
    CheckSectionAtEnd();
    CheckMapRowsThatLookLikeTheEnd();
    if (m_self.ok) {
      CheckTriggers();
      CheckItemRefs();
      CheckMap();
      CheckStart();
      CheckItems();
      if (!m_use.hasEnd) Add(0, "no script holds \"конец\", so the game can never end");
    }
    return m_out;
  }

 private:
  void Add(int line, std::string text, Diagnostic::Severity s = Diagnostic::WARNING) {
    m_out.push_back({line, s, std::move(text)});
  }
  void Error(int line, std::string text) { Add(line, std::move(text), Diagnostic::ERROR); }

  // True when the other character's load read this very line and got
  // through: what the line does there then counts as intended.
  bool OtherReads(int line) const {
    return m_other.ok && m_scan.KeptFor(line, m_other.character);
  }
  static bool HasItem(const CharacterLoad& load, const std::string& name) {
    for (const CItemDef& item : load.world.m_items)
      if (item.m_name == name) return true;
    return false;
  }
  static bool HasCell(const CharacterLoad& load, unsigned char symbol) {
    return load.symbols[symbol];
  }
  static bool Uses(const CharacterLoad& load, const ScriptUse& use, unsigned char symbol) {
    for (const std::string& row : load.world.m_map)
      if (row.find(static_cast<char>(symbol)) != std::string::npos) return true;
    for (const AtLine& w : use.mapWrites)
      if (static_cast<unsigned char>(w.text[0]) == symbol) return true;
    return false;
  }
  // The item names of both loads but `except`, for "did you mean".
  std::vector<std::string> ItemNamesBut(const std::string& except) const {
    std::vector<std::string> names;
    for (const CharacterLoad* load : {&m_self, &m_other})
      for (const CItemDef& item : load->world.m_items)
        if (item.m_name != except && !Contains(names, item.m_name)) names.push_back(item.m_name);
    return names;
  }
  // The end of a message about a name no item of this load has.
  std::string ItemHint(const std::string& name, std::vector<std::string> more = {}) const {
    if (HasItem(m_other, name)) return std::string("; only ") + Whose(m_other.character) + " lines define it";
    for (const std::string& n : ItemNamesBut(name)) more.push_back(n);
    const std::string near = NearestName(name, more, 2);
    return near.empty() ? std::string() : "; did you mean " + Quoted(near) + "?";
  }

  // Why a closing word between two lines did not close the block: it counts
  // for the other character only, or it is written in capitals where only
  // small letters count.
  std::string CloserHint(int from, int to, const std::string& closer, bool anyCase) const {
    for (int line = from + 1; line <= to; ++line) {
      const ScannedLine* s = m_scan.At(line);
      if (!s || s->first != closer) continue;
      if (!m_scan.KeptFor(line, m_self.character))
        return "; the " + Quoted(closer) + " at line " + std::to_string(line) + " counts only for " +
               Who(1 - m_self.character);
      if (!anyCase && s->words[0] != closer)
        return "; the " + Quoted(s->words[0]) + " at line " + std::to_string(line) +
               " does not close it, only " + Quoted(closer) + " in small letters does";
    }
    return std::string();
  }

  void CheckFailure() {
    if (m_self.ok) return;
    const LoadRecord& r = m_self.record;
    const std::string message = TrimRight(Utf8Of(m_self.world.m_error));
    if (!m_scan.opened) {
      Error(0, message);
      return;
    }
    const std::string opened = " opened at line " + std::to_string(r.blockLine);
    switch (r.block) {
      case LoadRecord::MAP:
        if (r.atEnd && (r.endLine == r.blockLine || r.endLine == r.lastMapRow)) {
          Error(r.blockLine, message + " (the file ends before \"-карта\" closes this map block" +
                                 CloserHint(r.blockLine, r.endLine, Kw().mapEnd, false) + ")");
        } else {
          const ScannedLine* s = m_scan.At(r.endLine);
          std::string what = "an empty line";
          if (s && s->marker) what = "a character-section line";
          else if (s && !s->words.empty()) what = "a line for " + std::string(Who(1 - m_self.character)) + " only";
          Error(r.endLine, message + " (" + what + " inside the map block" + opened +
                               "; the map ends only at \"-карта\")");
        }
        return;
      case LoadRecord::CELL: {
        if (r.noTriggerLine) {
          Error(r.noTriggerLine, "\"действие\" names no trigger; the load stops here with an empty message");
        } else if (r.inAction) {
          Error(r.actionLine, message + " (the file ends before \"-действие\" closes this action" +
                                  CloserHint(r.actionLine, r.endLine, Kw().actionEnd, false) + ")");
        } else if (!r.atEnd || !m_self.world.m_error.empty()) {
          const ScannedLine* s = m_scan.At(r.endLine);
          const bool topLevel = s && (s->first == Kw().cell || s->first == Kw().item ||
                                      s->first == Kw().map || s->first == Kw().start);
          std::string context = " (in the cell block" + opened;
          if (topLevel)
            context += ", which has no \"-клетка\" before this line" +
                       CloserHint(r.blockLine, r.endLine, Kw().cellEnd, true);
          else if (s && Contains(ScriptCommands(), s->first))
            context += "; a script command outside any action: is \"действие\" missing before it?";
          Error(r.endLine, message + context + ")");
        } else {
          Error(r.blockLine, "the file ends before \"-клетка\" closes this cell block" +
                                 CloserHint(r.blockLine, r.endLine, Kw().cellEnd, true) +
                                 "; the load stops with an empty message");
        }
        return;
      }
      case LoadRecord::ITEM:
        if (r.inAction) {
          Error(r.actionLine, message + " (the file ends before \"-действие\" closes this action" +
                                  CloserHint(r.actionLine, r.endLine, Kw().actionEnd, false) + ")");
        } else {
          Error(r.blockLine, message + " (the file ends before \"-предмет\" closes this item block" +
                                 CloserHint(r.blockLine, r.endLine, Kw().itemEnd, false) + ")");
        }
        return;
      case LoadRecord::NONE:
        Error(r.endLine, message + " (\"начало\" needs a column and a row)");
        return;
    }
  }

  static std::vector<std::string> ScriptCommands() {
    const Keywords& k = Kw();
    return {k.say,  k.silence, k.acquire, k.lose,   k.walk,       k.wait,
            k.blush, k.kick,   k.jump,    k.change, k.changeNear, k.end};
  }

  void CheckScriptLines() {
    const Keywords& k = Kw();
    const std::vector<std::string> commands = ScriptCommands();
    const std::vector<std::string> levelWords = {k.cell,  k.cellEnd, k.item,     k.itemEnd,
                                                 k.map,   k.mapEnd,  k.start,    k.picture,
                                                 k.symbol, k.animation, k.action};
    WordList w;
    for (const AtLine& s : m_self.record.scriptLines) {
      SplitWords(w, s.text);
      if (w.empty()) continue;
      const std::string command = Cp1251Lower(w[0]);
      const std::string name = Quoted(w[0]);
      if (!Contains(commands, command)) {
        if (command == k.actionEnd) {
          Add(s.line, name + " does not close the action, only \"-действие\" in small letters does; "
                             "the line stays in the script and does nothing");
        } else if (Contains(levelWords, command)) {
          Add(s.line, "unknown script command " + name +
                          ": the line does nothing (is \"-действие\" missing before it?)");
        } else {
          const std::string near = NearestName(command, commands, 2);
          Add(s.line, "unknown script command " + name + ": the line does nothing" +
                          (near.empty() ? "" : "; did you mean " + Quoted(near) + "?"));
        }
        continue;
      }
      auto missing = [&](size_t count) {
        for (size_t i = 1; i <= count; ++i)
          if (w.size() <= i || w[i].empty()) return true;
        return false;
      };
      auto number = [&](size_t i) {
        if (w.size() > i && !HasScriptNumber(w[i]))
          Add(s.line, "the number " + Quoted(w[i]) + " holds no digits and reads as 0");
      };
      if (command == k.say && w.size() < 2) {
        Add(s.line, name + " without a text says nothing");
      } else if ((command == k.acquire || command == k.lose) && w.size() < 2) {
        Add(s.line, name + " names no item; the line does nothing");
      } else if (command == k.wait || command == k.blush) {
        number(1);
      } else if (command == k.change && missing(1)) {
        Add(s.line, name + " needs the map byte to write; the line does nothing");
      } else if (command == k.changeNear && missing(3)) {
        Add(s.line, name + " needs a column offset, a row offset and a map byte; the line does nothing");
      } else if (command == k.changeNear) {
        number(1);
        number(2);
      }
    }
  }

  void CheckCellsDefined() {
    std::vector<LoadRecord::Cell> seen;
    for (const LoadRecord::Cell& cell : m_self.record.cells) {
      if (cell.symbol == 0) {
        Add(cell.line, "this cell kind has no \"символ\" line, so no map cell can be of this kind");
        continue;
      }
      auto first = std::find_if(seen.begin(), seen.end(),
                                [&](const LoadRecord::Cell& c) { return c.symbol == cell.symbol; });
      if (first != seen.end()) {
        Add(cell.line, "cell kind " + QuotedByte(cell.symbol) + " is already defined at line " +
                           std::to_string(first->line) +
                           "; the map always takes the first, so this one is never used");
        continue;
      }
      seen.push_back(cell);
      if (m_self.ok && !Uses(m_self, m_use, cell.symbol) &&
          !(OtherReads(cell.line) && Uses(m_other, m_otherUse, cell.symbol)))
        Add(cell.line, "cell kind " + QuotedByte(cell.symbol) +
                           " is never used: no map row holds it and no \"изменить\" or "
                           "\"изменитьрядом\" writes it");
    }
  }

  void CheckIgnored() {
    const Keywords& k = Kw();
    const std::vector<std::string> topLevel = {k.cell, k.item, k.map, k.start};
    const std::vector<std::string> blockWords = {k.picture, k.symbol,  k.animation, k.action,
                                                 k.cellEnd, k.itemEnd, k.mapEnd,   k.actionEnd,
                                                 k.acquire};
    const std::vector<std::string> itemWords = {k.picture, k.acquire, k.action, k.itemEnd};
    for (const LoadRecord::Ignored& g : m_self.record.ignored) {
      const std::string word = Cp1251Lower(g.words[0]);
      const std::string name = Quoted(g.words[0]);
      if (!g.inItem) {
        if (word == k.item) {
          Add(g.line, name + " names no item, so the lines of its block are read as top-level lines");
        } else if (Contains(blockWords, word)) {
          Add(g.line, name + " outside any block is ignored");
        } else if (Contains(ScriptCommands(), word)) {
          Add(g.line, name + " is a script command outside any action, so the line is ignored");
        } else if (word.size() >= 4) {
          const std::string near = NearestName(word, topLevel, 2);
          if (!near.empty())
            Add(g.line, name + " is no keyword, so the line is ignored; did you mean " + Quoted(near) + "?");
        }
        continue;
      }
      if (Contains(itemWords, word)) {
        Add(g.line, name + " is ignored: in an item block keywords count only in small letters, as " +
                        Quoted(word));
      } else if (Contains(topLevel, word) || word == k.cellEnd || word == k.mapEnd) {
        Add(g.line, name + " inside the item block opened at line " + std::to_string(g.blockLine) +
                        " is ignored; is \"-предмет\" missing before it?");
      } else if (word == k.symbol || word == k.animation) {
        Add(g.line, name + " has no meaning in an item block and is ignored");
      } else if (Contains(ScriptCommands(), word)) {
        Add(g.line, name + " is a script command outside any action, so the line is ignored; is "
                           "\"действие\" missing before it?");
      } else if (word.size() >= 4) {
        const std::string near = NearestName(word, itemWords, 2);
        if (!near.empty())
          Add(g.line, name + " is no keyword of an item block, so the line is ignored; did you mean " +
                          Quoted(near) + "?");
      }
    }
  }

  // Only after a load that got through: when a load fails, the failure's
  // report already says which closing line went missing.
  void CheckSectionAtEnd() {
    if (!m_self.ok || m_self.sectionAfter == -1) return;
    const LoadRecord& r = m_self.record;
    const ScannedLine* last = m_scan.At(r.endLine);
    int opener = last ? last->sectionLine : 0;
    if (last && last->marker) {
      // The marker on the last line read is what opened the section.
      opener = r.endLine;
    }
    Add(opener, std::string(Whose(m_self.sectionAfter)) +
                    " section opened here is still open at the end of the file; close it with " +
                    Quoted(m_self.sectionAfter == CHAR_HERO ? Kw().heroEnd : Kw().friendEnd));
  }

  void CheckTriggers() {
    for (const AtLine& t : m_self.record.triggers) {
      if (t.text == Kw().tryPass || HasItem(m_self, t.text)) continue;
      if (OtherReads(t.line) && HasItem(m_other, t.text)) continue;
      Add(t.line, "the trigger " + Quoted(t.text) + " is neither \"попытка пройти\" nor any item's name, "
                                              "so this action never runs" +
                      ItemHint(t.text, {Kw().tryPass}));
    }
  }

  void CheckItemRefs() {
    for (const AtLine& ref : m_use.itemRefs) {
      if (HasItem(m_self, ref.text)) continue;
      if (OtherReads(ref.line) && HasItem(m_other, ref.text)) continue;
      Add(ref.line, "no item block defines " + Quoted(ref.text) + ItemHint(ref.text));
    }
  }

  void CheckMapRowsThatLookLikeTheEnd() {
    for (const AtLine& row : m_self.record.mapRows)
      if (Cp1251Lower(row.text) == Kw().mapEnd)
        Add(row.line, Quoted(row.text) + " does not close the map, only \"-карта\" in small letters does; "
                                    "it is read as a map row");
  }

  void CheckMap() {
    for (const AtLine& row : m_self.record.mapRows) {
      if (Cp1251Lower(row.text) == Kw().mapEnd) continue;
      std::string seen;
      for (size_t x = 0; x < row.text.size(); ++x) {
        const unsigned char b = static_cast<unsigned char>(row.text[x]);
        if (seen.find(static_cast<char>(b)) != std::string::npos) continue;
        seen += static_cast<char>(b);
        if (HasCell(m_self, b) || (OtherReads(row.line) && HasCell(m_other, b))) continue;
        Add(row.line, "map byte " + QuotedByte(b) + " (first at column " + std::to_string(x) +
                          ", counted from 0) is no cell kind's symbol");
      }
    }
    for (const AtLine& w : m_use.mapWrites) {
      const unsigned char b = static_cast<unsigned char>(w.text[0]);
      if (HasCell(m_self, b) || (OtherReads(w.line) && HasCell(m_other, b))) continue;
      Add(w.line, "this line writes the map byte " + QuotedByte(b) + ", which is no cell kind's symbol");
    }
  }

  void CheckStart() {
    const CWorld& w = m_self.world;
    const bool inside = w.m_y >= 0 && w.m_y < static_cast<int>(w.m_map.size()) && w.m_x >= 0 &&
                        w.m_x < static_cast<int>(w.m_map[w.m_y].size());
    if (inside) return;
    const std::string where = "(column " + std::to_string(w.m_x) + ", row " + std::to_string(w.m_y) + ")";
    const std::string map = w.m_map.empty() ? "the level has no map"
                                            : "the map has " + std::to_string(w.m_map.size()) + " rows";
    if (m_self.record.startLine)
      Add(m_self.record.startLine, "the start position " + where + " is outside the map; " + map);
    else
      Add(0, "there is no \"начало\" line, and the start the game then takes " + where +
                 " is outside the map; " + map);
  }

  void CheckItems() {
    std::vector<AtLine> seen;
    for (const AtLine& item : m_self.record.items) {
      auto first = std::find_if(seen.begin(), seen.end(), [&](const AtLine& s) { return s.text == item.text; });
      if (first != seen.end()) {
        Add(item.line, "item " + Quoted(item.text) + " is defined again (first at line " +
                           std::to_string(first->line) + "): using it runs this block's action, "
                           "while the toolbar shows the caption of the first");
        continue;
      }
      seen.push_back(item);
      auto acquired = [](const CharacterLoad& load, const ScriptUse& use, const std::string& name) {
        return Contains(load.record.blockAcquired, name) || Contains(use.acquired, name);
      };
      if (acquired(m_self, m_use, item.text)) continue;
      if (OtherReads(item.line) && acquired(m_other, m_otherUse, item.text)) continue;
      Add(item.line, "item " + Quoted(item.text) + " is never acquired: neither its block nor any script "
                                              "holds \"приобрести\" for it");
    }
  }

  std::string PictureProblem(const std::string& path, bool toolbar) const {
    const std::string what = (toolbar ? "the toolbar picture " : "the picture ") + Quoted(path) + " cannot be loaded: ";
    const std::string host = HostPath(path);
    if (IsRegularFile(host)) return what + "the file is no Windows bitmap the game reads";
    if (HostPathExists(host)) return what + "it is not a file";
    const size_t cut = path.find_last_of("\\/");
    const std::string folderPath = cut == std::string::npos ? std::string() : path.substr(0, cut);
    const std::string leaf = cut == std::string::npos ? path : path.substr(cut + 1);
    const std::string folder = folderPath.empty() ? std::string(".") : HostPath(folderPath);
    if (!HostPathExists(folder)) return what + "there is no folder " + Quoted(folderPath);
    // Only files of the same kind (extension) can be what was meant.
    auto extension = [](const std::string& name) {
      const size_t dot = name.rfind('.');
      return dot == std::string::npos ? std::string() : Cp1251Lower(name.substr(dot));
    };
    std::vector<std::string> files, sameKind;  // as CP1251, comparable with the level's bytes
    for (const std::string& f : FilesInFolder(folder)) {
      files.push_back(Utf8ToCp1251(f));
      if (extension(files.back()) == extension(leaf)) sameKind.push_back(files.back());
    }
    if (files.empty()) return what + "there is no such file, and its folder holds no files";
    if (sameKind.empty() && !extension(leaf).empty())
      return what + "there is no such file, and its folder holds no " + Quoted(extension(leaf)) + " files";
    const std::string near = NearestName(leaf, sameKind.empty() ? files : sameKind, 1 << 20);
    const std::string suggestion = cut == std::string::npos ? near : path.substr(0, cut + 1) + near;
    return what + "there is no such file; the nearest is " + Quoted(suggestion);
  }

  const FileScan& m_scan;
  const CharacterLoad& m_self;
  const CharacterLoad& m_other;
  const ScriptUse& m_use;
  const ScriptUse& m_otherUse;
  std::vector<Diagnostic> m_out;
};

ScriptUse ScriptUseOf(const LoadRecord& record) {
  const Keywords& k = Kw();
  ScriptUse use;
  WordList w;
  for (const AtLine& s : record.scriptLines) {
    SplitWords(w, s.text);
    if (w.empty()) continue;
    const std::string command = Cp1251Lower(w[0]);
    if (command == k.end) use.hasEnd = true;
    if ((command == k.acquire || command == k.lose) && w.size() >= 2) {
      use.itemRefs.push_back({s.line, w[1]});
      if (command == k.acquire) use.acquired.push_back(w[1]);
    }
    if (command == k.change && w.size() >= 2 && !w[1].empty()) use.mapWrites.push_back({s.line, w[1].substr(0, 1)});
    if (command == k.changeNear && w.size() >= 4 && !w[1].empty() && !w[2].empty() && !w[3].empty())
      use.mapWrites.push_back({s.line, w[3].substr(0, 1)});
  }
  return use;
}

bool In(const std::set<std::tuple<int, int, std::string>>& list, const Diagnostic& d) {
  return list.count({d.line, d.severity, d.text}) > 0;
}

}  // namespace

int LevelCheck::Count(Diagnostic::Severity severity) const {
  return static_cast<int>(std::count_if(diagnostics.begin(), diagnostics.end(),
                                        [&](const Diagnostic& d) { return d.severity == severity; }));
}

LevelCheck CheckLevel() {
  LevelCheck check;
  std::string host = HostPath(kLevelPath);
  if (host.compare(0, 2, "./") == 0) host.erase(0, 2);
  check.levelPath = host;

  std::vector<Diagnostic> common;
  const FileScan scan = ScanLevelFile(host, common);
  CheckUnmappable(host, scan.unmappable, common);

  auto loads = std::make_unique<CharacterLoad[]>(2);
  LoadForCharacter(loads[0], CHAR_HERO);
  LoadForCharacter(loads[1], CHAR_FRIEND);
  const ScriptUse uses[2] = {ScriptUseOf(loads[0].record), ScriptUseOf(loads[1].record)};
  std::vector<Diagnostic> found[2];
  std::set<std::tuple<int, int, std::string>> foundKeys[2];
  for (int c = 0; c < 2; ++c) {
    found[c] = Checker(scan, loads[c], loads[1 - c], uses[c], uses[1 - c]).Run();
    for (const Diagnostic& d : found[c]) foundKeys[c].emplace(d.line, d.severity, d.text);
  }

  // What both loads found is said once; what only one found names the
  // character, unless the other load never got as far as that line.
  std::vector<Diagnostic> all;
  std::set<std::tuple<int, int, std::string>> said;
  auto addOnce = [&](Diagnostic d) {
    if (said.emplace(d.line, d.severity, d.text).second) all.push_back(std::move(d));
  };
  for (const Diagnostic& d : common) addOnce(d);
  for (int c = 0; c < 2; ++c) {
    const CharacterLoad& other = loads[1 - c];
    for (const Diagnostic& d : found[c]) {
      if (In(foundKeys[1 - c], d) || (!other.ok && d.line > other.record.endLine)) {
        addOnce(d);
      } else {
        Diagnostic named = d;
        named.text = std::string("for ") + Who(c) + ": " + d.text;
        addOnce(named);
      }
    }
  }
  std::stable_sort(all.begin(), all.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  check.diagnostics = std::move(all);
  return check;
}

int PrintLevelCheck(const LevelCheck& check, const std::string& shownPath, std::ostream& out) {
  for (const Diagnostic& d : check.diagnostics) {
    out << shownPath;
    if (d.line > 0) out << ":" << d.line;
    out << (d.severity == Diagnostic::ERROR ? ": error: " : ": warning: ") << d.text << "\n";
  }
  const int errors = check.Count(Diagnostic::ERROR);
  const int warnings = check.Count(Diagnostic::WARNING);
  out << shownPath << ": " << errors << (errors == 1 ? " error, " : " errors, ") << warnings
      << (warnings == 1 ? " warning" : " warnings") << "\n";
  return errors > 0 ? 1 : 0;
}
