// Bits for a large map's cells: which bytes of a row are of a kind, and
// which cells a walk may still go into.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// A yes or no for each byte value, read for a map's bytes 64 at a time as
// the bits of a word (bit i for byte i): a large map is millions of bytes,
// and its checks ask the same of each. A map has few kinds, so mostly only
// a few byte values say yes (or no): a block is then compared with each of
// them, loops the compiler makes wide. Otherwise each byte is looked up.
class ByteBits {
 public:
  explicit ByteBits(const bool (&yes)[256]) {
    int yeses = 0;
    for (unsigned b = 0; b < 256; ++b) {
      m_yes[b] = yes[b];
      yeses += yes[b] ? 1 : 0;
    }
    m_invert = yeses > 128;
    for (unsigned b = 0; b < 256; ++b)
      if (yes[b] != m_invert && m_count < kMostCompared) m_compared[m_count++] = static_cast<unsigned char>(b);
    m_compare = (m_invert ? 256 - yeses : yeses) <= kMostCompared;
  }

  // The bits of bytes p[0] to p[n - 1], n at most 64.
  uint64_t Of(const unsigned char* p, size_t n) const {
    if (m_compare && n == 64) return Compared(p);
    uint64_t bits = 0;
    for (size_t i = 0; i < n; ++i) bits |= uint64_t{m_yes[p[i]]} << i;
    return bits;
  }

 private:
  static constexpr int kMostCompared = 8;

  uint64_t Compared(const unsigned char* p) const {
    uint8_t hit[64] = {};
    for (int k = 0; k < m_count; ++k) {
      const unsigned char c = m_compared[k];
      for (unsigned i = 0; i < 64; ++i) hit[i] |= p[i] == c ? 1 : 0;
    }
    // Eight 0-or-1 bytes to eight bits: the multiplication moves byte j's
    // bit to bit 56 + j, and no two products meet.
    uint64_t bits = 0;
    for (unsigned j = 0; j < 8; ++j) {
      uint64_t group;
      std::memcpy(&group, hit + 8 * j, sizeof group);
      if constexpr (std::endian::native != std::endian::little) group = ByteSwapped(group);
      bits |= ((group * 0x0102040810204080ULL) >> 56) << (8 * j);
    }
    return m_invert ? ~bits : bits;
  }
  static uint64_t ByteSwapped(uint64_t v) {
    uint64_t r = 0;
    for (int i = 0; i < 8; ++i, v >>= 8) r = (r << 8) | (v & 0xFF);
    return r;
  }

  bool m_invert = false;   // the compared bytes are those that say no
  bool m_compare = false;  // few enough to compare with
  int m_count = 0;
  unsigned char m_compared[kMostCompared] = {};
  bool m_yes[256];
};

// One bit per place of a flat list, all clear at first.
class BitList {
 public:
  explicit BitList(size_t size) : m_words((size + 63) / 64, 0) {}

  bool Test(size_t i) const { return (m_words[i / 64] >> (i % 64)) & 1; }
  // Sets (or clears) the bits of places [from, to).
  void Set(size_t from, size_t to) { Change(from, to, true); }
  void Clear(size_t from, size_t to) { Change(from, to, false); }
  // The bits of places [at, at + 64), `at` a multiple of 64.
  void SetWord(size_t at, uint64_t bits) { m_words[at / 64] = bits; }
  // From place `at`, a multiple of 64, on: a bit for each byte of `bytes`,
  // set where `table` says yes.
  void SetWhere(size_t at, const std::string& bytes, const ByteBits& table) {
    uint64_t* word = &m_words[at / 64];
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t done = 0; done < bytes.size(); done += 64)
      *word++ = table.Of(p + done, std::min<size_t>(64, bytes.size() - done));
  }
  // The first place in [from, end) whose bit is set (or clear), or `end`.
  size_t NextSet(size_t from, size_t end) const { return Next(from, end, 0); }
  size_t NextClear(size_t from, size_t end) const { return Next(from, end, ~uint64_t{0}); }
  // The last place below `from`, down to `begin`, whose bit is clear, plus
  // one: where the run of set bits that ends just before `from` begins.
  size_t SetRunStart(size_t begin, size_t from) const {
    while (from > begin) {
      const size_t word = (from - 1) / 64, bit = (from - 1) % 64;
      // The bits at and below `bit`, shifted to the top; a clear one among
      // them ends the run.
      const uint64_t below = ~m_words[word] << (63 - bit);
      if (below != 0) {
        const size_t start = from - static_cast<size_t>(std::countl_zero(below));
        return start > begin ? start : begin;
      }
      from -= bit + 1;
    }
    return begin;
  }

 private:
  static uint64_t MaskFrom(size_t bit) { return ~uint64_t{0} << bit; }  // bits `bit` to 63
  void Change(size_t from, size_t to, bool set) {
    if (from >= to) return;
    const size_t first = from / 64, last = (to - 1) / 64;
    const uint64_t head = MaskFrom(from % 64), tail = ~uint64_t{0} >> (63 - (to - 1) % 64);
    auto apply = [&](size_t word, uint64_t mask) {
      if (set) m_words[word] |= mask;
      else m_words[word] &= ~mask;
    };
    if (first == last) {
      apply(first, head & tail);
      return;
    }
    apply(first, head);
    std::fill(m_words.begin() + static_cast<std::ptrdiff_t>(first + 1), m_words.begin() + static_cast<std::ptrdiff_t>(last),
              set ? ~uint64_t{0} : 0);
    apply(last, tail);
  }
  // `flip` 0 looks for a set bit, all ones for a clear one.
  size_t Next(size_t from, size_t end, uint64_t flip) const {
    if (from >= end) return end;
    size_t word = from / 64;
    uint64_t bits = (m_words[word] ^ flip) & MaskFrom(from % 64);
    const size_t lastWord = (end - 1) / 64;
    while (bits == 0) {
      if (++word > lastWord) return end;
      bits = m_words[word] ^ flip;
    }
    const size_t at = word * 64 + static_cast<size_t>(std::countr_zero(bits));
    return at < end ? at : end;
  }

  std::vector<uint64_t> m_words;
};

// A map's cells as bits, row after row, each row from a word of 64 on (the
// rest of a row's last word stays clear).
struct MapBits {
  explicit MapBits(const std::vector<std::string>& map) : rowStart(Starts(map)), bits(rowStart.back()) {}

  std::vector<size_t> rowStart;  // row y's first place; the last is the end
  BitList bits;

 private:
  static std::vector<size_t> Starts(const std::vector<std::string>& map) {
    std::vector<size_t> starts(map.size() + 1, 0);
    for (size_t y = 0; y < map.size(); ++y) starts[y + 1] = starts[y] + (map[y].size() + 63) / 64 * 64;
    return starts;
  }
};
