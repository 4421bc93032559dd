// What tirva says to a person, in English and Russian: one table of keyed
// messages, each with both texts. A message is declared with
// TIRVA_MESSAGE(NAME, "key", "English", "Russian") inside a list macro (see
// check/check_messages.h); the declaration fails to compile when a text is
// missing or the two texts do not have the same {1}..{9} places, so no
// message reaches a person untranslated.
//
// Places: "{1}" .. "{9}" stand for the arguments of Fill(). A counted
// message holds its forms separated by '|': English "one|many", Russian
// "one|few|many" (1 ошибка, 2 ошибки, 5 ошибок); Counted() picks the form.
//
// The level language itself (its keywords, and the loader's messages that
// the game shows as they are) is not here: see level/keywords.h. The
// English meaning of each loader message is (LoaderMessageMeaning).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Language { ENGLISH, RUSSIAN };

struct Message {
  const char* key;
  const char* english;
  const char* russian;
};

namespace message_rules {
// The set of places "{1}".."{9}" a text uses, one bit each; -1 for a brace
// that is no place (an unclosed "{", "{0}", "{x}").
constexpr int Places(const char* text) {
  int places = 0;
  for (const char* p = text; *p; ++p) {
    if (*p == '}') return -1;
    if (*p != '{') continue;
    if (p[1] < '1' || p[1] > '9' || p[2] != '}') return -1;
    places |= 1 << (p[1] - '0');
    p += 2;
  }
  return places;
}
// How many forms a counted text has ('|'-separated), or 1.
constexpr int Forms(const char* text) {
  int forms = 1;
  for (const char* p = text; *p; ++p) forms += *p == '|';
  return forms;
}
constexpr bool Filled(const char* text) { return text && text[0]; }
// Both texts there, the same places in each, and either one form in both
// or a counted message's two English and three Russian forms.
constexpr bool Complete(const Message& m) {
  if (!Filled(m.key) || !Filled(m.english) || !Filled(m.russian)) return false;
  const int en = Places(m.english), ru = Places(m.russian);
  if (en < 0 || en != ru) return false;
  const int enForms = Forms(m.english), ruForms = Forms(m.russian);
  return (enForms == 1 && ruForms == 1) || (enForms == 2 && ruForms == 3);
}
}  // namespace message_rules

// Declares one message; used as the entry macro of a list (see above).
#define TIRVA_MESSAGE(NAME, KEY, ENGLISH, RUSSIAN)                   \
  inline constexpr Message NAME{KEY, ENGLISH, RUSSIAN};              \
  static_assert(::message_rules::Complete(NAME),                     \
                "message \"" KEY "\" needs its English and Russian text with the same {N} places");
// The address of one message, for a list's table.
#define TIRVA_MESSAGE_ADDRESS(NAME, KEY, ENGLISH, RUSSIAN) &NAME,

// The language messages are written in: English until SetLanguage.
Language CurrentLanguage();
void SetLanguage(Language language);
// A language from a tag as the hosts name it: "ru", "ru_RU.UTF-8", "ru-RU",
// "en_GB", "English_United States.1252"; nothing for a language tirva
// does not speak (or "C", "POSIX", an empty tag).
std::optional<Language> LanguageFromTag(std::string_view tag);
// The language of a tag, English for one tirva does not speak.
Language LanguageOrEnglish(std::string_view tag);
// "en" or "ru".
const char* LanguageCode(Language language);

namespace message_text {
// Fill's and Counted's work on the text of the language chosen.
std::string Filled(const char* text, std::initializer_list<std::string_view> args);
std::string Counted(const char* text, Language language, long long count, std::initializer_list<std::string_view> args);
}  // namespace message_text

// The message's text in `language` (the current one by default). Inline, so
// that a program takes only the two texts of the messages it says: the
// message itself, with its key, stays behind unless a list of them (a
// page's table) names it.
inline const char* Text(const Message& m, Language language) {
  return language == Language::RUSSIAN ? m.russian : m.english;
}
inline const char* Text(const Message& m) { return Text(m, CurrentLanguage()); }
// The text with {1}..{9} replaced by the arguments, in order.
inline std::string Fill(const Message& m, Language language, std::initializer_list<std::string_view> args) {
  return message_text::Filled(Text(m, language), args);
}
inline std::string Fill(const Message& m, std::initializer_list<std::string_view> args) {
  return Fill(m, CurrentLanguage(), args);
}
// A counted message's form for `count`, its {1} the number, {2}.. the
// further arguments.
inline std::string Counted(const Message& m, Language language, long long count,
                           std::initializer_list<std::string_view> args = {}) {
  return message_text::Counted(Text(m, language), language, count, args);
}
inline std::string Counted(const Message& m, long long count, std::initializer_list<std::string_view> args = {}) {
  return Counted(m, CurrentLanguage(), count, args);
}

// A list of messages (one domain's table), looked up by key.
struct MessageList {
  const Message* const* entries;
  size_t count;
  const Message* Find(std::string_view key) const;
};
// {"key":"text",...} for every message of the lists, in `language`: what a
// page asks the module for.
std::string MessagesJson(std::initializer_list<MessageList> lists, Language language);
