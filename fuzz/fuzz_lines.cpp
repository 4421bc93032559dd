// Fuzz target: the word splitter and the two line readers. The splitter is
// checked against a second, plain implementation of the same rules; the
// readers against a model of text-mode reading (for files not taken as
// UTF-8) and against each other.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_game.h"
#include "level/line_reader.h"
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
  // both characters.
  for (int character : {CHAR_HERO, CHAR_FRIEND}) {
    CWorld world;
    world.SetCharacter(character);
    LevelFile byWords(world);
    LevelFile raw(world);
    byWords.OpenMemory(bytes);
    raw.OpenMemory(bytes);
    const bool modelApplies = !raw.Text().IsUtf8();
    const std::vector<std::string> model = modelApplies ? ModelLines(bytes) : std::vector<std::string>();

    std::vector<WordList> wordLines;
    g_section = -1;
    while (!byWords.AtEnd()) {
      ReadWordLine(words, byWords);
      wordLines.push_back(words);
      FuzzCheck(wordLines.size() <= size + 1, "every read consumes a line");
    }
    ReadWordLine(words, byWords);
    FuzzCheck(words.empty(), "reading at the end gives an empty line");

    std::vector<std::string> rawLines;
    g_section = -1;
    while (!raw.AtEnd()) {
      std::string line;
      ReadRawLine(line, raw);
      rawLines.push_back(line);
      FuzzCheck(rawLines.size() <= size + 1, "every read consumes a line");
    }
    FuzzCheck(rawLines.size() == wordLines.size(), "both readers see the same lines");
    for (size_t i = 0; i < rawLines.size(); ++i) {
      FuzzCheck(ModelSplit(rawLines[i]) == wordLines[i], "a raw line splits into the word line");
      FuzzCheck(rawLines[i].find('\n') == std::string::npos, "a line holds no LF");
      FuzzCheck(rawLines[i].find('\0') == std::string::npos, "a line's text ends at a NUL");
    }
    if (modelApplies) {
      FuzzCheck(rawLines.size() == model.size(), "line count as text-mode reading gives");
      for (size_t i = 0; i < rawLines.size(); ++i) {
        // A line the sections removed reads as empty; any other is the text.
        FuzzCheck(rawLines[i] == model[i] || rawLines[i].empty(), "a line is read as it stands");
      }
    }
  }
  g_section = -1;
  return 0;
}
