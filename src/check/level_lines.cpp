// Cutting a level file's bytes into lines and putting them back together.
#include "check/level_lines.h"

#include <algorithm>

#include "platform/cp1251.h"
#include "platform/text_file.h"

// Splits the bytes into optional BOM, lines and tail, each line keeping its own ending, so that
// Join() on an unedited object gives back the same bytes. A file ending in a line end gets no
// extra empty line.
LevelLines::LevelLines(const std::string& bytes) {
  // The reader's own detection of a UTF-8 file and of its CP1251 lines.
  TextFile text;
  text.OpenMemory(bytes);
  // The text read here is thrown away; the loop takes the reader through the file before it is
  // asked for its CP1251 lines.
  std::string scratch;
  while (text.ReadLine(scratch)) {
  }
  m_utf8 = text.IsUtf8();
  m_cp1251Lines = text.Cp1251Lines();

  // Everything from the first 0x1A byte on is kept unsplit as the tail, so lines added at the end
  // still come before it.
  size_t stop = bytes.find('\x1A');
  if (stop == std::string::npos) stop = bytes.size();
  m_tail = bytes.substr(stop);
  size_t at = 0;
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 && stop >= 3) {
    m_bom = bytes.substr(0, 3);
    at = 3;
  }
  int crlf = 0, lf = 0;
  while (at < stop) {
    size_t nl = bytes.find('\n', at);
    if (nl == std::string::npos || nl >= stop) {
      m_lines.push_back({bytes.substr(at, stop - at), ""});
      break;
    }
    Line line;
    if (nl > at && bytes[nl - 1] == '\r') {
      line.text = bytes.substr(at, nl - 1 - at);
      line.end = "\r\n";
      ++crlf;
    } else {
      line.text = bytes.substr(at, nl - at);
      line.end = '\n';
      ++lf;
    }
    m_lines.push_back(std::move(line));
    at = nl + 1;
  }
  // A tie, including a file with no line ends, gives CRLF.
  m_usualEnd = lf > crlf ? "\n" : "\r\n";
}

// The binary search needs m_cp1251Lines in ascending order; Insert and Erase shift its numbers
// without reordering them.
bool LevelLines::IsUtf8Line(int n) const {
  return m_utf8 && !std::binary_search(m_cp1251Lines.begin(), m_cp1251Lines.end(), n);
}

std::string LevelLines::Encode(int n, const std::string& cp1251) const {
  return IsUtf8Line(n) ? Cp1251ToUtf8(cp1251) : cp1251;
}

// `before` is 1-based and clamped: 0 inserts first, a number past the end appends. With CP1251
// lines {2, 5}, inserting before 3 leaves {2, 6}; the new line is not listed, as it is UTF-8 in a
// UTF-8 file.
void LevelLines::Insert(int before, const std::string& cp1251) {
  Line line{m_utf8 ? Cp1251ToUtf8(cp1251) : cp1251, m_usualEnd};
  const size_t index = static_cast<size_t>(std::clamp(before, 1, Count() + 1)) - 1;
  if (index == m_lines.size()) {
    // After a last line that had no line end: it gets one, the new line not.
    if (!m_lines.empty() && m_lines.back().end.empty()) {
      m_lines.back().end = m_usualEnd;
      line.end.clear();
    }
  }
  m_lines.insert(m_lines.begin() + static_cast<long>(index), std::move(line));
  // The line numbers after it moved on by one.
  for (int& l : m_cp1251Lines)
    if (l >= before) ++l;
}

// `n` must be from 1 to Count(); it is not checked.
void LevelLines::Erase(int n) {
  const size_t index = static_cast<size_t>(n) - 1;
  // Without its last line, a file that had no final line end still has none: "a\nb" becomes "a".
  if (index + 1 == m_lines.size() && index > 0 && m_lines[index].end.empty()) m_lines[index - 1].end.clear();
  m_lines.erase(m_lines.begin() + static_cast<long>(index));
  m_cp1251Lines.erase(std::remove(m_cp1251Lines.begin(), m_cp1251Lines.end(), n), m_cp1251Lines.end());
  for (int& l : m_cp1251Lines)
    if (l > n) --l;
}

std::string LevelLines::Join() const {
  std::string out = m_bom;
  for (const Line& line : m_lines) {
    out += line.text;
    out += line.end;
  }
  return out + m_tail;
}

// Cells are byte offsets into `text`, which counts only up to a NUL. `"ab c"` in quotes gives four
// cells from offset 1, the space included; unquoted, only `ab`. An unclosed quote runs to the end,
// and `""` is found but has no cells.
RowCells FindRowCells(const std::string& text, bool utf8) {
  RowCells row;
  size_t n = text.find('\0');
  if (n == std::string::npos) n = text.size();
  size_t i = 0;
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i >= n) return row;
  if (text[i] == '"') {
    row.begin = i + 1;
    const size_t close = text.find('"', i + 1);
    row.end = close == std::string::npos || close > n ? n : close;
  } else {
    row.begin = i;
    row.end = i;
    while (row.end < n && text[row.end] != ' ' && text[row.end] != '\t') ++row.end;
  }
  row.found = true;
  const std::string_view word(text.data() + row.begin, row.end - row.begin);
  for (size_t at = 0; at < word.size();) {
    size_t length = 1;
    // In UTF-8 a Cyrillic letter is one cell of two bytes.
    if (utf8) {
      const Utf8Char ch = DecodeUtf8Char(word, at);
      length = static_cast<size_t>(ch.length);
    }
    row.cells.push_back({row.begin + at, length});
    at += length;
  }
  return row;
}
