// The level loader: the example level for both characters, every failure,
// and the block rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "level/keywords.h"
#include "level/level_fixture.h"
#include "support/test_data.h"

namespace {

// The example level of the file format, shared with the fuzz seeds.
const std::string kExample = TestData("example_level.txt");

// Expected texts are written in UTF-8 here, while the loader's strings are CP1251. Plain ASCII
// such as "XXXXXXX" has the same bytes in both and needs no conversion.
std::string C(const char* utf8) { return Utf8ToCp1251(utf8); }

class LoaderTest : public ::testing::Test {};

TEST_F(LoaderTest, ExampleLevelForTheHero) {
  for (bool crlf : {false, true}) {
    CWorld w;
    LoadedLevel level(w, Level(kExample, crlf), CHAR_HERO);
    for (const char* name : {"grass", "wall", "water1", "water2", "door", "key", "scarf"})
      level.dir.Write(std::string("images/") + name + ".bmp", SolidBmp(4, 4, 0x123456));
    ASSERT_EQ(level.result, 1) << Cp1251ToUtf8(w.m_error);
    ASSERT_EQ(w.m_cells.size(), 5u);
    EXPECT_EQ(w.m_cells[0].m_symbol, '.');
    EXPECT_EQ(w.m_cells[0].m_frames.size(), 1u);
    EXPECT_TRUE(w.m_cells[0].m_actions.empty());
    ASSERT_EQ(w.m_cells[1].m_actions.size(), 1u);
    EXPECT_EQ(w.m_cells[1].m_actions[0].m_trigger, C("попытка пройти"));
    EXPECT_EQ(w.m_cells[1].m_actions[0].m_caption, "");
    EXPECT_EQ(w.m_cells[1].m_actions[0].m_lines, std::vector<std::string>{C("сказать Ой!")});
    EXPECT_EQ(w.m_cells[2].m_symbol, 'w');
    EXPECT_EQ(w.m_cells[2].m_frames.size(), 2u);
    EXPECT_EQ(w.m_cells[2].m_period, 4);
    ASSERT_EQ(w.m_cells[3].m_actions.size(), 1u);
    EXPECT_EQ(w.m_cells[3].m_actions[0].m_trigger, C("ключ"));
    EXPECT_EQ(w.m_cells[3].m_actions[0].m_caption, C("Отпереть"));
    EXPECT_EQ(w.m_cells[3].m_actions[0].m_lines,
              (std::vector<std::string>{C("потерять ключ"), C("изменитьрядом 1 0 .")}));
    EXPECT_EQ(w.m_cells[4].m_symbol, 'D');
    ASSERT_EQ(w.m_items.size(), 2u);
    EXPECT_EQ(w.m_items[0].m_name, C("ключ"));
    EXPECT_EQ(w.m_items[0].m_action.m_trigger, "");
    EXPECT_EQ(w.m_items[0].m_action.m_caption, C("Осмотреть"));
    EXPECT_EQ(w.m_items[0].m_action.m_lines, std::vector<std::string>{C("сказать Старый.")});
    EXPECT_EQ(w.m_items[1].m_name, C("шарф"));
    EXPECT_TRUE(w.m_items[1].m_action.m_lines.empty());
    EXPECT_EQ(w.m_inventory, (std::vector<std::string>{C("ключ"), C("шарф")}));
    // Acquiring a second item leaves the selection at 1, as
    // FailedLoadKeepsStartSelectionAndAcquiredEntries shows; a load that succeeds puts it back to
    // 0.
    EXPECT_EQ(w.m_selected, 0);
    EXPECT_EQ(w.m_map, (std::vector<std::string>{"XXXXXXX", "X.ww..X", "X...kDX", "XXXXXXX"}));
    EXPECT_EQ(w.m_x, 1);
    EXPECT_EQ(w.m_y, 1);
    EXPECT_EQ(w.m_error, "");
    EXPECT_EQ(w.m_state, STATE_POSTER);  // LoadLevel alone does not start play
  }
}

TEST_F(LoaderTest, ExampleLevelForTheFriend) {
  CWorld w;
  LoadedLevel level(w, Level(kExample, true), CHAR_FRIEND);
  ASSERT_EQ(level.result, 1);
  EXPECT_EQ(w.m_cells[1].m_actions[0].m_lines, std::vector<std::string>{C("сказать Стена.")});
  ASSERT_EQ(w.m_items.size(), 1u);
  EXPECT_EQ(w.m_inventory, std::vector<std::string>{C("ключ")});
  // No picture files exist here: each picture is a null handle, no error.
  EXPECT_FALSE(w.m_items[0].m_picture);
  EXPECT_FALSE(w.m_toolbar);
}

struct FailureCase {
  const char* name;
  const char* text;      // UTF-8 level text
  const char* message;   // expected m_error, UTF-8
  size_t cells, items;   // definitions that stay
  // Names are given in UTF-8 and converted in the loop below, but map rows are compared as they
  // stand, so the rows in this table must stay ASCII.
  std::vector<std::string> inventory;
  std::vector<std::string> map;
};

// A cell or item joins its list when its closing line is read, while an acquired name and a map
// row are stored at once. So an item "меч" that is acquired but not closed leaves 0 items and
// "меч" in the inventory, and an empty line after "ab" keeps that row and drops "cd".
TEST_F(LoaderTest, EveryFailureGivesItsMessageAndKeepsWhatWasRead) {
  // An empty message means that the failure sets no text, so the result 0 is its one sign. An
  // unknown cell word is reported in small letters: "Прыг" comes back as "прыг", while "КартинкА"
  // before it is accepted because cell keywords fold case. A section marker inside a map stops it
  // as an empty line does.
  const FailureCase cases[] = {
      {"unknown cell keyword", "клетка\nсимвол a\n-клетка\nклетка\nКартинкА x\nПрыг 1\n-клетка\n",
       "неизвестная команда прыг", 1, 0, {}, {}},
      {"action without trigger", "клетка\nдействие\n-действие\n-клетка\n", "", 0, 0, {}, {}},
      {"action with empty trigger", "клетка\nдействие \"\" cap\n-действие\n-клетка\n", "", 0, 0, {}, {}},
      {"cell block not closed", "клетка\nсимвол a\n", "", 0, 0, {}, {}},
      {"cell action not closed", "клетка\nдействие \"попытка пройти\"\nсказать x\n",
       "не удалось прочитать скрипт попытка пройти", 0, 0, {}, {}},
      {"item block not closed", "предмет меч\nприобрести\n", "не удалось прочитать предмет меч", 0, 0,
       {"меч"}, {}},
      {"item action not closed", "предмет лук\nдействие Стрелять\nсказать ой\n",
       "не удалось прочитать действие предмета лук", 0, 0, {}, {}},
      {"empty line in the map", "карта\nab\n\ncd\n-карта\n", "Не удалось прочитать карту ", 0, 0, {},
       {"ab"}},
      {"marker line in the map", "карта\nab\nтирва\n-тирва\n-карта\n", "Не удалось прочитать карту ", 0,
       0, {}, {"ab"}},
      {"map not closed", "карта\nab\ncd", "Не удалось прочитать карту ", 0, 0, {}, {"ab", "cd"}},
      {"map at the end of the file", "карта", "Не удалось прочитать карту ", 0, 0, {}, {}},
      {"start with one argument", "предмет a\nприобрести\n-предмет\nначало 5\n",
       "Не удалось прочитать начальные координаты", 0, 1, {"a"}, {}},
  };
  for (const FailureCase& c : cases) {
    CWorld w;
    LoadedLevel level(w, Level(c.text), CHAR_HERO);
    EXPECT_EQ(level.result, 0) << c.name;
    EXPECT_EQ(w.m_error, C(c.message)) << c.name;
    EXPECT_EQ(w.m_cells.size(), c.cells) << c.name;
    EXPECT_EQ(w.m_items.size(), c.items) << c.name;
    std::vector<std::string> inventory;
    for (const std::string& s : c.inventory) inventory.push_back(C(s.c_str()));
    EXPECT_EQ(w.m_inventory, inventory) << c.name;
    EXPECT_EQ(w.m_map, c.map) << c.name;
  }
}

TEST_F(LoaderTest, MissingLevelFile) {
  TempDir dir;
  dir.Write("images/toolbar.bmp", SolidBmp(200, 100, 0x808080));
  // The game's paths are relative to the current folder. Declared after dir, this object is
  // destroyed first, so the folder is left before its TempDir goes.
  ScopedChdir in(dir.Path());
  CWorld w;
  EXPECT_EQ(w.LoadLevel(kLevelPath), 0);
  EXPECT_EQ(w.m_error, C("Не удалось открыть файл ") + ".\\images\\level.txt");
  EXPECT_TRUE(w.m_toolbar);  // the toolbar is loaded before the open is looked at
  // A folder in place of the file cannot be opened either.
  TempDir other;
  other.Write("images/level.txt/inner", "x");
  ScopedChdir in2(other.Path());
  CWorld w2;
  EXPECT_EQ(w2.LoadLevel(kLevelPath), 0);
}

TEST_F(LoaderTest, FailedLoadKeepsStartSelectionAndAcquiredEntries) {
  CWorld w;
  LoadedLevel level(w, Level("начало 4 6\nпредмет a\nприобрести\n-предмет\nпредмет b\nприобрести\n"),
                    CHAR_HERO);
  EXPECT_EQ(level.result, 0);
  EXPECT_EQ(w.m_x, 4);
  EXPECT_EQ(w.m_y, 6);
  EXPECT_EQ(w.m_inventory, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(w.m_selected, 1);  // not reset after a failure
  EXPECT_EQ(w.m_items.size(), 1u);
}

// At the top level, unknown lines, a "предмет" without a name and the "картинка x" after it are
// skipped without a failure. The text then runs through five cells, two items of one name, two
// maps and two starts.
TEST_F(LoaderTest, BlockRules) {
  CWorld w;
  LoadedLevel level(w, Level(R"(
что-то ещё
предмет
картинка x
КЛЕТКА лишнее
Символ Xyz
символ
анимация
действие "попытка пройти" Открыть дверь
-ДЕЙСТВИЕ
  сказать "a b"
-действие
-Клетка
клетка
символ q
анимация -2
-клетка
клетка
анимация 12x
-клетка
клетка
анимация 0
-клетка
клетка
анимация abc
-клетка
предмет меч
Картинка x
приобрести
приобрести
действие
-действие
какая-то строка
-предмет
предмет меч
приобрести
действие Рубить
-действие
-предмет
карта
"a b" c
-КАРТА
-карта
карта
zz
-карта
начало 5 7 9
начало x y
)"),
                    CHAR_HERO);
  ASSERT_EQ(level.result, 1) << Cp1251ToUtf8(w.m_error);
  ASSERT_EQ(w.m_cells.size(), 5u);
  // The first byte of "Xyz" is the symbol, and the later "символ" without a word leaves it alone.
  // Words after the opener "КЛЕТКА" are ignored.
  EXPECT_EQ(w.m_cells[0].m_symbol, 'X');
  EXPECT_EQ(w.m_cells[0].m_period, 1);
  ASSERT_EQ(w.m_cells[0].m_actions.size(), 1u);
  EXPECT_EQ(w.m_cells[0].m_actions[0].m_trigger, C("попытка пройти"));
  EXPECT_EQ(w.m_cells[0].m_actions[0].m_caption, C("Открыть"));
  // A script closer must match exactly, so "-ДЕЙСТВИЕ" is kept as a script line and "-действие"
  // ends the block. Leading blanks and quotes stay in the stored line.
  EXPECT_EQ(w.m_cells[0].m_actions[0].m_lines,
            (std::vector<std::string>{C("-ДЕЙСТВИЕ"), C("  сказать \"a b\"")}));
  EXPECT_EQ(w.m_cells[1].m_period, -2);
  EXPECT_EQ(w.m_cells[2].m_period, 12);
  EXPECT_EQ(w.m_cells[2].m_symbol, 0);  // no "символ": matches no map byte
  EXPECT_EQ(w.m_cells[3].m_period, 0);
  EXPECT_EQ(w.m_cells[4].m_period, 0);
  ASSERT_EQ(w.m_items.size(), 2u);
  // Unlike a cell's action, which fails without a trigger, an item's action may come with no word
  // and gets an empty caption.
  EXPECT_EQ(w.m_items[0].m_action.m_caption, "");
  EXPECT_EQ(w.m_items[1].m_action.m_caption, C("Рубить"));
  // "приобрести" is met three times for "меч" across the two blocks, yet the name is held once.
  EXPECT_EQ(w.m_inventory, std::vector<std::string>{C("меч")});
  EXPECT_EQ(w.m_selected, 0);
  // A row is the first word of its line, so the quoted a b followed by c gives "a b". "-КАРТА"
  // does not close the map and becomes a row, and the second map block adds "zz" to the rows
  // already read.
  EXPECT_EQ(w.m_map, (std::vector<std::string>{"a b", C("-КАРТА"), "zz"}));
  // The later start wins, and words that are not numbers read as 0, so "начало x y" ends at (0,
  // 0).
  EXPECT_EQ(w.m_x, 0);
  EXPECT_EQ(w.m_y, 0);
}

// The keyword table the pages are given: each place compares its words in
// small letters or exactly as the loader above does, and IsKeyword and
// KeywordOf follow it. An upper-case first letter is what an author types.
TEST_F(LoaderTest, KeywordPlacesFoldCaseWhereTheLoaderDoes) {
  const std::pair<KeywordPlace, bool> expected[] = {
      {KeywordPlace::kSection, true}, {KeywordPlace::kTop, true},     {KeywordPlace::kCell, true},
      {KeywordPlace::kItem, false},   {KeywordPlace::kMap, false},    {KeywordPlace::kAction, false},
      {KeywordPlace::kScript, true},
  };
  ASSERT_EQ(KeywordPlaces().size(), std::size(expected));
  for (const auto& [place, folds] : expected) {
    // The place's numeric value is its index in the table; the next check fails if the table's
    // order and the enumeration part ways.
    const KeywordPlaceRule& rule = KeywordPlaces()[static_cast<size_t>(place)];
    EXPECT_EQ(rule.place, place) << rule.name;
    EXPECT_EQ(rule.foldsCase, folds) << rule.name;
    // An empty word list would let the loop below pass without checking anything.
    ASSERT_FALSE(rule.words.empty()) << rule.name;
    for (const KeywordWord& w : rule.words) {
      std::string capital = *w.word;
      // Closers such as "-клетка" begin with a dash, so the letter to raise is the second byte.
      const size_t first = capital[0] == '-' ? 1 : 0;
      // For example "к" is 0xEA and becomes 0xCA, "К". This does not hold for ё, which lies
      // outside that range, so a keyword starting with ё would need its own case.
      capital[first] = static_cast<char>(static_cast<unsigned char>(capital[first]) - 0x20);  // CP1251 а-я -> А-Я
      EXPECT_TRUE(IsKeyword(*w.word, place, *w.word)) << rule.name;
      EXPECT_EQ(IsKeyword(capital, place, *w.word), folds) << rule.name << " " << Cp1251ToUtf8(capital);
      EXPECT_EQ(KeywordOf(capital, place) == *w.word, folds) << rule.name;
      EXPECT_FALSE(IsKeyword(*w.word + "x", place, *w.word)) << rule.name;
    }
  }
  // The closers of the item, map and action blocks are exact; the cell's folds.
  EXPECT_FALSE(IsKeyword(C("-Действие"), KeywordPlace::kAction, Kw().actionEnd));
  EXPECT_FALSE(IsKeyword(C("-Карта"), KeywordPlace::kMap, Kw().mapEnd));
  EXPECT_FALSE(IsKeyword(C("-Предмет"), KeywordPlace::kItem, Kw().itemEnd));
  EXPECT_TRUE(IsKeyword(C("-Клетка"), KeywordPlace::kCell, Kw().cellEnd));
}

// "анимация" and "начало" read their numbers by the level-file rule: a sign
// and digits from the word's first byte, no white space skipped before them.
TEST_F(LoaderTest, LevelNumbersTable) {
  // Quotes keep white space inside a word, so a quoted tab and -2 reach the number rule with the
  // tab and give 0. Digits end at the first other byte, and values past the int range stop at its
  // ends. The lowest int is written as a subtraction because 2147483648 does not fit an int.
  const struct {
    const char* word;  // as written in the file, quotes included
    int value;
  } cases[] = {
      {"7", 7},          {"-2", -2},      {"+3", 3},     {"12x", 12}, {"abc", 0},
      {"\"\t-2\"", 0},   {"\" 5\"", 0},   {"\x0b" "2", 0}, {"\f9", 0}, {"-", 0},
      {"\"-\t4\"", 0},   {"\"8 9\"", 8},  {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
  };
  for (const auto& c : cases) {
    CWorld w;
    const std::string word = c.word;
    // One load tests three reads of the word. A cell without a number has period 1, so a 0 shows
    // that the word was really read.
    LoadedLevel level(w, Level("клетка\nанимация " + word + "\n-клетка\nначало " + word + " " + word +
                               "\n"),
                      CHAR_HERO);
    ASSERT_EQ(level.result, 1) << c.word;
    ASSERT_EQ(w.m_cells.size(), 1u) << c.word;
    EXPECT_EQ(w.m_cells[0].m_period, c.value) << "анимация " << c.word;
    EXPECT_EQ(w.m_x, c.value) << "начало " << c.word;
    EXPECT_EQ(w.m_y, c.value) << "начало " << c.word;
  }
}

TEST_F(LoaderTest, RepeatedFramesShareOnePicture) {
  CWorld w;
  // This load runs before the bitmaps are written; it supplies the folder and the level file for
  // the second load below.
  LoadedLevel level(w, Level("клетка\nсимвол a\nкартинка a.bmp\nкартинка a.bmp\nкартинка b.bmp\n"
                             "картинка a.bmp\n-клетка\n"),
                    CHAR_HERO);
  level.dir.Write("a.bmp", SolidBmp(2, 2, 0xFF0000));
  level.dir.Write("b.bmp", SolidBmp(2, 2, 0x00FF00));
  {
    ScopedChdir in(level.dir.Path());
    CWorld again;
    SectionState sections;
    ASSERT_EQ(again.LoadLevel(kLevelPath, nullptr, &sections), 1);
    const auto& f = again.m_cells[0].m_frames;
    ASSERT_EQ(f.size(), 4u);
    // Null handles would compare equal, so the pictures must exist before the comparisons below
    // mean anything and before their pixels are read.
    ASSERT_TRUE(f[0] && f[2] && f[3]);
    EXPECT_EQ(f[0], f[1]);
    EXPECT_NE(f[0], f[2]);
    // For the "a.bmp" that returns after "b.bmp", equal pixels are enough; the same handle is
    // required just for the two neighbours.
    EXPECT_EQ(f[3]->pixels, f[0]->pixels);
    EXPECT_EQ(f[2]->pixels[0], 0x00FF00u);
  }
}

TEST_F(LoaderTest, SectionRulesAcrossBlocks) {
  // Hero chosen: an item wholly inside a friend section is not defined; an
  // item whose "приобрести" alone is the friend's is defined, not held; each
  // character gets its own start.
  const char* text = R"(подруга
предмет лента
приобрести
-предмет
начало 8 9
-подруга
предмет кольцо
подруга
приобрести
-подруга
-предмет
тирва
начало 2 3
-тирва
)";
  CWorld hero;
  LoadedLevel h(hero, Level(text), CHAR_HERO);
  ASSERT_EQ(h.result, 1);
  // The "-подруга" inside the block of "кольцо" ends the section without ending the item, so the
  // "-предмет" after it is read as usual.
  ASSERT_EQ(hero.m_items.size(), 1u);
  EXPECT_EQ(hero.m_items[0].m_name, C("кольцо"));
  EXPECT_TRUE(hero.m_inventory.empty());
  EXPECT_EQ(hero.m_x, 2);
  EXPECT_EQ(hero.m_y, 3);

  CWorld fr;
  LoadedLevel f(fr, Level(text), CHAR_FRIEND);
  ASSERT_EQ(f.result, 1);
  EXPECT_EQ(fr.m_items.size(), 2u);
  EXPECT_EQ(fr.m_inventory, (std::vector<std::string>{C("лента"), C("кольцо")}));
  EXPECT_EQ(fr.m_x, 8);
  EXPECT_EQ(fr.m_y, 9);
}

TEST_F(LoaderTest, ClosingLineInTheOtherCharactersSectionRunsOn) {
  CWorld w;
  // The hero's load skips the "-клетка" inside the friend's section, so the first cell is still
  // open when the second "клетка" comes. A cell block has no such keyword, hence the unknown
  // command.
  LoadedLevel a(w, Level("клетка\nподруга\n-клетка\n-подруга\nклетка\n-клетка\n"), CHAR_HERO);
  EXPECT_EQ(a.result, 0);
  EXPECT_EQ(w.m_error, C("неизвестная команда клетка"));
  CWorld w2;
  // With nothing after the section, the open cell meets the end of the file, which fails without a
  // message.
  LoadedLevel b(w2, Level("клетка\nподруга\n-клетка\n-подруга\n"), CHAR_HERO);
  EXPECT_EQ(b.result, 0);
  EXPECT_EQ(w2.m_error, "");
}

TEST_F(LoaderTest, LastLineWithoutLineFeedClosesItsBlock) {
  for (const char* text : {"карта\nab\n-карта", "клетка\n-клетка", "предмет a\n-предмет"}) {
    CWorld w;
    LoadedLevel level(w, Level(text, true), CHAR_HERO);
    EXPECT_EQ(level.result, 1) << text;
  }
  CWorld empty;
  LoadedLevel e(empty, "", CHAR_HERO);
  EXPECT_EQ(e.result, 1);
  EXPECT_TRUE(empty.m_cells.empty() && empty.m_map.empty());
}

// Random bytes load like any text: the same way every time, with a result
// and a message the loader can give, and nothing past what the bytes hold.
TEST_F(LoaderTest, BinaryGarbageLoadsAsTextWould) {
  std::string garbage;
  // A fixed seed and unsigned arithmetic, which wraps at 32 bits, give the same bytes on each run,
  // so a failure can be repeated.
  uint32_t seed = 12345;
  for (int i = 0; i < 200000; ++i) {
    seed = seed * 1103515245 + 12345;
    // Bits 16 to 23 are taken because the low bits of such a generator repeat after short periods.
    garbage.push_back(static_cast<char>(seed >> 16));
  }
  // The prefixes let the garbage start at the top level, in an open cell, in an open map and in an
  // item's open action.
  for (const std::string& prefix : {std::string(), Level("клетка\n"), Level("карта\n"),
                                    Level("предмет x\nдействие\n")}) {
    CWorld w, again;
    LoadedLevel level(w, prefix + garbage, CHAR_HERO);
    LoadedLevel repeat(again, prefix + garbage, CHAR_HERO);
    EXPECT_EQ(level.result, repeat.result);
    EXPECT_EQ(w.m_error, again.m_error);
    EXPECT_EQ(w.m_map, again.m_map);
    EXPECT_EQ(w.m_cells.size(), again.m_cells.size());
    EXPECT_EQ(w.m_items.size(), again.m_items.size());
    EXPECT_EQ(w.m_inventory, again.m_inventory);
    if (level.result == 1) {
      EXPECT_EQ(w.m_error, "");
      EXPECT_EQ(w.m_selected, 0);
    } else {
      // The failures' messages, or none where a failure leaves it unchanged.
      bool known = w.m_error.empty();
      for (const std::string* message : {&Kw().errMap, &Kw().errStart, &Kw().errUnknown, &Kw().errScript,
                                         &Kw().errItem, &Kw().errItemAction})
        known = known || w.m_error.compare(0, message->size(), *message) == 0;
      EXPECT_TRUE(known) << Cp1251ToUtf8(w.m_error);
    }
    // Every map row is a line of the file: no more rows than line feeds.
    const size_t lines = static_cast<size_t>(std::count(garbage.begin(), garbage.end(), '\n')) + 2;
    EXPECT_LE(w.m_map.size(), lines);
  }
}

}  // namespace
