// Small pieces of the level checker's messages: names from the level quoted
// in UTF-8, and the characters' names.
#pragma once

#include <string>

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
