// What an author most likely meant by a word that is no keyword where one
// belongs: the keyword an English word stands for ("symbol" for "символ"),
// a keyword written with Latin letters that look Cyrillic ("cлетка"), or
// the nearest by spelling; and for a map byte no cell kind has, the symbol
// one letter case or one look-alike away.
#pragma once

#include <string>
#include <vector>

// The end of a message for `word` (CP1251, as written) standing where one
// of `expected` (CP1251, lower-case) belongs: "; "symbol" is English for
// "символ"", "; did you mean "клетка"? ("cлетка" holds the Latin letter
// "c")", "; did you mean "сказать"?", or empty. The nearest by spelling
// alone is only guessed for words of at least `guessFrom` bytes, and an
// English word only taken for a keyword with `english`.
std::string WordMeantHint(const std::string& word, const std::vector<std::string>& expected, size_t guessFrom = 0,
                          bool english = true);

// The keyword (CP1251) that hint is about, or empty.
std::string WordMeant(const std::string& word, const std::vector<std::string>& expected, size_t guessFrom = 0,
                      bool english = true);

// The letter that looks the same in the other alphabet (CP1251: Latin "X"
// and Cyrillic "Х", "o" and "о"), or 0 for none.
unsigned char LookAlike(unsigned char c);

// For a map byte no cell kind has: the symbol among `symbols` (a set of
// CP1251 bytes, true for those a cell kind has) that differs from it in
// letter case or is its look-alike, as "; did you mean "X"? ("Х" is
// Cyrillic, "X" Latin)"; empty for none.
std::string MapByteHint(unsigned char byte, const bool (&symbols)[256]);
