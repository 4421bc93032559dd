// Small pieces of the level checker's messages and rules: names from the
// level quoted in UTF-8, the characters' names, and the word lists.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "check/check_messages.h"
#include "level/keywords.h"
#include "platform/cp1251.h"
#include "world/world.h"

inline std::string Utf8Of(const std::string& cp1251) { return Cp1251ToUtf8(cp1251); }
// A name from the level, quoted, for a message.
inline std::string Quoted(const std::string& cp1251) {
  std::string quoted = "\"";
  quoted += Utf8Of(cp1251);
  quoted += '"';
  return quoted;
}
// "; did you mean "NAME"?" for a name (CP1251) the nearest search found,
// nothing for none.
inline std::string DidYouMean(const std::string& cp1251Name) {
  return cp1251Name.empty() ? std::string() : Fill(kDidYouMean, {Quoted(cp1251Name)});
}
inline std::string QuotedByte(unsigned char c) { return Quoted(std::string(1, static_cast<char>(c))); }
// Text an author wrote as UTF-8 (a pinned script's words, as the headless
// driver repeats them), fit for a one-line message: each byte that starts
// no character, and each control character, becomes U+FFFD.
inline std::string Utf8ForMessage(const std::string& bytes) {
  std::string out;
  for (size_t at = 0; at < bytes.size();) {
    const Utf8Char c = DecodeUtf8Char(bytes, at);
    if (c.valid && c.codePoint >= 0x20 && c.codePoint != 0x7F) out.append(bytes, at, c.length);
    else AppendUtf8(out, 0xFFFD);
    at += c.valid ? c.length : 1;
  }
  return out;
}
// A message that quotes the level, fit to be shown on one line as it reads:
// each control character, each character that turns the direction of the
// text after it (U+202E and its kin) and each byte that starts no UTF-8
// character is written as an escape (\r, \x1B, \u202E).
inline std::string EscapedForMessage(const std::string& utf8) {
  static const char kHex[] = "0123456789ABCDEF";
  auto isTurning = [](unsigned cp) {
    return cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
  };
  std::string out;
  out.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    const Utf8Char c = DecodeUtf8Char(utf8, at);
    const unsigned cp = c.valid ? static_cast<unsigned>(c.codePoint) : static_cast<unsigned char>(utf8[at]);
    const size_t length = c.valid ? static_cast<size_t>(c.length) : 1;
    if (c.valid && cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp <= 0x9F) && !isTurning(cp)) {
      out.append(utf8, at, length);
    } else if (c.valid && cp == '\t') {
      out += "\\t";
    } else if (c.valid && cp == '\n') {
      out += "\\n";
    } else if (c.valid && cp == '\r') {
      out += "\\r";
    } else if (cp < 0x100) {
      out += "\\x";
      out += kHex[cp >> 4];
      out += kHex[cp & 15];
    } else {
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(cp >> shift) & 15];
    }
    at += length;
  }
  return out;
}
inline const char* Whose(int character) { return character == CHAR_HERO ? "the hero's" : "the friend's"; }
inline const char* Who(int character) { return character == CHAR_HERO ? "the hero" : "the friend"; }

inline bool Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}
// The script commands, lower-case, as the script engine knows them.
inline std::vector<std::string> ScriptCommands() {
  const Keywords& k = Kw();
  return {k.say, k.silence, k.acquire, k.lose, k.walk, k.wait, k.blush, k.kick, k.jump, k.change, k.changeNear, k.end};
}
// The words that open a block or stand alone at the top level.
inline std::vector<std::string> TopLevelKeywords() {
  const Keywords& k = Kw();
  return {k.cell, k.item, k.map, k.start};
}
