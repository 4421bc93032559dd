// The studio's words for its pages: its own messages beside the player
// page's, and the level language's words described, in the language the
// page speaks.
#include <emscripten.h>

#include <string>

#include "../ports/web/page_messages.h"
#include "ports/web/web_messages.h"
#include "check/check_messages.h"
#include "level/word_descriptions.h"
#include "platform/json.h"
#include "studio_messages.h"

std::string UnpackStudioText(const char* packed) {
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(packed); *p;) {
    if (*p >= 0x80 && *p < 0xC0) {
      // A byte that starts no UTF-8 character: a packed letter.
      const unsigned letter = 0x410 + (*p++ - 0x80);
      out += static_cast<char>(0xC0 | (letter >> 6));
      out += static_cast<char>(0x80 | (letter & 0x3F));
      continue;
    }
    // Any other character as it is: a byte, or a lead byte and its continuation bytes.
    const int length = *p < 0x80 ? 1 : *p < 0xE0 ? 2 : *p < 0xF0 ? 3 : 4;
    out += static_cast<char>(*p++);
    for (int k = 1; k < length && *p >= 0x80 && *p < 0xC0; ++k) out += static_cast<char>(*p++);
  }
  return out;
}

namespace {
std::string g_answer;
}  // namespace

extern "C" {

// {"key": "text", ...}: the studio's messages and the player page's.
EMSCRIPTEN_KEEPALIVE const char* tirva_studio_messages(const char* language) {
  const Language l = LanguageOrEnglish(language ? language : "");
  static constexpr const StudioText* studio[] = {TIRVA_STUDIO_MESSAGES(TIRVA_STUDIO_TEXT_ADDRESS)};
  g_answer = MessagesJson({PageMessages(), WebMessages(), WordMessages()}, l);
  g_answer.pop_back();  // its closing brace: the studio's own follow
  for (const StudioText* m : studio) {
    if (g_answer.size() > 1) g_answer += ',';
    g_answer += JsonUtf8String(m->key);
    g_answer += ':';
    g_answer += JsonUtf8String(l == Language::RUSSIAN ? UnpackStudioText(m->packedRussian) : std::string(m->english));
  }
  g_answer += '}';
  return g_answer.c_str();
}

// [{word, english, what, arguments, where, example}, ...] in `language`.
EMSCRIPTEN_KEEPALIVE const char* tirva_words(const char* language) {
  g_answer = WordDescriptionsJson(LanguageOrEnglish(language ? language : ""));
  return g_answer.c_str();
}

// What `tirva --explain WORD` prints for a word of the level (UTF-8), in
// `language`; empty for a word the language does not have.
EMSCRIPTEN_KEEPALIVE const char* tirva_explain(const char* word, const char* language) {
  const WordDescription* d = DescribeWord(word ? word : "");
  g_answer = d ? ExplainText(*d, LanguageOrEnglish(language ? language : "")) : std::string();
  return g_answer.c_str();
}

// The check's summary, as `tirva --check` ends: "2 errors, 1 warning", in
// `language`.
EMSCRIPTEN_KEEPALIVE const char* tirva_check_summary(int errors, int warnings, const char* language) {
  const Language l = LanguageOrEnglish(language ? language : "");
  g_answer = Fill(kCheckSummary, l, {Counted(kCheckErrors, l, errors), Counted(kCheckWarnings, l, warnings)});
  return g_answer.c_str();
}

}  // extern "C"
