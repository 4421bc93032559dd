// The level file's lines as the line readers see them, for the checker: the
// words of every line and the character section in force at it.
#pragma once

#include <string>
#include <vector>

#include "check/diagnostic.h"
#include "level/line_reader.h"

struct ScannedLine {
  WordList words;
  // The first word lower-cased, for comparing with the keywords; empty
  // without words, and for a first word longer than any keyword (a map row).
  std::string first;
  int section = -1;      // the section in force when the line is read
  int sectionLine = 0;   // the line that opened that section
  bool marker = false;   // a section marker (never kept)
  bool openQuote = false;  // a quote opens its last word and none closes it
};

// Every line read the way the loader reads it, with the section state the
// loader would have at it (the section rules do not depend on the character).
struct FileScan {
  bool opened = false;
  std::vector<ScannedLine> lines;
  std::vector<int> unmappable;
  // The file's bytes split at each LF (CR and a byte-order mark kept), so
  // that joining them with LF gives the file again; `raw[i]` is line i + 1
  // for every line read. Empty when the file is too big to hold.
  std::vector<std::string> raw;
  bool utf8 = false;  // the file is read as UTF-8
  std::vector<int> cp1251Lines;  // lines of a UTF-8 file read as CP1251

  const ScannedLine* At(int line) const {
    return line >= 1 && line <= static_cast<int>(lines.size()) ? &lines[line - 1] : nullptr;
  }
  bool KeptFor(int line, int character) const {
    const ScannedLine* s = At(line);
    return s && !s->marker && (s->section == -1 || s->section == character);
  }
};

// Reads every line of the file the way the loader reads lines and follows the
// section markers (their effect does not depend on the character); warns
// about markers that do not pair. Nothing is opened when the file cannot be.
FileScan ScanLevelFile(const std::string& hostPath, std::vector<Diagnostic>& out);

// Warns about each of the given lines of a UTF-8 level file, naming the
// characters on it that CP1251 cannot hold, and about each line of such a
// file that is not UTF-8 and is read as CP1251.
void CheckUnmappable(const std::string& hostPath, const std::vector<int>& lines,
                     std::vector<Diagnostic>& out);
void CheckCp1251Lines(const FileScan& scan, std::vector<Diagnostic>& out);
