// Windows-1251 helpers and the one UTF-8 decoder. Game strings stay CP1251
// bytes; these convert only at the edges (glyph lookup, message box, JSON,
// UTF-8 level files) and lower-case for keywords.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Lower-cases one CP1251 byte: A-Z and every upper-case Cyrillic letter of the
// code page (Ё included). Other bytes are returned unchanged.
unsigned char Cp1251ToLower(unsigned char c);

// A lower-cased copy of a CP1251 string.
std::string Cp1251Lower(const std::string& s);

// Whether `text` lower-cased is `lower` (already lower case), without a copy.
bool Cp1251EqualsLower(std::string_view text, std::string_view lower);

// The Unicode code point of one CP1251 byte; the unassigned byte 0x98 gives
// U+FFFD.
uint32_t Cp1251ToCodePoint(unsigned char c);

// CP1251 bytes to UTF-8.
std::string Cp1251ToUtf8(const std::string& s);

// The CP1251 byte for a code point; false when the code page cannot hold it.
bool CodePointToCp1251(uint32_t cp, unsigned char* out);

// One character decoded from the front of some UTF-8 bytes.
struct Utf8Char {
  uint32_t codePoint = 0;  // meaningful only when `valid`
  int length = 1;          // bytes the character takes; 1 when not `valid`
  bool valid = false;
  // Not valid only because the bytes end inside a sequence that is well
  // formed so far (a reader fed in chunks waits for the rest).
  bool cut = false;
};

// Decodes the character that starts at bytes[at] (at < bytes.size()), the
// strict way: no overlong forms, no surrogates (U+D800..U+DFFF), nothing past
// U+10FFFF. A byte that starts no such character is not valid and takes one
// byte, so a reader moves on to the next byte.
Utf8Char DecodeUtf8Char(std::string_view bytes, size_t at);

// True when the bytes are well-formed UTF-8 throughout (by the rules above).
bool IsWellFormedUtf8(std::string_view bytes);

// UTF-8 to CP1251. Characters the code page cannot hold become '?', and so
// does each byte that starts no valid character; sets *lossless (when given)
// to false if either happened.
std::string Utf8ToCp1251(const std::string& s, bool* lossless = nullptr);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, uint32_t cp);
