// Map edits through the level text: the bytes that change are exactly the
// map cells (or the start) meant, in the view of the character painted,
// character sections, quoted rows, short rows and UTF-8 files included; what
// cannot be painted is refused and leaves the text as it was.
#include "check/map_edit.h"

#include <gtest/gtest.h>

#include "level/level_fixture.h"
#include "level/messages.h"

namespace {

// The kinds both characters share, a friend-only kind, and a map whose last
// row only the hero has.
const char* const kSectioned =
    "клетка\nсимвол .\nкартинка .\\images\\g.bmp\n-клетка\n"
    "клетка\nсимвол #\nкартинка .\\images\\w.bmp\n-клетка\n"
    "подруга\nклетка\nсимвол f\n-клетка\n-подруга\n"
    "карта\n"
    "#####\n"
    "#...#\n"
    "-карта\n"
    "тирва\nкарта\n#.#\n-карта\nначало 1 1\n-тирва\n"
    "подруга\nначало 2 1\n-подруга\n";

struct Case {
  const char* name;
  std::string level;  // the file's bytes
  int character;
  std::vector<MapCell> cells;
  unsigned char symbol;
  std::string want;  // the new bytes; empty: refused, the text kept
};

class MapEditTest : public ::testing::Test {
 protected:
  TempDir dir;
  ScopedChdir in{dir.Path()};
};

TEST_F(MapEditTest, PaintRewritesOnlyTheCellsOfTheCharactersView) {
  const std::string sectioned = Level(kSectioned);
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = sectioned;
    s.replace(s.find(Utf8ToCp1251(from)), Utf8ToCp1251(from).size(), Utf8ToCp1251(to));
    return s;
  };
  const std::string crlf = Level("клетка\nсимвол .\n-клетка\nкарта\n...\n...\n-карта\n", true);
  const std::string crlfWant = Level("клетка\nсимвол .\n-клетка\nкарта\n...\n.#.\n-карта\n", true);
  const std::string quoted = Level("клетка\nсимвол .\n-клетка\nкарта\n\"...\"  the rest stays\n-карта\n");
  const std::string bom = "\xEF\xBB\xBF" "клетка\nсимвол .\n-клетка\nклетка\nсимвол ж\n-клетка\nкарта\n.ж.\n-карта\n";
  const Case cases[] = {
      {"a shared row, both views", sectioned, CHAR_FRIEND, {{2, 1}}, '#', replaced("#...#\n", "#.#.#\n")},
      {"a row of the hero's section", sectioned, CHAR_HERO, {{1, 2}}, '#', replaced("#.#\n", "###\n")},
      {"that row is not in the friend's map", sectioned, CHAR_FRIEND, {{1, 2}}, '#', ""},
      {"a stroke of several cells is one rewrite", sectioned, CHAR_HERO, {{1, 1}, {2, 1}, {3, 1}}, '#',
       replaced("#...#\n", "#####\n")},
      {"past a short row's end: the gap is no cell", sectioned, CHAR_HERO, {{5, 2}}, '#',
       replaced("#.#\n", "#.#__#\n")},
      {"CR LF kept, one byte changed", crlf, CHAR_HERO, {{1, 1}}, '#', crlfWant},
      {"a quoted row keeps its quotes and the rest", quoted, CHAR_HERO, {{0, 0}}, '#',
       Level("клетка\nсимвол .\n-клетка\nкарта\n\"#..\"  the rest stays\n-карта\n")},
      {"UTF-8 with a mark stays UTF-8", bom, CHAR_HERO, {{0, 0}, {1, 0}}, static_cast<unsigned char>('\xE6'),
       "\xEF\xBB\xBF" "клетка\nсимвол .\n-клетка\nклетка\nсимвол ж\n-клетка\nкарта\nжж.\n-карта\n"},
      {"a row that would become the closing word", Level("клетка\nсимвол .\n-клетка\nкарта\n-карт.\n-карта\n"),
       CHAR_HERO, {{5, 0}}, static_cast<unsigned char>('\xE0'), ""},
      {"a blank cannot stand in a row", sectioned, CHAR_HERO, {{1, 1}}, ' ', ""},
      {"a negative row", sectioned, CHAR_HERO, {{1, -1}}, '#', ""},
      {"a column beyond any map", sectioned, CHAR_HERO, {{kMaxPaintColumn + 1, 0}}, '#', ""},
      {"a level that does not load", Level("карта\n#\n"), CHAR_HERO, {{0, 0}}, '.', ""},
  };
  for (const Case& c : cases) {
    const MapEditResult r = PaintMapCells(c.level, c.character, c.cells, c.symbol);
    if (c.want.empty()) {
      EXPECT_FALSE(r.ok) << c.name;
      EXPECT_FALSE(r.error.empty()) << c.name;
    } else {
      EXPECT_TRUE(r.ok) << c.name << ": " << r.error;
      EXPECT_EQ(r.text, c.want) << c.name;
    }
  }
}

TEST_F(MapEditTest, MissingCellsAreFilledWithAByteNoKindHas) {
  // '_' is a kind here, so the next free byte stands for the gap; the cell
  // past the end stays walkable and black, like the missing cell it was.
  const std::string level = Level("клетка\nсимвол _\n-клетка\nклетка\nсимвол !\n-клетка\nкарта\n_\n__\n-карта\n");
  EXPECT_EQ(MissingCellByte(level), '#');
  const MapEditResult r = PaintMapCells(level, CHAR_HERO, {{3, 0}}, '!');
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.text, Level("клетка\nсимвол _\n-клетка\nклетка\nсимвол !\n-клетка\nкарта\n_##!\n__\n-карта\n"));
}

TEST_F(MapEditTest, FillPaintsTheRegionOfOneKindJoinedBySides) {
  // Dots joined side by side to (1, 1); the dot at (4, 3) only touches them
  // by a corner, and the short last row has no cells past its end.
  const std::string level = Level(
      "клетка\nсимвол .\n-клетка\nклетка\nсимвол #\n-клетка\nклетка\nсимвол w\n-клетка\n"
      "карта\n#####\n#..##\n#.###\n####.\n#.\n-карта\n");
  struct FillCase {
    const char* name;
    int column, row;
    unsigned char symbol;
    const char* map;  // the map block afterwards; empty: refused
  };
  const FillCase cases[] = {
      {"a region of dots", 1, 1, 'w', "#####\n#ww##\n#w###\n####.\n#.\n"},
      {"the walls around them, corners not joined", 0, 0, 'w', "wwwww\nw..ww\nw.www\nwwww.\nw.\n"},
      {"one cell alone", 4, 3, 'w', "#####\n#..##\n#.###\n####w\n#.\n"},
      {"past a row's end is no cell", 3, 4, 'w', ""},
      {"off the map", 0, 9, 'w', ""},
  };
  for (const FillCase& c : cases) {
    const MapEditResult r = FillMapRegion(level, CHAR_HERO, c.column, c.row, c.symbol);
    if (c.map[0] == 0) {
      EXPECT_FALSE(r.ok) << c.name;
      EXPECT_FALSE(r.error.empty()) << c.name;
      continue;
    }
    ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
    const std::string start = Utf8ToCp1251("карта\n");
    const size_t from = r.text.find(start);
    ASSERT_NE(from, std::string::npos);
    const size_t end = r.text.find(Utf8ToCp1251("-карта"));
    EXPECT_EQ(r.text.substr(from + start.size(), end - from - start.size()), c.map) << c.name;
  }
}

TEST_F(MapEditTest, MoveStartRewritesTheLineThatGivesTheCharactersStart) {
  const std::string level = Level(kSectioned);
  MapEditResult r = MoveMapStart(level, CHAR_FRIEND, 3, 1);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.text, Level(std::string(kSectioned).replace(std::string(kSectioned).find("начало 2 1"),
                                                           std::string("начало 2 1").size(), "начало 3 1")));
  // Off the character's map: refused.
  EXPECT_FALSE(MoveMapStart(level, CHAR_FRIEND, 1, 2).ok);
  EXPECT_FALSE(MoveMapStart(level, CHAR_HERO, 3, 2).ok);
  // No start line: one is added at the end, CR LF like the rest.
  const std::string none = Level("клетка\nсимвол .\n-клетка\nкарта\n...\n-карта", true);
  r = MoveMapStart(none, CHAR_HERO, 2, 0);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.text, Level("клетка\nсимвол .\n-клетка\nкарта\n...\n-карта\nначало 2 0", true));
}

TEST_F(MapEditTest, EdgesAddAndRemoveRowsAndColumnsAndTheStartStaysOnItsCell) {
  const std::string base = "клетка\nсимвол .\n-клетка\nклетка\nсимвол #\n-клетка\nкарта\n###\n#.\n-карта\nначало 1 1\n";
  struct EdgeCase {
    const char* name;
    bool add;
    MapEdge edge;
    std::string want;  // UTF-8 text; empty: refused
  } cases[] = {
      {"row on top, start moves down", true, MapEdge::kTop,
       "клетка\nсимвол .\n-клетка\nклетка\nсимвол #\n-клетка\nкарта\n...\n###\n#.\n-карта\nначало 1 2\n"},
      {"row at the bottom", true, MapEdge::kBottom,
       "клетка\nсимвол .\n-клетка\nклетка\nсимвол #\n-клетка\nкарта\n###\n#.\n...\n-карта\nначало 1 1\n"},
      {"column on the left, start moves right", true, MapEdge::kLeft,
       "клетка\nсимвол .\n-клетка\nклетка\nсимвол #\n-клетка\nкарта\n.###\n.#.\n-карта\nначало 2 1\n"},
      {"column on the right: the short row is filled first", true, MapEdge::kRight,
       "клетка\nсимвол .\n-клетка\nклетка\nсимвол #\n-клетка\nкарта\n###.\n#._.\n-карта\nначало 1 1\n"},
      {"top row removed, start moves up", false, MapEdge::kTop,
       "клетка\nсимвол .\n-клетка\nклетка\nсимвол #\n-клетка\nкарта\n#.\n-карта\nначало 1 0\n"},
      {"left column removed", false, MapEdge::kLeft,
       "клетка\nсимвол .\n-клетка\nклетка\nсимвол #\n-клетка\nкарта\n##\n.\n-карта\nначало 0 1\n"},
      {"right column: only the rows that reach it", false, MapEdge::kRight,
       "клетка\nсимвол .\n-клетка\nклетка\nсимвол #\n-клетка\nкарта\n##\n#.\n-карта\nначало 1 1\n"},
  };
  for (const EdgeCase& c : cases) {
    const MapEditResult r =
        c.add ? AddMapEdge(Level(base), CHAR_HERO, c.edge, '.') : RemoveMapEdge(Level(base), CHAR_HERO, c.edge);
    ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
    EXPECT_EQ(r.text, Level(c.want)) << c.name;
  }
  // A map of one row or of one column keeps it.
  const std::string thin = Level("клетка\nсимвол .\n-клетка\nкарта\n.\n.\n-карта\n");
  EXPECT_FALSE(RemoveMapEdge(thin, CHAR_HERO, MapEdge::kLeft).ok);
  EXPECT_FALSE(RemoveMapEdge(thin, CHAR_HERO, MapEdge::kRight).ok);
  const std::string flat = Level("клетка\nсимвол .\n-клетка\nкарта\n..\n-карта\n");
  EXPECT_FALSE(RemoveMapEdge(flat, CHAR_HERO, MapEdge::kTop).ok);
  // A row of one cell among longer ones keeps the left column.
  EXPECT_FALSE(RemoveMapEdge(Level("клетка\nсимвол .\n-клетка\nкарта\n..\n.\n-карта\n"), CHAR_HERO, MapEdge::kLeft).ok);
}

TEST_F(MapEditTest, EdgesInASectionMoveOnlyTheStartsOfTheCharactersWhoseMapMoved) {
  // The hero's map is the shared block and his own block below it; a row on
  // top of the shared block moves both starts, which stand on shared rows.
  MapEditResult r = AddMapEdge(Level(kSectioned), CHAR_HERO, MapEdge::kTop, '#');
  ASSERT_TRUE(r.ok) << r.error;
  const std::string want =
      "клетка\nсимвол .\nкартинка .\\images\\g.bmp\n-клетка\n"
      "клетка\nсимвол #\nкартинка .\\images\\w.bmp\n-клетка\n"
      "подруга\nклетка\nсимвол f\n-клетка\n-подруга\n"
      "карта\n"
      "#####\n"
      "#####\n"
      "#...#\n"
      "-карта\n"
      "тирва\nкарта\n#.#\n-карта\nначало 1 2\n-тирва\n"
      "подруга\nначало 2 2\n-подруга\n";
  EXPECT_EQ(r.text, Level(want));
  // A row at the bottom goes into the hero's own block, as wide as his map:
  // only his map grows, and no start moves.
  r = AddMapEdge(Level(kSectioned), CHAR_HERO, MapEdge::kBottom, '#');
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_NE(r.text.find(Level("карта\n#.#\n#####\n-карта\nначало 1 1\n")), std::string::npos);
}

TEST_F(MapEditTest, PaletteListsEveryKindOnceWithWhoHasIt) {
  const std::vector<PaletteEntry> palette = MapPalette(Level(kSectioned));
  ASSERT_EQ(palette.size(), 3u);
  EXPECT_EQ(palette[0].symbol, '.');
  EXPECT_EQ(palette[0].line, 1);
  EXPECT_EQ(palette[0].picturePath, ".\\images\\g.bmp");
  EXPECT_EQ(palette[0].frames, 1);
  EXPECT_TRUE(palette[0].forHero && palette[0].forFriend);
  EXPECT_EQ(palette[1].symbol, '#');
  EXPECT_EQ(palette[2].symbol, 'f');
  EXPECT_EQ(palette[2].line, 10);
  EXPECT_FALSE(palette[2].forHero);
  EXPECT_TRUE(palette[2].forFriend);
  EXPECT_EQ(palette[2].frames, 0);
  EXPECT_EQ(palette[2].picturePath, "");
}

// A refusal says why in the author's language, naming whose map it is about.
TEST_F(MapEditTest, RefusalsSayWhyInTheAuthorsLanguage) {
  const std::string sectioned = Level(kSectioned);
  struct Refusal {
    MapEditResult (*edit)(const std::string& level);
    const char* english;
    const char* russian;
  } refusals[] = {
      {[](const std::string& l) { return PaintMapCells(l, CHAR_FRIEND, {{1, 2}}, '#'); },
       "row 2 is not in the friend's map (it has 2 rows, counted from 0)",
       "строки 2 нет в карте подруги (в ней строк: 2, счёт с 0)"},
      {[](const std::string& l) { return PaintMapCells(l, CHAR_HERO, {{1, 1}}, ' '); },
       "the map cannot hold byte 32 as written in a row", "байт 32 нельзя записать в строку карты"},
      {[](const std::string& l) { return MoveMapStart(l, CHAR_HERO, 9, 9); },
       "(column 9, row 9) is not a cell of the hero's map", "(столбец 9, строка 9) — не клетка карты тирвы"},
  };
  for (const Refusal& r : refusals) {
    for (const Language language : {Language::ENGLISH, Language::RUSSIAN}) {
      SetLanguage(language);
      const MapEditResult result = r.edit(sectioned);
      EXPECT_FALSE(result.ok);
      EXPECT_EQ(result.error, language == Language::ENGLISH ? r.english : r.russian);
    }
  }
  SetLanguage(Language::ENGLISH);
}

}  // namespace
