// The desktop's font: fontconfig finds DejaVu Sans and SDL2_ttf renders each
// of the 256 CP1251 bytes once into the glyph table the game draws text from.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "platform/cp1251.h"
#include "platform/font.h"
#include "platform/glyph_font.h"
#include "ports/sdl/font_ttf.h"

namespace {

constexpr int kDefaultPixelSize = 13;

void RenderGlyph(TTF_Font* font, unsigned char byte, Glyph& out) {
  const uint32_t cp = Cp1251ToCodePoint(byte);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return;
  out.advance = std::max(advance, 0);
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) return;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (argb == nullptr) return;
  // The rendered picture starts at the glyph's left bearing when that
  // reaches left of the pen (as with 'j'), otherwise at the pen.
  out.offsetX = std::min(minx, 0);
  out.width = argb->w;
  out.height = argb->h;
  out.coverage.resize(static_cast<size_t>(argb->w) * argb->h);
  SDL_LockSurface(argb);
  for (int row = 0; row < argb->h; ++row) {
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        static_cast<size_t>(row) * argb->pitch);
    for (int col = 0; col < argb->w; ++col) {
      out.coverage[static_cast<size_t>(row) * argb->w + col] = static_cast<uint8_t>(src[col] >> 24);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
}

// Renders the glyphs of all bytes; control bytes have no picture and take
// no room.
GlyphTable RenderTable(TTF_Font* font) {
  GlyphTable table;
  for (int b = 0x20; b < 256; ++b) RenderGlyph(font, static_cast<unsigned char>(b), table.glyphs[b]);
  return table;
}

// SDL2_ttf is started once for the process and never shut down: fonts may
// live until exit.
bool StartTtf() {
  static const bool started = TTF_Init() == 0;
  return started;
}

// The file fontconfig picks for "DejaVu Sans" (its best substitute when that
// face is missing); empty when it finds nothing.
std::string FindDefaultFontFile() {
  std::string path;
  if (!FcInit()) return path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
  if (pattern == nullptr) return path;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match != nullptr) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
      path = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  // Fontconfig is needed only for this one look-up; closing it frees its
  // configuration and caches.
  FcFini();
  return path;
}

}  // namespace

bool RenderGlyphTable(const std::string& hostPath, int pixelSize, GlyphTable* table, std::string* why) {
  if (!StartTtf()) {
    *why = std::string("cannot start the font library: ") + TTF_GetError();
    return false;
  }
  if (hostPath.empty()) {
    *why = "no font file found";
    return false;
  }
  TTF_Font* font = TTF_OpenFont(hostPath.c_str(), pixelSize);
  if (font == nullptr) {
    *why = "cannot open the font " + hostPath;
    return false;
  }
  *table = RenderTable(font);
  TTF_CloseFont(font);
  return true;
}

bool RenderDefaultGlyphTable(GlyphTable* table, std::string* why) {
  return RenderGlyphTable(FindDefaultFontFile(), kDefaultPixelSize, table, why);
}

std::shared_ptr<const Font> Font::OpenFile(const std::string& hostPath, int pixelSize) {
  GlyphTable table;
  std::string why;
  if (!RenderGlyphTable(hostPath, pixelSize, &table, &why)) return MakeFallbackFont(why);
  return MakeGlyphFont(std::move(table));
}

std::shared_ptr<const Font> Font::OpenDefault() {
  // One font for the whole process: its glyphs are rendered once, and a
  // missing font is reported once.
  static const std::shared_ptr<const Font> font = OpenFile(FindDefaultFontFile(), kDefaultPixelSize);
  return font;
}
