// The default font: fontconfig finds DejaVu Sans, SDL2_ttf renders each of
// the 256 CP1251 bytes once into a coverage map, and text is blended from
// those maps so drawing a line allocates nothing.
#include "platform/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "platform/cp1251.h"

namespace {

constexpr int kDefaultPixelSize = 13;
constexpr int kLineHeight = 16;

// A font with no glyphs: every text is (0, 16) and nothing is drawn, so the
// layout still works when no font file is there.
class NullFont final : public Font {
 public:
  TextSize Measure(const std::string&) const override { return {0, kLineHeight}; }
  void Draw(Frame&, int, int, const std::string&, uint32_t) const override {}
};

// One byte's glyph: its coverage (0..255 per pixel) placed `offsetX` pixels
// from the pen position, and how far it moves the pen.
struct Glyph {
  int offsetX = 0;
  int width = 0;
  int height = 0;
  int advance = 0;
  std::vector<uint8_t> coverage;
};

class TtfFont final : public Font {
 public:
  // Renders the glyphs of all bytes; the font file is closed afterwards.
  explicit TtfFont(TTF_Font* font) {
    for (int b = 0; b < 256; ++b) {
      // Control bytes have no picture and take no room.
      if (b < 0x20) continue;
      RenderGlyph(font, static_cast<unsigned char>(b), m_glyphs[b]);
    }
  }

  TextSize Measure(const std::string& text) const override {
    long long width = 0;
    for (unsigned char c : text) width += m_glyphs[c].advance;
    return {static_cast<int>(std::min<long long>(width, 0x7FFFFFFF)), kLineHeight};
  }

  void Draw(Frame& frame, int x, int y, const std::string& text, uint32_t colour) const override {
    if (frame.Empty()) return;
    long long pen = x;
    for (unsigned char c : text) {
      const Glyph& g = m_glyphs[c];
      // Past the right edge (with room for a left-reaching glyph) nothing
      // more can show.
      if (pen - kLineHeight >= frame.Width()) break;
      BlendGlyph(frame, g, pen + g.offsetX, y, colour & 0xFFFFFF);
      pen += g.advance;
    }
  }

 private:
  static void RenderGlyph(TTF_Font* font, unsigned char byte, Glyph& out) {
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

  static void BlendGlyph(Frame& frame, const Glyph& g, long long left, int top, uint32_t colour) {
    const long long x0 = std::max<long long>(left, 0);
    const long long x1 = std::min<long long>(left + g.width, frame.Width());
    const long long y0 = std::max<long long>(top, 0);
    const long long y1 = std::min<long long>(static_cast<long long>(top) + g.height, frame.Height());
    if (x0 >= x1 || y0 >= y1) return;
    const uint32_t cr = (colour >> 16) & 0xFF;
    const uint32_t cg = (colour >> 8) & 0xFF;
    const uint32_t cb = colour & 0xFF;
    for (long long y = y0; y < y1; ++y) {
      const uint8_t* cov = g.coverage.data() + (y - top) * g.width + (x0 - left);
      uint32_t* dst = frame.Row(static_cast<int>(y));
      for (long long x = x0; x < x1; ++x, ++cov) {
        const uint32_t a = *cov;
        if (a == 0) continue;
        if (a == 255) {
          dst[x] = colour;
          continue;
        }
        const uint32_t d = dst[x];
        const uint32_t inv = 255 - a;
        const uint32_t r = (cr * a + ((d >> 16) & 0xFF) * inv + 127) / 255;
        const uint32_t gg = (cg * a + ((d >> 8) & 0xFF) * inv + 127) / 255;
        const uint32_t b = (cb * a + (d & 0xFF) * inv + 127) / 255;
        dst[x] = (r << 16) | (gg << 8) | b;
      }
    }
  }

  std::array<Glyph, 256> m_glyphs;
};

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

std::shared_ptr<const Font> Fallback(const std::string& why) {
  std::fprintf(stderr, "tirva: warning: %s; text will not be shown\n", why.c_str());
  return std::make_shared<NullFont>();
}

}  // namespace

std::shared_ptr<const Font> Font::OpenFile(const std::string& hostPath, int pixelSize) {
  if (!StartTtf()) return Fallback(std::string("cannot start the font library: ") + TTF_GetError());
  if (hostPath.empty()) return Fallback("no font file found");
  TTF_Font* font = TTF_OpenFont(hostPath.c_str(), pixelSize);
  if (font == nullptr) return Fallback("cannot open the font " + hostPath);
  auto result = std::make_shared<TtfFont>(font);
  TTF_CloseFont(font);
  return result;
}

std::shared_ptr<const Font> Font::OpenDefault() {
  // One font for the whole process: its glyphs are rendered once, and a
  // missing font is reported once.
  static const std::shared_ptr<const Font> font = OpenFile(FindDefaultFontFile(), kDefaultPixelSize);
  return font;
}
