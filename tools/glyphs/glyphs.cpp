// tirva_glyphs FILE: renders the desktop's default font into its glyph table
// and writes it as a glyph file. Exit status 1 when there is no font.
#include <cstdio>
#include <string>

#include "platform/glyph_font.h"
#include "platform/host_fs.h"
#include "ports/sdl/font_ttf.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tirva_glyphs FILE\n");
    return 2;
  }
  GlyphTable table;
  std::string why;
  if (!RenderDefaultGlyphTable(&table, &why)) {
    std::fprintf(stderr, "tirva_glyphs: %s\n", why.c_str());
    return 1;
  }
  if (!WriteWholeFile(argv[1], EncodeGlyphFile(table))) {
    std::fprintf(stderr, "tirva_glyphs: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
