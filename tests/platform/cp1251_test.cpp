// The strict UTF-8 decoder and the conversions built on it.
#include <gtest/gtest.h>

#include "platform/cp1251.h"

namespace {

struct DecodeCase {
  std::string bytes;
  bool valid;
  uint32_t codePoint;  // when valid
  int length;          // bytes taken
  bool cut;
};

TEST(Utf8Decoder, StrictTable) {
  const DecodeCase cases[] = {
      {"A", true, 'A', 1, false},
      {std::string(1, '\0'), true, 0, 1, false},
      {"\x7F", true, 0x7F, 1, false},
      {"\xC2\x80", true, 0x80, 2, false},
      {"\xD0\x96", true, 0x416, 2, false},  // Ж
      {"\xDF\xBF", true, 0x7FF, 2, false},
      {"\xE0\xA0\x80", true, 0x800, 3, false},
      {"\xED\x9F\xBF", true, 0xD7FF, 3, false},
      {"\xEE\x80\x80", true, 0xE000, 3, false},
      {"\xEF\xBF\xBF", true, 0xFFFF, 3, false},
      {"\xF0\x90\x80\x80", true, 0x10000, 4, false},
      {"\xF4\x8F\xBF\xBF", true, 0x10FFFF, 4, false},
      // Overlong forms.
      {"\xC0\x80", false, 0, 1, false},
      {"\xC1\xBF", false, 0, 1, false},
      {"\xE0\x80\x80", false, 0, 1, false},
      {"\xE0\x9F\xBF", false, 0, 1, false},
      {"\xF0\x80\x80\x80", false, 0, 1, false},
      {"\xF0\x8F\xBF\xBF", false, 0, 1, false},
      // Surrogates.
      {"\xED\xA0\x80", false, 0, 1, false},
      {"\xED\xBF\xBF", false, 0, 1, false},
      // Past U+10FFFF, and lead bytes that never start a character.
      {"\xF4\x90\x80\x80", false, 0, 1, false},
      {"\xF5\x80\x80\x80", false, 0, 1, false},
      {"\xF7\xBF\xBF\xBF", false, 0, 1, false},
      {"\xF8\x88\x80\x80\x80", false, 0, 1, false},
      {"\xFF", false, 0, 1, false},
      {"\x80", false, 0, 1, false},
      {"\xBF\xBF", false, 0, 1, false},
      // A continuation byte missing in the middle.
      {"\xD0" "A", false, 0, 1, false},
      {"\xE2\x82" "A", false, 0, 1, false},
      {"\xF0\x9F\x98" "A", false, 0, 1, false},
      // Cut short by the end of the bytes, well formed so far.
      {"\xD0", false, 0, 1, true},
      {"\xE2\x82", false, 0, 1, true},
      {"\xF0\x9F\x98", false, 0, 1, true},
      // Cut short, but already wrong: no waiting for more.
      {"\xE0\x80", false, 0, 1, false},
      {"\xED\xA0", false, 0, 1, false},
      {"\xF4\x90", false, 0, 1, false},
      {"\xC0", false, 0, 1, false},
  };
  for (const DecodeCase& c : cases) {
    std::string hex;
    for (unsigned char b : c.bytes) {
      hex += ' ';
      hex += std::to_string(b);
    }
    const Utf8Char ch = DecodeUtf8Char(c.bytes, 0);
    EXPECT_EQ(ch.valid, c.valid) << hex;
    EXPECT_EQ(ch.length, c.length) << hex;
    EXPECT_EQ(ch.cut, c.cut) << hex;
    if (c.valid) {
      EXPECT_EQ(ch.codePoint, c.codePoint) << hex;
    }
    EXPECT_EQ(IsWellFormedUtf8(c.bytes), c.valid) << hex;
  }
}

TEST(Utf8Decoder, DecodesFromTheGivenPosition) {
  const std::string text = "a\xD0\x96\xE2\x80\x94";  // a Ж —
  EXPECT_EQ(DecodeUtf8Char(text, 1).codePoint, 0x416u);
  EXPECT_EQ(DecodeUtf8Char(text, 3).codePoint, 0x2014u);
  EXPECT_FALSE(DecodeUtf8Char(text, 2).valid);  // a continuation byte
  EXPECT_TRUE(IsWellFormedUtf8(""));
  EXPECT_TRUE(IsWellFormedUtf8(text));
  EXPECT_FALSE(IsWellFormedUtf8(text + "\xC0\xAF"));  // an overlong '/'
}

TEST(Utf8ToCp1251, EveryBadByteAndUnmappableCharacterIsOneQuestionMark) {
  const struct {
    std::string utf8;
    std::string cp1251;
    bool lossless;
  } cases[] = {
      {"Ёж — №1", "\xA8\xE6 \x97 \xB9" "1", true},
      {"", "", true},
      {"a\xC0\xAF" "b", "a??b", false},        // overlong: both bytes
      {"\xED\xA0\x80", "???", false},           // a surrogate: all three
      {"\xF5\x80", "??", false},
      {"x\xE2\x82", "x??", false},              // cut at the end
      {"\xE4\xB8\xAD" "z", "?z", false},        // valid, but not in the code page
      {"\xF0\x9F\x98\x80", "?", false},
  };
  for (const auto& c : cases) {
    bool lossless = !c.lossless;
    EXPECT_EQ(Utf8ToCp1251(c.utf8, &lossless), c.cp1251) << c.utf8;
    EXPECT_EQ(lossless, c.lossless) << c.utf8;
  }
}

TEST(Utf8ToCp1251, RoundTripsEveryByteOfTheCodePage) {
  std::string all;
  for (int b = 0; b < 256; ++b)
    if (b != 0x98) all.push_back(static_cast<char>(b));
  bool lossless = false;
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all), &lossless), all);
  EXPECT_TRUE(lossless);
}

}  // namespace

namespace {

// Lower case for keywords: Latin and every Cyrillic capital of the code
// page, Ё and the Ukrainian and Belarusian letters too; other bytes stay.
TEST(Cp1251Lower, LowersEveryCapitalOfTheCodePageAndNothingElse) {
  const struct {
    const char* upper;
    const char* lower;
  } cases[] = {
      {"ABCXYZ", "abcxyz"},
      {"АБВЭЮЯ", "абвэюя"},
      {"ЁЂЃЄЅІЇЈЉЊЋЌЎЏҐ", "ёђѓєѕіїјљњћќўџґ"},
      {"09 -_\"#", "09 -_\"#"},
      {"уже строчные", "уже строчные"},
  };
  for (const auto& c : cases) {
    const std::string upper = Utf8ToCp1251(c.upper), lower = Utf8ToCp1251(c.lower);
    EXPECT_EQ(Cp1251Lower(upper), lower) << c.upper;
    EXPECT_TRUE(Cp1251EqualsLower(upper, lower)) << c.upper;
    EXPECT_TRUE(Cp1251EqualsLower(lower, lower)) << c.lower;
  }
  // ASCII but A-Z and the lower-case Cyrillic letters are their own lower case.
  for (int b = 0; b < 256; ++b) {
    const unsigned char c = static_cast<unsigned char>(b);
    if ((c < 0x80 && !(c >= 'A' && c <= 'Z')) || c >= 0xE0) {
      EXPECT_EQ(Cp1251ToLower(c), c) << b;
    }
  }
  EXPECT_EQ(Cp1251ToLower(0x98), 0x98);  // no character at all
}

TEST(Cp1251Lower, ComparingWithoutACopyNeedsTheSameLength) {
  const std::string word = Utf8ToCp1251("тирва");
  EXPECT_TRUE(Cp1251EqualsLower(Utf8ToCp1251("ТИРВА"), word));
  EXPECT_FALSE(Cp1251EqualsLower(Utf8ToCp1251("ТИРВАА"), word));
  EXPECT_FALSE(Cp1251EqualsLower(Utf8ToCp1251("ТИРВ"), word));
  EXPECT_FALSE(Cp1251EqualsLower("", word));
  EXPECT_TRUE(Cp1251EqualsLower("", ""));
  // The second text is taken as lower case already: a capital there never matches.
  EXPECT_FALSE(Cp1251EqualsLower(word, Utf8ToCp1251("ТИРВА")));
}

}  // namespace
