// The user's interface language on Windows.
#include <windows.h>

#include "platform/user_language.h"

std::string UserLanguageTag() {
  switch (PRIMARYLANGID(GetUserDefaultUILanguage())) {
    case LANG_RUSSIAN: return "ru";
    case LANG_ENGLISH: return "en";
    default: return "other";
  }
}
