// Small pieces of the level checker's messages and rules: names from the
// level quoted in UTF-8, the characters' names, and the word lists.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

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
inline std::string QuotedByte(unsigned char c) { return Quoted(std::string(1, static_cast<char>(c))); }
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
