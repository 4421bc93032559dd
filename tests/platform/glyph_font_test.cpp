// The glyph file: the desktop's rendered glyphs written out and read back
// draw exactly what the desktop font draws, the file the build made is the
// one the font renders now, and damaged files are refused.
#include "platform/glyph_font.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/host_fs.h"
#include "ports/sdl/font_ttf.h"

namespace {

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

GlyphTable RenderedTable() {
  GlyphTable table;
  std::string why;
  EXPECT_TRUE(RenderDefaultGlyphTable(&table, &why)) << why;
  return table;
}

// Every CP1251 byte drawn over a two-colour background, so blending shows.
Frame DrawAllBytes(const Font& font) {
  Frame frame(2200, 40);
  frame.FillRect(0, 0, 2200, 20, 0x102030);
  frame.FillRect(0, 20, 2200, 40, 0xF0E0D0);
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  font.Draw(frame, 3, 2, all.substr(0, 128), 0xFFEE00);
  font.Draw(frame, 3, 14, all.substr(128), 0x0000FF);
  return frame;
}

TEST(GlyphFile, ReadBackDrawsTheSamePixelsAsTheRenderedFont) {
  const GlyphTable rendered = RenderedTable();
  const std::string file = EncodeGlyphFile(rendered);
  GlyphTable decoded;
  ASSERT_TRUE(DecodeGlyphFile(Bytes(file), file.size(), &decoded));
  const Frame a = DrawAllBytes(*Font::OpenDefault());
  const Frame b = DrawAllBytes(*MakeGlyphFont(decoded));
  ASSERT_EQ(a.Width(), b.Width());
  int differing = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) differing += a.At(x, y) != b.At(x, y);
  EXPECT_EQ(differing, 0);
  for (int c = 0; c < 256; ++c) {
    const std::string one(1, static_cast<char>(c));
    EXPECT_EQ(MakeGlyphFont(decoded)->Measure(one).width, Font::OpenDefault()->Measure(one).width) << c;
  }
  // Some ink at all: an empty table would pass the comparisons above.
  EXPECT_GT(Font::OpenDefault()->Measure("\xC0\xE1\xE2 abc").width, 20);
}

// The file the build wrote for the other ports is what the font renders
// today; when the system's font changes, this says so.
TEST(GlyphFile, TheBuildsGlyphFileMatchesTheFontRenderedNow) {
  std::string built;
  ASSERT_TRUE(ReadWholeFile(TIRVA_GLYPH_FILE, 1 << 20, &built)) << TIRVA_GLYPH_FILE;
  EXPECT_EQ(built, EncodeGlyphFile(RenderedTable()));
}

TEST(GlyphFile, DamagedFilesAreRefused) {
  const std::string good = EncodeGlyphFile(RenderedTable());
  GlyphTable out;
  ASSERT_TRUE(DecodeGlyphFile(Bytes(good), good.size(), &out));

  std::string badMagic = good;
  badMagic[0] = 'X';
  std::string badFormat = good;
  badFormat[8] = 9;
  std::string trailing = good + "x";
  // The first glyph's width claims 30000 pixels.
  std::string hugeGlyph = good;
  hugeGlyph[12] = static_cast<char>(0x30);
  hugeGlyph[13] = static_cast<char>(0x75);
  std::string negative = good;
  negative[15] = static_cast<char>(0xFF);

  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", std::string()},
      {"magic only", good.substr(0, 8)},
      {"cut in the middle", good.substr(0, good.size() / 2)},
      {"last byte missing", good.substr(0, good.size() - 1)},
      {"bad magic", badMagic},
      {"unknown format", badFormat},
      {"trailing byte", trailing},
      {"huge glyph", hugeGlyph},
      {"negative height", negative},
  };
  for (const auto& c : cases) {
    GlyphTable table;
    table.glyphs[65].advance = 77;
    EXPECT_FALSE(DecodeGlyphFile(Bytes(c.bytes), c.bytes.size(), &table)) << c.what;
    EXPECT_EQ(table.glyphs[65].advance, 77) << c.what << ": a refused file leaves the table alone";
  }
  EXPECT_FALSE(DecodeGlyphFile(nullptr, 0, &out));
}

}  // namespace
