// The English words an author may type for the words of the level language
// ("cell" for "клетка"), for the checker, without their descriptions (see
// level/word_table.h).
#pragma once

#include <string>
#include <string_view>

// The level's word an English word stands for ("say" → "сказать", UTF-8),
// in any letter case; empty for none.
std::string LevelWordForEnglish(std::string_view english);
