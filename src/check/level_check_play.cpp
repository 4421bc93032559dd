// The start cell, the walk-off places along the map's edges and the width
// of speech, as the world and the font would have them.
#include "check/level_check_play.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "check/check_text.h"
#include "level/keywords.h"
#include "platform/cp1251.h"
#include "platform/font.h"

namespace {

// The kind of map byte `c`, as the world finds it (the first with that
// symbol), or null.
const CCellDef* KindOf(const CWorld& world, unsigned char c) {
  for (const CCellDef& cell : world.m_cells)
    if (cell.m_symbol == c) return &cell;
  return nullptr;
}

// A kind refuses entry when it answers "попытка пройти" with a script that
// never walks on ("пройти"): the step becomes that script instead.
bool RefusesEntry(const CCellDef& cell) {
  WordList words;
  for (const CAction& action : cell.m_actions) {
    if (action.m_trigger != Kw().tryPass) continue;
    for (const std::string& line : action.m_lines) {
      SplitWords(words, line);
      if (!words.empty() && Cp1251EqualsLower(words[0], Kw().walk)) return false;
    }
    return true;
  }
  return false;
}

bool Inside(const CWorld& world, long long x, long long y) {
  return y >= 0 && y < static_cast<long long>(world.m_map.size()) && x >= 0 &&
         x < static_cast<long long>(world.m_map[static_cast<size_t>(y)].size());
}

std::string Place(long long x, long long y) {
  return Fill(kPlace, {std::to_string(x), std::to_string(y)});
}

// The line of map row `y`, or 0 when the rows did not come one per line.
int RowLine(const CharacterLoad& load, long long y) {
  const auto& rows = load.record.mapRows;
  if (rows.size() != load.world.m_map.size() || y < 0 || y >= static_cast<long long>(rows.size())) return 0;
  return rows[static_cast<size_t>(y)].line;
}

}  // namespace

void CheckStartCell(const CharacterLoad& load, std::vector<Diagnostic>& out) {
  const CWorld& w = load.world;
  if (!Inside(w, w.m_x, w.m_y)) return;  // said elsewhere
  const unsigned char c = static_cast<unsigned char>(w.m_map[static_cast<size_t>(w.m_y)][static_cast<size_t>(w.m_x)]);
  const CCellDef* kind = KindOf(w, c);
  if (!kind || !RefusesEntry(*kind)) return;
  out.push_back({load.record.startLine ? load.record.startLine : RowLine(load, w.m_y), Diagnostic::WARNING,
                 Fill(kStartRefuses, {Place(w.m_x, w.m_y), QuotedByte(c)})});
}

void EnteringBytes(const CWorld& world, bool (&enters)[256]) {
  for (int c = 0; c < 256; ++c) {
    const CCellDef* kind = KindOf(world, static_cast<unsigned char>(c));
    enters[c] = kind && !RefusesEntry(*kind);
  }
}

void CheckMapEdges(const CharacterLoad& load, std::vector<Diagnostic>& out, MapBits& cells) {
  const CWorld& w = load.world;
  if (!Inside(w, w.m_x, w.m_y)) return;
  const std::vector<std::string>& map = w.m_map;
  const long long rows = static_cast<long long>(map.size());
  // One flat list of the cells: a bit set for a cell the walk may still go
  // into, clear for one it refuses or has been to.
  BitList& open = cells.bits;
  const std::vector<size_t>& rowStart = cells.rowStart;
  auto width = [&](long long y) { return static_cast<long long>(map[static_cast<size_t>(y)].size()); };
  auto at = [&](long long x, long long y) { return rowStart[static_cast<size_t>(y)] + static_cast<size_t>(x); };

  struct Side {
    const Message* message;  // what walking off this side says
    long long count = 0, x = 0, y = 0;
    // `n` places from (px, py) on along its row; the first place in
    // reading order stands for them all.
    void Add(long long px, long long py, long long n = 1) {
      if (n <= 0) return;
      if (count == 0 || py < y || (py == y && px < x)) x = px, y = py;
      count += n;
    }
  } left{&kWalkOffLeft}, right{&kWalkOffRight}, up{&kWalkOffUp}, down{&kWalkOffDown};

  // A fill by runs of a row: a seed is widened to the run of open cells it
  // lies in, and each stretch of open cells above and below the run gives
  // one seed. The result does not depend on the order the cells are reached
  // in, and rows are read where they lie in memory. A seed is closed when it
  // is found, so no cell is sown twice.
  std::vector<std::pair<uint32_t, uint32_t>> seeds{{static_cast<uint32_t>(w.m_x), static_cast<uint32_t>(w.m_y)}};
  open.Clear(at(w.m_x, w.m_y), at(w.m_x, w.m_y) + 1);
  while (!seeds.empty()) {
    const long long x0 = seeds.back().first, y = seeds.back().second;
    seeds.pop_back();
    const long long w0 = width(y);
    const size_t base = at(0, y);
    const long long first = static_cast<long long>(open.SetRunStart(base, base + static_cast<size_t>(x0)) - base);
    const long long last =
        static_cast<long long>(open.NextClear(base + static_cast<size_t>(x0) + 1, base + static_cast<size_t>(w0)) - base) - 1;
    open.Clear(base + static_cast<size_t>(first), base + static_cast<size_t>(last) + 1);
    if (first == 0) left.Add(0, y);
    if (last + 1 == w0) right.Add(last, y);
    for (const long long ny : {y - 1, y + 1}) {
      const long long nw = ny >= 0 && ny < rows ? width(ny) : 0;
      // Past the end of a shorter row (or the map) is off the map.
      (ny < y ? up : down).Add(std::max(first, nw), y, last + 1 - std::max(first, nw));
      if (first >= nw) continue;
      const size_t nextBase = at(0, ny);
      const size_t end = nextBase + static_cast<size_t>(std::min(last, nw - 1)) + 1;
      for (size_t i = open.NextSet(nextBase + static_cast<size_t>(first), end); i < end; i = open.NextSet(i, end)) {
        open.Clear(i, i + 1);
        seeds.emplace_back(static_cast<uint32_t>(i - nextBase), static_cast<uint32_t>(ny));
        i = open.NextClear(i + 1, end);  // the rest of the stretch comes with its seed
      }
    }
  }
  for (const Side* side : {&left, &right, &up, &down}) {
    if (side->count == 0) continue;
    std::string where = Fill(kFromPlace, {Place(side->x, side->y)});
    if (side->count > 1) where += Counted(kMorePlaces, static_cast<long long>(side->count - 1));
    out.push_back({RowLine(load, side->y), Diagnostic::WARNING, Fill(*side->message, {where})});
  }
}

void CheckSpeechWidth(const CharacterLoad& load, const Font& font, std::vector<Diagnostic>& out) {
  WordList words;
  for (const AtLine& s : load.record.scriptLines) {
    SplitWords(words, s.text);
    if (words.size() < 2 || !Cp1251EqualsLower(words[0], Kw().say)) continue;
    const int width = font.Measure(words[1]).width;
    if (width <= kWidestSpeech) continue;
    out.push_back({s.line, Diagnostic::WARNING,
                   Fill(kSpeechTooWide, {std::to_string(width), std::to_string(width - kWidestSpeech),
                                         std::to_string(kWidestSpeech)})});
  }
}
