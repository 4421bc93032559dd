// The explorer's report: which states can still reach the end (a search
// backwards from the end states over the moves found), where play first
// falls into a dead end and why, and what the level holds that play never
// reaches.
#include "check/explore_report.h"

#include <algorithm>
#include <set>

#include "check/check_messages.h"
#include "check/check_text.h"
#include "check/explore_overlay.h"
#include "level/keywords.h"
#include "level/line_reader.h"

namespace {

// What a script number stands for: a cell kind's action or an item's.
struct ScriptPlace {
  // Either cell and action are set and item is -1, or only item is set; the helpers below tell the
  // two apart by cell >= 0.
  int cell = -1, action = -1, item = -1;
};

// The position in this list is the script number used with ScriptRan, LineRan and the move traces,
// so the order must match the explorer's numbering: all cell actions by kind, then the items. With
// two cell kinds of 2 and 1 actions and three items, scripts 0 and 1 belong to the first kind, 2
// to the second, and 3 to 5 to the items.
std::vector<ScriptPlace> ScriptPlaces(const LevelExplorer& e) {
  std::vector<ScriptPlace> places;
  const CWorld& w = e.Start();
  for (size_t k = 0; k < w.m_cells.size(); ++k)
    for (size_t j = 0; j < w.m_cells[k].m_actions.size(); ++j)
      places.push_back({static_cast<int>(k), static_cast<int>(j), -1});
  for (size_t i = 0; i < w.m_items.size(); ++i) places.push_back({-1, -1, static_cast<int>(i)});
  return places;
}

// The reference points into the explorer's start world, so it holds only as long as that world is
// unchanged.
const CAction& ScriptAt(const LevelExplorer& e, const ScriptPlace& p) {
  const CWorld& w = e.Start();
  if (p.cell >= 0) return w.m_cells[static_cast<size_t>(p.cell)].m_actions[static_cast<size_t>(p.action)];
  return w.m_items[static_cast<size_t>(p.item)].m_action;
}

// The file line of a script's "действие", or of its line `index`.
int ScriptLine(const ExploreLines& lines, const ScriptPlace& p, int index = -1) {
  // The default index of -1 is out of range for CellLine, which then gives the line of the action
  // itself.
  if (p.cell >= 0) return lines.CellLine(p.cell, p.action, index);
  const ExploreLines::Item* item = lines.ItemAt(p.item);
  if (!item) return 0;
  if (index >= 0 && index < static_cast<int>(item->action.lines.size())) return item->action.lines[static_cast<size_t>(index)];
  return item->action.line ? item->action.line : item->line;
}

// "the action "попытка пройти" of cell "X"" or "the action of item "N"".
std::string ScriptName(const LevelExplorer& e, const ScriptPlace& p) {
  const CWorld& w = e.Start();
  if (p.cell >= 0) {
    const CCellDef& cell = w.m_cells[static_cast<size_t>(p.cell)];
    return Fill(kScriptOfCell, {Quoted(cell.m_actions[static_cast<size_t>(p.action)].m_trigger), QuotedByte(cell.m_symbol)});
  }
  return Fill(kScriptOfItem, {Quoted(w.m_items[static_cast<size_t>(p.item)].m_name)});
}

// A script line's command word in small letters and its first argument.
bool Command(const std::string& line, std::string* command, std::string* argument) {
  WordList words;
  SplitWords(words, line);
  if (words.empty()) return false;
  *command = Cp1251Lower(words[0]);
  // A lone word fills *command but still returns false, so callers must test the result before
  // using either output.
  if (words.size() < 2) return false;
  *argument = words[1];
  return true;
}

std::string Plural(size_t n, const Message& forms) { return Counted(forms, static_cast<long long>(n)); }

class Reporter {
 public:
  // Keeps references to the explorer, lines and limits, which must outlive the object. The script
  // places are worked out once, up front, because each later step looks scripts up by number.
  Reporter(LevelExplorer& e, const ExploreLines& lines, const ExploreLimits& limits, int shown)
      : m_e(e), m_lines(lines), m_limits(limits), m_shown(shown), m_places(ScriptPlaces(e)) {}

  ExploreReport Run() {
    ExploreReport r;
    const std::string who = CharacterWord(m_e.Character());
    const std::string states = Plural(m_e.StateCount(), kStates);
    r.reachable = m_e.FirstEnd() != LevelExplorer::kNone;
    const std::string presses = r.reachable ? Plural(static_cast<size_t>(m_e.Depth(m_e.FirstEnd())), kPresses) : "";
    if (m_e.Stopped()) {
      const std::string at = Plural(m_e.StateCount(), kAtStates);
      r.summary = r.reachable ? Fill(kSummaryReachableStopped, {who, presses, at}) : Fill(kSummaryNotFound, {who, at});
    } else {
      r.summary = r.reachable ? Fill(kSummaryReachable, {who, presses, states}) : Fill(kSummaryUnreachable, {who, states});
    }
    // What play never reaches and where it gets stuck are facts only about
    // the whole of play: a stopped search has not seen it all.
    if (!m_e.Stopped()) {
      Unreached();
      std::stable_sort(m_out.begin(), m_out.end(),
                       [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
      if (r.reachable) DeadEnds();
    }
    Unsettled();
    OffMap();
    r.warnings = std::move(m_out);
    r.keys = std::move(m_keys);
    return r;
  }

 private:
  void Add(int line, std::string text, std::vector<int> keys = {}) {
    m_out.push_back({line, Diagnostic::WARNING, std::move(text)});
    m_keys.push_back(std::move(keys));
  }
  // The character as the subject of a message, and after "for".
  std::string Who() const { return Text(m_e.Character() == CHAR_HERO ? kHeroSubject : kFriendSubject); }
  std::string ForWho() const { return Text(m_e.Character() == CHAR_HERO ? kForHeroWord : kForFriendWord); }

  void Unreached() {
    const Keywords& kw = Kw();
    std::set<std::string> acquired;
    for (const std::string& name : m_e.Start().m_inventory) acquired.insert(name);
    for (size_t s = 0; s < m_places.size(); ++s) {
      const ScriptPlace& p = m_places[s];
      const CAction& action = ScriptAt(m_e, p);
      const int script = static_cast<int>(s);
      if (!m_e.ScriptRan(script)) {
        // An item with no "действие" has an empty action: nothing to run.
        if (p.item >= 0 && action.LineCount() == 0) continue;
        Add(ScriptLine(m_lines, p), Fill(kNeverRuns, {ScriptName(m_e, p), ForWho()}));
        continue;
      }
      for (int i = 0; i < action.LineCount(); ++i) {
        std::string command, argument;
        const bool hasArgument = Command(action.Line(i), &command, &argument);
        if (m_e.LineRan(script, i)) {
          if (hasArgument && command == kw.acquire) acquired.insert(argument);
        } else if (hasArgument && command == kw.say) {
          Add(ScriptLine(m_lines, p, i), Fill(kNeverSays, {Who(), Quoted(argument)}));
        }
      }
    }
    std::set<std::string> told;
    const std::vector<CItemDef>& items = m_e.Start().m_items;
    for (size_t i = 0; i < items.size(); ++i) {
      if (acquired.count(items[i].m_name) || !told.insert(items[i].m_name).second) continue;
      const ExploreLines::Item* at = m_lines.ItemAt(static_cast<int>(i));
      Add(at ? at->line : 0, Fill(kNeverAcquiredBy, {Quoted(items[i].m_name), Who()}));
    }
  }

  void DeadEnds() {
    const size_t n = m_e.StateCount();
    const std::vector<uint8_t> alive = StatesReachingEnd(m_e);

    // Each dead state is entered through the first dead state on its
    // shortest way from the start; parents come before their children.
    std::vector<uint32_t> entrance(n, LevelExplorer::kNone);
    std::vector<uint32_t> entrances;
    std::vector<size_t> members;
    size_t dead = 0;
    for (uint32_t s = 0; s < n; ++s) {
      if (alive[s]) continue;
      ++dead;
      const uint32_t parent = m_e.Parent(s);
      if (parent == LevelExplorer::kNone || alive[parent]) {
        entrance[s] = static_cast<uint32_t>(entrances.size());
        entrances.push_back(s);
        members.push_back(0);
      } else {
        entrance[s] = entrance[parent];
      }
      ++members[entrance[s]];
    }
    if (dead == 0) return;

    // Entrances with the same cause are told as one, by the first (and so
    // shortest) of them; the causes in the order their first entrance was
    // found. Past kTraced entrances the rest are only counted.
    constexpr size_t kTraced = 20000;
    std::vector<Cause> causes;
    size_t untraced = 0;
    for (size_t i = 0; i < entrances.size(); ++i) {
      if (i >= kTraced) {
        untraced += members[i];
        continue;
      }
      Cause c = CauseOf(entrances[i]);
      auto same = std::find_if(causes.begin(), causes.end(), [&](const Cause& o) { return o.line == c.line && o.text == c.text; });
      if (same == causes.end()) {
        c.first = entrances[i];
        causes.push_back(c);
        same = causes.end() - 1;
      }
      same->states += members[i];
      ++same->ways;
    }
    for (size_t i = 0; i < causes.size() && static_cast<int>(i) < m_shown; ++i) {
      const Cause& c = causes[i];
      Add(c.line,
          Fill(kDeadEnd, {ForWho(), c.text, Plural(c.states, kStates), Plural(c.ways, kWays), KeySequence(m_e.KeysTo(c.first))}),
          m_e.KeysTo(c.first));
    }
    std::string total = Fill(kDeadEnds, {ForWho(), std::to_string(dead), Plural(n, kOfStates)});
    if (static_cast<int>(causes.size()) > m_shown)
      total += Fill(kCausesListed, {std::to_string(causes.size()), std::to_string(m_shown)});
    if (untraced) total += Fill(kNotTraced, {std::to_string(untraced)});
    Add(0, total);
  }

  // One reason for getting stuck, shared by the entrances that CauseOf describes alike; first is
  // the state whose keys are shown to the author.
  struct Cause {
    int line = 0;
    std::string text;
    uint32_t first = 0;
    size_t states = 0, ways = 0;
  };

  // What the move into dead end s did that lost the way: the line that
  // lost an item, else the one that changed the map, else the action that
  // ran; a plain walk names the map row walked onto.
  Cause CauseOf(uint32_t s) {
    Cause c;
    const uint32_t parent = m_e.Parent(s);
    if (parent == LevelExplorer::kNone) {
      c.text = Text(kCauseFromStart);
      return c;
    }
    const MoveTrace trace = m_e.Replay(parent, m_e.KeyInto(s));
    const MoveTrace::Line* culprit = nullptr;
    for (const MoveTrace::Line& l : trace.lines)
      if (l.lostItem) {
        culprit = &l;
        break;
      }
    if (!culprit)
      for (const MoveTrace::Line& l : trace.lines)
        if (l.editedMap) {
          culprit = &l;
          break;
        }
    if (culprit) {
      const ScriptPlace& p = m_places[static_cast<size_t>(culprit->script)];
      c.line = ScriptLine(m_lines, p, culprit->index);
      c.text = Fill(kCauseAfterLine, {Quoted(ScriptAt(m_e, p).Line(culprit->index))});
    } else if (trace.script >= 0) {
      const ScriptPlace& p = m_places[static_cast<size_t>(trace.script)];
      c.line = ScriptLine(m_lines, p);
      c.text = Fill(kCauseAfterRuns, {ScriptName(m_e, p)});
    } else {
      const int row = m_e.RowOf(s);
      if (row >= 0 && row < static_cast<int>(m_lines.mapRows.size())) c.line = m_lines.mapRows[static_cast<size_t>(row)].first;
      c.text = Text(kCauseWalk);
    }
    return c;
  }

  // Where the character first leaves the map: from the row it stood on,
  // or at the start.
  void OffMap() {
    const uint32_t s = m_e.FirstOffMap();
    if (s == LevelExplorer::kNone) return;
    const std::string why = Fill(kOffMapWhy, {m_e.Stopped() ? Text(kOffMapCannotFinish) : ""});
    if (s == 0) {
      const CWorld& w = m_e.Start();
      Add(m_lines.startLine, Fill(kStartsOffMap, {Who(), std::to_string(w.m_x), std::to_string(w.m_y), why}));
      return;
    }
    uint32_t from = m_e.Parent(s);
    while (from != LevelExplorer::kNone && !m_e.OnMap(from)) from = m_e.Parent(from);
    int line = 0;
    const int row = from == LevelExplorer::kNone ? -1 : m_e.RowOf(from);
    if (row >= 0 && row < static_cast<int>(m_lines.mapRows.size())) line = m_lines.mapRows[static_cast<size_t>(row)].first;
    Add(line, Fill(kWalksOffMap, {Who(), KeySequence(m_e.KeysTo(s)), why}), m_e.KeysTo(s));
  }

  void Unsettled() {
    for (const LevelExplorer::Unsettled& u : m_e.UnsettledMoves()) {
      if (u.script < 0) continue;
      const ScriptPlace& p = m_places[static_cast<size_t>(u.script)];
      std::vector<int> keys = m_e.KeysTo(u.from);
      keys.push_back(u.key);
      Add(ScriptLine(m_lines, p, u.line),
          Fill(kUnsettledScript, {ScriptName(m_e, p), std::to_string(m_limits.maxTicks), KeySequence(keys)}),
          keys);
    }
  }

  LevelExplorer& m_e;
  // These two references are why the report has to be finished before the caller's lines and
  // limits go away.
  const ExploreLines& m_lines;
  const ExploreLimits& m_limits;
  int m_shown;
  std::vector<ScriptPlace> m_places;
  std::vector<Diagnostic> m_out;
  // Runs parallel to m_out, with an empty list for a warning that has no keys to show.
  std::vector<std::vector<int>> m_keys;
};

}  // namespace

const char* CharacterWord(int character) { return character == CHAR_HERO ? "hero" : "friend"; }

std::string KeySequence(const std::vector<int>& keys) {
  constexpr size_t kShownKeys = 100;
  if (keys.empty()) return Text(kNoKey);
  std::string text;
  for (size_t i = 0; i < keys.size() && i < kShownKeys; ++i) {
    if (i) text += ' ';
    text += ExploreKeyName(keys[i]);
  }
  if (keys.size() > kShownKeys) text += Fill(kMoreKeys, {std::to_string(keys.size() - kShownKeys)});
  return text;
}

ExploreReport ReportExploration(LevelExplorer& explorer, const ExploreLines& lines, const ExploreLimits& limits,
                                int shownDeadEnds) {
  // The temporary Reporter lives until Run has returned, and the report it hands back owns its own
  // data.
  return Reporter(explorer, lines, limits, shownDeadEnds).Run();
}

void PrintExploreReport(const ExploreReport& report, const std::string& shownPath, TextWriter out) {
  out << report.summary << "\n";
  for (const Diagnostic& d : report.warnings) {
    out << shownPath;
    if (d.line > 0) out << ":" << d.line;
    out << ": warning: " << d.text << "\n";
  }
}
