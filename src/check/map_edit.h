// Editing the map through the level text: painting cells, moving the start,
// adding or removing a row or column at an edge, for the map one character
// sees. Each edit rewrites only the lines that hold what changes (the map
// rows of that character's view, wherever they stand, character sections
// included, and the "начало" line), leaves every other byte as it was, and is
// refused, with the text untouched, when the result would not be the map the
// edit means (the level is loaded again to make sure).
//
// A cell past the end of a short row is no cell at all: it has no kind, so it
// is drawn black and walked onto, and nothing answers there. Painting past a
// row's end fills the gap with a byte that no cell kind of either character
// has, which the game treats the same way.
#pragma once

#include <string>
#include <vector>

enum class MapEdge { kTop, kBottom, kLeft, kRight };

struct MapCell {
  int column, row;
};

struct MapEditResult {
  bool ok = false;
  std::string text;   // the whole new level text (the file's bytes) when ok
  std::string error;  // UTF-8, when not ok
};

// The most columns a paint may reach: a row longer than this is no map an
// author paints by hand.
constexpr int kMaxPaintColumn = 4095;

// All edits take the level file's bytes (CP1251 or UTF-8, as stored) and load
// them as the game would in the game folder that is the current folder.

// One stroke: every cell gets `symbol` (a CP1251 byte).
MapEditResult PaintMapCells(const std::string& level, int character, const std::vector<MapCell>& cells,
                            unsigned char symbol);
// A fill: the cells of the character's map joined to (column, row) side by
// side through cells of its byte (a region of one kind) all get `symbol`.
MapEditResult FillMapRegion(const std::string& level, int character, int column, int row, unsigned char symbol);
// The start moves to (column, row) of the character's map: the "начало" line
// that gives the character's start is rewritten, or one is added at the end.
MapEditResult MoveMapStart(const std::string& level, int character, int column, int row);
// A row or column of `fill` at an edge of the character's map; the start of
// each character whose map moves under it moves with it.
MapEditResult AddMapEdge(const std::string& level, int character, MapEdge edge, unsigned char fill);
MapEditResult RemoveMapEdge(const std::string& level, int character, MapEdge edge);

// The byte an edit writes for a cell that is missing (see above); 0 when
// every printable byte is some kind's symbol.
unsigned char MissingCellByte(const std::string& level);

// One entry of the palette: a cell kind as the map shows and plays it.
struct PaletteEntry {
  unsigned char symbol = 0;
  int line = 0;        // the "клетка" line of the kind the game takes
  bool forHero = false;    // the hero's level has the kind
  bool forFriend = false;  // the friend's level has it
  int frames = 0;      // pictures of the kind drawn on the map (0: black)
  std::string picturePath;  // the first picture's path as written
  // Every picture line of the kind, in order (UTF-8; a line naming the
  // picture of the line before adds that frame again unread, and is not
  // here), and its "анимация" period.
  std::vector<std::string> framePaths;
  int period = 0;
};

// The kinds of the level for both characters, each symbol once, in the order
// of their lines.
std::vector<PaletteEntry> MapPalette(const std::string& level);
