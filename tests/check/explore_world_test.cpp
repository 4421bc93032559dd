// What the explorer asks of the world beyond play: jumping over a
// countdown must equal ticking through it, FireEvent must say which
// definition it started, and every map byte a script writes is logged.
#include <climits>

#include <gtest/gtest.h>

#include "world/world_fixture.h"

namespace {

// The fields a tick can change, for comparing two worlds.
struct Seen {
  int state, counter, line, tick, x, y;
  std::string speech;
  bool operator==(const Seen&) const = default;
};
Seen See(const CWorld& w) { return {w.m_state, w.m_counter, w.m_line, w.m_tick, w.m_x, w.m_y, w.m_speech}; }

TEST(ExploreWorld, SkippingACountdownEqualsTickingThroughIt) {
  const struct {
    const char* line;
    int ticks;  // until the next line runs
  } kCases[] = {{"ждать 2", 2},  {"ждать 15", 15}, {"ждать", 15},    {"покраснеть 7", 7}, {"прыгнуть", 5},
                {"пнуть", 5},    {"приобрести меч", 10}, {"ждать 1", 1}, {"ждать 0", 1},      {"ждать -5", 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    CWorld ticked = WallScriptWorld({c.line, "сказать Дальше", "ждать 3"});
    ticked.Move(1, 0);
    ticked.Tick();  // runs the timed line
    CWorld skipped = ticked;
    for (int i = 0; i < c.ticks; ++i) ticked.Tick();
    EXPECT_EQ(skipped.SkipCountdown(), c.ticks - 1);
    skipped.Tick();
    EXPECT_EQ(See(skipped), See(ticked));
    EXPECT_EQ(ticked.m_speech, C("Дальше"));
    // The line after sets no state: the spent countdown stays, nothing to
    // skip; the next wait can be skipped again.
    EXPECT_EQ(skipped.SkipCountdown(), 0);
    skipped.Tick();
    EXPECT_EQ(skipped.m_state, STATE_WAIT);
    EXPECT_EQ(skipped.SkipCountdown(), 2);
  }
}

TEST(ExploreWorld, OnlyCountdownsAreSkipped) {
  CWorld w = WallScriptWorld({"ждать 5"});
  EXPECT_EQ(w.SkipCountdown(), 0);  // idle
  w.m_map[4][6] = '.';
  w.Move(1, 0);
  ASSERT_EQ(w.m_state, STATE_WALK);
  EXPECT_EQ(w.SkipCountdown(), 0);
  EXPECT_EQ(w.m_counter, 256);
  w.m_state = STATE_END;
  w.m_counter = 100;
  EXPECT_EQ(w.SkipCountdown(), 0);
  EXPECT_EQ(w.m_counter, 100);
}

TEST(ExploreWorld, TheLongestWaitIsSkippedAndTheTickCounterWraps) {
  CWorld w = WallScriptWorld({"ждать 2147483647", "сказать Наконец"});
  w.m_tick = INT_MAX - 10;
  w.Move(1, 0);
  w.Tick();
  ASSERT_EQ(w.m_state, STATE_WAIT);
  ASSERT_EQ(w.m_counter, INT_MAX);
  EXPECT_EQ(w.SkipCountdown(), INT_MAX - 1);
  // INT_MAX - 9 plus INT_MAX - 1 ticks, wrapping from INT_MAX to 0.
  EXPECT_EQ(w.m_tick, INT_MAX - 11);
  w.Tick();
  EXPECT_EQ(w.m_speech, C("Наконец"));
}

TEST(ExploreWorld, FireEventNamesTheDefinitionItStarted) {
  CWorld w = PlayWorld({"ab"}, 0, 0);
  w.m_cells.push_back(MakeCell('a', {MakeAction(C("меч"), {"сказать Первое"}), MakeAction(C("ключ"), {"сказать Ключ"}),
                                     MakeAction(C("ключ"), {"сказать Второе"})}));
  w.m_cells.push_back(MakeCell('b'));
  for (int i = 0; i < 3; ++i) {
    w.m_items.emplace_back();
    w.m_items.back().m_name = C(i == 1 ? "щит" : "ключ");
  }
  w.FireEvent(C("ключ"));
  EXPECT_EQ(w.m_origin.cell, 0);
  EXPECT_EQ(w.m_origin.action, 1);  // the first of two with that trigger
  w.m_x = 1;
  w.FireEvent(C("ключ"));  // cell b has no action: the last item of that name
  EXPECT_EQ(w.m_origin.cell, -1);
  EXPECT_EQ(w.m_origin.item, 2);
  w.FireEvent(C("щит"));
  EXPECT_EQ(w.m_origin.item, 1);
}

TEST(ExploreWorld, TheEditLogHoldsEveryWrittenCellAndNothingElse) {
  CWorld w = WallScriptWorld({"изменить x", "изменитьрядом 1 0 y", "изменитьрядом 0 -99 z", "изменить \"\""});
  std::vector<std::pair<int, int>> log;
  w.m_mapEditLog = &log;
  w.Move(1, 0);
  for (int i = 0; i < 6; ++i) w.Tick();
  EXPECT_EQ(w.m_map[4][5], 'x');
  EXPECT_EQ(w.m_map[4][6], 'y');
  EXPECT_EQ(log, (std::vector<std::pair<int, int>>{{4, 5}, {4, 6}}));
}

}  // namespace
