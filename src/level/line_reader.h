// Reading the level file line by line: the word splitter, the two line
// readers and the character sections that keep lines for one character only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/text_file.h"

class CWorld;

using WordList = std::vector<std::string>;

// The open level file together with the world being loaded: the section
// filter asks that world for the chosen character, and the parsers report
// their errors into it.
class LevelFile {
 public:
  explicit LevelFile(CWorld& world) : m_world(world) {}

  bool Open(const std::string& hostPath) { return m_text.Open(hostPath); }
  void OpenMemory(std::string contents) { m_text.OpenMemory(std::move(contents)); }
  void Close() { m_text.Close(); }
  bool AtEnd() { return m_text.AtEnd(); }
  CWorld& World() { return m_world; }
  TextFile& Text() { return m_text; }
  // 1-based number of the line read last (0 before the first).
  int LineNumber() const { return m_lineNumber; }
  void CountLine() { ++m_lineNumber; }

  // Loads a picture the level names. Pictures never change once loaded, so
  // every mention of the same path within one load shares one decoded image.
  Picture LoadLevelPicture(const std::string& windowsPath);

 private:
  std::map<std::string, Picture> m_pictures;
  CWorld& m_world;
  TextFile m_text;
  int m_lineNumber = 0;
};

// The section state for the whole process: -1 when no section is open,
// otherwise the character (CHAR_HERO or CHAR_FRIEND) the lines count for.
// Nothing resets it; a section stays open until a closing marker.
extern int g_section;

// Empties `words` and fills it with the words of `line`: blanks and tabs
// separate words, a double quote at the start of a word groups up to the next
// double quote (or the end of the line).
void SplitWords(WordList& words, std::string line);

// Reads the next line, splits it and applies the character sections; the list
// is empty for an empty or removed line.
void ReadWordLine(WordList& words, LevelFile& file);

// Reads the next line as raw text and applies the character sections; the
// string is empty for a removed line.
void ReadRawLine(std::string& line, LevelFile& file);

// Reads a decimal integer from the start of a word: leading white space, an
// optional sign, digits up to the first other byte. No number gives 0; digits
// beyond the 32-bit range saturate at the bound of that sign.
int ParseNumber(const std::string& word);
