// Recognising a level that went through the wrong code page: its text is
// read back through each reading an editor may have made, and the one that
// gives back the level's keywords tells what happened.
#include "check/level_encoding.h"

#include <cstdint>
#include <set>
#include <string>

#include "check/tool_messages.h"
#include "level/keywords.h"
#include "level/line_reader.h"
#include "platform/cp1251.h"
#include "platform/text_file.h"

namespace {

// Every word that can begin a line the game acts on, lower-cased (CP1251).
const std::set<std::string>& KeywordSet() {
  static const std::set<std::string> words = [] {
    const Keywords& k = Kw();
    return std::set<std::string>{
        k.hero,    k.friendChar, k.heroEnd, k.friendEnd, k.cell,   k.cellEnd,    k.item,
        k.itemEnd, k.map,        k.mapEnd,  k.start,     k.picture, k.symbol,    k.animation,
        k.action,  k.actionEnd,  k.acquire, k.say,       k.silence, k.lose,      k.walk,
        k.wait,    k.blush,      k.kick,    k.jump,      k.change,  k.changeNear, k.end};
  }();
  return words;
}

// The first line of `text` read as the game reads a level (CP1251 or UTF-8,
// found the game's way) that begins with a keyword: its number and first
// word (CP1251), and how many such lines there are.
struct KeywordLines {
  int count = 0;
  int firstLine = 0;
  std::string firstWord;
};

KeywordLines FindKeywordLines(std::string text) {
  KeywordLines found;
  TextFile file;
  file.OpenMemory(std::move(text));
  std::string line;
  WordList words;
  int number = 0;
  while (!file.AtEnd() && ReadLevelLine(file, line)) {
    ++number;
    SplitWords(words, line);
    if (words.empty() || !KeywordSet().count(Cp1251Lower(words[0]))) continue;
    if (found.count++ == 0) {
      found.firstLine = number;
      found.firstWord = words[0];
    }
  }
  return found;
}

// The bytes 0x80-0x9F of Windows-1252 as Unicode (0 where it has none,
// which Windows' own conversion maps to U+0080-U+009F).
constexpr uint16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte a Western code page reading gave `codePoint` for; false when no
// byte of it reads so.
bool WesternByte(uint32_t codePoint, bool windows1252, unsigned char* byte) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    *byte = static_cast<unsigned char>(codePoint);
    return true;
  }
  if (codePoint >= 0x80 && codePoint <= 0x9F) {
    // Latin-1's control characters; in Windows-1252 only its five holes.
    if (windows1252 && kWindows1252High[codePoint - 0x80] != 0) return false;
    *byte = static_cast<unsigned char>(codePoint);
    return true;
  }
  if (!windows1252) return false;
  for (int i = 0; i < 32; ++i) {
    if (kWindows1252High[i] == codePoint) {
      *byte = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  return false;
}

// UTF-8 text written back into the bytes a Western code page read it from;
// false when some character is not one that reading gives.
bool UndoWesternReading(const std::string& utf8, bool windows1252, std::string* bytes) {
  bytes->clear();
  size_t i = 0;
  if (utf8.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
  bool changed = false;
  while (i < utf8.size()) {
    const Utf8Char ch = DecodeUtf8Char(utf8, i);
    if (!ch.valid) return false;
    unsigned char byte = 0;
    if (!WesternByte(ch.codePoint, windows1252, &byte)) return false;
    if (ch.length > 1) changed = true;
    bytes->push_back(static_cast<char>(byte));
    i += static_cast<size_t>(ch.length);
  }
  return changed;
}

// UTF-16 (with its byte-order mark) as UTF-8; false for anything else.
bool Utf16ToUtf8(const std::string& bytes, std::string* utf8) {
  if (bytes.size() < 2) return false;
  const unsigned char b0 = static_cast<unsigned char>(bytes[0]);
  const unsigned char b1 = static_cast<unsigned char>(bytes[1]);
  const bool little = b0 == 0xFF && b1 == 0xFE;
  if (!little && !(b0 == 0xFE && b1 == 0xFF)) return false;
  utf8->clear();
  auto unit = [&](size_t at) -> uint32_t {
    const unsigned char lo = static_cast<unsigned char>(bytes[at + (little ? 0 : 1)]);
    const unsigned char hi = static_cast<unsigned char>(bytes[at + (little ? 1 : 0)]);
    return static_cast<uint32_t>(hi) << 8 | lo;
  };
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    uint32_t cp = unit(i);
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
      const uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
    if (cp < 0x80) {
      utf8->push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      utf8->push_back(static_cast<char>(0xC0 | cp >> 6));
      utf8->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      utf8->push_back(static_cast<char>(0xE0 | cp >> 12));
      utf8->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      utf8->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      utf8->push_back(static_cast<char>(0xF0 | cp >> 18));
      utf8->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      utf8->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      utf8->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return true;
}

// The first word of line `number` of the file's bytes, as they stand (for
// the message: what "клетка" reads as now).
std::string WordAsItStands(const FileScan& scan, int number) {
  if (number < 1 || number > static_cast<int>(scan.raw.size())) return std::string();
  std::string line = scan.raw[number - 1];
  if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
  const size_t start = line.find_first_not_of(" \t\r");
  if (start == std::string::npos) return std::string();
  const size_t end = line.find_first_of(" \t\r", start);
  std::string word = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // The file is UTF-8 when it was mangled so, else the game's code page.
  bool utf8 = true;
  for (size_t i = 0; i < word.size();) {
    const Utf8Char ch = DecodeUtf8Char(word, i);
    if (!ch.valid) {
      utf8 = false;
      break;
    }
    i += static_cast<size_t>(ch.length);
  }
  return utf8 ? word : Cp1251ToUtf8(word);
}

// A level saved in a code page that has no Cyrillic letters (Notepad's
// "ANSI" on a Western Windows) has each of them replaced by "?": lines whose
// first word is only question marks, as long as a keyword, are what is left
// of the keywords. Returns how many "?" the file holds, 0 when it does not
// look so.
int LostLetters(const FileScan& scan) {
  std::set<size_t> keywordLengths;
  for (const std::string& word : KeywordSet()) keywordLengths.insert(word.size());
  int keywordLines = 0;
  for (const ScannedLine& line : scan.lines) {
    if (line.words.empty()) continue;
    const std::string& first = line.words[0];
    if (first.find_first_not_of('?') == std::string::npos && keywordLengths.count(first.size())) ++keywordLines;
  }
  if (keywordLines == 0) return 0;
  int marks = 0;
  for (const ScannedLine& line : scan.lines) {
    for (const std::string& word : line.words) {
      for (const char c : word) marks += c == '?';
    }
  }
  return marks;
}

}  // namespace

bool CheckLevelEncoding(const FileScan& scan, std::vector<Diagnostic>& out) {
  if (!scan.opened) return false;
  bool anyWords = false;
  for (const ScannedLine& line : scan.lines) {
    if (line.words.empty()) continue;
    anyWords = true;
    if (KeywordSet().count(line.first)) return false;
  }
  if (!anyWords) return false;

  std::string bytes;
  for (size_t i = 0; i < scan.raw.size(); ++i) {
    if (i > 0) bytes += '\n';
    bytes += scan.raw[i];
  }

  // Each reading an editor may have made, undone; the one that gives back
  // the most keyword lines is what happened.
  struct Undone {
    std::string what;  // what happened, for the message
    std::string how;   // how to undo it
    KeywordLines lines;
    bool bytesStand = true;  // the file's words can be quoted as they stand
  };
  Undone best;
  // `what` is the reading undone, `undo` how a person undoes it; the text
  // that comes back is UTF-8 or Windows-1251, found as the game finds it.
  auto consider = [&](std::string text, const std::string& what, const std::string& undo) {
    TextFile probe;
    probe.OpenMemory(text);
    const bool utf8 = probe.IsUtf8();
    KeywordLines found = FindKeywordLines(std::move(text));
    if (found.count <= best.lines.count) return;
    best.what = Fill(utf8 ? kEncUtf8Edited : kEncCp1251Edited, {what});
    best.how = Fill(utf8 ? kEncUndoUtf8 : kEncUndoCp1251, {undo});
    best.lines = found;
  };
  std::string original;
  if (UndoWesternReading(bytes, true, &original)) {
    consider(original, Text(kEncWesternWhat), Text(kEncWesternUndo));
  }
  if (UndoWesternReading(bytes, false, &original)) {
    consider(original, Text(kEncLatin1What), Text(kEncLatin1Undo));
  }
  std::string utf16;
  if (Utf16ToUtf8(bytes, &utf16)) {
    KeywordLines found = FindKeywordLines(utf16);
    if (found.count > best.lines.count) {
      best.what = Text(kEncUtf16What);
      best.how = Text(kEncUtf16Undo);
      best.lines = found;
      best.bytesStand = false;
    }
  }

  if (best.lines.count == 0) {
    if (const int lost = LostLetters(scan)) {
      out.push_back({0, Diagnostic::ERROR, Fill(kEncLost, {std::to_string(lost)})});
      return true;
    }
    out.push_back({0, Diagnostic::ERROR, Text(kEncNoKeyword)});
    return true;
  }
  const std::string word = Cp1251ToUtf8(Cp1251Lower(best.lines.firstWord));
  const std::string now = best.bytesStand ? WordAsItStands(scan, best.lines.firstLine) : std::string();
  std::string text = Fill(kEncFileIs, {best.what, std::to_string(best.lines.count)});
  if (!now.empty() && now != word) text += Fill(kEncReads, {word, std::to_string(best.lines.firstLine), now});
  text += Fill(kEncToUndo, {best.how});
  out.push_back({0, Diagnostic::ERROR, text});
  return true;
}
