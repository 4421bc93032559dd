// Windows-1251 tables: code points of the upper half, case mapping, UTF-8.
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

uint32_t ToLowerCodePoint(uint32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  if (cp >= 0x0410 && cp <= 0x042F) return cp + 0x20;  // А..Я
  if (cp >= 0x0400 && cp <= 0x040F) return cp + 0x50;  // Ё, Ђ, Є, І, Ї, Ў ...
  if (cp == 0x0490) return 0x0491;                     // Ґ
  return cp;
}

struct Tables {
  std::array<unsigned char, 256> lower{};
  Tables() {
    for (int b = 0; b < 256; ++b) {
      unsigned char out = static_cast<unsigned char>(b);
      uint32_t lowered = ToLowerCodePoint(Cp1251ToCodePoint(static_cast<unsigned char>(b)));
      if (lowered != Cp1251ToCodePoint(static_cast<unsigned char>(b))) CodePointToCp1251(lowered, &out);
      lower[b] = out;
    }
  }
};

const Tables& GetTables() {
  static const Tables tables;
  return tables;
}

}  // namespace

uint32_t Cp1251ToCodePoint(unsigned char c) {
  if (c < 0x80) return c;
  if (c >= 0xC0) return 0x0410 + (c - 0xC0);
  return kUpperHalf[c - 0x80];
}

bool CodePointToCp1251(uint32_t cp, unsigned char* out) {
  if (cp < 0x80) {
    *out = static_cast<unsigned char>(cp);
    return true;
  }
  if (cp >= 0x0410 && cp <= 0x044F) {
    *out = static_cast<unsigned char>(0xC0 + (cp - 0x0410));
    return true;
  }
  if (cp == 0xFFFD) return false;
  for (int i = 0; i < 64; ++i) {
    if (kUpperHalf[i] == cp) {
      *out = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  return false;
}

unsigned char Cp1251ToLower(unsigned char c) { return GetTables().lower[c]; }

std::string Cp1251Lower(const std::string& s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(Cp1251ToLower(static_cast<unsigned char>(c)));
  return out;
}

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
  out.reserve(s.size() * 2);
  for (unsigned char c : s) AppendUtf8(out, Cp1251ToCodePoint(c));
  return out;
}

std::string Utf8ToCp1251(const std::string& s, bool* lossless) {
  std::string out;
  out.reserve(s.size());
  bool ok = true;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp = 0;
    int extra = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      ok = false;
      out.push_back('?');
      ++i;
      continue;
    }
    bool valid = i + static_cast<size_t>(extra) < s.size();
    for (int k = 1; valid && k <= extra; ++k) {
      unsigned char n = static_cast<unsigned char>(s[i + k]);
      if ((n & 0xC0) != 0x80) valid = false;
      else cp = (cp << 6) | (n & 0x3F);
    }
    if (!valid) {
      ok = false;
      out.push_back('?');
      ++i;
      continue;
    }
    i += 1 + extra;
    unsigned char b = 0;
    if (CodePointToCp1251(cp, &b)) {
      out.push_back(static_cast<char>(b));
    } else {
      ok = false;
      out.push_back('?');
    }
  }
  if (lossless) *lossless = ok;
  return out;
}
