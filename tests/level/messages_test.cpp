// The two-language message table: the build-time rule every message passes,
// the choice of a language from the hosts' tags, places and counted forms.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/app_messages.h"
#include "check/check_messages.h"
#include "check/tool_messages.h"
#include "level/keywords.h"
#include "level/loader_messages.h"
#include "level/messages.h"
#include "platform/cp1251.h"
#include "world/play_place_messages.h"

namespace {

// Restores English after a test that switches.
struct InLanguage {
  explicit InLanguage(Language l) { SetLanguage(l); }
  // Sets English, not the language found on entry, and also runs when a failed ASSERT returns
  // early.
  ~InLanguage() { SetLanguage(Language::ENGLISH); }
};

// Both texts must use the same places, numbered from 1, though not in the same order. Forms are
// split by "|": a counted message needs two in English and three in Russian, so a form count that
// fits one language alone is refused.
TEST(MessageRules, WhatTheBuildRefuses) {
  using message_rules::Complete;
  struct Case {
    Message m;
    bool complete;
  } cases[] = {
      {{"k", "a {1} b", "а {1} б"}, true},
      {{"k", "{2} then {1}", "{1}, {2}"}, true},   // places may change order
      {{"k", "", "текст"}, false},                  // no English
      {{"k", "text", ""}, false},                   // no Russian
      {{"", "text", "текст"}, false},               // no key
      {{"k", "a {1}", "а"}, false},                 // a place lost in Russian
      {{"k", "a", "а {1}"}, false},                 // a place only Russian has
      {{"k", "a {0}", "а {0}"}, false},             // no such place
      {{"k", "a {1", "а {1"}, false},               // unclosed
      {{"k", "a }", "а }"}, false},                 // stray brace
      {{"k", "{1} item|{1} items", "{1} предмет|{1} предмета|{1} предметов"}, true},
      {{"k", "{1} item|{1} items", "{1} предмет|{1} предметов"}, false},  // Russian needs three forms
      {{"k", "one", "один|два|пять"}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Complete(c.m), c.complete) << c.m.english << " / " << c.m.russian;
}

TEST(MessageTable, EveryMessageHasBothTextsAndAUniqueKey) {
  // One set serves all the lists, so a key must be unique across the tables and not just within
  // its own.
  std::set<std::string> keys;
  for (const MessageList& list :
       {CheckMessages(), LoaderMessages(), ToolMessages(), AppMessages(), StartMessages(), PlayPlaceMessages()}) {
    // An empty list would skip the loop below and pass unnoticed.
    ASSERT_GT(list.count, 0u);
    for (size_t i = 0; i < list.count; ++i) {
      const Message& m = *list.entries[i];
      EXPECT_TRUE(message_rules::Complete(m)) << m.key;
      EXPECT_TRUE(keys.insert(m.key).second) << "key twice: " << m.key;
      // Compares addresses, so Find must return this very entry and not another one with the same
      // key.
      EXPECT_EQ(list.Find(m.key), &m);
    }
  }
  EXPECT_EQ(CheckMessages().Find("no.such.key"), nullptr);
}

// The tables of what the program and its tools say beside the checker: a
// Russian text without a Cyrillic letter is an English one copied over.
TEST(MessageTable, TheProgramsAndToolsMessagesAreTranslated) {
  // The lead bytes 0xD0 and 0xD1 cover the letters of Russian, and the next byte must be a
  // continuation byte, 10xxxxxx: "к" is 0xD0 0xBA, and 0xBA & 0xC0 is 0x80. At the last byte p[1]
  // is the terminating zero, so the look ahead stays inside the string.
  auto cyrillic = [](const char* text) {
    for (const char* p = text; *p; ++p) {
      const unsigned char c = static_cast<unsigned char>(*p);
      if ((c == 0xD0 || c == 0xD1) && (static_cast<unsigned char>(p[1]) & 0xC0) == 0x80) return true;
    }
    return false;
  };
  for (const MessageList& list : {ToolMessages(), AppMessages(), StartMessages(), PlayPlaceMessages()}) {
    for (size_t i = 0; i < list.count; ++i) {
      const Message& m = *list.entries[i];
      EXPECT_TRUE(cyrillic(m.russian)) << m.key << ": " << m.russian;
      EXPECT_STRNE(m.english, m.russian) << m.key;
    }
  }
}

// The language must be the whole first part of the tag: "ru" counts when the tag ends there or a
// separator such as "_" or "-" follows, so "ruby" gives nothing. nullopt means that the tag names
// neither language, as for "C" or "de_DE.UTF-8", and is kept apart from ENGLISH.
TEST(MessageLanguage, FromTheHostsTags) {
  struct Case {
    const char* tag;
    std::optional<Language> language;
  } cases[] = {
      {"ru_RU.UTF-8", Language::RUSSIAN}, {"ru", Language::RUSSIAN},         {"ru-RU", Language::RUSSIAN},
      {"RU_ru", Language::RUSSIAN},       {"ru_UA.KOI8-U", Language::RUSSIAN}, {"Russian_Russia.1251", Language::RUSSIAN},
      {"en_US.UTF-8", Language::ENGLISH}, {"en", Language::ENGLISH},           {"en-GB", Language::ENGLISH},
      {"C", std::nullopt},                {"C.UTF-8", std::nullopt},           {"POSIX", std::nullopt},
      {"", std::nullopt},                 {"de_DE.UTF-8", std::nullopt},       {"rus1", std::nullopt},
      {"r", std::nullopt},                {"ruby", std::nullopt},              {"ru\xff", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageFromTag(c.tag), c.language) << c.tag;
}

TEST(MessageText, PlacesAreFilledInEachLanguagesOrder) {
  constexpr Message m{"t", "{1} before {2}", "{2} после {1}"};
  EXPECT_EQ(Fill(m, Language::ENGLISH, {"a", "b"}), "a before b");
  EXPECT_EQ(Fill(m, Language::RUSSIAN, {"a", "b"}), "b после a");
  // A missing argument is left empty; braces in an argument stay as they are.
  EXPECT_EQ(Fill(m, Language::ENGLISH, {"{2}"}), "{2} before ");
  // From here the overload of Fill without a language follows the one set here. Text gives the raw
  // message with its places unfilled.
  InLanguage ru(Language::RUSSIAN);
  EXPECT_EQ(Fill(m, {"x", "y"}), "y после x");
  EXPECT_STREQ(Text(m), "{2} после {1}");
}

TEST(MessageText, CountedForms) {
  struct Case {
    long long n;
    const char* english;
    const char* russian;
  } cases[] = {
      {0, "0 errors", "0 ошибок"},     {1, "1 error", "1 ошибка"},      {2, "2 errors", "2 ошибки"},
      {4, "4 errors", "4 ошибки"},     {5, "5 errors", "5 ошибок"},     {11, "11 errors", "11 ошибок"},
      {12, "12 errors", "12 ошибок"},  {14, "14 errors", "14 ошибок"},  {21, "21 errors", "21 ошибка"},
      {22, "22 errors", "22 ошибки"},  {111, "111 errors", "111 ошибок"}, {101, "101 errors", "101 ошибка"},
      {-1, "-1 error", "-1 ошибка"},
  };
  // Russian picks its form by the last two digits: 21 takes "ошибка" and 22 "ошибки", while 11,
  // 12, 14 and also 111 take "ошибок". English has the singular here just for 1 and -1, so 101 is
  // "errors". The sign does not change the form in either language.
  for (const Case& c : cases) {
    EXPECT_EQ(Counted(kCheckErrors, Language::ENGLISH, c.n), c.english);
    EXPECT_EQ(Counted(kCheckErrors, Language::RUSSIAN, c.n), c.russian);
  }
}

TEST(LoaderMessages, TheGameSaysTheFixedRussianTheCheckerAddsTheMeaning) {
  const Keywords& k = Kw();
  // The trailing blank is part of the fixed text, since the offending word follows it directly.
  // Without that blank, as in "неизвестная командаX" below, a text is not taken for the loader's
  // message.
  EXPECT_EQ(Cp1251ToUtf8(k.errUnknown), "неизвестная команда ");
  EXPECT_EQ(Cp1251ToUtf8(k.errOpen), "Не удалось открыть файл ");
  EXPECT_EQ(Cp1251ToUtf8(k.errStart), "Не удалось прочитать начальные координаты");
  struct Case {
    std::string message, english;
  } cases[] = {
      {"неизвестная команда клетка", "неизвестная команда клетка [unknown command]"},
      {"Не удалось открыть файл .\\images\\level.txt", "Не удалось открыть файл .\\images\\level.txt [could not open the file]"},
      {"Не удалось прочитать начальные координаты", "Не удалось прочитать начальные координаты [could not read the start coordinates]"},
      {"не удалось прочитать действие предмета ключ", "не удалось прочитать действие предмета ключ [could not read the item's action]"},
      {"не удалось прочитать предмет ключ", "не удалось прочитать предмет ключ [could not read the item]"},
      // Not the loader's: left as it is.
      {"неизвестная командаX", "неизвестная командаX"},
      {"something else", "something else"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithLoaderMeaning(c.message), c.english) << c.message;
    // Built after the English check and destroyed at the end of the pass, so the next case starts
    // in English again.
    InLanguage ru(Language::RUSSIAN);
    EXPECT_EQ(WithLoaderMeaning(c.message), c.message) << c.message;
  }
}

TEST(MessagesJson, KeysAndTextsOfTheLanguage) {
  const std::string en = MessagesJson({LoaderMessages()}, Language::ENGLISH);
  const std::string ru = MessagesJson({LoaderMessages()}, Language::RUSSIAN);
  // The JSON holds the text without the blank that ends the loader's own errUnknown.
  EXPECT_NE(en.find("\"load.unknown\":\"unknown command\""), std::string::npos) << en;
  EXPECT_NE(ru.find("\"load.unknown\":\"неизвестная команда\""), std::string::npos) << ru;
  EXPECT_EQ(en.front(), '{');
  EXPECT_EQ(en.back(), '}');
  // Quotes inside a text are escaped.
  EXPECT_NE(MessagesJson({CheckMessages()}, Language::ENGLISH).find("\\\"конец\\\""), std::string::npos);
}

}  // namespace
