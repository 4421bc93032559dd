// Going on after an error, as a compiler resynchronises: the checker keeps
// an edited copy of the level file (a line dropped, a misspelt keyword
// corrected, a missing closing line added) and has the real loader read it
// again, so that one run reports every error of the file and the errors'
// follow-on problems do not drown them.
#pragma once

#include <string>
#include <vector>

#include "check/diagnostic.h"
#include "check/level_scan.h"
#include "check/load_record.h"

// The level file as lines the checker may edit, each knowing which line of
// the original it stands for.
class EditedLevel {
 public:
  explicit EditedLevel(const FileScan& scan);

  // The original line is left out of the copy.
  void Drop(int line);
  // The original line's first word becomes `cp1251Word`; false when the
  // line has no plain first word to replace.
  bool ReplaceFirstWord(int line, const std::string& cp1251Word);
  // A line of the checker's own (CP1251) before original line `line`; a
  // line past the last one read puts it at the end of what the game reads.
  void InsertBefore(int line, const std::string& cp1251Line);

  // The copy's bytes, in the file's own encoding, and for each of its lines
  // (1-based, in order) the original line it stands for.
  std::string Text() const;
  const std::vector<int>& Origin() const {
    Copy();
    return m_origin;
  }

 private:
  struct Line {
    std::string bytes;
    int origin;
    bool added;
  };
  size_t IndexOf(int line) const;
  std::string Encoded(const std::string& cp1251, int line = 0) const;
  void Renumber() const;
  // The file's lines are copied on the first edit: most loads need none,
  // and a large map is megabytes of lines.
  void Copy() const;

  const FileScan& m_scan;
  mutable bool m_copied = false;
  mutable std::vector<Line> m_lines;
  mutable std::vector<int> m_origin;
  bool m_utf8;
  std::vector<int> m_cp1251Lines;
};

// The error a failed load of one character makes, at the line where the
// author has to look, with the loader's own message and what it means.
Diagnostic ExplainLoadFailure(const FileScan& scan, const CharacterLoad& load);

// Plans the edit that lets the next load get past this failure. False when
// there is none (the failure swallowed the rest of the file).
bool PlanRecovery(const FileScan& scan, const CharacterLoad& load, EditedLevel& edits);

// A load that got through can still have lost a block: to a misspelt
// top-level keyword ("клека"), to an action or item block missing its
// closing line (the lines after it read as its script or ignored), or to a
// missing opening line (a "-клетка" or "-карта" closing nothing). Each such
// place gives an error, and the edits put it right. False when there is
// none.
bool CorrectBlocksThatRunOn(const FileScan& scan, const CharacterLoad& load, EditedLevel& edits,
                            std::vector<Diagnostic>& errors);

// A line an action took for a script line though it opens or closes a
// block: the action's "-действие" is missing before it (a later action's
// closed it). Said before the failure such an action leads to, which is its
// follow-on. False when there is none.
bool CloseRunOnActions(const CharacterLoad& load, EditedLevel& edits, std::vector<Diagnostic>& errors);

// The keyword of a cell block a word that is none most likely means
// ("картика", "symbol", "cимвол" with a Latin c), or empty when none is
// near enough to be meant.
std::string NearestCellKeyword(const std::string& word);
