// Scanning the level file's lines for the checker, and naming the characters
// of a UTF-8 file that the game's code page lacks.
#include "check/level_scan.h"

#include <cstdint>

#include "check/check_text.h"
#include "check/tool_messages.h"
#include "level/keywords.h"
#include "platform/cp1251.h"
#include "platform/host_fs.h"
#include "platform/text_file.h"

namespace {

// "the hero's" / "the friend's" before "section".
std::string SectionOf(int character) { return Text(character == CHAR_HERO ? kHeroSection : kFriendSection); }

// The checker holds a level file whole to quote and edit its lines; past
// this size it does neither.
constexpr size_t kMaxCheckedFileBytes = size_t{64} << 20;

// Longer than any keyword or script command: a first word this long is
// compared with none, so it is not lower-cased (a map row can be megabytes).
constexpr size_t kLongerThanAnyKeyword = 64;

}  // namespace

FileScan ScanLevelFile(const std::string& hostPath, std::vector<Diagnostic>& out) {
  FileScan scan;
  // The file is read from the disk once: its lines as bytes, then the same
  // bytes as the loader reads them. One too big to hold is read as a file.
  TextFile file;
  std::string bytes;
  if (ReadWholeFile(hostPath, kMaxCheckedFileBytes, &bytes)) {
    size_t start = 0;
    for (;;) {
      const size_t lf = bytes.find('\n', start);
      scan.raw.emplace_back(bytes, start, lf == std::string::npos ? std::string::npos : lf - start);
      if (lf == std::string::npos) break;
      start = lf + 1;
    }
    file.OpenMemory(std::move(bytes));
  } else if (!file.Open(hostPath)) {
    return scan;
  }
  scan.opened = true;
  SectionState sections;  // as the loader's, which starts closed
  int sectionLine = 0;
  std::string text;
  while (!file.AtEnd()) {
    if (!ReadLevelLine(file, text)) break;
    ScannedLine s;
    s.openQuote = SplitWordsTaking(s.words, std::move(text)) != std::string::npos;
    if (!s.words.empty() && s.words[0].size() < kLongerThanAnyKeyword) s.first = Cp1251Lower(s.words[0]);
    const int section = sections.open;
    s.section = section;
    s.sectionLine = sectionLine;
    const int line = static_cast<int>(scan.lines.size()) + 1;
    const SectionMarker marker = MarkerOf(s.words);
    const bool opens = OpensSection(marker);
    const bool closes = marker != SectionMarker::kNone && !opens;
    if (opens || closes) {
      s.marker = true;
      const int named = MarkerCharacter(marker);
      const std::string word = Quoted(s.words[0]);
      if (opens && section != -1 && section != named) {
        out.push_back({line, Diagnostic::WARNING,
                       Fill(kOpensWhileOpen, {word, SectionOf(named), SectionOf(section), std::to_string(sectionLine)})});
      } else if (opens && section == named) {
        out.push_back({line, Diagnostic::WARNING,
                       Fill(kOpensAgain, {word, SectionOf(named), std::to_string(sectionLine)})});
      } else if (closes && section == -1) {
        out.push_back({line, Diagnostic::WARNING, Fill(kClosesNoSection, {word})});
      } else if (closes && section != named) {
        out.push_back({line, Diagnostic::WARNING,
                       Fill(kClosesOther, {word, SectionOf(section), std::to_string(sectionLine)})});
      }
      ApplyMarker(marker, sections);
      sectionLine = opens ? line : 0;
    }
    scan.lines.push_back(std::move(s));
  }
  scan.unmappable = file.UnmappableLines();
  scan.utf8 = file.IsUtf8();
  scan.cp1251Lines = file.Cp1251Lines();
  file.Close();
  return scan;
}

namespace {

// Names the characters of one UTF-8 line that CP1251 cannot hold.
std::string UnmappableCharacters(const std::string& line) {
  std::string found;
  size_t i = 0;
  while (i < line.size()) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    const Utf8Char ch = DecodeUtf8Char(line, i);
    const size_t length = static_cast<size_t>(ch.length);
    std::string item;
    if (!ch.valid) {
      static const char kHex[] = "0123456789ABCDEF";
      const char hex[] = {kHex[c >> 4], kHex[c & 15], '\0'};
      item = Fill(kScanByte, {hex});
    } else if (unsigned char byte = 0; length > 1 && !CodePointToCp1251(ch.codePoint, &byte)) {
      static const char kHex[] = "0123456789ABCDEF";
      std::string code;  // the code point in at least four hexadecimal digits
      for (uint32_t cp = ch.codePoint; cp || code.size() < 4; cp >>= 4) code.insert(code.begin(), kHex[cp & 15]);
      item = '"';
      item.append(line, i, length);
      item += "\" (U+";
      item += code;
      item += ')';
    }
    if (!item.empty() && found.find(item) == std::string::npos) {
      if (!found.empty()) found += ", ";
      found += item;
    }
    i += length;
  }
  return found;
}

}  // namespace

void CheckUnmappable(const std::string& hostPath, const std::vector<int>& lines,
                     std::vector<Diagnostic>& out) {
  if (lines.empty()) return;
  // Level files are small; one too big to hold is reported without its text.
  std::string bytes;
  if (!ReadWholeFile(hostPath, kMaxCheckedFileBytes, &bytes)) bytes.clear();
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  std::vector<std::string> raw;
  size_t start = 0;
  while (start <= bytes.size()) {
    const size_t lf = bytes.find('\n', start);
    raw.push_back(bytes.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
  for (int line : lines) {
    std::string what = line >= 1 && line <= static_cast<int>(raw.size())
                           ? UnmappableCharacters(raw[line - 1])
                           : std::string();
    if (what.empty()) what = Text(kScanACharacter);
    out.push_back({line, Diagnostic::WARNING, Fill(kScanNotCp1251, {what})});
  }
}

void CheckCp1251Lines(const FileScan& scan, std::vector<Diagnostic>& out) {
  size_t reported = 0;
  for (int line : scan.cp1251Lines) {
    if (line > static_cast<int>(scan.lines.size())) break;  // after the end the game reads
    if (++reported > TextFile::kMaxReportedLines) break;
    out.push_back({line, Diagnostic::WARNING, Text(kScanMixedLine)});
  }
}
