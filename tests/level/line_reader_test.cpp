// The word splitter, the line readers and the character sections.
#include <gtest/gtest.h>

#include "level/line_reader.h"
#include "platform/text_file.h"
#include "platform/cp1251.h"
#include "world/world.h"

namespace {

std::string W(const char* utf8) { return Utf8ToCp1251(utf8); }

struct SplitCase {
  std::string line;
  std::vector<std::string> words;
};

TEST(SplitWords, Table) {
  const SplitCase cases[] = {
      {W("действие \"попытка пройти\" Открыть"), {W("действие"), W("попытка пройти"), W("Открыть")}},
      {W("   изменитьрядом \t 1  0 X"), {W("изменитьрядом"), "1", "0", "X"}},
      {W("сказать \"не закрыто"), {W("сказать"), W("не закрыто")}},
      {"\"a b\"c", {"a b", "c"}},
      {"ab\"c d", {"ab\"c", "d"}},
      {"\"\"", {""}},
      {"\"", {""}},
      {"a \"\"", {"a", ""}},
      {" \t  \t", {}},
      {"", {}},
      {"a\rb c\r", {"a\rb", "c\r"}},  // only blank and tab separate words
      {"x\"\"y", {"x\"\"y"}},
  };
  for (const SplitCase& c : cases) {
    WordList words{"left over"};
    SplitWords(words, c.line);
    EXPECT_EQ(words, c.words) << "line: " << Cp1251ToUtf8(c.line);
  }
}

// Reads every line of a file through one of the readers, from a closed
// section state unless given one to go on with.
class SectionTest : public ::testing::Test {
 protected:
  std::vector<std::string> RawLines(const std::string& text, int character,
                                    SectionState* sections = nullptr) {
    SectionState fresh;
    CWorld world;
    world.SetCharacter(character);
    LevelFile file(world, nullptr, sections ? sections : &fresh);
    file.OpenMemory(text);
    std::vector<std::string> lines;
    while (!file.AtEnd()) {
      std::string line;
      ReadRawLine(line, file);
      lines.push_back(line);
    }
    return lines;
  }
  std::vector<WordList> WordLines(const std::string& text, int character) {
    SectionState fresh;
    CWorld world;
    world.SetCharacter(character);
    LevelFile file(world, nullptr, &fresh);
    file.OpenMemory(text);
    std::vector<WordList> lines;
    while (!file.AtEnd()) {
      WordList words;
      ReadWordLine(words, file);
      lines.push_back(words);
    }
    return lines;
  }
};

TEST_F(SectionTest, HeroAndFriendSeeTheirOwnLines) {
  const std::string text = W("a\nтирва\nhero line\n-клетка\n-тирва\nПОДРУГА лишнее\nfriend line\n-подруга\nb\n");
  EXPECT_EQ(RawLines(text, CHAR_HERO),
            (std::vector<std::string>{"a", "", "hero line", W("-клетка"), "", "", "", "", "b"}));
  EXPECT_EQ(RawLines(text, CHAR_FRIEND),
            (std::vector<std::string>{"a", "", "", "", "", "", "friend line", "", "b"}));
}

TEST_F(SectionTest, SectionsDoNotNestAndAreNeverReset) {
  // "подруга" inside a hero section switches; "-подруга" closes any section;
  // a closing marker with nothing open is just removed.
  const std::string text =
      W("тирва\nh\nподруга\nf\n-подруга\nboth\n-тирва\nboth2\n\"тирва\"\nstill open");
  SectionState sections;
  EXPECT_EQ(RawLines(text, CHAR_HERO, &sections),
            (std::vector<std::string>{"", "h", "", "", "", "both", "", "both2", "", "still open"}));
  EXPECT_EQ(sections.open, CHAR_HERO);  // left open at the end of the file
  // The next file read with the same state starts inside the hero section
  // still; one with a state of its own does not.
  EXPECT_EQ(RawLines("x\n", CHAR_FRIEND, &sections), (std::vector<std::string>{""}));
  EXPECT_EQ(RawLines("x\n", CHAR_FRIEND), (std::vector<std::string>{"x"}));
}

TEST(LevelFile, TheProcessSectionStateIsTheDefault) {
  CWorld world;
  LevelFile plain(world);
  EXPECT_EQ(&plain.Sections(), &ProcessSectionState());
  SectionState own;
  LevelFile separate(world, nullptr, &own);
  EXPECT_EQ(&separate.Sections(), &own);
}

TEST_F(SectionTest, RawLinesKeepTheirTextAndCrLfReadsAsLf) {
  EXPECT_EQ(RawLines("  lead \"q\" tail\r\n   \r\nlone\rcr\r\nlast", CHAR_HERO),
            (std::vector<std::string>{"  lead \"q\" tail", "   ", "lone\rcr", "last"}));
  EXPECT_EQ(WordLines("a b\r\nc\n", CHAR_HERO), WordLines("a b\nc\n", CHAR_HERO));
}

TEST_F(SectionTest, NulEndsTheLineAnd1AEndsTheFile) {
  EXPECT_EQ(RawLines(std::string("ab\0cd\nef\n\x1Aghost\n", 15), CHAR_HERO),
            (std::vector<std::string>{"ab", "ef"}));
  EXPECT_EQ(RawLines(std::string("x\x1A", 2), CHAR_HERO), (std::vector<std::string>{"x"}));
}

TEST_F(SectionTest, LongLinesHaveNoLimit) {
  const std::string big(5 * 1000 * 1000, 'q');
  const auto lines = RawLines(big + "\r\nnext", CHAR_HERO);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], big);
  EXPECT_EQ(lines[1], "next");
}

TEST(Cp1251, LowerCasesLatinAndCyrillicCapitals) {
  EXPECT_EQ(Cp1251Lower(W("КЛЕТКА Ёлка ABC xyz ЇІЎҐ")), W("клетка ёлка abc xyz їіўґ"));
  EXPECT_EQ(Cp1251ToUtf8(W("Привет, Ёж")), "Привет, Ёж");
  EXPECT_EQ(Cp1251ToUtf8("\x98"), "\xEF\xBF\xBD");
}

}  // namespace

namespace {

std::vector<std::string> ReadAll(TextFile& file) {
  std::vector<std::string> lines;
  std::string line;
  while (file.ReadLine(line)) lines.push_back(line);
  return lines;
}

TEST(TextFileEncoding, Utf8FilesReadAsCp1251) {
  const std::string utf8 = "клетка\r\nсимвол Ё\nкартинка .\\images\\Ключ.bmp\n";
  const std::vector<std::string> expected = {Utf8ToCp1251("клетка"), Utf8ToCp1251("символ Ё"),
                                             Utf8ToCp1251("картинка .\\images\\Ключ.bmp")};
  for (const std::string& text : {utf8, "\xEF\xBB\xBF" + utf8, Utf8ToCp1251(utf8)}) {
    TextFile file;
    file.OpenMemory(text);
    EXPECT_EQ(ReadAll(file), expected);
  }
  // ASCII-only files and CP1251 files are read byte for byte.
  TextFile ascii;
  ascii.OpenMemory("abc\n");
  EXPECT_FALSE(ascii.IsUtf8());
  TextFile cp;
  cp.OpenMemory(Utf8ToCp1251("привет"));
  EXPECT_FALSE(cp.IsUtf8());
}

TEST(TextFileEncoding, SequencesCutByChunksAndUnmappableCharacters) {
  // Multi-byte characters land on every chunk boundary somewhere in here.
  std::string text;
  for (int i = 0; i < 70000; ++i) text += "ж";
  text += "\nа€b\n";         // the euro sign exists in CP1251
  text += "x\xE2\x98\x83y\n";  // a snowman does not
  TextFile file;
  file.OpenMemory(text);
  const auto lines = ReadAll(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string(70000, '\xE6'));
  EXPECT_EQ(lines[1], "\xE0\x88" "b");
  EXPECT_EQ(lines[2], "x?y");
  EXPECT_EQ(file.UnmappableLines(), std::vector<int>{3});
}

// Only strict UTF-8 makes a file UTF-8: with an overlong form, a surrogate
// or a lead byte past U+10FFFF somewhere, the file is CP1251 byte for byte.
TEST(TextFileEncoding, OnlyStrictUtf8IsTakenForUtf8) {
  const std::string good = "\xD0\xB6\n";  // ж
  for (const std::string& bad : {std::string("\xC0\xAF"), std::string("\xC1\x81"),
                                 std::string("\xE0\x80\xAF"), std::string("\xED\xA0\x80"),
                                 std::string("\xF4\x90\x80\x80"), std::string("\xF5\x80\x80\x80")}) {
    TextFile file;
    file.OpenMemory(good + bad + "\n");
    EXPECT_FALSE(file.IsUtf8()) << bad;
    EXPECT_EQ(ReadAll(file), (std::vector<std::string>{"\xD0\xB6", bad})) << bad;
  }
  // Behind a byte-order mark the file is UTF-8 whatever follows: a line that
  // is not UTF-8 (a sequence cut by the end of the file too) is read as
  // CP1251, byte for byte, and listed.
  TextFile marked;
  marked.OpenMemory("\xEF\xBB\xBF" + good + "a\xC0\xAF" "b\n" + good + "z\xE2\x82");
  EXPECT_TRUE(marked.IsUtf8());
  EXPECT_EQ(ReadAll(marked), (std::vector<std::string>{"\xE6", "a\xC0\xAF" "b", "\xE6", "z\xE2\x82"}));
  EXPECT_TRUE(marked.UnmappableLines().empty());
  EXPECT_EQ(marked.Cp1251Lines(), (std::vector<int>{2, 4}));
}

// A UTF-8 file with a few lines in CP1251 is UTF-8 with mistakes: those
// lines read as CP1251 and the rest is converted; a CP1251 file with a line
// that happens to be UTF-8 stays CP1251, byte for byte.
TEST(TextFileEncoding, LinesThatAreNotUtf8InAUtf8FileReadAsCp1251) {
  const std::string zh = "\xD0\xB6";  // ж in UTF-8; 0xE6 in CP1251
  struct MixCase {
    const char* name;
    std::string text;
    bool utf8;
    std::vector<std::string> lines;
    std::vector<int> cp1251Lines;
  };
  const std::string longUtf8(70000 * 2, 'x');  // the CP1251 line starts past a chunk boundary
  const MixCase cases[] = {
      {"one CP1251 line among UTF-8 ones", zh + "\n\xEA\xEB\r\n" + zh + zh + "\n", true,
       {"\xE6", "\xEA\xEB", "\xE6\xE6"}, {2}},
      {"the CP1251 line last, without a line feed", zh + "\n" + zh + "\n\xE6\xE6", true,
       {"\xE6", "\xE6", "\xE6\xE6"}, {3}},
      {"past a chunk boundary", zh + "\n" + longUtf8 + zh + "\n\xF2\xE8\n" + zh + "\n", true,
       {"\xE6", longUtf8 + "\xE6", "\xF2\xE8", "\xE6"}, {3}},
      {"as many lines of each: CP1251", zh + "\n\xEA\xEB\n", false, {zh, "\xEA\xEB"}, {}},
      {"mostly CP1251 with one UTF-8 line", "\xEA\xEB\n" + zh + "\n\xE6\n", false,
       {"\xEA\xEB", zh, "\xE6"}, {}},
  };
  for (const MixCase& c : cases) {
    TextFile file;
    file.OpenMemory(c.text);
    EXPECT_EQ(file.IsUtf8(), c.utf8) << c.name;
    EXPECT_EQ(ReadAll(file), c.lines) << c.name;
    EXPECT_EQ(file.Cp1251Lines(), c.cp1251Lines) << c.name;
    EXPECT_TRUE(file.UnmappableLines().empty()) << c.name;
  }
}

}  // namespace

namespace {

// The readers pass over long runs of ordinary bytes eight at a time; a byte
// that ends a line or a word, or that decides the encoding, is found at
// whatever place of such a run it stands.
TEST(LongRuns, EveryPlaceOfTheByteThatMattersIsFound) {
  for (size_t at = 0; at < 20; ++at) {
    SCOPED_TRACE("at " + std::to_string(at));
    const std::string a(at, 'a'), b(20 - at, 'b');
    const struct {
      std::string text;
      std::vector<std::string> lines;
    } cases[] = {
        {a + "\n" + b, {a, b}},
        {a + "\r\n" + b, {a, b}},
        {a + "\r" + b, {a + "\r" + b}},  // a lone CR is an ordinary byte
        {a + "\x1A" + b, a.empty() ? std::vector<std::string>{} : std::vector<std::string>{a}},  // the end of the text
        {a + "\xD0\xB6" + b + "\n", {a + "\xE6" + b}},  // one UTF-8 letter makes the file UTF-8
    };
    for (const auto& c : cases) {
      TextFile file;
      file.OpenMemory(c.text);
      EXPECT_EQ(ReadAll(file), c.lines);
    }
    WordList words;
    SplitWords(words, a + " " + b + "\t" + a);
    std::vector<std::string> expected;
    for (const std::string& w : {a, b, a})
      if (!w.empty()) expected.push_back(w);
    EXPECT_EQ(words, expected);
  }
}

}  // namespace
