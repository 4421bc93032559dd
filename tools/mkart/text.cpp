// UTF-8 decoding (the game's strict decoder), the level-file converter and
// the pixel font.
#include "text.h"

#include <fstream>
#include <sstream>

#include "platform/cp1251.h"

// Turns UTF-8 text into code points, into level text and into pixel-font drawing. The loop here
// and the one in Utf8ToLevelText step by the length DecodeUtf8Char reports, for invalid input too,
// so that length must never be 0. Utf8ToShippedLevel runs Utf8ToLevelText first, purely as a
// check. PixelFont::Load fills a glyph map keyed by code point; Measure and Draw decode their text
// the same way and share one advance per character, so widths and drawing agree.
std::vector<char32_t> DecodeUtf8(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const Utf8Char ch = DecodeUtf8Char(s, i);
    out.push_back(ch.valid ? static_cast<char32_t>(ch.codePoint) : kNoCharacter);
    i += static_cast<size_t>(ch.length);
  }
  return out;
}

bool Utf8ToLevelText(const std::string& utf8, std::string* out, std::string* error) {
  out->clear();
  int line = 1;
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Char ch = DecodeUtf8Char(utf8, i);
    i += static_cast<size_t>(ch.length);
    if (!ch.valid) {
      *error = "line " + std::to_string(line) + ": bytes that are not UTF-8";
      return false;
    }
    // Dropping every CR and writing CR LF for each LF gives the same result for LF and CR LF
    // input.
    if (ch.codePoint == '\r') continue;
    if (ch.codePoint == '\n') {
      *out += "\r\n";
      ++line;
      continue;
    }
    unsigned char b = 0;
    if (!CodePointToCp1251(ch.codePoint, &b)) {
      std::ostringstream msg;
      msg << "line " << line << ": character U+" << std::hex << ch.codePoint
          << " has no Windows-1251 byte";
      *error = msg.str();
      return false;
    }
    out->push_back(static_cast<char>(b));
  }
  // Ends an unfinished last line; empty input stays empty.
  if (!out->empty() && out->back() != '\n') *out += "\r\n";
  return true;
}

bool Utf8ToShippedLevel(const std::string& utf8, std::string* out, std::string* error) {
  std::string cp1251;
  // The converted text is thrown away; only success or the error message counts.
  if (!Utf8ToLevelText(utf8, &cp1251, error)) return false;
  *out = "\xEF\xBB\xBF";
  // Bytes can be copied singly, as CR and LF never occur inside a multi-byte UTF-8 character.
  for (const char c : utf8) {
    if (c == '\r') continue;
    if (c == '\n') *out += '\r';
    *out += c;
  }
  // The first 3 bytes are the byte-order mark, so empty input yields the mark alone.
  if (out->size() > 3 && out->back() != '\n') *out += "\r\n";
  return true;
}

bool PixelFont::Load(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = path + ": cannot open";
    return false;
  }
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    std::istringstream words(lines[i]);
    std::string key, arg1, arg2;
    words >> key >> arg1 >> arg2;
    if (key == "size") {
      m_w = std::stoi(arg1);
      m_h = std::stoi(arg2);
    } else if (key == "glyph") {
      const std::vector<char32_t> cps = DecodeUtf8(arg1);
      char32_t cp = arg1 == "space" ? U' ' : arg1 == "hash" ? U'#' : cps.empty() ? 0 : cps[0];
      std::vector<std::string> rows;
      // Takes m_h rows, so the size line must come before the glyphs. Moving i on keeps the rows
      // from being read as keywords.
      for (int r = 0; r < m_h && i + 1 < lines.size(); ++r) rows.push_back(lines[++i]);
      m_glyphs[cp] = rows;
    }
  }
  return true;
}

int PixelFont::Measure(const std::string& text, int scale) const {
  const auto cps = DecodeUtf8(text);
  if (cps.empty()) return 0;
  // The gap after the last character is taken off: 3 characters of width 5 at scale 2 give 3 * 6 *
  // 2 - 2 = 34.
  return static_cast<int>(cps.size()) * (m_w + 1) * scale - scale;
}

void PixelFont::Draw(Image& img, int x, int y, const std::string& text, int scale, uint32_t colour) const {
  for (char32_t cp : DecodeUtf8(text)) {
    auto it = m_glyphs.find(cp);
    if (it != m_glyphs.end()) {
      const auto& rows = it->second;
      for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
          if (rows[r][c] == '#') img.Rect(x + c * scale, y + r * scale, x + (c + 1) * scale, y + (r + 1) * scale, colour);
    }
    // A character without a glyph still advances, leaving a blank.
    x += (m_w + 1) * scale;
  }
}

void PixelFont::DrawOutlined(Image& img, int x, int y, const std::string& text, int scale, uint32_t colour,
                             uint32_t outline) const {
  // Scales 1 to 3 give an offset of 1, scale 4 gives 2. Each loop visits -o, 0 and o, and the text
  // itself goes on last, over its eight outline copies.
  const int o = scale > 2 ? scale / 2 : 1;
  for (int dy = -o; dy <= o; dy += o)
    for (int dx = -o; dx <= o; dx += o)
      if (dx || dy) Draw(img, x + dx, y + dy, text, scale, outline);
  Draw(img, x, y, text, scale, colour);
}

void PixelFont::DrawCentred(Image& img, int cx, int y, const std::string& text, int scale, uint32_t colour,
                            uint32_t outline) const {
  DrawOutlined(img, cx - Measure(text, scale) / 2, y, text, scale, colour, outline);
}
