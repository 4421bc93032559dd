// The tick: the state machine's timing, the walk and the script rhythm.
#include <gtest/gtest.h>

#include "world/world_fixture.h"

namespace {

// Drives CWorld tick by tick and checks its timing. A bare CWorld serves for the opening screens;
// the fixture's worlds are already idle, so Move can start a walk or a script at once. Walks and
// countdowns share m_counter, and the last two tests push the tick counter and the position to the
// limits of int.
TEST(WorldTick, InitialValues) {
  CWorld w;
  EXPECT_EQ(w.m_state, STATE_POSTER);
  EXPECT_EQ(w.m_tick, 1);
  EXPECT_EQ(w.m_x, 3);
  EXPECT_EQ(w.m_y, 3);
  EXPECT_EQ(w.m_line, -1);
  EXPECT_EQ(w.m_selected, 0);
  EXPECT_EQ(w.m_character, CHAR_HERO);
  EXPECT_FALSE(w.m_toolbar);
}

TEST(WorldTick, TickAdvancesInEveryStateAndScreensStayPut) {
  for (int state : {STATE_POSTER, STATE_CHOICE, STATE_END, STATE_IDLE}) {
    CWorld w;
    w.m_state = state;
    w.m_counter = 7;
    for (int i = 0; i < 5; ++i) w.Tick();
    EXPECT_EQ(w.m_tick, 6);
    EXPECT_EQ(w.m_state, state);
    EXPECT_EQ(w.m_counter, 7);
  }
}

TEST(WorldTick, PosterToChoice) {
  CWorld w;
  w.LeavePoster();
  EXPECT_TRUE(w.IsChoice());
  w.LeavePoster();
  EXPECT_TRUE(w.IsChoice());
  w.ToIdle();
  w.LeavePoster();
  EXPECT_EQ(w.m_state, STATE_IDLE);
}

TEST(WorldTick, WalkCommitsOnTheTenthTick) {
  CWorld w = PlayWorld({"....."}, 1, 0);
  w.Move(1, 0);
  ASSERT_EQ(w.m_state, STATE_WALK);
  // From 256 the counter passes 0 and -32 before the tick that would make it -64 ends the step, so
  // x changes two ticks after zero.
  const int expected[] = {224, 192, 160, 128, 96, 64, 32, 0, -32};
  for (int c : expected) {
    w.Tick();
    EXPECT_EQ(w.m_counter, c);
    EXPECT_EQ(w.m_x, 1);
  }
  w.Tick();
  EXPECT_EQ(w.m_state, STATE_IDLE);
  EXPECT_EQ(w.m_counter, 0);
  EXPECT_EQ(w.m_x, 2);
}

TEST(WorldTick, CountdownsReleaseTheScriptOnTheirLastTick) {
  // Ticks from the command until the next line runs.
  const struct {
    const char* command;
    int ticks;
  } cases[] = {{"ждать 15", 15}, {"ждать", 15},     {"ждать 1", 1},     {"ждать 0", 1},
               {"ждать -5", 1},  {"ждать слово", 1}, {"покраснеть 3", 3}, {"покраснеть", 15},
               {"приобрести x", 10}, {"пнуть", 5}, {"прыгнуть", 5}, {"пройти", 10}};
  for (const auto& c : cases) {
    CWorld w = WallScriptWorld({c.command, "сказать next"});
    w.Move(1, 0);
    w.Tick();  // runs the command
    int ticks = 0;
    // The command leaves the speech empty, so the first text marks the next line running; the
    // limit of 100 turns a stuck script into a failed check.
    while (w.m_speech.empty() && ticks < 100) {
      w.Tick();
      ++ticks;
    }
    EXPECT_EQ(ticks, c.ticks) << c.command;
  }
}

TEST(WorldTick, TickCounterWrapsInsteadOfOverflowing) {
  CWorld w;
  w.m_tick = 2147483647;
  w.Tick();
  EXPECT_EQ(w.m_tick, 0);
}

TEST(WorldTick, EndlessStepsSaturateTheirPosition) {
  CWorld w = PlayWorld({}, 2147483646, -2147483647 - 1);
  w.m_dx = 1;
  w.m_dy = -1;
  w.m_state = STATE_WALK;
  w.m_counter = -64;
  w.m_line = 0;  // a script of lines that set no state keeps committing steps
  // Fifty lines outlast the 40 ticks, so a line runs on every tick. x reaches its limit on the
  // first step and y starts at its own; the remaining steps must not move them on.
  w.m_script = MakeAction("", std::vector<std::string>(50, "молчать"));
  for (int i = 0; i < 40; ++i) w.Tick();
  EXPECT_EQ(w.m_x, 2147483647);
  EXPECT_EQ(w.m_y, -2147483647 - 1);
}

}  // namespace
