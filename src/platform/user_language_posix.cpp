// The user's language from the locale's variables, in the order the C
// library reads them for messages.
#include <cstdlib>

#include "platform/user_language.h"

std::string UserLanguageTag() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return {};
}
