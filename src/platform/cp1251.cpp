// Windows-1251 tables: code points of the upper half, case mapping; strict
// UTF-8 decoding.
#include "platform/cp1251.h"

#include <array>

namespace {

// Code points of the bytes 0x80..0xBF; 0x98 has none in the code page.
constexpr uint16_t kUpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

constexpr uint32_t CodePointOf(unsigned char c) {
  if (c < 0x80) return c;
  // The top 64 bytes run in code point order from U+0410 to U+044F, so an offset replaces a table:
  // 0xE0 gives U+0430.
  if (c >= 0xC0) return 0x0410 + (c - 0xC0);
  return kUpperHalf[c - 0x80];
}

// Handles just the capitals that CP1251 can hold. The Cyrillic ranges have different distances to
// their lower case: U+0410 goes to U+0430, but U+0401 goes to U+0451.
constexpr uint32_t ToLowerCodePoint(uint32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  if (cp >= 0x0410 && cp <= 0x042F) return cp + 0x20;  // А..Я
  if (cp >= 0x0400 && cp <= 0x040F) return cp + 0x50;  // Ё, Ђ, Є, І, Ї, Ў ...
  if (cp == 0x0490) return 0x0491;                     // Ґ
  return cp;
}

// The lower-case byte of every byte, made when the program is compiled: it
// is read once per character of every keyword comparison.
constexpr std::array<unsigned char, 256> MakeLowerTable() {
  std::array<unsigned char, 256> lower{};
  for (int b = 0; b < 256; ++b) {
    const uint32_t cp = CodePointOf(static_cast<unsigned char>(b));
    const uint32_t lowered = ToLowerCodePoint(cp);
    // A byte whose code point has no lower-case partner here keeps this value, so the table is
    // defined for all 256 bytes.
    unsigned char out = static_cast<unsigned char>(b);
    if (lowered != cp) {
      if (lowered < 0x80) {
        out = static_cast<unsigned char>(lowered);
      } else if (lowered >= 0x0410 && lowered <= 0x044F) {
        out = static_cast<unsigned char>(0xC0 + (lowered - 0x0410));
      } else {
        // The remaining lower-case letters follow no formula and are looked up backwards: byte
        // 0xA8 is U+0401, lowered to U+0451, found at index 56, so the entry is 0xB8.
        for (int i = 0; i < 64; ++i)
          if (kUpperHalf[i] == lowered) out = static_cast<unsigned char>(0x80 + i);
      }
    }
    lower[static_cast<size_t>(b)] = out;
  }
  return lower;
}
constexpr std::array<unsigned char, 256> kLower = MakeLowerTable();

}  // namespace

uint32_t Cp1251ToCodePoint(unsigned char c) { return CodePointOf(c); }

// Reverses CodePointOf range by range. When the result is false, *out is left untouched, so the
// caller must check before using the byte.
bool CodePointToCp1251(uint32_t cp, unsigned char* out) {
  if (cp < 0x80) {
    *out = static_cast<unsigned char>(cp);
    return true;
  }
  if (cp >= 0x0410 && cp <= 0x044F) {
    *out = static_cast<unsigned char>(0xC0 + (cp - 0x0410));
    return true;
  }
  // The table holds U+FFFD as the filler for byte 0x98; without this test the search below would
  // match it and turn a replacement character into that unassigned byte.
  if (cp == 0xFFFD) return false;
  for (int i = 0; i < 64; ++i) {
    if (kUpperHalf[i] == cp) {
      *out = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  return false;
}

unsigned char Cp1251ToLower(unsigned char c) { return kLower[c]; }

std::string Cp1251Lower(const std::string& s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(kLower[static_cast<unsigned char>(c)]);
  return out;
}

bool Cp1251EqualsLower(std::string_view text, std::string_view lower) {
  // Lower-casing maps one byte to one byte, so different lengths can never match, and the loop may
  // index both views with the same i.
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (kLower[static_cast<unsigned char>(text[i])] != static_cast<unsigned char>(lower[i])) return false;
  return true;
}

// The lead byte carries the high bits and each following byte six more: U+0451 becomes D1 91. The
// code point is not checked, so a surrogate or a value past U+10FFFF has to be kept out by the
// caller.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Cp1251ToUtf8(const std::string& s) {
  std::string out;
  // Two bytes per character suit Cyrillic text; a few characters, such as U+2116, take three, and
  // the string then grows by itself.
  out.reserve(s.size() * 2);
  for (unsigned char c : s) AppendUtf8(out, Cp1251ToCodePoint(c));
  return out;
}

// Every early failure returns ch with its defaults, so length stays 1 and codePoint 0 until the
// whole sequence has passed.
Utf8Char DecodeUtf8Char(std::string_view bytes, size_t at) {
  Utf8Char ch;
  const unsigned char lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80) {
    ch.codePoint = lead;
    ch.valid = true;
    return ch;
  }
  // The length a lead byte announces, its payload bits, and the range its
  // first continuation byte must lie in: the narrow ranges after E0, ED, F0
  // and F4 are what rule out overlong forms, surrogates and code points past
  // U+10FFFF.
  int length = 0;
  uint32_t cp = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return ch;  // a continuation byte, C0, C1 or F5..FF
  }
  for (int k = 1; k < length; ++k) {
    // Reached only after the bytes before the end were in range, so cut means that more input
    // could still complete the character. A wrong byte returns below without setting it.
    if (at + static_cast<size_t>(k) >= bytes.size()) {
      ch.cut = true;
      return ch;
    }
    const unsigned char next = static_cast<unsigned char>(bytes[at + static_cast<size_t>(k)]);
    if (next < low || next > high) return ch;
    // The narrowed range applies to the first continuation byte only; later ones may be anything
    // from 0x80 to 0xBF. Without the reset, valid text such as E0 A4 85 would fail on its last
    // byte.
    low = 0x80;
    high = 0xBF;
    cp = (cp << 6) | (next & 0x3F);
  }
  ch.codePoint = cp;
  ch.length = length;
  ch.valid = true;
  return ch;
}

bool IsWellFormedUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const Utf8Char ch = DecodeUtf8Char(bytes, i);
    if (!ch.valid) return false;
    // A valid character is at least one byte long, so the loop always advances and ends exactly at
    // the end of the view.
    i += static_cast<size_t>(ch.length);
  }
  return true;
}

std::string Utf8ToCp1251(const std::string& s, bool* lossless) {
  std::string out;
  out.reserve(s.size());
  bool ok = true;
  for (size_t i = 0; i < s.size();) {
    const Utf8Char ch = DecodeUtf8Char(s, i);
    i += static_cast<size_t>(ch.length);
    unsigned char b = 0;
    if (ch.valid && CodePointToCp1251(ch.codePoint, &b)) {
      out.push_back(static_cast<char>(b));
    } else {
      // Both failures end here: bytes that decode to nothing, and valid characters with no CP1251
      // byte, which yield a single question mark however many bytes they took.
      ok = false;
      out.push_back('?');
    }
  }
  if (lossless) *lossless = ok;
  return out;
}
