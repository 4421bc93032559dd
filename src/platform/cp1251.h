// Windows-1251 helpers. Game strings stay CP1251 bytes; these convert only at
// the edges (glyph lookup, message box, JSON) and lower-case for keywords.
#pragma once

#include <cstdint>
#include <string>

// Lower-cases one CP1251 byte: A-Z and every upper-case Cyrillic letter of the
// code page (Ё included). Other bytes are returned unchanged.
unsigned char Cp1251ToLower(unsigned char c);

// A lower-cased copy of a CP1251 string.
std::string Cp1251Lower(const std::string& s);

// The Unicode code point of one CP1251 byte; the unassigned byte 0x98 gives
// U+FFFD.
uint32_t Cp1251ToCodePoint(unsigned char c);

// CP1251 bytes to UTF-8.
std::string Cp1251ToUtf8(const std::string& s);

// The CP1251 byte for a code point; false when the code page cannot hold it.
bool CodePointToCp1251(uint32_t cp, unsigned char* out);

// UTF-8 to CP1251. Characters the code page cannot hold become '?'; sets
// *lossless (when given) to false if that happened or the UTF-8 was malformed.
std::string Utf8ToCp1251(const std::string& s, bool* lossless = nullptr);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, uint32_t cp);
