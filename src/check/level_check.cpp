// The level checker: a scan of the file's lines, one watched load per
// character, and the checks that compare what each load read.
#include "check/level_check.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

#include "check/check_messages.h"
#include "check/check_text.h"
#include "level/keywords.h"
#include "level/level_bounds.h"
#include "check/level_check_pictures.h"
#include "check/level_check_play.h"
#include "check/level_check_recovery.h"
#include "check/level_encoding.h"
#include "check/level_scan.h"
#include "check/tool_messages.h"
#include "check/load_record.h"
#include "check/map_bits.h"
#include "check/nearest_name.h"
#include "check/pinned_solution.h"
#include "check/word_hints.h"
#include "level/number_word.h"
#include "platform/cp1251.h"
#include "platform/display_path.h"
#include "platform/host_path.h"

namespace {

// A script line split into its words, with what it does to items and map.
struct ScriptUse {
  std::vector<AtLine> acquireRefs, loseRefs;  // "приобрести" / "потерять" with a name
  std::vector<std::string> acquired;
  std::vector<AtLine> mapWrites;  // the byte an edit writes, as a 1-byte string
  bool hasEnd = false;
};

// --- the checks for one character's load ------------------------------------

class Checker {
 public:
  // `hadErrors`: the load needed the checker's edits to get through. What
  // the whole level lacks (an unused cell kind, no end, a start off the map)
  // is then left unsaid: the errors most likely lost it.
  Checker(const FileScan& scan, const CharacterLoad& self, const CharacterLoad& other,
          const ScriptUse& selfUse, const ScriptUse& otherUse, const PictureRoles& roles, const Font* font,
          bool hadErrors)
      : m_scan(scan), m_self(self), m_other(other), m_use(selfUse), m_otherUse(otherUse), m_roles(roles),
        m_font(font), m_whole(self.ok && !hadErrors) {}

  std::vector<Diagnostic> Run() {
    CheckScriptLines();
    CheckOpenQuotes();
    CheckCellsDefined();
    CheckIgnored();
    for (const LoadRecord::PictureUse& p : m_self.record.pictures) {
      if (!p.loaded) Add(p.line, PictureProblem(p));
      else if (p.line > 0) CheckPictureSize(p);
    }
    CheckSectionAtEnd();
    CheckMapRowsThatLookLikeTheEnd();
    if (m_self.ok) {
      CheckTriggers();
      CheckItemRefs();
      CheckMap();
      CheckItems();
      if (m_font) CheckSpeechWidth(m_self, *m_font, m_out);
      if (m_whole) {
        CheckStart();
        CheckStartCell(m_self, m_out);
        CheckMapEdges(m_self, m_out, *m_open);
      }
      if (m_whole && !m_use.hasEnd) Add(0, Text(kNoEnd));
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
  // An item name the way the world sees it: a block defines it, or a script
  // puts it in the inventory with "приобрести" (an entry without a block is
  // a real item that merely has no picture).
  static bool KnowsItem(const CharacterLoad& load, const ScriptUse& use, const std::string& name) {
    return HasItem(load, name) || Contains(use.acquired, name);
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
    if (HasItem(m_other, name)) return Text(m_other.character == CHAR_HERO ? kOnlyHeroDefines : kOnlyFriendDefines);
    for (const std::string& n : ItemNamesBut(name)) more.push_back(n);
    return DidYouMean(NearestName(name, more, 2));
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
          Add(s.line, Fill(kActionEndCase, {name}));
        } else if (Contains(levelWords, command)) {
          Add(s.line, Fill(kLevelWordInScript, {name}));
        } else {
          Add(s.line, Fill(kUnknownScriptCommand, {name, WordMeantHint(w[0], commands)}));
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
          Add(s.line, Fill(kNoDigits, {Quoted(w[i])}));
      };
      if (command == k.say && w.size() < 2) {
        Add(s.line, Fill(kSayNothing, {name}));
      } else if ((command == k.acquire || command == k.lose) && w.size() < 2) {
        Add(s.line, Fill(kNamesNoItem, {name}));
      } else if (command == k.wait || command == k.blush) {
        number(1);
      } else if (command == k.change && missing(1)) {
        Add(s.line, Fill(kChangeNeedsByte, {name}));
      } else if (command == k.changeNear && missing(3)) {
        Add(s.line, Fill(kChangeNearNeeds, {name}));
      } else if (command == k.changeNear) {
        number(1);
        number(2);
      }
    }
  }

  // A quote left open runs its word to the end of the line: a speech
  // whose closing quote was forgotten still plays, a name or a trigger
  // silently takes in whatever follows. Only lines whose words the game
  // reads are looked at (map rows and comments may hold a quote as it is).
  void CheckOpenQuotes() {
    std::set<int> lines;
    for (const AtLine& s : m_self.record.scriptLines) lines.insert(s.line);
    for (const AtLine& t : m_self.record.triggers) lines.insert(t.line);
    for (const AtLine& i : m_self.record.items) lines.insert(i.line);
    for (const LoadRecord::PictureUse& p : m_self.record.pictures)
      if (p.line > 0) lines.insert(p.line);
    for (int line : lines) {
      const ScannedLine* s = m_scan.At(line);
      if (!s || !s->openQuote || s->words.empty()) continue;
      Add(line, Fill(kOpenQuote, {Quoted(s->words.back())}));
    }
  }

  void CheckCellsDefined() {
    std::vector<LoadRecord::Cell> seen;
    for (const LoadRecord::Cell& cell : m_self.record.cells) {
      if (cell.symbol == 0) {
        Add(cell.line, Text(kCellNoSymbol));
        continue;
      }
      auto first = std::find_if(seen.begin(), seen.end(),
                                [&](const LoadRecord::Cell& c) { return c.symbol == cell.symbol; });
      if (first != seen.end()) {
        Add(cell.line, Fill(kCellAgain, {QuotedByte(cell.symbol), std::to_string(first->line)}));
        continue;
      }
      seen.push_back(cell);
      if (m_whole && !Uses(m_self, m_use, cell.symbol) &&
          !(OtherReads(cell.line) && Uses(m_other, m_otherUse, cell.symbol)))
        Add(cell.line, Fill(kCellUnused, {QuotedByte(cell.symbol)}));
    }
  }

  // A line the loader ignores may well be a comment: only a short one (no
  // more words than a keyword takes) is taken for a keyword in English, and
  // only one of four letters or more for a misspelt one.
  static std::string IgnoredLineHint(const WordList& words, const std::vector<std::string>& expected) {
    constexpr size_t kMostWordsOfAKeywordLine = 3;
    return WordMeantHint(words[0], expected, 4, words.size() <= kMostWordsOfAKeywordLine);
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
          Add(g.line, Fill(kItemNamesNothing, {name}));
        } else if (Contains(blockWords, word)) {
          Add(g.line, Fill(kOutsideBlock, {name}));
        } else if (Contains(ScriptCommands(), word)) {
          Add(g.line, Fill(kCommandOutsideAction, {name}));
        } else if (const std::string hint = IgnoredLineHint(g.words, topLevel); !hint.empty()) {
          Add(g.line, Fill(kNoKeyword, {name, hint}));
        }
        continue;
      }
      if (Contains(itemWords, word)) {
        Add(g.line, Fill(kItemKeywordCase, {name, Quoted(word)}));
      } else if (Contains(topLevel, word) || word == k.cellEnd || word == k.mapEnd) {
        Add(g.line, Fill(kInsideItemBlock, {name, std::to_string(g.blockLine)}));
      } else if (word == k.symbol || word == k.animation) {
        Add(g.line, Fill(kNoMeaningInItem, {name}));
      } else if (Contains(ScriptCommands(), word)) {
        Add(g.line, Fill(kCommandOutsideItemAction, {name}));
      } else if (const std::string hint = IgnoredLineHint(g.words, itemWords); !hint.empty()) {
        Add(g.line, Fill(kNoItemKeyword, {name, hint}));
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
    const bool hero = m_self.sectionAfter == CHAR_HERO;
    Add(opener, Fill(hero ? kHeroSectionOpen : kFriendSectionOpen, {Quoted(hero ? Kw().heroEnd : Kw().friendEnd)}));
  }

  void CheckTriggers() {
    for (const AtLine& t : m_self.record.triggers) {
      if (t.text == Kw().tryPass || KnowsItem(m_self, m_use, t.text)) continue;
      if (OtherReads(t.line) && KnowsItem(m_other, m_otherUse, t.text)) continue;
      Add(t.line, Fill(kBadTrigger, {Quoted(t.text), ItemHint(t.text, {Kw().tryPass})}));
    }
  }

  void CheckItemRefs() {
    // An acquired name without a block is a real inventory entry, only one
    // without a picture or caption; a lost name must come from somewhere.
    for (const AtLine& ref : m_use.acquireRefs) {
      if (HasItem(m_self, ref.text)) continue;
      if (OtherReads(ref.line) && HasItem(m_other, ref.text)) continue;
      const std::string hint = ItemHint(ref.text);
      Add(ref.line, hint.empty() ? Fill(kAcquiredNoBlock, {Quoted(ref.text)})
                                 : Fill(kNoBlockDefines, {Quoted(ref.text), hint}));
    }
    for (const AtLine& ref : m_use.loseRefs) {
      if (KnowsItem(m_self, m_use, ref.text)) continue;
      if (OtherReads(ref.line) && KnowsItem(m_other, m_otherUse, ref.text)) continue;
      Add(ref.line, Fill(kLostNeverAcquired, {Quoted(ref.text), ItemHint(ref.text)}));
    }
  }

  void CheckMapRowsThatLookLikeTheEnd() {
    for (const AtLine& row : m_self.record.mapRows)
      if (Cp1251EqualsLower(row.text, Kw().mapEnd))
        Add(row.line, Fill(kMapEndCase, {Quoted(row.text)}));
  }

  void CheckMap() {
    // Each unknown byte once, where it first stands, with the number of rows
    // that hold it: a kind that lost its symbol is one mistake, not one a row.
    struct Unknown {
      int line;
      size_t column;
      int rows;
    };
    std::vector<std::pair<unsigned char, Unknown>> unknown;
    size_t seenInRow[256] = {}, rowNumber = 0;
    // The bytes of no kind: of this load's, and of neither load's (for a
    // row the other load reads too).
    bool unknownHere[256], unknownToBoth[256];
    for (int b = 0; b < 256; ++b) {
      unknownHere[b] = !HasCell(m_self, static_cast<unsigned char>(b));
      unknownToBoth[b] = unknownHere[b] && !HasCell(m_other, static_cast<unsigned char>(b));
    }
    const ByteBits here(unknownHere), both(unknownToBoth);
    // The rows' bytes are the world's (one for each row the load read, as
    // it got through). The cells the walk to the map's edges goes into are
    // set on the way when it will walk: a large map is then read from memory
    // once for both.
    const std::vector<AtLine>& rows = m_self.record.mapRows;
    const std::vector<std::string>& map = m_self.world.m_map;
    const bool read = map.size() == rows.size();  // else not after a load that got through
    if (m_whole) m_open.emplace(map);
    bool enters[256];
    EnteringBytes(m_self.world, enters);
    const ByteBits entering(enters);
    for (size_t r = 0; r < map.size(); ++r) {
      const std::string& text = map[r];
      const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
      if (!read) {
        if (m_open) m_open->bits.SetWhere(m_open->rowStart[r], text, entering);
        continue;
      }
      const AtLine& row = rows[r];
      // The bytes of a kind pass 64 at a time; the others once a row (those
      // met in this row are marked with its number). A cell the walk goes
      // into is of a kind, so a block of only such cells holds no other.
      const bool checked = !Cp1251EqualsLower(text, Kw().mapEnd);
      const ByteBits& unknownBits = OtherReads(row.line) ? both : here;
      if (checked) ++rowNumber;
      for (size_t at = 0; at < text.size(); at += 64) {
        const size_t n = std::min<size_t>(64, text.size() - at);
        const uint64_t all = n == 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
        uint64_t open = 0;
        if (m_open) {
          open = entering.Of(bytes + at, n);
          m_open->bits.SetWord(m_open->rowStart[r] + at, open);
        }
        if (!checked || open == all) continue;
        for (uint64_t bits = unknownBits.Of(bytes + at, n); bits != 0; bits &= bits - 1) {
          const size_t x = at + static_cast<size_t>(std::countr_zero(bits));
          const unsigned char b = bytes[x];
          if (seenInRow[b] == rowNumber) continue;
          seenInRow[b] = rowNumber;
          auto known = std::find_if(unknown.begin(), unknown.end(), [&](const auto& u) { return u.first == b; });
          if (known != unknown.end()) ++known->second.rows;
          else unknown.push_back({b, {row.line, x, 1}});
        }
      }
    }
    int noSymbol = 0;
    for (const LoadRecord::Cell& cell : m_self.record.cells)
      if (cell.symbol == 0 && !noSymbol) noSymbol = cell.line;
    for (const auto& [b, u] : unknown) {
      std::string text = Fill(kMapByteUnknown, {QuotedByte(b), std::to_string(u.column)});
      if (u.rows > 1) text += Counted(kRowsHoldIt, u.rows);
      if (noSymbol) text += Fill(kIsItTheCellKind, {std::to_string(noSymbol)});
      else text += MapByteHint(b, m_self.symbols);
      Add(u.line, text);
    }
    for (const AtLine& w : m_use.mapWrites) {
      const unsigned char b = static_cast<unsigned char>(w.text[0]);
      if (HasCell(m_self, b) || (OtherReads(w.line) && HasCell(m_other, b))) continue;
      Add(w.line, Fill(kWritesUnknownByte, {QuotedByte(b)}));
    }
  }

  void CheckStart() {
    const CWorld& w = m_self.world;
    const bool inside = w.m_y >= 0 && w.m_y < static_cast<int>(w.m_map.size()) && w.m_x >= 0 &&
                        w.m_x < static_cast<int>(w.m_map[w.m_y].size());
    if (inside) return;
    const std::string where = Fill(kStartWhere, {std::to_string(w.m_x), std::to_string(w.m_y)});
    const std::string map = w.m_map.empty() ? Text(kNoMap) : Counted(kMapRows, static_cast<long long>(w.m_map.size()));
    if (m_self.record.startLine)
      Add(m_self.record.startLine, Fill(kStartOutside, {where, map}));
    else
      Add(0, Fill(kNoStartOutside, {where, map}));
  }

  void CheckItems() {
    std::vector<AtLine> seen;
    for (const AtLine& item : m_self.record.items) {
      auto first = std::find_if(seen.begin(), seen.end(), [&](const AtLine& s) { return s.text == item.text; });
      if (first != seen.end()) {
        Add(item.line, Fill(kItemAgain, {Quoted(item.text), std::to_string(first->line)}));
        continue;
      }
      seen.push_back(item);
      auto acquired = [](const CharacterLoad& load, const ScriptUse& use, const std::string& name) {
        for (const AtLine& a : load.record.blockAcquired)
          if (a.text == name) return true;
        return Contains(use.acquired, name);
      };
      if (!m_whole || acquired(m_self, m_use, item.text)) continue;
      if (OtherReads(item.line) && acquired(m_other, m_otherUse, item.text)) continue;
      Add(item.line, Fill(kItemNeverAcquired, {Quoted(item.text)}));
    }
  }

  // A cell's or an item's picture of another size than the game draws.
  void CheckPictureSize(const LoadRecord::PictureUse& p) {
    const PictureUse use = p.block == LoadRecord::ITEM ? PictureUse::ITEM : PictureUse::CELL;
    const std::string problem = PictureSizeProblem(use, p.path, p.width, p.height);
    if (!problem.empty()) Add(p.line, Fill(kPictureOfSize, {Quoted(p.path), problem}));
  }

  std::string PictureProblem(const LoadRecord::PictureUse& p) const {
    const PictureRole role = p.line == 0 ? PictureRole::TOOLBAR
                             : p.block == LoadRecord::ITEM ? PictureRole::ITEM : PictureRole::CELL;
    return Fill(role == PictureRole::TOOLBAR ? kToolbarPictureFails : kPictureFails,
                {Quoted(p.path), WhyPictureFails(p.path, role, m_roles)});
  }

  const FileScan& m_scan;
  const CharacterLoad& m_self;
  const CharacterLoad& m_other;
  const ScriptUse& m_use;
  const ScriptUse& m_otherUse;
  const PictureRoles& m_roles;
  const Font* m_font;
  const bool m_whole;
  std::optional<MapBits> m_open;  // made by CheckMap for CheckMapEdges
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
      if (command == k.acquire) {
        use.acquireRefs.push_back({s.line, w[1]});
        use.acquired.push_back(w[1]);
      } else {
        use.loseRefs.push_back({s.line, w[1]});
      }
    }
    if (command == k.change && w.size() >= 2 && !w[1].empty()) use.mapWrites.push_back({s.line, w[1].substr(0, 1)});
    if (command == k.changeNear && w.size() >= 4 && !w[1].empty() && !w[2].empty() && !w[3].empty())
      use.mapWrites.push_back({s.line, w[3].substr(0, 1)});
  }
  return use;
}

// The most loads of one character in one check: past this many errors the
// rest of the file goes unread, as compilers stop after a screenful.
constexpr int kMaxLoads = 50;

// Loads the level for one character, and after each error reads on from an
// edited copy of the file (see level_check_recovery.h); the errors go to
// `errors`, the last load is returned for the other checks.
std::unique_ptr<CharacterLoad> LoadReadingOn(const FileScan& scan, int character,
                                             std::vector<Diagnostic>& errors) {
  auto load = std::make_unique<CharacterLoad>();
  LoadForCharacter(*load, character);
  EditedLevel edits(scan);
  std::set<std::pair<int, std::string>> reported;
  for (int loads = 1; loads < kMaxLoads; ++loads) {
    bool edited = false;
    std::vector<Diagnostic> found;
    // A failure that follows from an action that ran on (and not the file
    // ending inside one, which its own message tells) is said as that.
    if (!load->ok && !load->record.inAction && CloseRunOnActions(*load, edits, found)) {
      edited = true;
      for (Diagnostic& d : found) {
        if (reported.emplace(d.line, d.text).second) errors.push_back(std::move(d));
        else edited = false;
      }
    } else if (!load->ok && load->world.m_refusedMap.second > 0) {
      // A map too large to keep: no edit makes it smaller.
      errors.push_back(ExplainLoadFailure(scan, *load));
      break;
    } else if (!load->ok) {
      Diagnostic d = ExplainLoadFailure(scan, *load);
      // The same failure again: the edit did not get past it.
      if (!reported.emplace(d.line, d.text).second) break;
      errors.push_back(std::move(d));
      edited = PlanRecovery(scan, *load, edits);
    } else {
      edited = CorrectBlocksThatRunOn(scan, *load, edits, found);
      for (Diagnostic& d : found) {
        // An edit that did not take finds the same place again.
        if (reported.emplace(d.line, d.text).second) errors.push_back(std::move(d));
        else edited = false;
      }
    }
    if (!edited) break;
    const std::string text = edits.Text();
    auto next = std::make_unique<CharacterLoad>();
    LoadForCharacter(*next, character, &text, &edits.Origin());
    load = std::move(next);
  }
  return load;
}

bool In(const std::set<std::tuple<int, int, std::string>>& list, const Diagnostic& d) {
  return list.count({d.line, d.severity, d.text}) > 0;
}

}  // namespace

std::string LevelHostPath() {
  std::string host = HostPath(kLevelPath);
  if (host.compare(0, 2, "./") == 0) host.erase(0, 2);
  return host;
}

int LevelCheck::Count(Diagnostic::Severity severity) const {
  return static_cast<int>(std::count_if(diagnostics.begin(), diagnostics.end(),
                                        [&](const Diagnostic& d) { return d.severity == severity; }));
}

LevelCheck CheckLevel(const Font* font, ReplayHost* replays) {
  LevelCheck check;
  const std::string host = LevelHostPath();
  check.levelPath = host;

  std::vector<Diagnostic> common;
  const FileScan scan = ScanLevelFile(host, common);
  // A file that holds no keyword at all (most often a level mangled by an
  // editor's code page) is one error; every line's own would bury it.
  std::vector<Diagnostic> unread;
  if (CheckLevelEncoding(scan, unread)) {
    for (Diagnostic& d : unread) d.text = EscapedForMessage(d.text);
    check.diagnostics = std::move(unread);
    return check;
  }
  CheckUnmappable(host, scan.unmappable, common);
  CheckCp1251Lines(scan, common);

  // Without a section marker every line is read for both characters, and
  // nothing else in a load depends on whose it is: the friend's load, its
  // edits and its checks would be the hero's again, so the hero's stand for
  // both (a large map is then read and walked once, not twice).
  const bool sameForBoth = std::none_of(scan.lines.begin(), scan.lines.end(),
                                        [](const ScannedLine& s) { return s.marker; });
  std::vector<Diagnostic> found[2];
  std::unique_ptr<CharacterLoad> ownLoads[2];
  ownLoads[0] = LoadReadingOn(scan, CHAR_HERO, found[0]);
  if (!sameForBoth) ownLoads[1] = LoadReadingOn(scan, CHAR_FRIEND, found[1]);
  const CharacterLoad* const loads[2] = {ownLoads[0].get(), sameForBoth ? ownLoads[0].get() : ownLoads[1].get()};
  const int checked = sameForBoth ? 1 : 2;
  const ScriptUse uses[2] = {ScriptUseOf(loads[0]->record),
                             sameForBoth ? ScriptUse() : ScriptUseOf(loads[1]->record)};
  auto useOf = [&](int c) -> const ScriptUse& { return uses[sameForBoth ? 0 : c]; };
  PictureRoles roles;
  for (const auto& load : loads)
    for (const LoadRecord::PictureUse& p : load->record.pictures)
      if (p.line > 0) roles.Add(p.path, p.block == LoadRecord::ITEM ? PictureRole::ITEM : PictureRole::CELL);
  for (int c = 0; c < checked; ++c) {
    const CharacterLoad& load = *loads[c];
    if (!load.ok || load.record.mapRows.empty()) continue;
    long long columns = 0;
    for (const std::string& row : load.world.m_map) columns = std::max(columns, static_cast<long long>(row.size()));
    const long long rows = static_cast<long long>(load.world.m_map.size());
    if (columns * rows > kMaxMapCells) {
      found[c].push_back({load.record.mapLine, Diagnostic::WARNING,
                          Fill(kMapBrowserLimit, {MapSizeText(columns, rows), std::to_string(kMaxMapCells)})});
    }
  }
  std::set<std::tuple<int, int, std::string>> foundKeys[2];
  for (int c = 0; c < checked; ++c) {
    // Only errors mean the load needed the checker's edits: the map's size
    // is a warning, and the level's other checks still hold for it.
    const bool hadErrors = std::any_of(found[c].begin(), found[c].end(),
                                       [](const Diagnostic& d) { return d.severity == Diagnostic::ERROR; });
    for (Diagnostic& d : Checker(scan, *loads[c], *loads[1 - c], useOf(c), useOf(1 - c), roles, font, hadErrors).Run())
      found[c].push_back(std::move(d));
  }
  if (sameForBoth) found[1] = found[0];
  for (int c = 0; c < 2; ++c)
    for (const Diagnostic& d : found[c]) foundKeys[c].emplace(d.line, d.severity, d.text);

  // What both loads found is said once; what only one found names the
  // character, unless the other load never got as far as that line.
  std::vector<Diagnostic> all;
  std::set<std::tuple<int, int, std::string>> said;
  auto addOnce = [&](Diagnostic d) {
    if (said.emplace(d.line, d.severity, d.text).second) all.push_back(std::move(d));
  };
  for (const Diagnostic& d : common) addOnce(d);
  for (int c = 0; c < 2; ++c) {
    const CharacterLoad& other = *loads[1 - c];
    for (const Diagnostic& d : found[c]) {
      if (In(foundKeys[1 - c], d) || (!other.ok && d.line > other.record.endLine)) {
        addOnce(d);
      } else {
        Diagnostic named = d;
        named.text = Fill(c == CHAR_HERO ? kForHero : kForFriend, {d.text});
        addOnce(named);
      }
    }
  }
  std::stable_sort(all.begin(), all.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  // The pictures the game loads by fixed names follow, file by file.
  // Without a level nothing is played: the rest would only bury the error.
  if (scan.opened) CheckFixedPictures(roles, all);
  // The pinned solutions are replayed last: they play the level as it is,
  // for each character whose level has no error.
  if (scan.opened && replays) {
    bool loaded[2] = {true, true};
    for (int c = 0; c < 2; ++c)
      for (const Diagnostic& d : found[c])
        if (d.severity == Diagnostic::ERROR) loaded[c] = false;
    for (Diagnostic& d : CheckPinnedSolutions(loaded, *replays)) all.push_back(std::move(d));
  }
  // What the messages quote of the level is shown, not obeyed.
  for (Diagnostic& d : all) d.text = EscapedForMessage(d.text);
  check.diagnostics = std::move(all);
  return check;
}

bool LocateLoadFailure(int character, Diagnostic* failure) {
  std::vector<Diagnostic> ignored;
  const FileScan scan = ScanLevelFile(LevelHostPath(), ignored);
  auto load = std::make_unique<CharacterLoad>();
  LoadForCharacter(*load, character);
  if (load->ok) return false;
  *failure = ExplainLoadFailure(scan, *load);
  failure->text = EscapedForMessage(failure->text);
  return true;
}

int PrintLevelCheck(const LevelCheck& check, const std::string& shownPath, TextWriter out) {
  // Other files are named as the level is: from where the user is.
  const bool prefixed = shownPath.size() >= check.levelPath.size() &&
                        shownPath.compare(shownPath.size() - check.levelPath.size(), std::string::npos,
                                          check.levelPath) == 0;
  const std::string folder = prefixed ? shownPath.substr(0, shownPath.size() - check.levelPath.size()) : "";
  // Written as people on this host read paths (backslashes on Windows).
  for (const Diagnostic& d : check.diagnostics) {
    out << DisplayPath(d.file.empty() ? shownPath : folder + d.file);
    if (d.line > 0) out << ":" << d.line;
    out << (d.severity == Diagnostic::ERROR ? ": error: " : ": warning: ") << d.text << "\n";
  }
  const int errors = check.Count(Diagnostic::ERROR);
  const int warnings = check.Count(Diagnostic::WARNING);
  out << DisplayPath(shownPath) << ": "
      << Fill(kCheckSummary, {Counted(kCheckErrors, errors), Counted(kCheckWarnings, warnings)}) << "\n";
  return errors > 0 ? 1 : 0;
}
