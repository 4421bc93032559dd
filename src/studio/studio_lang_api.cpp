// The studio's words for its pages: its own messages beside the player
// page's, and the level language's words described, in the language the
// page speaks.
#include <emscripten.h>

#include <string>

#include "../ports/web/page_messages.h"
#include "ports/web/web_messages.h"
#include "check/check_messages.h"
#include "level/word_descriptions.h"
#include "studio_messages.h"

MessageList StudioMessages() {
  static constexpr const Message* all[] = {TIRVA_STUDIO_MESSAGES(TIRVA_MESSAGE_ADDRESS)};
  return {all, sizeof all / sizeof all[0]};
}

namespace {
std::string g_answer;
}  // namespace

extern "C" {

// {"key": "text", ...}: the studio's messages and the player page's.
EMSCRIPTEN_KEEPALIVE const char* tirva_studio_messages(const char* language) {
  g_answer = MessagesJson({PageMessages(), WebMessages(), StudioMessages(), WordMessages()}, LanguageOrEnglish(language ? language : ""));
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
