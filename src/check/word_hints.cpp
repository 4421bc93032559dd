// Hints for words and map bytes that are almost what the level means.
#include "check/word_hints.h"

#include "check/check_text.h"
#include "check/nearest_name.h"
#include "level/level_words.h"
#include "platform/cp1251.h"

namespace {

bool IsLatinLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// The Cyrillic letters of CP1251: А..я and Ё ё.
bool IsCyrillicLetter(unsigned char c) { return c >= 0xC0 || c == 0xA8 || c == 0xB8; }

// The pairs of letters that look alike, Latin first, as CP1251.
const std::string& LookAlikePairs() {
  static const std::string pairs = Utf8ToCp1251("aаcсeеoоpрxхyуkкAАBВCСEЕHНKКMМOОPРTТXХYУ");
  return pairs;
}

std::string LatinLettersIn(const std::string& word) {
  std::string seen, list;
  for (const char ch : word) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (!IsLatinLetter(c) || seen.find(ch) != std::string::npos) continue;
    seen += ch;
    if (!list.empty()) list += ", ";
    list += QuotedByte(c);
  }
  return list;
}

}  // namespace

unsigned char LookAlike(unsigned char c) {
  const std::string& pairs = LookAlikePairs();
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    if (static_cast<unsigned char>(pairs[i]) == c) return static_cast<unsigned char>(pairs[i + 1]);
    if (static_cast<unsigned char>(pairs[i + 1]) == c) return static_cast<unsigned char>(pairs[i]);
  }
  return 0;
}

namespace {

struct Meant {
  std::string keyword;  // CP1251, empty for none
  bool english = false;
  std::string latinLetters;  // the Latin letters of a mixed word, quoted
};

Meant Guess(const std::string& word, const std::vector<std::string>& expected, size_t guessFrom, bool english) {
  bool latin = false, cyrillic = false;
  for (const char ch : word) {
    latin |= IsLatinLetter(static_cast<unsigned char>(ch));
    cyrillic |= IsCyrillicLetter(static_cast<unsigned char>(ch));
  }
  const std::string lower = Cp1251Lower(word);
  Meant m;
  // Latin letters only: perhaps the keyword's English word.
  if (english && latin && !cyrillic) {
    const std::string meant = Utf8ToCp1251(LevelWordForEnglish(Cp1251ToUtf8(word)));
    if (!meant.empty() && Contains(expected, meant)) {
      m.keyword = meant;
      m.english = true;
      return m;
    }
  }
  // Latin letters among Cyrillic ones: read as the letters they look like.
  if (latin && cyrillic) {
    std::string read = lower;
    for (char& ch : read)
      if (IsLatinLetter(static_cast<unsigned char>(ch)) && LookAlike(static_cast<unsigned char>(ch)))
        ch = static_cast<char>(Cp1251ToLower(LookAlike(static_cast<unsigned char>(ch))));
    m.keyword = Contains(expected, read) ? read : NearestName(read, expected, 2);
    if (m.keyword.empty()) m.keyword = NearestName(lower, expected, 2);
    m.latinLetters = LatinLettersIn(word);
    return m;
  }
  if (word.size() >= guessFrom) m.keyword = NearestName(lower, expected, 2);
  return m;
}

}  // namespace

std::string WordMeant(const std::string& word, const std::vector<std::string>& expected, size_t guessFrom,
                      bool english) {
  return Guess(word, expected, guessFrom, english).keyword;
}

std::string WordMeantHint(const std::string& word, const std::vector<std::string>& expected, size_t guessFrom,
                          bool english) {
  const Meant m = Guess(word, expected, guessFrom, english);
  if (m.english) return Fill(kEnglishFor, {Quoted(word), Quoted(m.keyword)});
  if (!m.latinLetters.empty()) {
    const bool one = m.latinLetters.find(',') == std::string::npos;
    const std::string which = Fill(one ? kLatinLetter : kLatinLetters, {Quoted(word), m.latinLetters});
    return m.keyword.empty() ? "; " + which : DidYouMean(m.keyword) + " (" + which + ")";
  }
  return DidYouMean(m.keyword);
}

std::string MapByteHint(unsigned char byte, const bool (&symbols)[256]) {
  const unsigned char lower = Cp1251ToLower(byte);
  // The other letter case: the byte whose lower case is the same.
  for (int c = 0; c < 256; ++c) {
    if (c == byte || !symbols[c]) continue;
    if (Cp1251ToLower(static_cast<unsigned char>(c)) == lower) return DidYouMean(std::string(1, static_cast<char>(c)));
  }
  // The look-alike in the other alphabet, in either letter case.
  for (const unsigned char form : {byte, lower}) {
    const unsigned char other = LookAlike(form);
    if (!other) continue;
    for (int c = 0; c < 256; ++c) {
      if (!symbols[c] || Cp1251ToLower(static_cast<unsigned char>(c)) != Cp1251ToLower(other)) continue;
      const std::string hint = DidYouMean(std::string(1, static_cast<char>(c)));
      const Message& note = IsLatinLetter(byte) ? kLatinNotCyrillic : kCyrillicNotLatin;
      return hint + Fill(note, {QuotedByte(byte), QuotedByte(static_cast<unsigned char>(c))});
    }
  }
  return {};
}
