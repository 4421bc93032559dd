// The key routing table of the main window, per state.
#include <gtest/gtest.h>

#include "app/game_app.h"
#include "platform/window.h"
#include "support/stand_in_window.h"
#include "support/test_support.h"

namespace {

struct Routed {
  int key;
  bool consumed;
};

// Only Escape ends the program, in every state; no other key does.
TEST(KeyRouting, PressKeyEndsOnEscapeAlone) {
  CGameApp app;
  StandInWindow port;
  CGameWnd wnd(app, port);
  for (int state : {STATE_POSTER, STATE_CHOICE, STATE_IDLE, STATE_WALK, STATE_END}) {
    app.m_world.m_state = state;
    for (int key : std::vector<int>{VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_LBRACKET, VK_RBRACKET, 'A', 0}) {
      // A key may move the world on to another state, so the state is put back before each press;
      // otherwise later keys would be tried in the wrong one.
      app.m_world.m_state = state;
      EXPECT_FALSE(wnd.PressKey(key)) << "state " << state << " key " << key;
    }
    app.m_world.m_state = state;
    // True from PressKey means that the program ends, while true from RouteKey in the tests below
    // means that the key was consumed.
    EXPECT_TRUE(wnd.PressKey(VK_ESCAPE)) << "state " << state;
  }
}

TEST(KeyRouting, PosterLeavesOnAnyKeyButEscape) {
  for (int key : std::vector<int>{VK_ENTER, VK_LEFT, 'A', '7', 0, VK_RBRACKET}) {
    CGameApp app;
    StandInWindow port;
    CGameWnd wnd(app, port);
    // Escape goes first and must leave the poster up, so the same window can then take the key
    // under test.
    EXPECT_FALSE(wnd.RouteKey(VK_ESCAPE));
    EXPECT_TRUE(app.m_world.IsPoster());
    EXPECT_TRUE(wnd.RouteKey(key));
    EXPECT_TRUE(app.m_world.IsChoice()) << key;
    // The key that leaves the poster is not applied to the choice as well: VK_RBRACKET would pick
    // the friend there, yet the hero is still chosen.
    EXPECT_EQ(app.m_world.m_character, CHAR_HERO);
  }
}

// The choice stops at its ends. From the hero, VK_LEFT stays on the hero and VK_RIGHT then reaches
// the friend; if it wrapped round, the same two keys would end on the hero.
TEST(KeyRouting, ChoiceScreen) {
  const struct {
    std::vector<int> keys;
    int character;
  } cases[] = {
      {{}, CHAR_HERO},
      {{VK_LEFT, VK_LEFT}, CHAR_HERO},
      {{VK_LEFT, VK_RIGHT}, CHAR_FRIEND},
      {{VK_RIGHT, VK_LBRACKET}, CHAR_HERO},
      {{VK_RBRACKET, VK_UP, VK_DOWN, 'Q'}, CHAR_FRIEND},
  };
  for (const auto& c : cases) {
    CGameApp app;
    StandInWindow port;
    CGameWnd wnd(app, port);
    app.m_world.LeavePoster();
    for (int key : c.keys) EXPECT_TRUE(wnd.RouteKey(key));
    EXPECT_TRUE(app.m_world.IsChoice());
    EXPECT_EQ(app.m_world.m_character, c.character);
    EXPECT_FALSE(wnd.RouteKey(VK_ESCAPE));
  }
}

TEST(KeyRouting, EnterOnTheChoiceLoadsTheLevelOrReportsAndQuits) {
  TempDir dir;
  // The level is looked for from the current folder, which has none yet. The TempDir is declared
  // first so that it outlives the ScopedChdir into it.
  ScopedChdir in(dir.Path());
  CGameApp app;
  StandInWindow port;
  CGameWnd wnd(app, port);
  app.m_world.LeavePoster();
  EXPECT_TRUE(wnd.RouteKey(VK_ENTER));
  ASSERT_EQ(port.warnings.size(), 1u);
  EXPECT_EQ(port.warnings[0], app.m_world.m_error);
  EXPECT_TRUE(port.quit);
  // The state is idle after a failed load too, so only the warning and the quit flag tell failure
  // from success.
  EXPECT_EQ(app.m_world.m_state, STATE_IDLE);

  dir.Write("images/level.txt", "map\n");
  CGameApp app2;
  StandInWindow port2;
  CGameWnd wnd2(app2, port2);
  app2.m_world.LeavePoster();
  EXPECT_TRUE(wnd2.RouteKey(VK_ENTER));
  EXPECT_TRUE(port2.warnings.empty());
  EXPECT_FALSE(port2.quit);
  EXPECT_EQ(app2.m_world.m_state, STATE_IDLE);
}

TEST(KeyRouting, PlayTable) {
  const struct {
    int key;
    bool consumed;
    int x, state, selected;
  } cases[] = {
      {VK_ENTER, true, 1, STATE_IDLE, 1},   {VK_LEFT, false, 1, STATE_WALK, 1},
      {VK_RIGHT, false, 1, STATE_WALK, 1},  {VK_UP, false, 1, STATE_WALK, 1},
      {VK_DOWN, false, 1, STATE_WALK, 1},   {VK_LBRACKET, false, 1, STATE_IDLE, 0},
      {VK_RBRACKET, false, 1, STATE_IDLE, 2}, {'A', false, 1, STATE_IDLE, 1},
      {VK_ESCAPE, false, 1, STATE_IDLE, 1},
  };
  for (const auto& c : cases) {
    CGameApp app;
    StandInWindow port;
    CGameWnd wnd(app, port);
    CWorld& w = app.m_world;
    w.ToIdle();
    w.m_map = {"...", "...", "..."};
    w.m_x = w.m_y = 1;
    w.m_inventory = {"a", "b", "c"};
    // The middle item of three leaves room for a bracket key to move either way.
    w.m_selected = 1;
    // An unconsumed key may still have acted: arrows start a walk and brackets change the item,
    // though RouteKey returns false.
    EXPECT_EQ(wnd.RouteKey(c.key), c.consumed) << c.key;
    // Repeats are routed like presses.
    wnd.RouteKey(c.key);
    EXPECT_EQ(w.m_x, c.x) << c.key;
    EXPECT_EQ(w.m_state, c.state) << c.key;
    // After two presses the selection has stopped at an end: VK_LBRACKET goes 1, 0, 0 and
    // VK_RBRACKET goes 1, 2, 2, with no wrapping.
    EXPECT_EQ(w.m_selected, c.key == VK_RBRACKET ? 2 : c.selected) << c.key;
  }
  // The end screen still routes the play keys; the world ignores them.
  CGameApp app;
  StandInWindow port;
  CGameWnd wnd(app, port);
  app.m_world.m_state = STATE_END;
  app.m_world.m_line = 3;
  EXPECT_TRUE(wnd.RouteKey(VK_ENTER));
  EXPECT_FALSE(wnd.RouteKey(VK_LEFT));
  EXPECT_EQ(app.m_world.m_state, STATE_END);
}

TEST(KeyRouting, TickStepsAndPaintDoesNot) {
  CGameApp app;
  StandInWindow port;
  CGameWnd wnd(app, port);
  wnd.OnInitWindow();
  EXPECT_EQ(app.m_sprites.Count(), 17);  // unreadable files still give entries
  wnd.OnTimer(0);
  EXPECT_EQ(app.m_world.m_tick, 2);
  wnd.OnPaint();
  wnd.OnPaint();
  // Painting must not advance the game, or each repaint of the window would speed it up.
  EXPECT_EQ(app.m_world.m_tick, 2);
  EXPECT_EQ(port.presented, 3);
  EXPECT_EQ(wnd.Surface().frame.Width(), 64);
  EXPECT_EQ(wnd.Surface().frame.Height(), 48);
}

}  // namespace
