// Measuring and blending text from a glyph table, and the glyph file format.
#include "platform/glyph_font.h"

#include <algorithm>
#include <cstdio>

namespace {

// Measures and draws text from a table with one glyph per byte value, and turns that table into
// bytes and back. A decoded table can be moved into a font, which then only reads it: drawing
// walks the string byte by byte, advances a pen and blends each glyph's coverage into the frame.
// The encoder and the decoder must keep the same order of fields, since the format has no tags or
// lengths.
class NullFont final : public Font {
 public:
  TextSize Measure(const std::string&) const override { return {0, kFontLineHeight}; }
  void Draw(Frame&, int, int, const std::string&, uint32_t) const override {}
};

class GlyphFont final : public Font {
 public:
  explicit GlyphFont(GlyphTable table) : m_table(std::move(table)) {}

  // Adds the advances in 64 bits and caps the sum at the largest int, so a very long text cannot
  // come out negative. Reading bytes as unsigned char keeps 0x80 and above at indexes 128 to 255.
  TextSize Measure(const std::string& text) const override {
    long long width = 0;
    for (unsigned char c : text) width += m_table.glyphs[c].advance;
    return {static_cast<int>(std::min<long long>(width, 0x7FFFFFFF)), kFontLineHeight};
  }

  void Draw(Frame& frame, int x, int y, const std::string& text, uint32_t colour) const override {
    if (frame.Empty()) return;
    long long pen = x;
    for (unsigned char c : text) {
      const Glyph& g = m_table.glyphs[c];
      // Past the right edge (with room for a left-reaching glyph) nothing
      // more can show.
      if (pen - kFontLineHeight >= frame.Width()) break;
      BlendGlyph(frame, g, pen + g.offsetX, y, Opaque(colour));
      pen += g.advance;
    }
  }

 private:
  // Intersects the glyph's box with the frame, then blends what is left. With left = -3 and width
  // 8, columns 0 to 4 are drawn, starting at coverage column 3. The coverage must hold width x
  // height bytes, as the decoder ensures.
  static void BlendGlyph(Frame& frame, const Glyph& g, long long left, int top, uint32_t colour) {
    const long long x0 = std::max<long long>(left, 0);
    const long long x1 = std::min<long long>(left + g.width, frame.Width());
    const long long y0 = std::max<long long>(top, 0);
    const long long y1 = std::min<long long>(static_cast<long long>(top) + g.height, frame.Height());
    if (x0 >= x1 || y0 >= y1) return;
    const uint32_t cr = RedOf(colour);
    const uint32_t cg = GreenOf(colour);
    const uint32_t cb = BlueOf(colour);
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
        // The two weights add up to 255, so a channel stays within 0..255, and 127 rounds to the
        // nearest value: 200 over 101 at coverage 64 gives (12800 + 19291 + 127) / 255 = 126, not
        // 125.
        const uint32_t r = (cr * a + RedOf(d) * inv + 127) / 255;
        const uint32_t gg = (cg * a + GreenOf(d) * inv + 127) / 255;
        const uint32_t b = (cb * a + BlueOf(d) * inv + 127) / 255;
        dst[x] = MakePixel(r, gg, b);
      }
    }
  }

  GlyphTable m_table;
};

// The file: the magic "TIRVAGLY", a format number, then for each of the 256
// bytes four signed 16-bit little-endian numbers (offset, width, height,
// advance) and width x height coverage bytes.
constexpr char kMagic[8] = {'T', 'I', 'R', 'V', 'A', 'G', 'L', 'Y'};
constexpr uint32_t kFormat = 1;
// A glyph of the game's one font size is a few pixels; anything bigger is
// not a glyph file of ours.
constexpr int kMaxGlyphSide = 256;

// Low byte first, in two's complement: -2 is written as FE FF.
void Put16(std::string& out, int v) {
  const uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(v));
  out.push_back(static_cast<char>(u & 0xFF));
  out.push_back(static_cast<char>(u >> 8));
}

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  bool Take(size_t n, const uint8_t** at) {
    // m_pos never passes m_size, so this subtraction cannot wrap, whereas m_pos + n could. A
    // refused call leaves the position as it was.
    if (m_size - m_pos < n) return false;
    *at = m_data + m_pos;
    m_pos += n;
    return true;
  }
  bool Get16(int* v) {
    const uint8_t* p = nullptr;
    if (!Take(2, &p)) return false;
    *v = static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
    return true;
  }
  bool AtEnd() const { return m_pos == m_size; }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

}  // namespace

std::shared_ptr<const Font> MakeGlyphFont(GlyphTable table) {
  return std::make_shared<GlyphFont>(std::move(table));
}

std::shared_ptr<const Font> MakeNullFont() { return std::make_shared<NullFont>(); }

std::shared_ptr<const Font> MakeFallbackFont(const std::string& why) {
  std::fputs(("tirva: warning: " + why + "; text will not be shown\n").c_str(), stderr);
  return MakeNullFont();
}

std::string EncodeGlyphFile(const GlyphTable& table) {
  std::string out(kMagic, sizeof kMagic);
  Put16(out, kFormat);
  for (const Glyph& g : table.glyphs) {
    Put16(out, g.offsetX);
    Put16(out, g.width);
    Put16(out, g.height);
    Put16(out, g.advance);
    // No length is written; the decoder works it out as width x height, so the coverage must be
    // exactly that long.
    out.append(reinterpret_cast<const char*>(g.coverage.data()), g.coverage.size());
  }
  return out;
}

bool DecodeGlyphFile(const uint8_t* data, size_t size, GlyphTable* table) {
  if (data == nullptr || table == nullptr) return false;
  Reader in(data, size);
  const uint8_t* magic = nullptr;
  int format = 0;
  if (!in.Take(sizeof kMagic, &magic) || !std::equal(magic, magic + sizeof kMagic, kMagic)) return false;
  if (!in.Get16(&format) || format != static_cast<int>(kFormat)) return false;
  // Filled aside and moved out only at the end, so a refused file leaves the caller's table
  // untouched.
  GlyphTable read;
  for (Glyph& g : read.glyphs) {
    if (!in.Get16(&g.offsetX) || !in.Get16(&g.width) || !in.Get16(&g.height) || !in.Get16(&g.advance))
      return false;
    // Must come before the multiplication: a negative side would turn into a huge size_t. Within
    // these limits a glyph takes at most 65536 bytes.
    if (g.width < 0 || g.height < 0 || g.width > kMaxGlyphSide || g.height > kMaxGlyphSide ||
        g.advance < 0 || g.offsetX < -kMaxGlyphSide || g.offsetX > kMaxGlyphSide)
      return false;
    const size_t bytes = static_cast<size_t>(g.width) * static_cast<size_t>(g.height);
    const uint8_t* coverage = nullptr;
    if (!in.Take(bytes, &coverage)) return false;
    g.coverage.assign(coverage, coverage + bytes);
  }
  // Leftover bytes also make the file invalid.
  if (!in.AtEnd()) return false;
  *table = std::move(read);
  return true;
}
