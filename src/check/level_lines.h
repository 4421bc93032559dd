// The bytes of a level file cut into the lines the level reader counts, so
// that a tool can rewrite one line and leave every other byte as it was:
// line ends (CR LF or LF) stay, a byte-order mark stays, and whatever
// follows a 0x1A byte (which ends the text for the reader) stays too.
#pragma once

#include <string>
#include <vector>

class LevelLines {
 public:
  struct Line {
    std::string text;  // as stored: CP1251, or UTF-8 in a UTF-8 file
    std::string end;   // "\r\n", "\n", or "" for a last line without one
  };

  explicit LevelLines(const std::string& bytes);

  // Line n, 1-based as the reader counts (1 .. Count()).
  int Count() const { return static_cast<int>(m_lines.size()); }
  Line& At(int n) { return m_lines[static_cast<size_t>(n) - 1]; }
  const Line& At(int n) const { return m_lines[static_cast<size_t>(n) - 1]; }
  // Whether line n holds UTF-8 (a UTF-8 file's line that is not read as CP1251).
  bool IsUtf8Line(int n) const;
  // The level's CP1251 bytes written as line n would hold them.
  std::string Encode(int n, const std::string& cp1251) const;
  // A new line, in the file's encoding and with its usual line end, put
  // before line `before` (Count() + 1: after the last line).
  void Insert(int before, const std::string& cp1251);
  void Erase(int n);
  std::string Join() const;

 private:
  std::string m_bom;
  std::vector<Line> m_lines;
  std::string m_tail;  // from the first 0x1A on
  bool m_utf8 = false;
  std::vector<int> m_cp1251Lines;
  std::string m_usualEnd = "\r\n";
};

// The cells of a map row word inside a stored line: where the row's first
// word stands (its quotes left out) and each cell's bytes within the line.
struct RowCells {
  bool found = false;
  size_t begin = 0, end = 0;  // the word's bytes in the line's text
  struct Span {
    size_t at, length;
  };
  std::vector<Span> cells;
};

// Finds the row word of `text` the way the word splitter takes a line's first
// word (the text ends at a 0 byte); in a UTF-8 line each character is a cell.
RowCells FindRowCells(const std::string& text, bool utf8);
