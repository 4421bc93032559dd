// The number prefix of a word, read from the start or after white space.
#include "level/number_word.h"

#include <climits>
#include <cstddef>

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The number at word[at]: an optional sign, then digits up to the first
// other byte. *digits (when given) tells whether any digit followed.
int NumberAt(const std::string& word, size_t at, bool* digits = nullptr) {
  size_t i = at;
  const size_t n = word.size();
  bool negative = false;
  if (i < n && (word[i] == '+' || word[i] == '-')) {
    negative = word[i] == '-';
    ++i;
  }
  if (digits) *digits = i < n && word[i] >= '0' && word[i] <= '9';
  // Accumulate as a magnitude and stop growing at the bound of the sign:
  // more digits saturate instead of overflowing.
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  long long value = 0;
  while (i < n && word[i] >= '0' && word[i] <= '9') {
    value = value * 10 + (word[i] - '0');
    if (value > limit) value = limit;
    ++i;
  }
  return negative ? static_cast<int>(-value) : static_cast<int>(value);
}

size_t SkipWhiteSpace(const std::string& word) {
  size_t i = 0;
  while (i < word.size() && IsWhiteSpace(word[i])) ++i;
  return i;
}

}  // namespace

int ParseLevelNumber(const std::string& word) { return NumberAt(word, 0); }

int ParseScriptNumber(const std::string& word) { return NumberAt(word, SkipWhiteSpace(word)); }

bool HasScriptNumber(const std::string& word) {
  bool digits = false;
  NumberAt(word, SkipWhiteSpace(word), &digits);
  return digits;
}
