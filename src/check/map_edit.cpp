// Map edits as rewrites of the level text: the loader says which line holds
// which row of a character's map, the rewrite touches those lines only, and
// a second load checks that the map came out as meant.
#include "check/map_edit.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "check/level_lines.h"
#include "check/load_record.h"
#include "check/tool_messages.h"
#include "level/keywords.h"
#include "platform/cp1251.h"
#include "render/play_field.h"
#include "world/character_id.h"
#include "world/world.h"

namespace {

// One character's view of the level: its load and where its map stands.
struct View {
  std::unique_ptr<CharacterLoad> load = std::make_unique<CharacterLoad>();
  const std::vector<std::string>& Rows() const { return load->world.m_map; }
  int RowLine(size_t r) const { return load->record.mapRows[r].line; }
  int StartX() const { return load->world.m_x; }
  int StartY() const { return load->world.m_y; }
  int StartLine() const { return load->record.startLine; }
};

// The edits need the level's records, not its pictures: none is read.
View Load(const std::string& level, int character) {
  View view;
  LoadForCharacter(*view.load, character, &level, nullptr, false);
  return view;
}

// Whose map an edit is about, as the messages place it.
std::string Who(int character) { return Text(character == CHAR_HERO ? kEditHero : kEditFriend); }

MapEditResult Fail(std::string message) {
  MapEditResult r;
  r.error = std::move(message);
  return r;
}

std::string NotLoading(const View& view, int character) {
  std::string message = Cp1251ToUtf8(view.load->world.m_error);
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return Fill(kEditNotLoading, {Who(character), message});
}

// A byte that can stand in a map row word as written: no blank, tab or quote
// (they end or open a word), no line end, no 0 byte and no end-of-text byte.
bool Writable(unsigned char b) {
  return b != 0 && b != ' ' && b != '\t' && b != '"' && b != '\r' && b != '\n' && b != 0x1A;
}

std::string Describe(unsigned char b) {
  std::string shown;
  if (b >= 0x21 && b != 0x7F) {
    shown = "'";
    shown += Cp1251ToUtf8(std::string(1, static_cast<char>(b)));
    shown += "'";
  } else {
    shown = Fill(kEditByte, {std::to_string(b)});
  }
  return shown;
}

unsigned char MissingByte(const View& hero, const View& other) {
  // '_' reads as "nothing here"; the rest are tried in order after it.
  std::string order = "_";
  for (int b = 0x21; b < 0x7F; ++b)
    if (b != '_' && b != '"' && b != '-') order += static_cast<char>(b);
  for (const char c : order) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (!hero.load->symbols[b] && !other.load->symbols[b]) return b;
  }
  return 0;
}

// The map rows the text holds for `view` after `lines` changed, written into
// the row lines. `rows` is the new content of each of the view's rows.
bool WriteRows(LevelLines& lines, const View& view, const std::vector<std::string>& rows, std::string* error) {
  for (size_t r = 0; r < rows.size() && r < view.Rows().size(); ++r) {
    if (rows[r] == view.Rows()[r]) continue;
    const int n = view.RowLine(r);
    LevelLines::Line& line = lines.At(n);
    const bool utf8 = lines.IsUtf8Line(n);
    const RowCells cells = FindRowCells(line.text, utf8);
    if (!cells.found || cells.cells.size() != view.Rows()[r].size()) {
      *error = Fill(kEditRowNotThere, {std::to_string(n)});
      return false;
    }
    // Keep each unchanged cell's bytes as stored; write the changed ones.
    const std::string& old = view.Rows()[r];
    const std::string& now = rows[r];
    size_t same = 0;
    while (same < old.size() && same < now.size() && old[same] == now[same]) ++same;
    size_t tail = 0;
    while (tail < old.size() - same && tail < now.size() - same &&
           old[old.size() - 1 - tail] == now[now.size() - 1 - tail])
      ++tail;
    const size_t from = same < cells.cells.size() ? cells.cells[same].at : cells.end;
    const size_t to = old.size() - tail < cells.cells.size() ? cells.cells[old.size() - tail].at : cells.end;
    const std::string middle = lines.Encode(n, now.substr(same, now.size() - tail - same));
    line.text.replace(from, to - from, middle);
  }
  return true;
}

// Rewrites the "начало" line `n` to give (x, y), keeping its keyword and
// whatever follows the two numbers.
bool WriteStart(LevelLines& lines, int n, int x, int y) {
  LevelLines::Line& line = lines.At(n);
  std::string& t = line.text;
  // The keyword, then two words: find the spans of words 2 and 3.
  size_t i = 0;
  std::vector<std::pair<size_t, size_t>> words;
  while (i < t.size() && words.size() < 3) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    if (i >= t.size() || t[i] == '\0') break;
    size_t begin = i, end;
    if (t[i] == '"') {
      const size_t close = t.find('"', i + 1);
      end = close == std::string::npos ? t.size() : close + 1;
    } else {
      end = i;
      while (end < t.size() && t[end] != ' ' && t[end] != '\t' && t[end] != '\0') ++end;
    }
    words.push_back({begin, end});
    i = end;
  }
  if (words.size() < 3) return false;
  const std::string ys = std::to_string(y), xs = std::to_string(x);
  t.replace(words[2].first, words[2].second - words[2].first, ys);
  t.replace(words[1].first, words[1].second - words[1].first, xs);
  return true;
}

// The edited text, checked: the character's map and start come out as
// expected, and a character whose level loaded before still loads.
MapEditResult Verify(const LevelLines& lines, int character, const std::vector<std::string>& rows, int x, int y,
                     bool otherLoaded) {
  MapEditResult result;
  result.text = lines.Join();
  const View after = Load(result.text, character);
  if (!after.load->ok || after.Rows() != rows || after.StartX() != x || after.StartY() != y)
    return Fail(Fill(kEditNotAsPainted, {Who(character)}));
  if (otherLoaded && !Load(result.text, (1 - character)).load->ok)
    return Fail(Fill(kEditOtherFails, {Who(1 - character)}));
  result.ok = true;
  return result;
}

struct Both {
  View self, other;
  int character;
};

bool LoadBoth(const std::string& level, int character, Both* both, std::string* error) {
  both->character = character;
  both->self = Load(level, character);
  both->other = Load(level, (1 - character));
  if (!both->self.load->ok) {
    *error = NotLoading(both->self, character);
    return false;
  }
  return true;
}

// The start lines to move when rows or columns are added or removed before
// the start: for each character whose start row is among `changedLines`
// (rows of the edited view), its "начало" line moves by (dx, dy). A line
// that gives both characters' start moves once.
struct StartMove {
  int line, x, y;
  bool self;  // the edited character's start
};

// Where the edited character's start is expected after the moves.
void ExpectedStart(const std::vector<StartMove>& moves, int* x, int* y) {
  for (const StartMove& m : moves)
    if (m.self) {
      *x = m.x;
      *y = m.y;
    }
}

std::vector<StartMove> StartsToMove(const Both& both, const std::vector<int>& changedLines, bool rowsAbove, int dx,
                                    int dy) {
  std::vector<StartMove> moves;
  for (const View* v : {&both.self, &both.other}) {
    if (!v->load->ok || v->StartLine() == 0) continue;
    const int sy = v->StartY();
    if (sy < 0 || sy >= static_cast<int>(v->Rows().size())) continue;
    const int startRowLine = v->RowLine(static_cast<size_t>(sy));
    bool moved;
    if (rowsAbove) {
      // A row put in (or taken out) above the start row, in this view.
      moved = !changedLines.empty() &&
              std::find_if(v->load->record.mapRows.begin(), v->load->record.mapRows.end(),
                           [&](const AtLine& a) { return a.line == changedLines[0]; }) !=
                  v->load->record.mapRows.end() &&
              changedLines[0] <= startRowLine;
    } else {
      moved = std::find(changedLines.begin(), changedLines.end(), startRowLine) != changedLines.end();
    }
    if (!moved) continue;
    if (std::any_of(moves.begin(), moves.end(), [&](const StartMove& m) { return m.line == v->StartLine(); }))
      continue;
    moves.push_back({v->StartLine(), std::max(0, v->StartX() + dx), std::max(0, v->StartY() + dy), v == &both.self});
  }
  return moves;
}

}  // namespace

unsigned char MissingCellByte(const std::string& level) {
  const View hero = Load(level, CHAR_HERO), other = Load(level, CHAR_FRIEND);
  return MissingByte(hero, other);
}

MapEditResult PaintMapCells(const std::string& level, int character, const std::vector<MapCell>& cells,
                            unsigned char symbol) {
  if (!Writable(symbol)) return Fail(Fill(kEditCannotHold, {Describe(symbol)}));
  Both both;
  std::string error;
  if (!LoadBoth(level, character, &both, &error)) return Fail(error);
  std::vector<std::string> rows = both.self.Rows();
  unsigned char missing = 0;
  for (const MapCell& c : cells) {
    if (c.row < 0 || c.row >= static_cast<int>(rows.size()))
      return Fail(Fill(kEditNoRow, {std::to_string(c.row), Who(character), std::to_string(rows.size())}));
    if (c.column < 0 || c.column > kMaxPaintColumn)
      return Fail(Fill(kEditColumnOutside, {std::to_string(c.column), std::to_string(kMaxPaintColumn)}));
    std::string& row = rows[static_cast<size_t>(c.row)];
    if (c.column >= static_cast<int>(row.size())) {
      if (!missing) missing = MissingByte(both.self, both.other);
      if (!missing) return Fail(Text(kEditNoFreeByte));
      row.resize(static_cast<size_t>(c.column) + 1, static_cast<char>(missing));
    }
    row[static_cast<size_t>(c.column)] = static_cast<char>(symbol);
  }
  LevelLines lines(level);
  if (!WriteRows(lines, both.self, rows, &error)) return Fail(error);
  return Verify(lines, character, rows, both.self.StartX(), both.self.StartY(), both.other.load->ok);
}

MapEditResult FillMapRegion(const std::string& level, int character, int column, int row, unsigned char symbol) {
  Both both;
  std::string error;
  if (!LoadBoth(level, character, &both, &error)) return Fail(error);
  const std::vector<std::string>& rows = both.self.Rows();
  auto inside = [&](int c, int r) {
    return r >= 0 && r < static_cast<int>(rows.size()) && c >= 0 &&
           c < static_cast<int>(rows[static_cast<size_t>(r)].size());
  };
  if (!inside(column, row))
    return Fail(Fill(kEditNotACell, {std::to_string(column), std::to_string(row), Who(character)}));
  const char from = rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
  std::vector<std::vector<bool>> seen(rows.size());
  for (size_t r = 0; r < rows.size(); ++r) seen[r].assign(rows[r].size(), false);
  std::vector<MapCell> region, todo = {{column, row}};
  seen[static_cast<size_t>(row)][static_cast<size_t>(column)] = true;
  while (!todo.empty()) {
    const MapCell c = todo.back();
    todo.pop_back();
    region.push_back(c);
    const MapCell next[4] = {{c.column + 1, c.row}, {c.column - 1, c.row}, {c.column, c.row + 1}, {c.column, c.row - 1}};
    for (const MapCell& n : next) {
      if (!inside(n.column, n.row)) continue;
      const size_t r = static_cast<size_t>(n.row), k = static_cast<size_t>(n.column);
      if (seen[r][k] || rows[r][k] != from) continue;
      seen[r][k] = true;
      todo.push_back(n);
    }
  }
  return PaintMapCells(level, character, region, symbol);
}

MapEditResult MoveMapStart(const std::string& level, int character, int column, int row) {
  Both both;
  std::string error;
  if (!LoadBoth(level, character, &both, &error)) return Fail(error);
  const std::vector<std::string>& rows = both.self.Rows();
  if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0 ||
      column >= static_cast<int>(rows[static_cast<size_t>(row)].size()))
    return Fail(Fill(kEditNotACell, {std::to_string(column), std::to_string(row), Who(character)}));
  LevelLines lines(level);
  if (both.self.StartLine() > 0) {
    if (!WriteStart(lines, both.self.StartLine(), column, row))
      return Fail(Fill(kEditStartNotThere, {std::to_string(both.self.StartLine())}));
  } else {
    lines.Insert(lines.Count() + 1, Kw().start + " " + std::to_string(column) + " " + std::to_string(row));
  }
  return Verify(lines, character, rows, column, row, both.other.load->ok);
}

MapEditResult AddMapEdge(const std::string& level, int character, MapEdge edge, unsigned char fill) {
  if (!Writable(fill)) return Fail(Fill(kEditCannotHold, {Describe(fill)}));
  Both both;
  std::string error;
  if (!LoadBoth(level, character, &both, &error)) return Fail(error);
  std::vector<std::string> rows = both.self.Rows();
  if (rows.empty()) return Fail(Fill(kEditNoRowToStart, {Who(character)}));
  size_t width = 0;
  for (const std::string& r : rows) width = std::max(width, r.size());
  if ((edge == MapEdge::kLeft || edge == MapEdge::kRight) && width > static_cast<size_t>(kMaxPaintColumn))
    return Fail(Fill(kEditAlreadyWide, {std::to_string(width)}));
  LevelLines lines(level);
  int x = both.self.StartX(), y = both.self.StartY();
  std::vector<int> changed;
  std::vector<StartMove> moves;
  if (edge == MapEdge::kTop || edge == MapEdge::kBottom) {
    const std::string row(std::max<size_t>(width, 1), static_cast<char>(fill));
    if (edge == MapEdge::kTop) {
      const int at = both.self.RowLine(0);
      moves = StartsToMove(both, {at}, true, 0, 1);
      lines.Insert(at, row);
      rows.insert(rows.begin(), row);
      // The start lines after the new line moved down a line with it.
      for (StartMove& m : moves)
        if (m.line >= at) ++m.line;
    } else {
      lines.Insert(both.self.RowLine(rows.size() - 1) + 1, row);
      rows.push_back(row);
    }
  } else {
    for (size_t r = 0; r < rows.size(); ++r) changed.push_back(both.self.RowLine(r));
    if (edge == MapEdge::kLeft) {
      moves = StartsToMove(both, changed, false, 1, 0);
      for (std::string& r : rows) r.insert(r.begin(), static_cast<char>(fill));
    } else {
      const unsigned char missing = MissingByte(both.self, both.other);
      for (std::string& r : rows) {
        if (r.size() < width) {
          if (!missing) return Fail(Text(kEditNoFreeByteShort));
          r.resize(width, static_cast<char>(missing));
        }
        r += static_cast<char>(fill);
      }
    }
    if (!WriteRows(lines, both.self, rows, &error)) return Fail(error);
  }
  for (const StartMove& m : moves)
    if (!WriteStart(lines, m.line, m.x, m.y)) return Fail(Fill(kEditNoStart, {std::to_string(m.line)}));
  ExpectedStart(moves, &x, &y);
  return Verify(lines, character, rows, x, y, both.other.load->ok);
}

MapEditResult RemoveMapEdge(const std::string& level, int character, MapEdge edge) {
  Both both;
  std::string error;
  if (!LoadBoth(level, character, &both, &error)) return Fail(error);
  std::vector<std::string> rows = both.self.Rows();
  size_t width = 0;
  for (const std::string& r : rows) width = std::max(width, r.size());
  LevelLines lines(level);
  int x = both.self.StartX(), y = both.self.StartY();
  std::vector<StartMove> moves;
  if (edge == MapEdge::kTop || edge == MapEdge::kBottom) {
    if (rows.size() < 2) return Fail(Fill(kEditOneRow, {Who(character)}));
    if (edge == MapEdge::kTop) {
      const int at = both.self.RowLine(0);
      moves = StartsToMove(both, {at}, true, 0, -1);
      for (StartMove& m : moves) {
        // A start on the row taken away stays on the row that is now first.
        if (m.line > at) --m.line;
      }
      lines.Erase(at);
      rows.erase(rows.begin());
    } else {
      lines.Erase(both.self.RowLine(rows.size() - 1));
      rows.pop_back();
    }
  } else {
    if (width < 2) return Fail(Fill(kEditOneColumn, {Who(character)}));
    std::vector<int> changed;
    for (size_t r = 0; r < rows.size(); ++r) changed.push_back(both.self.RowLine(r));
    if (edge == MapEdge::kLeft) {
      for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].size() < 2)
          return Fail(Fill(kEditOneCell, {std::to_string(r), std::to_string(both.self.RowLine(r))}));
      moves = StartsToMove(both, changed, false, -1, 0);
      for (std::string& r : rows) r.erase(r.begin());
    } else {
      for (std::string& r : rows)
        if (r.size() == width) r.pop_back();
    }
    if (!WriteRows(lines, both.self, rows, &error)) return Fail(error);
  }
  for (const StartMove& m : moves)
    if (!WriteStart(lines, m.line, m.x, m.y)) return Fail(Fill(kEditNoStart, {std::to_string(m.line)}));
  ExpectedStart(moves, &x, &y);
  return Verify(lines, character, rows, x, y, both.other.load->ok);
}

std::vector<PaletteEntry> MapPalette(const std::string& level) {
  std::vector<PaletteEntry> palette;
  const View views[2] = {Load(level, CHAR_HERO), Load(level, CHAR_FRIEND)};
  for (int c = 0; c < 2; ++c) {
    const CharacterLoad& load = *views[c].load;
    SymbolTable drawn;
    BuildSymbolTable(load.world, drawn);
    const std::vector<CCellDef>& cells = load.world.m_cells;
    for (size_t i = 0; i < cells.size(); ++i) {
      const unsigned char s = cells[i].m_symbol;
      if (s == 0) continue;
      auto it = std::find_if(palette.begin(), palette.end(), [&](const PaletteEntry& e) { return e.symbol == s; });
      if (it == palette.end()) {
        PaletteEntry e;
        e.symbol = s;
        e.line = i < load.record.cells.size() ? load.record.cells[i].line : 0;
        const int d = drawn[s];
        e.frames = d >= 0 ? static_cast<int>(cells[static_cast<size_t>(d)].m_frames.size()) : 0;
        // The first picture line of the kind the map draws.
        if (d >= 0 && static_cast<size_t>(d) < load.record.cells.size()) {
          const size_t k = static_cast<size_t>(d);
          // The kind's block ends where the next kind's begins.
          const int from = load.record.cells[k].line;
          const int to = k + 1 < load.record.cells.size() ? load.record.cells[k + 1].line : INT_MAX;
          for (const LoadRecord::PictureUse& p : load.record.pictures)
            if (p.block == LoadRecord::CELL && p.line > from && p.line < to) e.framePaths.push_back(Cp1251ToUtf8(p.path));
          if (!e.framePaths.empty()) e.picturePath = e.framePaths[0];
          e.period = cells[k].m_period;
        }
        palette.push_back(e);
        it = palette.end() - 1;
      }
      (c == 0 ? it->forHero : it->forFriend) = true;
    }
  }
  std::sort(palette.begin(), palette.end(), [](const PaletteEntry& a, const PaletteEntry& b) { return a.line < b.line; });
  return palette;
}
