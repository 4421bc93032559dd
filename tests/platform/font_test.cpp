// The default font: measuring, blending CP1251 text over the frame, clipping,
// and the measuring-only fallback when no font file opens.
#include "platform/font.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr uint32_t kPaper = 0x336699;

Frame Paper(int w, int h, uint32_t colour = kPaper) {
  Frame frame(w, h);
  frame.FillRect(0, 0, w, h, colour);
  return frame;
}

struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
  int count = 0;
};

Ink InkOf(const Frame& frame, uint32_t background) {
  Ink ink;
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x) {
      if (frame.At(x, y) == background) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
      ++ink.count;
    }
  return ink;
}

bool SameFrame(const Frame& a, const Frame& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

TEST(Font, DefaultFontMeasuresOneLineSixteenHigh) {
  const auto font = Font::OpenDefault();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Measure("").width, 0);
  EXPECT_EQ(font->Measure("").height, 16);
  const TextSize hello = font->Measure("Hello, world");
  EXPECT_EQ(hello.height, 16);
  // 13 px DejaVu Sans: a dozen characters take some 60 to 90 pixels.
  EXPECT_GT(hello.width, 60);
  EXPECT_LT(hello.width, 90);
  EXPECT_GT(font->Measure("WWWW").width, font->Measure("iiii").width);
  // The same font object serves every caller.
  EXPECT_EQ(Font::OpenDefault(), font);
}

TEST(Font, TextIsBlendedInsideItsMeasuredBoxWithTransparentBackground) {
  const auto font = Font::OpenDefault();
  const std::string text = "Hamburg 42";
  const TextSize size = font->Measure(text);
  Frame frame = Paper(200, 60);
  font->Draw(frame, 30, 20, text, 0xFFFF00);
  const Ink ink = InkOf(frame, kPaper);
  ASSERT_GT(ink.count, 0);
  EXPECT_GE(ink.left, 30);
  EXPECT_LT(ink.right, 30 + size.width);
  EXPECT_GE(ink.top, 20);
  EXPECT_LT(ink.bottom, 20 + size.height);
  // The background stays: most of the box is untouched paper.
  EXPECT_LT(ink.count, size.width * size.height / 2);
  // Antialiased: edges are blends of the paper (0x33, 0x66, 0x99) and the
  // yellow text, so each channel lies between the two.
  bool sawFull = false, sawBlend = false;
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x) {
      const uint32_t p = frame.At(x, y);
      if (p == kPaper) continue;
      const uint32_t r = p >> 16, g = (p >> 8) & 0xFF, b = p & 0xFF;
      ASSERT_EQ(p >> 24, 0u);
      ASSERT_GE(r, 0x33u);
      ASSERT_GE(g, 0x66u);
      ASSERT_LE(b, 0x99u);
      if (p == 0xFFFF00) sawFull = true; else sawBlend = true;
    }
  EXPECT_TRUE(sawFull);
  EXPECT_TRUE(sawBlend);
}

TEST(Font, Cp1251BytesAreDrawnAsTheirOwnGlyphs) {
  const auto font = Font::OpenDefault();
  // "Ж" (0xC6), "З" (0xC7) and "ж" (0xE6) are distinct letters: distinct widths or pictures.
  const std::string letters[] = {"\xC6", "\xC7", "\xE6", "?"};
  Frame drawn[4];
  for (int i = 0; i < 4; ++i) {
    EXPECT_GT(font->Measure(letters[i]).width, 0) << i;
    drawn[i] = Paper(30, 20, kWhite);
    font->Draw(drawn[i], 2, 2, letters[i], kBlack);
    EXPECT_GT(InkOf(drawn[i], kWhite).count, 0) << i;
  }
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) EXPECT_FALSE(SameFrame(drawn[i], drawn[j])) << i << " vs " << j;
  // Capital Zhe is wider than the small one.
  EXPECT_GT(font->Measure("\xC6").width, font->Measure("\xE6").width);
}

TEST(Font, DrawingIsClippedAtEveryEdge) {
  const auto font = Font::OpenDefault();
  const std::string text = "Clipped text";
  const TextSize size = font->Measure(text);
  Frame whole = Paper(size.width + 20, 30);
  font->Draw(whole, 10, 7, text, kWhite);
  // Shifted so that it sticks out to the top-left: the visible part is the
  // same picture, moved.
  Frame shifted = Paper(size.width + 20, 30);
  font->Draw(shifted, 10 - 6, 7 - 9, text, kWhite);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < size.width + 20; ++x) {
      const int sx = x + 6, sy = y + 9;
      if (sx >= whole.Width() || sy >= whole.Height()) continue;
      ASSERT_EQ(shifted.At(x, y), whole.At(sx, sy)) << x << "," << y;
    }
  // Far outside, or into an empty frame: nothing, and no crash.
  Frame small = Paper(8, 8);
  font->Draw(small, -100000, 3, text, kWhite);
  font->Draw(small, 100000, 3, text, kWhite);
  font->Draw(small, 0, -100, text, kWhite);
  EXPECT_EQ(InkOf(small, kPaper).count, 0);
  Frame empty;
  font->Draw(empty, 0, 0, text, kWhite);
}

TEST(Font, MissingFontFileMeasuresZeroBySixteenAndDrawsNothing) {
  testing::internal::CaptureStderr();
  const auto font = Font::OpenFile("/nonexistent/tirva/no-such-font.ttf", 13);
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_NE(font, nullptr);
  EXPECT_NE(err.find("warning"), std::string::npos) << err;
  EXPECT_EQ(font->Measure("Some text").width, 0);
  EXPECT_EQ(font->Measure("Some text").height, 16);
  Frame frame = Paper(40, 20);
  font->Draw(frame, 0, 0, "Some text", kBlack);
  EXPECT_EQ(InkOf(frame, kPaper).count, 0);
}

}  // namespace
