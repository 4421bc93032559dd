// The font built into the exe is the native build's glyph file: it draws
// exactly what that file decoded draws, and it has ink.
#include <gtest/gtest.h>

#include <string>

#include "platform/glyph_font.h"
#include "platform/host_fs.h"

namespace {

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

TEST(BuiltInGlyphs, DrawLikeTheNativeBuildsGlyphFile) {
  std::string file;
  ASSERT_TRUE(ReadWholeFile(TIRVA_GLYPH_FILE, 16 << 20, &file)) << TIRVA_GLYPH_FILE;
  GlyphTable table;
  ASSERT_TRUE(DecodeGlyphFile(reinterpret_cast<const uint8_t*>(file.data()), file.size(), &table));
  const auto fromFile = MakeGlyphFont(table);
  const auto builtIn = Font::OpenDefault();
  const Frame a = DrawAllBytes(*builtIn);
  const Frame b = DrawAllBytes(*fromFile);
  int differing = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) differing += a.At(x, y) != b.At(x, y);
  EXPECT_EQ(differing, 0);
  // Ink at all: two empty fonts would agree as well.
  EXPECT_GT(builtIn->Measure("\xC0\xE1\xE2 abc").width, 20);
  EXPECT_EQ(builtIn->Measure("x").height, kFontLineHeight);
}

}  // namespace
