// The hints for almost-keywords and almost-symbols, word by word: what each
// kind of slip gives, and what is left alone.
#include "check/word_hints.h"

#include <gtest/gtest.h>

#include "level/keywords.h"
#include "platform/cp1251.h"

namespace {

// CP1251 holds each character in one byte, so a Cyrillic letter takes one byte here and two in the
// UTF-8 literal. The tests below that take element [0] as a whole letter depend on that.
std::string C(const char* utf8) { return Utf8ToCp1251(utf8); }

TEST(WordHints, TheWordMeantAndWhy) {
  const Keywords& k = Kw();
  const std::vector<std::string> cell = {k.picture, k.symbol, k.animation, k.action, k.cellEnd};
  const struct {
    const char* word;
    // Length limit for spelling guesses: "симв" has four letters and gets none at 5. A word that
    // matches once its Latin letters are read as Cyrillic is not held to it, as the row with 100
    // shows.
    size_t guessFrom;
    // Whether English words are tried; look-alike letters are still recognised when it is false.
    bool english;
    const char* meant;  // UTF-8; "" for none
    // Can be filled while meant is empty, as for "жzж". Latin letters are listed once each in
    // order of first appearance: "кapтинкa" has a, p, a and names "a", "p".
    const char* hint;
  } cases[] = {
      {"symbol", 4, true, "символ", "; \"symbol\" is English for \"символ\""},
      {"SYMBOL", 4, true, "символ", "; \"SYMBOL\" is English for \"символ\""},
      {"image", 4, true, "картинка", "; \"image\" is English for \"картинка\""},
      {"-cell", 4, true, "-клетка", "; \"-cell\" is English for \"-клетка\""},
      // An English word of a keyword that does not belong here is no hint.
      {"say", 4, true, "", ""},
      {"symbol", 4, false, "", ""},
      // Latin look-alikes: read as the Cyrillic letters, or the nearest.
      {"cимвол", 4, true, "символ", "; did you mean \"символ\"? (\"cимвол\" holds the Latin letter \"c\")"},
      {"CИMBOЛ", 4, true, "символ",
       "; did you mean \"символ\"? (\"CИMBOЛ\" holds the Latin letters \"C\", \"M\", \"B\", \"O\")"},
      {"кapтинкa", 4, true, "картинка", "; did you mean \"картинка\"? (\"кapтинкa\" holds the Latin letters \"a\", \"p\")"},
      {"cимвoл", 100, false, "символ", "; did you mean \"символ\"? (\"cимвoл\" holds the Latin letters \"c\", \"o\")"},
      {"жzж", 4, true, "", "; \"жzж\" holds the Latin letter \"z\""},
      // Spelling: only for words long enough.
      {"картика", 4, true, "картинка", "; did you mean \"картинка\"?"},
      {"симв", 5, true, "", ""},
      {"привет", 4, true, "", ""},
      {"hello", 4, true, "", ""},
      {"", 0, true, "", ""},
  };
  for (const auto& c : cases) {
    // WordMeant answers in CP1251 and is converted before comparing; the hint text is already
    // UTF-8.
    EXPECT_EQ(Cp1251ToUtf8(WordMeant(C(c.word), cell, c.guessFrom, c.english)), c.meant) << c.word;
    EXPECT_EQ(WordMeantHint(C(c.word), cell, c.guessFrom, c.english), c.hint) << c.word;
  }
}

TEST(WordHints, LookAlikeLettersPairBothWays) {
  const struct {
    // Latin here, Cyrillic in b: the two look the same on screen, so retyping one can silently
    // break its pair.
    const char* a;
    const char* b;
  } pairs[] = {{"a", "а"}, {"c", "с"}, {"e", "е"}, {"o", "о"}, {"p", "р"}, {"x", "х"}, {"y", "у"},
               {"A", "А"}, {"B", "В"}, {"E", "Е"}, {"H", "Н"}, {"K", "К"}, {"M", "М"}, {"T", "Т"}, {"X", "Х"}};
  for (const auto& p : pairs) {
    const unsigned char latin = static_cast<unsigned char>(p.a[0]);
    // Cyrillic bytes lie above 0x7F and would turn negative as a signed char: "а" is 0xE0, or -32.
    const unsigned char cyrillic = static_cast<unsigned char>(C(p.b)[0]);
    EXPECT_EQ(LookAlike(latin), cyrillic) << p.a;
    EXPECT_EQ(LookAlike(cyrillic), latin) << p.b;
  }
  // Zero means the byte has no twin.
  for (const unsigned char none : std::string("zQ.#1") + C("ж"))
    EXPECT_EQ(LookAlike(none), 0) << none;
}

TEST(WordHints, AMapByteNearASymbol) {
  auto symbols = [](const std::string& cp1251) {
    // Static so that the returned pointer outlives the call; each call overwrites the set before
    // it.
    static bool set[256];
    // Without clearing, the "X" of an earlier row would still be set when the empty row looks up
    // "x", and a hint would appear.
    for (bool& b : set) b = false;
    for (const char c : cp1251) set[static_cast<unsigned char>(c)] = true;
    return &set;
  };
  const struct {
    const char* symbols;  // UTF-8
    const char* byte;     // UTF-8, one character
    const char* hint;
  } cases[] = {
      {"X.", "x", "; did you mean \"X\"?"},
      {"x.", "X", "; did you mean \"x\"?"},
      {"Д", "д", "; did you mean \"Д\"?"},
      {"X", "Х", "; did you mean \"X\"? (\"Х\" is Cyrillic, \"X\" Latin)"},
      {"о", "o", "; did you mean \"о\"? (\"o\" is Latin, \"о\" Cyrillic)"},
      {"О", "o", "; did you mean \"О\"? (\"o\" is Latin, \"О\" Cyrillic)"},  // case and alphabet at once
      {"X", "Q", ""},
      {"#", "@", ""},
      {"", "x", ""},
  };
  for (const auto& c : cases) {
    const std::string byte = C(c.byte);
    // Only byte[0] is passed on, so a longer entry would be tested in part.
    ASSERT_EQ(byte.size(), 1u);
    EXPECT_EQ(MapByteHint(static_cast<unsigned char>(byte[0]), *symbols(C(c.symbols))), c.hint) << c.byte;
  }
}

}  // namespace
