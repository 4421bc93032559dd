// The description of the level language's words: it covers every word the
// loader and the script engine know, each English word leads to one level
// word only, and a lookup answers in any letter case.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "check/check_text.h"
#include "level/keywords.h"
#include "level/word_descriptions.h"
#include "platform/cp1251.h"

namespace {

// Splits at single blanks: in "say speak" the blank at 3 gives "say", then find returns npos, min
// turns it into the length 9 and "speak" is the last word. An empty text or a doubled blank yields
// an empty word, which the caller's check then catches.
std::vector<std::string> EnglishOf(const WordDescription& d) {
  std::vector<std::string> out;
  std::string words = d.english;
  for (size_t at = 0; at <= words.size();) {
    const size_t blank = std::min(words.find(' ', at), words.size());
    out.push_back(words.substr(at, blank - at));
    at = blank + 1;
  }
  return out;
}

TEST(WordDescriptions, EveryWordOfTheLanguageIsDescribed) {
  const Keywords& k = Kw();
  std::vector<std::string> words = ScriptCommands();
  for (const std::string& w : {k.hero, k.friendChar, k.heroEnd, k.friendEnd, k.cell, k.cellEnd, k.item, k.itemEnd,
                               k.map, k.mapEnd, k.start, k.picture, k.symbol, k.animation, k.action, k.actionEnd,
                               k.acquire, k.tryPass})
    words.push_back(w);
  // Holds the distinct entries reached. If their number equals the table's length, no entry
  // describes a word outside the list above.
  std::set<const WordDescription*> described;
  for (const std::string& w : words) {
    // The keyword strings are CP1251 and the descriptions UTF-8, so the lookup converts one way
    // and the check of d->word converts back.
    const WordDescription* d = DescribeWord(Cp1251ToUtf8(w));
    ASSERT_NE(d, nullptr) << Cp1251ToUtf8(w);
    EXPECT_EQ(Utf8ToCp1251(d->word), w);
    described.insert(d);
  }
  // And nothing the language does not have.
  EXPECT_EQ(described.size(), static_cast<size_t>(WordDescriptionsEnd() - WordDescriptionsBegin()));
}

TEST(WordDescriptions, EachEnglishWordMeansOneLevelWord) {
  std::map<std::string, std::string> meant;
  for (const WordDescription* d = WordDescriptionsBegin(); d != WordDescriptionsEnd(); ++d) {
    for (const std::string& english : EnglishOf(*d)) {
      ASSERT_FALSE(english.empty()) << d->word;
      // emplace leaves an existing pair alone, so on a clash at->second is the level word that
      // claimed the English one first.
      const auto [at, fresh] = meant.emplace(english, d->word);
      EXPECT_TRUE(fresh) << english << " stands for " << at->second << " and " << d->word;
      EXPECT_EQ(LevelWordForEnglish(english), d->word);
      // An English word is never also a word of the level.
      EXPECT_EQ(DescribeWord(english), d) << english;
    }
  }
}

// A lookup needs the whole word: "кле" and "say " with its blank find nothing, nor do bytes that
// are not UTF-8. A leading dash works with an English word too, so "-Cell" gives "-клетка".
TEST(WordDescriptions, LookupsInAnyLetterCase) {
  const struct {
    const char* asked;
    const char* word;  // nullptr: none
  } cases[] = {
      {"клетка", "клетка"},  {"КЛЕТКА", "клетка"},       {"Cell", "клетка"},          {"SAY", "сказать"},
      {"изменитьрядом", "изменитьрядом"}, {"changeNear", "изменитьрядом"}, {"-клетка", "-клетка"},
      {"-Cell", "-клетка"},  {"попытка пройти", "попытка пройти"},        {"ПОПЫТКА ПРОЙТИ", "попытка пройти"},
      {"", nullptr},         {"кле", nullptr},          {"say ", nullptr},           {"\xff\xfe", nullptr},
  };
  for (const auto& c : cases) {
    const WordDescription* d = DescribeWord(c.asked);
    if (!c.word) {
      EXPECT_EQ(d, nullptr) << c.asked;
    } else {
      ASSERT_NE(d, nullptr) << c.asked;
      EXPECT_STREQ(d->word, c.word) << c.asked;
    }
  }
}

TEST(WordDescriptions, NearestWordsForATypo) {
  const struct {
    const char* asked;
    std::vector<std::string> nearest;
  } cases[] = {
      {"сказат", {"сказать"}},
      {"клетк", {"клетка"}},
      {"prcture", {"картинка"}},  // nearest to its English word
      {"xyzzy", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> got = NearestWords(c.asked, 3);
    // ASSERT keeps the loop below from reading past the end of got. Further suggestions after the
    // expected ones are accepted, but a case with no expected words must get an empty answer.
    ASSERT_FALSE(got.size() < c.nearest.size()) << c.asked;
    for (size_t i = 0; i < c.nearest.size(); ++i) EXPECT_EQ(got[i], c.nearest[i]) << c.asked;
    if (c.nearest.empty()) {
      EXPECT_TRUE(got.empty()) << c.asked << ": " << (got.empty() ? "" : got[0]);
    }
  }
}

TEST(WordDescriptions, ExplainedInEitherLanguage) {
  const WordDescription* say = DescribeWord("сказать");
  ASSERT_NE(say, nullptr);
  // The whole text is compared, layout included: the word line and the sample command stay the
  // same in both languages, while the labels and sentences change.
  EXPECT_EQ(ExplainText(*say, Language::ENGLISH),
            "сказать (say speak)\n"
            "  Shows the text in the character's speech bubble.\n"
            "  Arguments: the text, in double quotes when it holds blanks\n"
            "  Where: a line of an action's script, in any letter case\n"
            "  Example: сказать \"Здесь заперто.\"\n");
  EXPECT_EQ(ExplainText(*say, Language::RUSSIAN),
            "сказать (say speak)\n"
            "  Показывает текст в облачке речи персонажа.\n"
            "  Аргументы: текст, в двойных кавычках, если в нём есть пробелы\n"
            "  Где: строка скрипта действия, в любом регистре\n"
            "  Пример: сказать \"Здесь заперто.\"\n");
  const std::string json = WordDescriptionsJson(Language::RUSSIAN);
  EXPECT_NE(json.find("{\"word\":\"сказать\",\"english\":\"say speak\",\"what\":\"Показывает текст в облачке речи "
                      "персонажа.\""),
            std::string::npos);
  // Unescaped twice, by C++ and then by JSON, each group of four backslashes stands for a single
  // one in the example's path.
  EXPECT_NE(json.find("\"example\":\"картинка .\\\\images\\\\grass.bmp\""), std::string::npos);
}

}  // namespace
