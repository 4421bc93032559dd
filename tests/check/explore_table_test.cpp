// The explorer's storage: ids found again after the table has grown many
// times, tags that collide, and pools that give equal contents one id.
#include <cmath>

#include <gtest/gtest.h>

#include "check/explore_table.h"

namespace {

TEST(ExploreTable, EveryIdIsFoundAfterGrowingAndCollidingTags) {
  // Keys are the ids' squares; each two neighbours share one hash, so equal
  // tags with different keys must be told apart by the key.
  IdTable table;
  std::vector<uint64_t> keys;
  auto hashOf = [](uint64_t key) { return MixHash(static_cast<uint64_t>(std::sqrt(static_cast<double>(key))) / 2); };
  constexpr uint32_t kIds = 100000;
  for (uint32_t id = 0; id < kIds; ++id) {
    keys.push_back(static_cast<uint64_t>(id) * id);
    ASSERT_EQ(table.Find(hashOf(keys[id]), [&](uint32_t i) { return keys[i] == keys[id]; }), IdTable::kNone);
    table.Insert(hashOf(keys[id]), id);
  }
  EXPECT_EQ(table.Count(), kIds);
  for (uint32_t id = 0; id < kIds; ++id)
    ASSERT_EQ(table.Find(hashOf(keys[id]), [&](uint32_t i) { return keys[i] == keys[id]; }), id) << id;
  const uint64_t absent = 8;  // no square, and its hash is that of 2 and 3
  EXPECT_EQ(table.Find(hashOf(absent), [&](uint32_t i) { return keys[i] == absent; }), IdTable::kNone);
}

TEST(ExploreTable, PoolsKeepEachContentOnce) {
  StringPool strings;
  EXPECT_EQ(strings.Intern(""), 0u);
  const uint32_t a = strings.Intern("ключ");
  const uint32_t b = strings.Intern("ключи");
  EXPECT_NE(a, b);
  EXPECT_EQ(strings.Intern("ключ"), a);
  EXPECT_EQ(strings.At(b), "ключи");
  EXPECT_EQ(strings.Count(), 3u);

  ListPool lists;
  EXPECT_EQ(lists.Intern({}), 0u);
  const uint32_t one = lists.Intern({1, 2, 3});
  const uint32_t prefix = lists.Intern({1, 2});
  const uint32_t longer = lists.Intern({1, 2, 3, 0});
  EXPECT_NE(one, prefix);
  EXPECT_NE(one, longer);
  EXPECT_EQ(lists.Intern(std::vector<uint64_t>{1, 2, 3}), one);
  ASSERT_EQ(lists.Size(longer), 4u);
  EXPECT_EQ(lists.Data(longer)[3], 0u);
  EXPECT_EQ(lists.Size(0), 0u);
  EXPECT_EQ(lists.Count(), 4u);
}

}  // namespace
