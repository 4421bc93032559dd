// The language the user reads, as the host says it: on POSIX hosts the
// locale's variables (LC_ALL, then LC_MESSAGES, then LANG, the first that
// is set), on Windows the user's interface language. A tag such as
// "ru_RU.UTF-8" or "ru"; empty when the host says nothing.
#pragma once

#include <string>

std::string UserLanguageTag();
