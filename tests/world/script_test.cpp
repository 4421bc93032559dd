// The script commands and their rhythm, tick by tick.
#include <gtest/gtest.h>

#include <functional>

#include "world/world_fixture.h"

namespace {

// Runs scripts in small worlds and checks what the commands leave behind and when. A script is
// loaded by walking against the fixture's S cell or through RunAction; loading runs nothing, and
// the first line waits for the next tick. m_line is the index of the next line, or -1 without a
// script. A command with a countdown holds the script, and the tick that exhausts it also runs the
// following line. ExpectRows checks a whole timeline of rows, while other tests look at single
// moments.
struct Row {
  int tick;
  int state, counter;
  const char* speech;
  int line, x;
};

// Ticks the world on to each row's tick and checks the row there; `afterRow`
// (when given) then acts on the world before the next tick.
void ExpectRows(CWorld& w, const std::vector<Row>& rows,
                const std::function<void(const Row&)>& afterRow = nullptr) {
  // A new world's m_tick is 1, so rows count from the world's tick at the call.
  const int startTick = w.m_tick;
  int tick = 0;
  for (const Row& r : rows) {
    // Rows must come in rising tick order, as the world only moves forward; a row out of order
    // fails the next check, which leaves this function without looking at later rows.
    while (tick < r.tick) {
      w.Tick();
      ++tick;
    }
    ASSERT_EQ(w.m_tick, startTick + r.tick);
    EXPECT_EQ(w.m_state, r.state) << "tick " << r.tick;
    EXPECT_EQ(w.m_counter, r.counter) << "tick " << r.tick;
    EXPECT_EQ(w.m_speech, C(r.speech)) << "tick " << r.tick;
    EXPECT_EQ(w.m_line, r.line) << "tick " << r.tick;
    EXPECT_EQ(w.m_x, r.x) << "tick " << r.tick;
    if (afterRow) afterRow(r);
  }
}

TEST(Script, WorkedExample) {
  CWorld w = WallScriptWorld({"сказать Скрип", "ждать 2", "молчать", "пройти"});
  w.Move(1, 0);
  EXPECT_EQ(w.m_dx, 1);
  EXPECT_EQ(w.m_line, 0);
  EXPECT_EQ(w.m_state, STATE_IDLE);
  std::vector<Row> rows = {
      {1, STATE_IDLE, 0, "Скрип", 1, 5}, {2, STATE_WAIT, 2, "Скрип", 2, 5},
      {3, STATE_WAIT, 1, "Скрип", 2, 5}, {4, STATE_WAIT, 0, "", 3, 5},
      {5, STATE_WALK, 256, "", 4, 5},
  };
  // The walk takes 32 a tick from 256 at tick 5, giving 224 at tick 6 and -32 at tick 14; the next
  // tick commits the step.
  for (int t = 6; t <= 14; ++t) rows.push_back({t, STATE_WALK, 256 - 32 * (t - 5), "", 4, 5});
  rows.push_back({15, STATE_IDLE, 0, "", -1, 6});
  ExpectRows(w, rows, [&](const Row& r) {
    if (r.tick == 15) return;
    // Arrow keys and item keys while the script runs are ignored.
    w.Move(-1, 0);
    // At ticks 13 and 14 the counter is 0 and -32, when a press straight on would chain in a plain
    // walk; the running script is what blocks it.
    w.Move(1, 0);
    w.SelectItem(1);
    EXPECT_EQ(w.m_dx, 1);
    EXPECT_EQ(w.m_x, r.x);
  });
}

// The last line runs on the tick that commits x 6, but silence sets no state, so the walk goes on
// with its counter already at -64. Tick 15 therefore commits a second cell, x 7, as the script
// ends.
TEST(Script, SilenceAfterWalkCommitsOneMoreCell) {
  CWorld w = WallScriptWorld({"сказать Скрип", "ждать 2", "пройти", "молчать"});
  w.Move(1, 0);
  ExpectRows(w, {{4, STATE_WALK, 256, "Скрип", 3, 5},
                 {13, STATE_WALK, -32, "Скрип", 3, 5},
                 {14, STATE_WALK, -64, "", 4, 6},
                 {15, STATE_IDLE, 0, "", -1, 7}});
}

// Commands that set no state leave the old one and its counter running, hence 0, -1, -2 while the
// blush stays; tick 7 finds no line left and goes idle.
TEST(Script, LinesAfterACountdownRunOnePerTickKeepingThePose) {
  CWorld w = WallScriptWorld({"покраснеть 3", "сказать Ой", "непонятно", "молчать"});
  w.Move(1, 0);
  ExpectRows(w, {{1, STATE_BLUSH, 3, "", 1, 5},
                 {4, STATE_BLUSH, 0, "Ой", 2, 5},
                 {5, STATE_BLUSH, -1, "Ой", 3, 5},  // unknown word: one tick, no effect
                 {6, STATE_BLUSH, -2, "", 4, 5},
                 {7, STATE_IDLE, 0, "", -1, 5}});
}

TEST(Script, CommandWordsInAnyCaseAndArgumentsExact) {
  CWorld w = WallScriptWorld({"СКАЗАТЬ \"Добрый день\"", "ПрИоБрЕсТи Ключ", "потерять ключ"});
  w.Move(1, 0);
  w.Tick();
  EXPECT_EQ(w.m_speech, C("Добрый день"));
  w.Tick();
  EXPECT_EQ(w.m_state, STATE_ACQUIRE);
  EXPECT_EQ(w.m_inventory, std::vector<std::string>{C("Ключ")});
  for (int i = 0; i < 10; ++i) w.Tick();
  EXPECT_EQ(w.m_inventory, std::vector<std::string>{C("Ключ")});  // "ключ" is another name
  EXPECT_EQ(w.m_state, STATE_IDLE);
}

TEST(Script, MissingArgumentsFallBackToIdle) {
  for (const char* line : {"сказать", "приобрести", "изменить", "изменить \"\"", "изменитьрядом 1 0",
                           "изменитьрядом 1 \"\" x", "потерять"}) {
    // The countdown leaves STATE_WAIT behind, so the idle state checked below shows the effect of
    // the line itself.
    CWorld w = WallScriptWorld({"ждать 1", line});
    w.m_inventory = {"a"};
    w.Move(1, 0);
    w.Tick();  // ждать 1
    w.Tick();  // the line, right after the countdown ran out
    EXPECT_EQ(w.m_state, STATE_IDLE) << line;
    EXPECT_EQ(w.m_speech, "") << line;
    EXPECT_EQ(w.m_inventory, std::vector<std::string>{"a"}) << line;
    EXPECT_EQ(w.m_map[4], ".....#S...") << line;
  }
}

// The state tells the outcome: a change that lands goes idle, one that misses the map keeps the
// countdown's pose. An offset that is no number counts as 0 and just the first byte of the symbol
// is written, so "x 0 Zq" puts Z on the own cell. Huge offsets must not wrap back onto the map
// when the position is added.
TEST(Script, MapEdits) {
  const struct {
    const char* line;
    int x, y;
    std::vector<std::string> map;
    int state;  // after the line ran right after a countdown
  } cases[] = {
      {"изменить Z", 1, 0, {"aZc", "de"}, STATE_IDLE},
      {"изменить \" \"", 1, 0, {"a c", "de"}, STATE_IDLE},
      {"изменитьрядом 1 0 Z", 1, 0, {"abZ", "de"}, STATE_IDLE},
      {"изменитьрядом x 0 Zq", 1, 0, {"aZc", "de"}, STATE_IDLE},
      {"изменитьрядом 0 1 Z", 1, 0, {"abc", "dZ"}, STATE_IDLE},
      {"изменитьрядом 1 1 Z", 1, 0, {"abc", "de"}, STATE_WAIT},  // row 1 is shorter
      {"изменитьрядом 99999999999999999999 0 Z", 1, 0, {"abc", "de"}, STATE_WAIT},
      {"изменитьрядом -99999999999999999999 -99999999999999 Z", 1, 0, {"abc", "de"}, STATE_WAIT},
      {"изменить Z", -1, 0, {"abc", "de"}, STATE_WAIT},
      {"изменить Z", 2147483647, 2147483647, {"abc", "de"}, STATE_WAIT},
  };
  for (const auto& c : cases) {
    CWorld w = PlayWorld({"abc", "de"}, c.x, c.y);
    w.RunAction(MakeAction("", {"ждать 1", c.line}));
    w.Tick();
    w.Tick();
    EXPECT_EQ(w.m_map, c.map) << c.line;
    EXPECT_EQ(w.m_state, c.state) << c.line;
  }
}

// The index is capped at the new size minus 1 and otherwise kept: 2 with two entries left becomes
// 1, and 0 with none left becomes -1, even if nothing was removed.
TEST(Script, LoseAdjustsTheSelection) {
  const struct {
    std::vector<std::string> inventory;
    int selected;
    const char* lose;
    std::vector<std::string> after;
    int selectedAfter;
  } cases[] = {
      {{"a", "b", "c"}, 2, "c", {"a", "b"}, 1},   // the selected last entry
      {{"a"}, 0, "a", {}, -1},                    // the only entry
      {{"a", "b", "c"}, 1, "a", {"b", "c"}, 1},   // before the selection: it passes on
      {{}, 0, "a", {}, -1},                       // not held, empty inventory
      {{"a", "b"}, 0, "z", {"a", "b"}, 0},        // not held
      {{"a", "b", "a"}, 2, "a", {"b", "a"}, 1},   // only the first equal entry goes
  };
  for (const auto& c : cases) {
    CWorld w = PlayWorld({"."}, 0, 0);
    w.m_inventory = c.inventory;
    w.m_selected = c.selected;
    w.RunAction(MakeAction("", {std::string("потерять ") + c.lose}));
    w.Tick();
    EXPECT_EQ(w.m_inventory, c.after) << c.lose;
    EXPECT_EQ(w.m_selected, c.selectedAfter) << c.lose;
    EXPECT_EQ(w.m_state, STATE_IDLE);
  }
}

TEST(Script, AcquireHeldItemSelectsItAndStillWaits) {
  CWorld w = PlayWorld({"."}, 0, 0);
  w.m_inventory = {"a", "b"};
  w.m_selected = 1;
  w.RunAction(MakeAction("", {"приобрести a"}));
  w.Tick();
  EXPECT_EQ(w.m_inventory, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(w.m_selected, 0);
  EXPECT_EQ(w.m_state, STATE_ACQUIRE);
  EXPECT_EQ(w.m_counter, 10);
}

TEST(Script, EndStopsTheScriptForGood) {
  CWorld w = PlayWorld({"."}, 0, 0);
  w.RunAction(MakeAction("", {"сказать Пока", "конец", "сказать Ещё"}));
  w.Tick();
  w.Tick();
  EXPECT_EQ(w.m_state, STATE_END);
  // The index already points at the third line and stays there, since this state does not advance
  // the script.
  EXPECT_EQ(w.m_line, 2);
  for (int i = 0; i < 50; ++i) w.Tick();
  EXPECT_EQ(w.m_state, STATE_END);
  EXPECT_EQ(w.m_speech, C("Пока"));
  w.m_inventory = {"a"};
  w.Move(1, 0);
  w.SelectItem(1);
  w.UseSelected();
  EXPECT_EQ(w.m_x, 0);
  EXPECT_EQ(w.m_line, 2);
}

TEST(Script, OneLineSpeechShowsForOneTick) {
  CWorld w = PlayWorld({"."}, 0, 0);
  w.RunAction(MakeAction("", {"сказать Привет"}));
  w.Tick();
  EXPECT_EQ(w.m_speech, C("Привет"));
  // The tick after the last line ends the script and clears the speech; a wait as the next line
  // would keep the text up.
  w.Tick();
  EXPECT_EQ(w.m_speech, "");
  EXPECT_EQ(w.m_line, -1);
}

TEST(Script, WalkBeforeAnyArrowRunsOnTheSpot) {
  CWorld w = PlayWorld({"..."}, 1, 0);
  w.RunAction(MakeAction("", {"пройти"}));
  for (int i = 0; i < 12; ++i) w.Tick();
  EXPECT_EQ(w.m_x, 1);
  EXPECT_EQ(w.m_state, STATE_IDLE);
}

TEST(Script, JumpSetsOnlyTheJump) {
  CWorld w = PlayWorld({"."}, 0, 0);
  w.RunAction(MakeAction("", {"прыгнуть"}));
  w.Tick();
  EXPECT_EQ(w.m_state, STATE_JUMP);
  EXPECT_EQ(w.m_counter, 5);
  EXPECT_EQ(w.m_x, 0);
}

// Script numbers skip white space before them, unlike level-file numbers.
TEST(Script, NumbersMayHaveWhiteSpaceBeforeThem) {
  CWorld w = PlayWorld({"."}, 0, 0);
  w.RunAction(MakeAction("", {"ждать \"\t 7\""}));
  w.Tick();
  EXPECT_EQ(w.m_state, STATE_WAIT);
  EXPECT_EQ(w.m_counter, 7);
  CWorld near = PlayWorld({"abc", "de"}, 0, 0);
  // The literal is split after \x0b because a hex escape would take the following 1 as another
  // digit. The quotes keep the white space inside one argument.
  near.RunAction(MakeAction("", {"изменитьрядом \" 1\" \"\x0b" "1\" Z"}));
  near.Tick();
  EXPECT_EQ(near.m_map, (std::vector<std::string>{"abc", "dZ"}));
}

TEST(Script, HugeCountsSaturateAndNeverOverflow) {
  CWorld w = PlayWorld({"."}, 0, 0);
  w.RunAction(MakeAction("", {"ждать -99999999999999999999999", "сказать a"}));
  w.Tick();
  // Written as a difference since 2147483648 does not fit an int. The next tick must not subtract
  // from this value, as that would overflow.
  EXPECT_EQ(w.m_counter, -2147483647 - 1);
  w.Tick();  // countdown below zero runs out at once
  EXPECT_EQ(w.m_speech, "a");
  for (int i = 0; i < 10; ++i) w.Tick();
  CWorld w2 = PlayWorld({"."}, 0, 0);
  w2.RunAction(MakeAction("", {"ждать 99999999999999999999"}));
  w2.Tick();
  EXPECT_EQ(w2.m_counter, 2147483647);
}

}  // namespace
