// The current language, the choice of a text and the filling of its places.
#include "level/messages.h"

#include <cctype>

#include "platform/json.h"

namespace {

// Holds the process's current language and turns message texts into what a person reads. A counted
// text first has its form picked by the number and then its places filled, with the number itself
// as {1}. MessagesJson writes the texts unfilled, with all their forms and places.
Language g_language = Language::ENGLISH;

// The form of a counted text: English one|many, Russian one|few|many.
std::string_view Form(std::string_view text, Language language, long long count) {
  // Negating in unsigned arithmetic gives the magnitude even for the lowest long long, where a
  // signed minus would overflow.
  const unsigned long long n = count < 0 ? 0ULL - static_cast<unsigned long long>(count) : count;
  int form;
  if (language == Language::RUSSIAN) {
    const unsigned long long tens = n % 100, units = n % 10;
    // 1 and 21 take form 0, 2 to 4 and 22 form 1, and 5, 11 to 14 and 111 form 2.
    form = (units == 1 && tens != 11) ? 0 : (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) ? 1 : 2;
  } else {
    form = n == 1 ? 0 : 1;
  }
  for (; form > 0; --form) {
    const size_t bar = text.find('|');
    // A text with fewer forms than asked for gives its last one.
    if (bar == std::string_view::npos) break;
    text.remove_prefix(bar + 1);
  }
  return text.substr(0, text.find('|'));
}

std::string FillText(std::string_view text, const std::string_view* args, size_t count) {
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}') {
      const size_t index = static_cast<size_t>(text[i + 1] - '1');
      // A place without an argument vanishes. Inserted text is not scanned again, so "{2}" inside
      // an argument stays as it is.
      if (index < count) out += args[index];
      i += 2;
      continue;
    }
    out += text[i];
  }
  return out;
}

}  // namespace

Language CurrentLanguage() { return g_language; }
void SetLanguage(Language language) { g_language = language; }

std::optional<Language> LanguageFromTag(std::string_view tag) {
  // The language is the tag's first letters, up to '_', '-', '.' or '@'.
  size_t end = 0;
  while (end < tag.size() && std::isalpha(static_cast<unsigned char>(tag[end]))) ++end;
  std::string language;
  for (size_t i = 0; i < end; ++i) language += static_cast<char>(std::tolower(static_cast<unsigned char>(tag[i])));
  // "ru_RU.UTF-8" stops at '_' and gives "ru"; "ru1" stops at a digit and is refused.
  if (end < tag.size() && tag[end] != '_' && tag[end] != '-' && tag[end] != '.' && tag[end] != '@') return std::nullopt;
  if (language == "ru" || language == "rus" || language == "russian") return Language::RUSSIAN;
  if (language == "en" || language == "eng" || language == "english") return Language::ENGLISH;
  return std::nullopt;
}

Language LanguageOrEnglish(std::string_view tag) { return LanguageFromTag(tag).value_or(Language::ENGLISH); }

const char* LanguageCode(Language language) { return language == Language::RUSSIAN ? "ru" : "en"; }

namespace message_text {
std::string Filled(const char* text, std::initializer_list<std::string_view> args) {
  return FillText(text, args.begin(), args.size());
}
std::string Counted(const char* text, Language language, long long count, std::initializer_list<std::string_view> args) {
  const std::string number = std::to_string(count);
  // Holds views, so `number` must live until FillText returns. The caller's arguments move up by
  // one, the first becoming {2}.
  std::vector<std::string_view> all{number};
  all.insert(all.end(), args.begin(), args.end());
  return FillText(Form(text, language, count), all.data(), all.size());
}
}  // namespace message_text

const Message* MessageList::Find(std::string_view key) const {
  for (size_t i = 0; i < count; ++i)
    if (key == entries[i]->key) return entries[i];
  return nullptr;
}

std::string MessagesJson(std::initializer_list<MessageList> lists, Language language) {
  std::string out = "{";
  // Shared by all the lists, so commas also fall right between lists and around empty ones.
  bool first = true;
  for (const MessageList& list : lists) {
    for (size_t i = 0; i < list.count; ++i) {
      if (!first) out += ',';
      first = false;
      out += JsonUtf8String(list.entries[i]->key);
      out += ':';
      out += JsonUtf8String(Text(*list.entries[i], language));
    }
  }
  out += '}';
  return out;
}
