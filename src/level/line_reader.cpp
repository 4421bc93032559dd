// The word splitter, the two line readers and the character-section filter.
#include "level/line_reader.h"

#include <cstdint>
#include <cstring>

#include "level/keywords.h"
#include "platform/cp1251.h"
#include "world/character_id.h"

namespace {

// Turns level text into word lists or raw lines, one line per call. Both readers count the line,
// split it and pass it through the section filter, where a marker line changes the section state
// and is itself removed. A removed line comes back empty, just like a blank one, so callers cannot
// tell the two apart. Since the state changes as lines go by, the file has to be read in order.
bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

// Reads one line of the file and counts it.
std::string ReadOneLine(LevelFile& file) {
  std::string line;
  // At the end of the text nothing is counted, so LineNumber stays at the last line really read.
  if (ReadLevelLine(file.Text(), line)) file.CountLine();
  return line;
}

// Applies the character sections to a line already split into words.
// Returns true when the line stays.
bool KeepLine(const WordList& words, LevelFile& file) {
  const SectionMarker marker = MarkerOf(words);
  if (marker != SectionMarker::kNone) {
    ApplyMarker(marker, file.Sections());
    return false;
  }
  const int open = file.Sections().open;
  return open == -1 || open == file.Character();
}

}  // namespace

SectionMarker MarkerOf(const WordList& words) {
  if (words.empty()) return SectionMarker::kNone;
  // Compared in place: a first word can be a whole row of a large map.
  const std::string& first = words[0];
  if (Cp1251EqualsLower(first, Kw().hero)) return SectionMarker::kHero;
  if (Cp1251EqualsLower(first, Kw().friendChar)) return SectionMarker::kFriend;
  if (Cp1251EqualsLower(first, Kw().heroEnd)) return SectionMarker::kHeroEnd;
  if (Cp1251EqualsLower(first, Kw().friendEnd)) return SectionMarker::kFriendEnd;
  return SectionMarker::kNone;
}

int MarkerCharacter(SectionMarker marker) {
  switch (marker) {
    case SectionMarker::kHero:
    case SectionMarker::kHeroEnd:
      return CHAR_HERO;
    case SectionMarker::kFriend:
    case SectionMarker::kFriendEnd:
      return CHAR_FRIEND;
    case SectionMarker::kNone:
      break;
  }
  return -1;
}

void ApplyMarker(SectionMarker marker, SectionState& sections) {
  if (marker == SectionMarker::kNone) return;
  sections.open = OpensSection(marker) ? MarkerCharacter(marker) : -1;
}

bool ReadLevelLine(TextFile& text, std::string& line) {
  if (!text.ReadLine(line)) return false;
  const size_t nul = line.find('\0');
  if (nul != std::string::npos) line.resize(nul);
  return true;
}

namespace {

// The end of the word that starts at `at`: the first blank or tab from
// there, or `n`. A map row is one word thousands of bytes long, so it is
// passed over eight bytes at a time.
size_t WordEnd(const std::string& line, size_t at, size_t n) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
  auto has = [](uint64_t w, unsigned char byte) {
    const uint64_t x = w ^ (kOnes * byte);
    return ((x - kOnes) & ~x & kHighs) != 0;
  };
  while (at + 8 <= n) {
    uint64_t w;
    std::memcpy(&w, line.data() + at, sizeof w);
    if (has(w, ' ') || has(w, '\t')) break;
    at += 8;
  }
  while (at < n && !IsSeparator(line[at])) ++at;
  return at;
}

// The splitter's one walk over a line: the words go to `words` when given;
// returns where a quote opened a word that runs to the line's end, or npos.
size_t Split(WordList* words, const std::string& line) {
  size_t i = 0;
  const size_t n = line.size();
  while (i < n) {
    const char c = line[i];
    if (IsSeparator(c)) {
      ++i;
    } else if (c == '"') {
      size_t close = line.find('"', i + 1);
      if (close == std::string::npos) {
        if (words) words->emplace_back(line, i + 1);
        return i;
      }
      if (words) words->emplace_back(line, i + 1, close - i - 1);
      i = close + 1;
    } else {
      const size_t end = WordEnd(line, i, n);
      if (words) words->emplace_back(line, i, end - i);
      i = end;
    }
  }
  return std::string::npos;
}

}  // namespace

void SplitWords(WordList& words, const std::string& line) {
  words.clear();
  Split(&words, line);
}

size_t UnclosedQuoteAt(const std::string& line) { return Split(nullptr, line); }

size_t SplitWordsTaking(WordList& words, std::string&& line) {
  words.clear();
  const size_t n = line.size();
  if (n > 0 && line[0] != '"' && !IsSeparator(line[0]) && WordEnd(line, 0, n) == n) {
    words.push_back(std::move(line));
    return std::string::npos;
  }
  return Split(&words, line);
}

void ReadWordLine(WordList& words, LevelFile& file) {
  SplitWords(words, ReadOneLine(file));
  if (!KeepLine(words, file)) words.clear();
}

void ReadRawLine(std::string& line, LevelFile& file) {
  // The line is split only to filter it; the caller gets the raw text with its quotes and spacing
  // intact.
  line = ReadOneLine(file);
  WordList words;
  SplitWords(words, line);
  if (!KeepLine(words, file)) line.clear();
}
