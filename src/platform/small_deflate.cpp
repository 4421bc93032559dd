// The small picture compressor: greedy matches at two distances (the pixel
// before, the row above) and deflate's fixed codes, one block for the whole
// stream.
#include "platform/small_deflate.h"

#include <algorithm>

namespace {

constexpr size_t kMinMatch = 3, kMaxMatch = 258;
constexpr size_t kMaxDistance = 32768;
constexpr uint32_t kAdlerBase = 65521;
constexpr size_t kAdlerRun = 5552;  // bytes summed before the sums could overflow
constexpr unsigned kEndOfBlock = 256;

// The lengths and distances each code starts at, and the extra bits after it.
constexpr uint16_t kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistanceBase[] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,    65,    97,    129,
                                      193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// A Huffman code as deflate writes it: its bits from the first, reversed.
uint32_t Reversed(uint32_t code, int length) {
  uint32_t r = 0;
  for (int i = 0; i < length; ++i) r = (r << 1) | ((code >> i) & 1);
  return r;
}

// The fixed literal/length code: symbol -> (reversed code, length).
struct FixedCodes {
  uint16_t code[288];
  uint8_t length[288];
  FixedCodes() {
    for (unsigned s = 0; s < 288; ++s) {
      uint32_t c;
      int n;
      if (s < 144) {
        c = 0x30 + s, n = 8;
      } else if (s < 256) {
        c = 0x190 + (s - 144), n = 9;
      } else if (s < 280) {
        c = s - 256, n = 7;
      } else {
        c = 0xC0 + (s - 280), n = 8;
      }
      code[s] = static_cast<uint16_t>(Reversed(c, n));
      length[s] = static_cast<uint8_t>(n);
    }
  }
};

const FixedCodes& Codes() {
  static const FixedCodes codes;
  return codes;
}

// The index of the last base not above `value`.
template <size_t N>
size_t CodeOf(const uint16_t (&base)[N], size_t value) {
  size_t i = N - 1;
  while (base[i] > value) --i;
  return i;
}

// How many bytes from `a` equal those from `b`, at most `limit`.
size_t MatchLength(const unsigned char* a, const unsigned char* b, size_t limit) {
  size_t n = 0;
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

}  // namespace

SmallDeflate::SmallDeflate(size_t rowBytes, size_t pixelBytes) : m_rowBytes(rowBytes), m_pixelBytes(pixelBytes) {}

void SmallDeflate::Put(uint32_t bits, int count, std::string* out) {
  m_bits |= static_cast<uint64_t>(bits) << m_bitCount;
  m_bitCount += count;
  while (m_bitCount >= 8) {
    out->push_back(static_cast<char>(m_bits & 0xFF));
    m_bits >>= 8;
    m_bitCount -= 8;
  }
}

void SmallDeflate::PutLiteral(unsigned char byte, std::string* out) {
  const FixedCodes& codes = Codes();
  Put(codes.code[byte], codes.length[byte], out);
}

void SmallDeflate::PutMatch(size_t length, size_t distance, std::string* out) {
  const FixedCodes& codes = Codes();
  const size_t l = CodeOf(kLengthBase, length);
  Put(codes.code[257 + l], codes.length[257 + l], out);
  Put(static_cast<uint32_t>(length - kLengthBase[l]), kLengthExtra[l], out);
  const size_t d = CodeOf(kDistanceBase, distance);
  Put(Reversed(static_cast<uint32_t>(d), 5), 5, out);
  Put(static_cast<uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d], out);
}

void SmallDeflate::Append(const unsigned char* row, bool last, std::string* out) {
  if (!m_started) {
    out->append("\x78\x01", 2);  // deflate, a 32 KB window, no dictionary
    Put(1, 1, out);               // the last block (the only one)
    Put(1, 2, out);               // of fixed codes
    m_started = true;
  }
  const size_t n = m_rowBytes;
  const bool above = !m_previous.empty() && n <= kMaxDistance;
  for (size_t i = 0; i < n;) {
    const size_t limit = std::min(kMaxMatch, n - i);
    const size_t before = i >= m_pixelBytes ? MatchLength(row + i, row + i - m_pixelBytes, limit) : 0;
    const size_t up = above ? MatchLength(row + i, m_previous.data() + i, limit) : 0;
    if (before >= kMinMatch && before >= up) {
      PutMatch(before, m_pixelBytes, out);
      i += before;
    } else if (up >= kMinMatch) {
      PutMatch(up, n, out);
      i += up;
    } else {
      PutLiteral(row[i++], out);
    }
  }
  for (size_t at = 0; at < n; at += kAdlerRun) {
    const size_t end = std::min(n, at + kAdlerRun);
    for (size_t i = at; i < end; ++i) {
      m_adlerA += row[i];
      m_adlerB += m_adlerA;
    }
    m_adlerA %= kAdlerBase;
    m_adlerB %= kAdlerBase;
  }
  if (last) {
    const FixedCodes& codes = Codes();
    Put(codes.code[kEndOfBlock], codes.length[kEndOfBlock], out);
    if (m_bitCount > 0) Put(0, 8 - m_bitCount, out);
    const uint32_t adler = (m_adlerB << 16) | m_adlerA;
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>((adler >> shift) & 0xFF));
    m_previous.clear();
    m_adlerA = 1;
    m_adlerB = 0;
    m_started = false;
  } else {
    m_previous.assign(row, row + n);
  }
}

uint32_t SmallCrc32(const unsigned char* data, size_t size) {
  static const auto table = [] {
    struct Table {
      uint32_t entry[256];
    } t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t.entry[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) crc = table.entry[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}
