// Splitting a headless script's line into its words.
#include "platform/script_words.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
}  // namespace

std::vector<std::string> ScriptWords(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    size_t end = i;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    // Trailing blanks leave end equal to i; skipping that case keeps every word non-empty.
    if (end > i) words.emplace_back(line, i, end - i);
    i = end;
  }
  // The first word therefore has a first character to test. A later '#' is plain text: "a #b"
  // gives two words.
  if (!words.empty() && words[0][0] == '#') words.clear();
  return words;
}
