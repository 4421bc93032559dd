// The language the pages speak, for the module: the page's messages in a
// language, and the language the module's own messages (the checker's,
// the load failures') are written in.
#include <emscripten.h>

#include <string>

#include "page_messages.h"
#include "ports/web/web_messages.h"

MessageList PageMessages() {
  static constexpr const Message* all[] = {TIRVA_PAGE_MESSAGES(TIRVA_MESSAGE_ADDRESS)};
  return {all, sizeof all / sizeof all[0]};
}

namespace {
std::string g_messages;
}  // namespace

extern "C" {

// {"key": "text", ...}: every message of the player's page in `language`
// (its bar and dialogs, and what the runner shows and says beside the game).
EMSCRIPTEN_KEEPALIVE const char* tirva_messages(const char* language) {
  g_messages = MessagesJson({PageMessages(), WebMessages()}, LanguageOrEnglish(language ? language : ""));
  return g_messages.c_str();
}

// What the module says from now on is in `language` ("en", "ru"; English for
// any other).
EMSCRIPTEN_KEEPALIVE void tirva_set_language(const char* language) {
  SetLanguage(LanguageOrEnglish(language ? language : ""));
}

}  // extern "C"
