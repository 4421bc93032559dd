// The level's words and their English words, from the one list of words.
#include "level/level_words.h"

#include "level/word_table.h"
#include "platform/cp1251.h"

namespace {

// Finds the level's word for an English one by walking a table built at compile time from the
// shared word list. Both sides are folded to lower case in CP1251, and the first entry that
// matches wins.
struct EnglishWords {
  const char* word;     // UTF-8
  const char* english;  // blank-separated
};

#define TIRVA_ENGLISH(...) TIRVA_ENGLISH_ENTRY(__VA_ARGS__)
#define TIRVA_ENGLISH_ENTRY(STEM, WORD, ENGLISH, ...) {WORD, ENGLISH},
constexpr EnglishWords kEnglish[] = {TIRVA_LEVEL_WORDS(TIRVA_ENGLISH)};
#undef TIRVA_ENGLISH
#undef TIRVA_ENGLISH_ENTRY

}  // namespace

std::string LevelWordForEnglish(std::string_view english) {
  const std::string folded = Cp1251Lower(Utf8ToCp1251(std::string(english)));
  if (folded.empty()) return {};
  for (const EnglishWords& e : kEnglish) {
    std::string_view words = e.english;
    while (!words.empty()) {
      const size_t blank = words.find(' ');
      if (Cp1251Lower(std::string(words.substr(0, blank))) == folded) return e.word;
      // Needed to end the walk: npos + 1 wraps to 0, so remove_prefix would drop nothing and the
      // last word would repeat forever.
      if (blank == std::string_view::npos) break;
      words.remove_prefix(blank + 1);
    }
  }
  return {};
}
