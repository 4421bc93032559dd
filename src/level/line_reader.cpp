// The word splitter, the two line readers and the character-section filter.
#include "level/line_reader.h"

#include <climits>
#include <cstring>

#include "level/keywords.h"
#include "platform/cp1251.h"
#include "world/world.h"

int g_section = -1;

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

// Reads one line of the file; its text ends at the first 0 byte.
std::string ReadOneLine(LevelFile& file) {
  std::string line;
  if (file.Text().ReadLine(line)) file.CountLine();
  size_t nul = line.find('\0');
  if (nul != std::string::npos) line.resize(nul);
  return line;
}

// Applies the character sections to a line already split into words.
// Returns true when the line stays.
bool KeepLine(const WordList& words, LevelFile& file) {
  if (!words.empty()) {
    const std::string first = Cp1251Lower(words[0]);
    if (first == Kw().hero) {
      g_section = CHAR_HERO;
      return false;
    }
    if (first == Kw().friendChar) {
      g_section = CHAR_FRIEND;
      return false;
    }
    if (first == Kw().heroEnd || first == Kw().friendEnd) {
      g_section = -1;
      return false;
    }
  }
  return g_section == -1 || g_section == file.World().GetCharacter();
}

}  // namespace

void SplitWords(WordList& words, std::string line) {
  words.clear();
  size_t i = 0;
  const size_t n = line.size();
  while (i < n) {
    const char c = line[i];
    if (IsSeparator(c)) {
      ++i;
    } else if (c == '"') {
      size_t close = line.find('"', i + 1);
      if (close == std::string::npos) {
        words.emplace_back(line, i + 1);
        return;
      }
      words.emplace_back(line, i + 1, close - i - 1);
      i = close + 1;
    } else {
      size_t end = i;
      while (end < n && !IsSeparator(line[end])) ++end;
      words.emplace_back(line, i, end - i);
      i = end;
    }
  }
}

void ReadWordLine(WordList& words, LevelFile& file) {
  SplitWords(words, ReadOneLine(file));
  if (!KeepLine(words, file)) words.clear();
}

void ReadRawLine(std::string& line, LevelFile& file) {
  line = ReadOneLine(file);
  WordList words;
  SplitWords(words, line);
  if (!KeepLine(words, file)) line.clear();
}

int ParseNumber(const std::string& word) {
  size_t i = 0;
  const size_t n = word.size();
  while (i < n && (word[i] == ' ' || (word[i] >= '\t' && word[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < n && (word[i] == '+' || word[i] == '-')) {
    negative = word[i] == '-';
    ++i;
  }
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
