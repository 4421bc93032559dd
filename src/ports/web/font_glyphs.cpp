// The default font of the browser build: the glyph table the native build
// rendered from its own font, read from the page's in-memory file system, so
// text has the very pixels of the desktop game.
#include <cstdio>

#include "platform/font.h"
#include "platform/glyph_font.h"
#include "platform/host_fs.h"

namespace {
// Where the page puts the glyph file before the game starts.
constexpr const char* kGlyphFile = "/tirva/tirva.glyphs";
constexpr size_t kMaxGlyphFile = 16 << 20;
}  // namespace

std::shared_ptr<const Font> Font::OpenDefault() {
  static std::shared_ptr<const Font> font = [] {
    std::string bytes;
    GlyphTable table;
    if (!ReadWholeFile(kGlyphFile, kMaxGlyphFile, &bytes) ||
        !DecodeGlyphFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &table)) {
      std::fputs("tirva: cannot read the glyph file ", stderr);
      std::fputs(kGlyphFile, stderr);
      std::fputs("; text is not drawn\n", stderr);
      table = GlyphTable{};
    }
    return MakeGlyphFont(table);
  }();
  return font;
}
