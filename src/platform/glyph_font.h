// The font as the game draws it: one antialiased glyph for each of the 256
// CP1251 bytes, measured and blended over the frame in software. Ports fill
// the table their own way (the desktop renders it from a TrueType font; the
// web and Windows builds read the glyph file that rendering wrote), so text
// looks the same, pixel for pixel, everywhere.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/font.h"

// One byte's glyph: its coverage (0..255 per pixel, row-major) placed
// `offsetX` pixels from the pen position, and how far it moves the pen.
struct Glyph {
  int offsetX = 0;
  int width = 0;
  int height = 0;
  int advance = 0;
  std::vector<uint8_t> coverage;
};

struct GlyphTable {
  std::array<Glyph, 256> glyphs;
};

// The line height every font of the game has.
constexpr int kFontLineHeight = 16;

// A font that draws from the table.
std::shared_ptr<const Font> MakeGlyphFont(GlyphTable table);
// A font with no glyphs: every text measures (0, 16) and nothing is drawn.
std::shared_ptr<const Font> MakeNullFont();
// The same, after one warning on stderr saying why there is no text.
std::shared_ptr<const Font> MakeFallbackFont(const std::string& why);

// The glyph file: the table written out, so a build without a font renderer
// gets exactly the desktop's glyphs.
std::string EncodeGlyphFile(const GlyphTable& table);
// False for anything that is not a well-formed glyph file; sizes are checked
// before anything is allocated.
bool DecodeGlyphFile(const uint8_t* data, size_t size, GlyphTable* table);
