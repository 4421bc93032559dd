// The default font of the Windows build: the glyph file the native build
// rendered from DejaVu Sans, carried inside the exe, so text has exactly the
// desktop's pixels without a font renderer or a font file on the system.
#include <cstddef>
#include <cstdint>

#include "platform/glyph_font.h"
#include "platform/host_fs.h"

// Written by the build from the native build's glyph file (embed_file.cmake).
extern const unsigned char kEmbeddedGlyphFile[];
extern const size_t kEmbeddedGlyphFile_SIZE;

namespace {

// No glyph file is near this size; a larger file is no glyph file.
constexpr size_t kMaxGlyphFileBytes = 16u << 20;

}  // namespace

std::shared_ptr<const Font> Font::OpenDefault() {
  // Decoded once for the whole process; a damaged table is reported once.
  static const std::shared_ptr<const Font> font = [] {
    GlyphTable table;
    if (!DecodeGlyphFile(kEmbeddedGlyphFile, kEmbeddedGlyphFile_SIZE, &table)) {
      return MakeFallbackFont("the glyphs built into the program are damaged");
    }
    return MakeGlyphFont(std::move(table));
  }();
  return font;
}

// This build has no TrueType renderer: the file it can use is a glyph file
// (its size is the one it was rendered at).
std::shared_ptr<const Font> Font::OpenFile(const std::string& hostPath, int /*pixelSize*/) {
  std::string bytes;
  GlyphTable table;
  if (!ReadWholeFile(hostPath, kMaxGlyphFileBytes, &bytes) ||
      !DecodeGlyphFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &table)) {
    return MakeFallbackFont("'" + hostPath + "' is not a glyph file this build can draw with");
  }
  return MakeGlyphFont(std::move(table));
}
