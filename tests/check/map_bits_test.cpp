// The map's bits: each byte's yes or no read 64 at a time, whether the set
// of yes bytes is small (compared), large (its few no bytes compared) or in
// between (looked up), and the bit list's runs across its words.
#include "check/map_bits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ByteBits, EveryByteAtEveryPlaceGetsItsOwnBit) {
  uint32_t seed = 7;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (const int yeses : {0, 1, 3, 8, 9, 40, 128, 200, 248, 255, 256}) {
    SCOPED_TRACE(std::to_string(yeses) + " bytes say yes");
    bool yes[256] = {};
    for (int i = 0; i < yeses; ++i) yes[(i * 97 + 5) % 256] = true;  // spread over the values
    const ByteBits bits(yes);
    for (int round = 0; round < 200; ++round) {
      unsigned char block[64];
      for (unsigned char& b : block) b = static_cast<unsigned char>(next(256));
      const size_t n = round % 3 == 0 ? next(65) : 64;
      uint64_t expected = 0;
      for (size_t i = 0; i < n; ++i)
        if (yes[block[i]]) expected |= uint64_t{1} << i;
      ASSERT_EQ(bits.Of(block, n), expected) << "round " << round << ", " << n << " bytes";
    }
  }
}

TEST(BitList, RunsAcrossWordsAreFoundAndChangedWhole) {
  uint32_t seed = 11;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  const size_t size = 333;
  BitList list(size);
  std::vector<bool> plain(size, false);
  for (int round = 0; round < 2000; ++round) {
    const size_t a = next(size + 1), b = next(size + 1);
    const size_t from = std::min(a, b), to = std::max(a, b);
    const bool set = next(2) == 0;
    if (set) list.Set(from, to);
    else list.Clear(from, to);
    for (size_t i = from; i < to; ++i) plain[i] = set;

    size_t nextSet = to, nextClear = to;
    for (size_t i = from; i < to; ++i)
      if (plain[i]) {
        nextSet = i;
        break;
      }
    for (size_t i = from; i < to; ++i)
      if (!plain[i]) {
        nextClear = i;
        break;
      }
    ASSERT_EQ(list.NextSet(from, to), nextSet) << from << ".." << to;
    ASSERT_EQ(list.NextClear(from, to), nextClear) << from << ".." << to;
    size_t runStart = to;
    while (runStart > from && plain[runStart - 1]) --runStart;
    ASSERT_EQ(list.SetRunStart(from, to), runStart) << from << ".." << to;
  }
  for (size_t i = 0; i < size; ++i) EXPECT_EQ(list.Test(i), plain[i]) << i;
}

}  // namespace
