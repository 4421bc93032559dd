// The explorer's states as places on the map, and its verdict as an error.
#include "check/explore_overlay.h"

#include <algorithm>
#include <string>

#include "check/check_messages.h"
#include "check/explore_lines.h"
#include "check/explore_search.h"
#include "level/keywords.h"
#include "level/line_reader.h"
#include "platform/cp1251.h"

// The result is indexed by state number: 1 where the end can still be reached, 0 elsewhere.
// Successor only leads forwards, so the moves are first turned round into one flat array, then
// walked breadth-first from the end states.
std::vector<uint8_t> StatesReachingEnd(const LevelExplorer& e) {
  const size_t n = e.StateCount();
  // The moves backwards, as lists per state.
  std::vector<uint32_t> start(n + 1, 0);
  // A move into t is counted at t + 1, so that after the running sum the predecessors of t lie in
  // from[start[t]] up to, not including, from[start[t + 1]]. With moves 0 to 1, 0 to 2 and 1 to 2,
  // the counts {0,0,1,2} become {0,0,1,3}: state 2 owns from[1] and from[2].
  for (uint32_t s = 0; s < n; ++s)
    for (int k = 0; k < kExploreKeys; ++k)
      if (e.Successor(s, k) != LevelExplorer::kNone) ++start[e.Successor(s, k) + 1];
  for (size_t i = 0; i < n; ++i) start[i + 1] += start[i];
  std::vector<uint32_t> from(start[n]);
  // The next free slot of each state. It is a copy because the backward walk still needs the
  // bounds in start unchanged.
  std::vector<uint32_t> fill(start.begin(), start.end() - 1);
  for (uint32_t s = 0; s < n; ++s)
    for (int k = 0; k < kExploreKeys; ++k) {
      const uint32_t t = e.Successor(s, k);
      if (t != LevelExplorer::kNone) from[fill[t]++] = s;
    }
  std::vector<uint8_t> alive(n, 0);
  std::vector<uint32_t> queue;
  for (uint32_t s = 0; s < n; ++s)
    if (e.IsEnd(s)) {
      alive[s] = 1;
      queue.push_back(s);
    }
  // The queue grows while it is walked, hence the index. A state is marked when it is pushed, so
  // it enters once and cycles of moves end.
  for (size_t q = 0; q < queue.size(); ++q)
    for (uint32_t i = start[queue[q]]; i < start[queue[q] + 1]; ++i)
      if (!alive[from[i]]) {
        alive[from[i]] = 1;
        queue.push_back(from[i]);
      }
  return alive;
}

ExploreOverlay OverlayOf(const LevelExplorer& e) {
  ExploreOverlay overlay;
  const std::vector<std::string>& map = e.Start().m_map;
  // Rows may differ in length, so a place is found by its row's offset: after a row of 5, column 2
  // of row 1 is 5 + 2 = 7.
  std::vector<size_t> rowStart;
  size_t cells = 0;
  for (const std::string& row : map) {
    rowStart.push_back(cells);
    cells += row.size();
  }
  std::vector<uint8_t> seen(cells, 0);
  const size_t n = e.StateCount();
  for (uint32_t s = 0; s < n; ++s) {
    // A state off the map has no slot in `seen`.
    if (!e.OnMap(s)) continue;
    const ExploreOverlay::Place p{e.ColumnOf(s), e.RowOf(s)};
    seen[rowStart[static_cast<size_t>(p.row)] + static_cast<size_t>(p.column)] = 1;
  }
  for (size_t row = 0; row < map.size(); ++row)
    for (size_t col = 0; col < map[row].size(); ++col)
      if (seen[rowStart[row] + col]) overlay.reachable.push_back({static_cast<int>(col), static_cast<int>(row)});

  // The reachable cells are kept even for a stopped search; a state whose moves were not all
  // followed could wrongly look dead.
  if (e.Stopped() || n == 0) return overlay;
  const std::vector<uint8_t> alive = StatesReachingEnd(e);
  // A way into a dead end begins at a dead state whose parent (on the
  // shortest way from the start) still reaches the end; states come in
  // the order found, so the shortest ways come first.
  for (uint32_t s = 0; s < n; ++s) {
    if (alive[s]) continue;
    const uint32_t parent = e.Parent(s);
    // The start has no parent, so kNone must be tested before it is used as an index.
    if (parent != LevelExplorer::kNone && !alive[parent]) continue;
    const ExploreOverlay::Place p{e.ColumnOf(s), e.RowOf(s)};
    const bool told = std::any_of(overlay.deadEnds.begin(), overlay.deadEnds.end(), [&](const ExploreOverlay::DeadEnd& d) {
      return d.place.column == p.column && d.place.row == p.row;
    });
    if (!told) overlay.deadEnds.push_back({p, e.KeysTo(s)});
  }
  return overlay;
}

namespace {

// The file line of the first "конец" among the character's scripts, or 0.
int EndLine(const LevelExplorer& e, const ExploreLines& lines) {
  const std::string& end = Kw().end;
  WordList words;
  // Only the first word of a line is compared, whatever its case.
  auto isEnd = [&](const std::string& line) {
    SplitWords(words, line);
    return !words.empty() && Cp1251EqualsLower(words[0], end);
  };
  const CWorld& w = e.Start();
  for (size_t c = 0; c < w.m_cells.size(); ++c)
    for (size_t a = 0; a < w.m_cells[c].m_actions.size(); ++a) {
      const CAction& action = w.m_cells[c].m_actions[a];
      // The index i counts stored script lines, the same order in which ExploreLines noted their
      // file lines.
      for (int i = 0; i < action.LineCount(); ++i)
        if (isEnd(action.Line(i))) return lines.CellLine(static_cast<int>(c), static_cast<int>(a), i);
    }
  for (size_t it = 0; it < w.m_items.size(); ++it) {
    const CAction& action = w.m_items[it].m_action;
    const ExploreLines::Item* at = lines.ItemAt(static_cast<int>(it));
    for (int i = 0; i < action.LineCount(); ++i)
      if (isEnd(action.Line(i)) && at && i < static_cast<int>(at->action.lines.size()))
        return at->action.lines[static_cast<size_t>(i)];
  }
  return 0;
}

}  // namespace

bool UnfinishableError(const LevelExplorer& e, const ExploreLines& lines, Diagnostic* error) {
  if (e.FirstEnd() != LevelExplorer::kNone) return false;
  const std::string states = std::to_string(e.StateCount());
  const int end = EndLine(e, lines);
  // A stopped search is reported as unknown even if a script holds the end command, since states
  // beyond the bound might reach it.
  const std::string text = Fill(e.Stopped() ? kSearchStoppedUnknown : end ? kEndNeverReached : kGameUnfinishable, {states});
  const int line = end ? end : lines.startLine;
  *error = Diagnostic(line, Diagnostic::ERROR, Fill(e.Character() == CHAR_HERO ? kForHero : kForFriend, {text}));
  return true;
}
