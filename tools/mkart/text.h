// UTF-8 helpers, the UTF-8 to Windows-1251 converter for level files, and a
// tiny pixel font read from a text file:
//
//   size 5 7
//   glyph А          one character, then its rows ('#' ink, '.' none)
//   #####
//   ...
//   glyph space      the blank
#pragma once

#include <map>
#include <string>
#include <vector>

#include "image.h"

// What DecodeUtf8 gives for each byte that starts no valid character.
constexpr char32_t kNoCharacter = 0xFFFD;

// The code points of UTF-8 text, decoded the strict way the game decodes.
std::vector<char32_t> DecodeUtf8(const std::string& s);

// Converts UTF-8 text to Windows-1251 with CR LF line ends. Fails on bytes
// that are no UTF-8 and on a character that code page lacks, and says which
// in error.
bool Utf8ToLevelText(const std::string& utf8, std::string* cp1251, std::string* error);

// The level file as the releases ship it: UTF-8 with a byte-order mark, so
// that every editor (Notepad on any Windows too) shows it legibly, and CR LF
// line ends. Fails as Utf8ToLevelText does: the game holds its text in
// Windows-1251, so a character that code page lacks could not be played.
bool Utf8ToShippedLevel(const std::string& utf8, std::string* out, std::string* error);

class PixelFont {
 public:
  bool Load(const std::string& path, std::string* error);
  // Width in pixels of a UTF-8 text at the given scale.
  int Measure(const std::string& text, int scale) const;
  int Height(int scale) const { return m_h * scale; }
  void Draw(Image& img, int x, int y, const std::string& text, int scale, uint32_t colour) const;
  // Text with a one-step dark outline, for titles over busy pictures.
  void DrawOutlined(Image& img, int x, int y, const std::string& text, int scale, uint32_t colour,
                    uint32_t outline) const;
  void DrawCentred(Image& img, int cx, int y, const std::string& text, int scale, uint32_t colour,
                   uint32_t outline) const;

 private:
  int m_w = 5, m_h = 7;
  std::map<char32_t, std::vector<std::string>> m_glyphs;
};
