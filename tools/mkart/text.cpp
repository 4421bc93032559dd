// UTF-8 decoding, the level-file converter and the pixel font.
#include "text.h"

#include <fstream>
#include <sstream>

std::vector<char32_t> DecodeUtf8(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    int n = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
    ++i;
    for (int k = 0; k < n && i < s.size(); ++k, ++i) cp = (cp << 6) | (s[i] & 0x3F);
    out.push_back(cp);
  }
  return out;
}

namespace {
// The Windows-1251 bytes of the few characters above ASCII that level
// texts use besides the Cyrillic alphabet.
int Cp1251Of(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  if (cp >= 0x410 && cp <= 0x44F) return static_cast<int>(0xC0 + (cp - 0x410));
  switch (cp) {
    case 0x401: return 0xA8;   // Ё
    case 0x451: return 0xB8;   // ё
    case 0xAB: return 0xAB;    // «
    case 0xBB: return 0xBB;    // »
    case 0x2014: return 0x97;  // em dash
    case 0x2013: return 0x96;  // en dash
    case 0x2026: return 0x85;  // ellipsis
    case 0x2116: return 0xB9;  // numero sign
    default: return -1;
  }
}
}  // namespace

bool Utf8ToLevelText(const std::string& utf8, std::string* out, std::string* error) {
  out->clear();
  int line = 1;
  for (char32_t cp : DecodeUtf8(utf8)) {
    if (cp == '\r') continue;
    if (cp == '\n') {
      *out += "\r\n";
      ++line;
      continue;
    }
    const int b = Cp1251Of(cp);
    if (b < 0) {
      std::ostringstream msg;
      msg << "line " << line << ": character U+" << std::hex << static_cast<unsigned>(cp)
          << " has no Windows-1251 byte here";
      *error = msg.str();
      return false;
    }
    out->push_back(static_cast<char>(b));
  }
  if (!out->empty() && out->back() != '\n') *out += "\r\n";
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
      for (int r = 0; r < m_h && i + 1 < lines.size(); ++r) rows.push_back(lines[++i]);
      m_glyphs[cp] = rows;
    }
  }
  return true;
}

int PixelFont::Measure(const std::string& text, int scale) const {
  const auto cps = DecodeUtf8(text);
  if (cps.empty()) return 0;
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
    x += (m_w + 1) * scale;
  }
}

void PixelFont::DrawOutlined(Image& img, int x, int y, const std::string& text, int scale, uint32_t colour,
                             uint32_t outline) const {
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
