// Fuzz target: the word splitter and the two line readers. The splitter is
// checked against a second, plain implementation of the same rules; the
// readers against a model of text-mode reading (after converting each line
// of a UTF-8 file) and against each other.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_game.h"
#include "level/line_reader.h"
#include "platform/cp1251.h"
#include "world/world.h"

namespace {

// The splitting rules once more, written as plainly as possible: blanks and
// tabs separate, a quote at a word's start groups up to the next quote or
// the end of the line.
WordList ModelSplit(const std::string& line) {
  WordList words;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') word += line[i++];
      if (i < line.size()) ++i;  // the closing quote
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    words.push_back(word);
  }
  return words;
}

// The lines a text-mode reader gives for bytes that are not converted: the
// text ends at 0x1A, CR LF reads as LF, lines end at LF (a last line may
// lack it), and each line's text ends at its first NUL.
std::vector<std::string> ModelLines(const std::string& bytes) {
  std::string text = bytes.substr(0, bytes.find('\x1A'));
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n') {
      lines.push_back(line.substr(0, line.find('\0')));
      line.clear();
    } else {
      line += text[i];
    }
  }
  if (!line.empty()) lines.push_back(line.substr(0, line.find('\0')));
  return lines;
}

// The lines the reader should give for a file. A UTF-8 file is converted to
// CP1251 line by line (each character CP1251 lacks reading as '?'), except
// that a line which is not well-formed UTF-8 is taken as CP1251 as it
// stands; then it is read as text. The reader converts chunk by chunk and
// must give the same.
std::vector<std::string> ExpectedLines(const std::string& bytes, bool takenAsUtf8) {
  if (!takenAsUtf8) return ModelLines(bytes);
  const std::string body = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? bytes.substr(3) : bytes;
  std::string converted;
  size_t start = 0;
  for (;;) {
    const size_t lf = body.find('\n', start);
    const std::string line = body.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
    converted += IsWellFormedUtf8(line) ? Utf8ToCp1251(line) : line;
    if (lf == std::string::npos) break;
    converted += '\n';
    start = lf + 1;
  }
  return ModelLines(converted);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // The splitter on the whole input as one line (newlines are bytes of words).
  WordList words;
  SplitWords(words, bytes);
  FuzzCheck(words == ModelSplit(bytes), "SplitWords follows the splitting rules");
  // The list is emptied first, and the caller's line is not changed.
  std::string kept = bytes;
  SplitWords(words, kept);
  FuzzCheck(kept == bytes && words == ModelSplit(bytes), "SplitWords leaves its line alone");

  // The same bytes as a level file, read once word by word and once raw, for
  // both characters. One input in sixteen is read again behind 64 KB less a few
  // blanks, so that its bytes straddle the reader's buffer boundary (a CR LF
  // pair or a UTF-8 sequence cut in two).
  std::vector<std::string> files = {bytes};
  if (size % 16 == 0) files.push_back(std::string(65536 - 1 - (size / 16) % 5, ' ') + bytes);
  for (const std::string& file : files)
  for (int character : {CHAR_HERO, CHAR_FRIEND}) {
    CWorld world;
    world.SetCharacter(character);
    SectionState wordSections, rawSections;
    LevelFile byWords(world, nullptr, &wordSections);
    LevelFile raw(world, nullptr, &rawSections);
    byWords.OpenMemory(file);
    raw.OpenMemory(file);
    const std::vector<std::string> model = ExpectedLines(file, raw.Text().IsUtf8());

    std::vector<WordList> wordLines;
    while (!byWords.AtEnd()) {
      ReadWordLine(words, byWords);
      wordLines.push_back(words);
      FuzzCheck(wordLines.size() <= file.size() + 1, "every read consumes a line");
    }
    ReadWordLine(words, byWords);
    FuzzCheck(words.empty(), "reading at the end gives an empty line");

    std::vector<std::string> rawLines;
    while (!raw.AtEnd()) {
      std::string line;
      ReadRawLine(line, raw);
      rawLines.push_back(line);
      FuzzCheck(rawLines.size() <= file.size() + 1, "every read consumes a line");
    }
    FuzzCheck(rawLines.size() == wordLines.size(), "both readers see the same lines");
    for (size_t i = 0; i < rawLines.size(); ++i) {
      FuzzCheck(ModelSplit(rawLines[i]) == wordLines[i], "a raw line splits into the word line");
      FuzzCheck(rawLines[i].find('\n') == std::string::npos, "a line holds no LF");
      FuzzCheck(rawLines[i].find('\0') == std::string::npos, "a line's text ends at a NUL");
    }
    FuzzCheck(rawLines.size() == model.size(), "line count as text-mode reading gives");
    for (size_t i = 0; i < rawLines.size(); ++i) {
      // A line the sections removed reads as empty; any other is the text.
      FuzzCheck(rawLines[i] == model[i] || rawLines[i].empty(), "a line is read as it stands");
    }
  }
  return 0;
}
