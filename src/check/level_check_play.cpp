// The start cell, the walk-off places along the map's edges and the width
// of speech, as the world and the font would have them.
#include "check/level_check_play.h"

#include <deque>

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
      if (!words.empty() && Cp1251Lower(words[0]) == Kw().walk) return false;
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
  return "(column " + std::to_string(x) + ", row " + std::to_string(y) + ")";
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
                 "the start " + Place(w.m_x, w.m_y) + " is on a cell of kind " + QuotedByte(c) +
                     ", which refuses entry (its \"попытка пройти\" action never walks on): the character "
                     "starts where it could never step"});
}

void CheckMapEdges(const CharacterLoad& load, std::vector<Diagnostic>& out) {
  const CWorld& w = load.world;
  if (!Inside(w, w.m_x, w.m_y)) return;
  std::vector<std::vector<bool>> seen;
  for (const std::string& row : w.m_map) seen.emplace_back(row.size(), false);
  struct Side {
    int dx, dy;
    const char* name;
    long long count = 0, x = 0, y = 0;
  } sides[4] = {{-1, 0, "left"}, {1, 0, "right"}, {0, -1, "up"}, {0, 1, "down"}};
  std::deque<std::pair<long long, long long>> todo{{w.m_x, w.m_y}};
  seen[static_cast<size_t>(w.m_y)][static_cast<size_t>(w.m_x)] = true;
  while (!todo.empty()) {
    const auto [x, y] = todo.front();
    todo.pop_front();
    for (Side& side : sides) {
      const long long nx = x + side.dx, ny = y + side.dy;
      if (!Inside(w, nx, ny)) {
        // The first place in reading order stands for them all.
        if (side.count++ == 0 || y < side.y || (y == side.y && x < side.x)) side.x = x, side.y = y;
        continue;
      }
      if (seen[static_cast<size_t>(ny)][static_cast<size_t>(nx)]) continue;
      // A byte of no kind lets the character in too, but that is told of
      // already ("no cell kind's symbol"); the walk is not followed there.
      const CCellDef* kind = KindOf(w, static_cast<unsigned char>(w.m_map[static_cast<size_t>(ny)][static_cast<size_t>(nx)]));
      if (!kind || RefusesEntry(*kind)) continue;
      seen[static_cast<size_t>(ny)][static_cast<size_t>(nx)] = true;
      todo.emplace_back(nx, ny);
    }
  }
  for (const Side& side : sides) {
    if (side.count == 0) continue;
    std::string where = "from " + Place(side.x, side.y);
    if (side.count > 1) where += " and " + std::to_string(side.count - 1) + " more places";
    out.push_back({RowLine(load, side.y), Diagnostic::WARNING,
                   std::string("the character can walk ") + side.name + " off the map " + where +
                       ", into black: nothing outside the map refuses a step"});
  }
}

void CheckSpeechWidth(const CharacterLoad& load, const Font& font, std::vector<Diagnostic>& out) {
  WordList words;
  for (const AtLine& s : load.record.scriptLines) {
    SplitWords(words, s.text);
    if (words.size() < 2 || Cp1251Lower(words[0]) != Kw().say) continue;
    const int width = font.Measure(words[1]).width;
    if (width <= kWidestSpeech) continue;
    out.push_back({s.line, Diagnostic::WARNING,
                   "this speech is " + std::to_string(width) + " pixels wide: in a window 640 pixels wide its "
                   "bubble runs " + std::to_string(width - kWidestSpeech) + " pixels past the right edge (" +
                   std::to_string(kWidestSpeech) + " fit); say it in two parts"});
  }
}
