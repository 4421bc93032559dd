// Reading the level file line by line: the word splitter, the two line
// readers and the character sections that keep lines for one character only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/text_file.h"

class CWorld;
class CCellDef;
class CItemDef;

using WordList = std::vector<std::string>;

// Watches a load as it reads: the level checker's view of which line gave
// which record. Every call names the 1-based line it is about (0 for the
// toolbar, which no line names). The loader behaves the same with or without
// an observer; it only reports.
class LoadObserver {
 public:
  virtual ~LoadObserver() = default;
  // A "клетка" line opened a cell block.
  virtual void OnCellStart(int /*line*/) {}
  // A cell block was closed and its record appended to the world.
  virtual void OnCellDefined(int /*line*/, const CCellDef& /*cell*/) {}
  // A "действие" line of a cell block; `hasTrigger` false when it names none.
  virtual void OnCellAction(int /*line*/, const std::string& /*trigger*/, bool /*hasTrigger*/) {}
  // A "предмет" line with a name opened an item block.
  virtual void OnItemStart(int /*line*/, const std::string& /*name*/) {}
  virtual void OnItemDefined(int /*line*/, const CItemDef& /*item*/) {}
  // "приобрести" inside an item block.
  virtual void OnItemAcquire(int /*line*/, const std::string& /*name*/) {}
  // A "действие" line of an item block.
  virtual void OnItemAction(int /*line*/) {}
  // A line stored in an action body, and the "-действие" that closes one.
  virtual void OnScriptLine(int /*line*/, const std::string& /*text*/) {}
  virtual void OnActionEnd(int /*line*/) {}
  // A line the loader skips without effect: at the top level, or a word that
  // is no keyword inside an item block (`inItem`).
  virtual void OnIgnoredLine(int /*line*/, const WordList& /*words*/, bool /*inItem*/) {}
  // The map block: its "карта" line, each row, and its "-карта".
  virtual void OnMapStart(int /*line*/) {}
  virtual void OnMapRow(int /*line*/, const std::string& /*row*/) {}
  virtual void OnMapEnd(int /*line*/) {}
  // A "начало" line that set the start position.
  virtual void OnStart(int /*line*/, int /*x*/, int /*y*/) {}
  // A picture the level asked for, and whether it loaded.
  virtual void OnPicture(int /*line*/, const std::string& /*windowsPath*/, bool /*loaded*/) {}
  // The load is over: `line` is the last line read, `atEnd` whether the file
  // was read to its end, `ok` the load's result.
  virtual void OnLoadEnd(int /*line*/, bool /*atEnd*/, bool /*ok*/) {}
};

// The open level file together with the world being loaded: the section
// filter asks that world for the chosen character, and the parsers report
// their errors into it.
class LevelFile {
 public:
  explicit LevelFile(CWorld& world, LoadObserver* observer = nullptr)
      : m_world(world), m_observer(observer) {}

  bool Open(const std::string& hostPath) { return m_text.Open(hostPath); }
  void OpenMemory(std::string contents) { m_text.OpenMemory(std::move(contents)); }
  void Close() { m_text.Close(); }
  bool AtEnd() { return m_text.AtEnd(); }
  CWorld& World() { return m_world; }
  TextFile& Text() { return m_text; }
  // 1-based number of the line read last (0 before the first).
  int LineNumber() const { return m_lineNumber; }
  void CountLine() { ++m_lineNumber; }
  // Null unless a checker watches this load.
  LoadObserver* Observer() const { return m_observer; }
  void SetObserver(LoadObserver* observer) { m_observer = observer; }

  // Loads a picture the level names. Pictures never change once loaded, so
  // every mention of the same path within one load shares one decoded image.
  Picture LoadLevelPicture(const std::string& windowsPath);

 private:
  std::map<std::string, Picture> m_pictures;
  CWorld& m_world;
  LoadObserver* m_observer;
  TextFile m_text;
  int m_lineNumber = 0;
};

// The section state for the whole process: -1 when no section is open,
// otherwise the character (CHAR_HERO or CHAR_FRIEND) the lines count for.
// The game never resets it (its one load starts at -1); a section stays open
// until a closing marker. The level checker sets it to -1 before each load.
extern int g_section;

// The character-section markers a line can start with.
enum class SectionMarker { kNone, kHero, kFriend, kHeroEnd, kFriendEnd };

// The marker a line is, by its first word in any letter case; kNone for a
// line without words or with another first word.
SectionMarker MarkerOf(const WordList& words);

// The character a marker names: CHAR_HERO for the hero's two, CHAR_FRIEND
// for the friend's two, -1 for kNone.
int MarkerCharacter(SectionMarker marker);

// Reads the next line of a level file's text: its text ends at its first 0
// byte (the rest of the line is dropped). False only when already at the end.
bool ReadLevelLine(TextFile& text, std::string& line);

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
