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
