// Walking, the probe event, item use and the inventory operations.
#include <gtest/gtest.h>

#include "world/world_fixture.h"

namespace {

// Walks one step from idle and ticks until the counter reaches `counter`.
CWorld WalkingTo(int counter, std::vector<std::string> map = {".........."}) {
  CWorld w = PlayWorld(std::move(map), 1, 0);
  w.m_cells.push_back(MakeCell('.'));
  // Move sets the counter to 256 and a tick takes 32 off, so the requested counter must be a
  // multiple of 32 from 256 down to -32. Any other value is stepped over and the loop would not
  // end.
  w.Move(1, 0);
  while (w.m_counter != counter) w.Tick();
  return w;
}

// A step can be chained in the last two ticks of the current one, at counter 0 or -32, and only
// straight on. Earlier presses and presses in another direction leave the running step as it was.
TEST(Move, ChainedWalk) {
  const struct {
    int counterAtPress;
    int dx, dy;
    bool taken;
  } cases[] = {
      {128, 1, 0, false}, {32, 1, 0, false}, {0, 1, 0, true},
      {-32, 1, 0, true},  {0, 0, 1, false},  {-32, -1, 0, false},
  };
  for (const auto& c : cases) {
    CWorld w = WalkingTo(c.counterAtPress);
    w.Move(c.dx, c.dy);
    if (c.taken) {
      EXPECT_EQ(w.m_x, 2) << c.counterAtPress;  // the step is committed at once
      EXPECT_EQ(w.m_state, STATE_WALK);
      // The new step adds 256 to what is left instead of restarting, so a late press costs no
      // time: -32 becomes 224.
      EXPECT_EQ(w.m_counter, c.counterAtPress + 256);
      // ...and flows on into the next cell.
      int ticks = 0;
      while (w.m_state == STATE_WALK) {
        w.Tick();
        ++ticks;
      }
      EXPECT_EQ(w.m_x, 3);
      // A step ends when the counter gets to -64: from 256 that takes 320 / 32 = 10 ticks, from
      // 224 it takes 288 / 32 = 9.
      EXPECT_EQ(ticks, c.counterAtPress == 0 ? 10 : 9);
    } else {
      EXPECT_EQ(w.m_x, 1) << c.counterAtPress;
      EXPECT_EQ(w.m_counter, c.counterAtPress);  // dropped, not queued
      EXPECT_EQ(w.m_dx, 1);
      EXPECT_EQ(w.m_dy, 0);
    }
  }
}

TEST(Move, ChainedProbeThatStartsAScriptStopsOnTheArrivedCell) {
  CWorld w = WalkingTo(0, {"...S......"});
  // The script cell is defined after the first step has begun; that step probed cell 2, a plain
  // dot, so it is not affected.
  w.m_cells.push_back(MakeCell('S', {MakeAction(Kw().tryPass, {"сказать Стоп"})}));
  w.Move(1, 0);
  EXPECT_EQ(w.m_x, 2);
  EXPECT_EQ(w.m_state, STATE_IDLE);
  // No 256 is added here: the probe of cell 3 started a script, and its first line runs on the
  // next tick.
  EXPECT_EQ(w.m_counter, 0);
  EXPECT_EQ(w.m_line, 0);
  w.Tick();
  EXPECT_EQ(w.m_speech, C("Стоп"));
  EXPECT_EQ(w.m_x, 2);
}

TEST(Move, WallBumpTurnsWithoutStepping) {
  CWorld w = WallScriptWorld({"сказать Ой"});
  // Facing up beforehand makes the turn to the right visible in the checks.
  w.m_dx = 0;
  w.m_dy = -1;
  w.Move(1, 0);
  EXPECT_EQ(w.m_dx, 1);
  EXPECT_EQ(w.m_dy, 0);
  EXPECT_EQ(w.m_x, 5);
  EXPECT_EQ(w.m_state, STATE_IDLE);
  EXPECT_EQ(w.m_speech, "");
  w.Tick();
  EXPECT_EQ(w.m_speech, C("Ой"));
}

TEST(Move, ChangeInAProbeScriptChangesTheCharactersOwnCell) {
  CWorld w = WallScriptWorld({"изменить Q"});
  w.Move(1, 0);
  w.Tick();
  EXPECT_EQ(w.m_map[4], ".....QS...");
}

TEST(Move, OffTheMapAndUnknownBytesAreWalkedOnto) {
  for (const auto& start : std::vector<std::pair<int, int>>{{0, 0}, {-5, 0}, {3, 9}, {1, 0}}) {
    CWorld w = PlayWorld({"?."}, start.first, start.second);
    w.m_items.push_back(CItemDef());
    w.m_items[0].m_name = Kw().tryPass;  // an item of that name answers only on a known cell
    w.m_items[0].m_action = MakeAction("", {"сказать нет"});
    // The first three starts aim at cells outside the map, the last one at the '?' in cell 0,
    // which has no definition.
    w.Move(-1, 0);
    EXPECT_EQ(w.m_state, STATE_WALK);
    EXPECT_EQ(w.m_line, -1);
  }
}

TEST(Events, CellActionFirstThenTheLastItemOfThatName) {
  CWorld w = PlayWorld({"ab"}, 0, 0);
  w.m_cells.push_back(MakeCell('a', {MakeAction("x", {"сказать first"}, "Cap1"),
                                     MakeAction("x", {"сказать second"}, "Cap2")}));
  w.m_cells.push_back(MakeCell('b'));
  CItemDef one, two;
  one.m_name = two.m_name = "y";
  one.m_action = MakeAction("", {"сказать item1"}, "ItemCap1");
  two.m_action = MakeAction("", {"сказать item2"}, "ItemCap2");
  w.m_items = {one, two};

  w.FireEvent("x");
  w.Tick();
  EXPECT_EQ(w.m_speech, "first");
  EXPECT_EQ(w.CaptionFor("x"), "Cap1");
  // This tick finds no line left and ends the first script, so y is fired from a world without a
  // script.
  w.Tick();
  w.FireEvent("y");
  w.Tick();
  EXPECT_EQ(w.m_speech, "item2");       // the last item definition runs
  EXPECT_EQ(w.CaptionFor("y"), "ItemCap1");  // the first gives the caption
  EXPECT_EQ(w.CaptionFor("X"), "");     // byte for byte
  // Ends the item's script, which puts m_line back to -1; the check after the next event needs
  // that.
  w.Tick();
  w.m_x = 5;  // outside the map: nothing answers, not even an item
  w.FireEvent("y");
  EXPECT_EQ(w.m_line, -1);
  EXPECT_EQ(w.CaptionFor("y"), "");
}

TEST(Items, UseSelectedFiresTheSelectedNameAtTheOwnCell) {
  CWorld w = PlayWorld({"k."}, 0, 0);
  w.m_cells.push_back(MakeCell('k', {MakeAction(C("ключ"), {"изменить ."})}));
  w.m_inventory = {"a", C("ключ")};
  w.m_selected = 1;
  w.m_state = STATE_WALK;
  w.UseSelected();  // not idle: ignored
  EXPECT_EQ(w.m_line, -1);
  w.ToIdle();
  w.UseSelected();
  EXPECT_EQ(w.m_line, 0);
  w.Tick();
  EXPECT_EQ(w.m_map[0], "..");
  // An invalid selection does nothing.
  for (int selected : {-1, 2}) {
    CWorld v = PlayWorld({"k"}, 0, 0);
    // With the same cells the key would be answered if the index were accepted, so -1 below shows
    // that nothing was fired.
    v.m_cells = w.m_cells;
    v.m_inventory = {C("ключ")};
    v.m_selected = selected;
    v.UseSelected();
    EXPECT_EQ(v.m_line, -1);
  }
}

// With an empty inventory the lower bound wins: 0 + 1 gives 0, not the last index, which would be
// -1.
TEST(Items, SelectClampsWithoutWrapping) {
  const struct {
    size_t size;
    int selected, delta, after;
  } cases[] = {{3, 0, -1, 0}, {3, 2, 1, 2}, {3, 1, 1, 2}, {0, 0, 1, 0},
               {0, 0, -1, 0}, {0, -1, 1, 0}, {2, -1, 1, 0}};
  for (const auto& c : cases) {
    CWorld w = PlayWorld({"."}, 0, 0);
    w.m_inventory.assign(c.size, "i");
    w.m_selected = c.selected;
    w.m_state = STATE_WALK;  // the state plays no part
    w.SelectItem(c.delta);
    EXPECT_EQ(w.m_selected, c.after) << c.size << " " << c.selected << " " << c.delta;
  }
}

TEST(Items, AcquireAddsOnceAndSelects) {
  CWorld w;
  w.AcquireItem("a");
  w.AcquireItem("b");
  EXPECT_EQ(w.m_selected, 1);
  w.AcquireItem("a");
  EXPECT_EQ(w.m_inventory, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(w.m_selected, 0);
}

}  // namespace
