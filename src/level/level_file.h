// The open level file as the line readers and parsers see it: the text, the
// world being loaded, the section state the lines are filtered by, the
// observer watching the load, and the pictures loaded so far.
#pragma once

#include <map>
#include <string>

#include "platform/picture.h"
#include "platform/text_file.h"

class CWorld;
class LoadObserver;

// The character-section state: -1 when no section is open, otherwise the
// character (CHAR_HERO or CHAR_FRIEND) the lines count for. It changes only
// at marker lines; nothing resets it, so a section stays open until a
// closing marker, across blocks and, within one state, across loads.
struct SectionState {
  int open = -1;
};

// The game's one section state for the whole process; it starts at -1 and
// the game loads once per run. Tools and tests that load more than once give
// each load a state of its own instead.
SectionState& ProcessSectionState();

// The open level file together with the world being loaded: the section
// filter asks that world for the chosen character, and the parsers report
// their errors into it.
class LevelFile {
 public:
  // `sections` null: the process's section state.
  explicit LevelFile(CWorld& world, LoadObserver* observer = nullptr,
                     SectionState* sections = nullptr)
      : m_world(world),
        m_observer(observer),
        m_sections(sections ? sections : &ProcessSectionState()) {}

  bool Open(const std::string& hostPath) { return m_text.Open(hostPath); }
  void OpenMemory(std::string contents) { m_text.OpenMemory(std::move(contents)); }
  void Close() { m_text.Close(); }
  bool AtEnd() { return m_text.AtEnd(); }
  CWorld& World() { return m_world; }
  // The character the sections keep lines for, asked of the world each time.
  int Character() const;
  TextFile& Text() { return m_text; }
  SectionState& Sections() { return *m_sections; }
  // 1-based number of the line read last (0 before the first).
  int LineNumber() const { return m_lineNumber; }
  void CountLine() { ++m_lineNumber; }
  // Null unless a checker watches this load.
  LoadObserver* Observer() const { return m_observer; }

  // Loads a picture the level names. Pictures never change once loaded, so
  // every mention of the same path within one load shares one decoded image.
  Picture LoadLevelPicture(const std::string& windowsPath);
  // For a load that needs the level's records but not its pictures (the
  // map edits' loads): every picture is then null, as one that fails.
  void SkipPictures() { m_readPictures = false; }

 private:
  std::map<std::string, Picture> m_pictures;
  CWorld& m_world;
  LoadObserver* m_observer;
  SectionState* m_sections;
  TextFile m_text;
  int m_lineNumber = 0;
  bool m_readPictures = true;
};
