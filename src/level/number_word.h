// Reading numbers from words. The level file and the scripts read them by
// two rules that differ in one point: a script number may have white space
// before it, a level-file number may not.
#pragma once

#include <string>

// A number word of the level file ("начало", "анимация"): an optional sign
// and the digits after it, from the word's first byte up to the first other
// byte. A word that does not begin that way gives 0.
int ParseLevelNumber(const std::string& word);

// A number in a script line ("ждать", "изменитьрядом"): leading white space
// (blank, tab, LF, VT, FF, CR) is skipped, then as a level-file number.
int ParseScriptNumber(const std::string& word);

// Whether a script number word holds digits where ParseScriptNumber reads
// them; without them it reads as 0.
bool HasScriptNumber(const std::string& word);

// Both rules: digits beyond the 32-bit range saturate at the bound of the
// number's sign.
