// CWorld::DrawInputs: while a frame's inputs stay the same, so do its pixels.
// The demo is played by a seeded random hand (walking, items, Enter, the
// choice screen, Escape to the poster) for both characters at two sizes;
// every two frames in a row whose inputs are equal must be equal pixel for
// pixel, and equal inputs must come up often (else the check proves nothing).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "platform/window.h"
#include "support/test_support.h"
#include "world/world.h"

namespace {

class RecordingPort : public WindowPort {
 public:
  RecordingPort(int w, int h) : width(w), height(h) {}
  void ClientSize(int* w, int* h) override {
    *w = width;
    *h = height;
  }
  void Present(const Frame& frame) override {
    pixels.assign(frame.Pixels(), frame.Pixels() + static_cast<size_t>(frame.Width()) * frame.Height());
    shown = true;
  }
  void ShowWarning(const std::string&) override {}
  void RequestQuit() override {}
  int width, height;
  std::vector<uint32_t> pixels;
  bool shown = false;
};

TEST(DrawInputs, EqualInputsMeanEqualFramesThroughADemoPlayedAtRandom) {
  ScopedChdir here(TIRVA_DEMO_GAME);
  const int keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN,
                      VK_ENTER, VK_LBRACKET, VK_RBRACKET, VK_ENTER};
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{333, 250}}) {
    for (int character = 0; character < 2; ++character) {
      SCOPED_TRACE(testing::Message() << w << "x" << h << " character " << character);
      CGameApp app;
      RecordingPort port(w, h);
      CGameWnd wnd(app, port);
      wnd.OnInitWindow();
      std::mt19937 random(17 + character);
      std::string inputs, before;
      std::vector<uint32_t> previous;
      int equal = 0, changed = 0;
      auto frame = [&] {
        app.m_world.DrawInputs(wnd.Surface(), w, h, inputs);
        if (!previous.empty() && inputs == before) {
          ++equal;
          ASSERT_EQ(port.pixels, previous) << "equal inputs, other pixels, at tick " << app.m_world.m_tick
                                           << " in state " << app.m_world.m_state;
        } else {
          ++changed;
        }
        before = inputs;
        previous = port.pixels;
      };
      wnd.OnPaint();
      frame();
      // Into play as this character.
      wnd.PressKey(VK_ENTER);
      wnd.OnPaint();
      frame();
      if (character == 1) wnd.PressKey(VK_RIGHT);
      for (int i = 0; i < 6; ++i) {
        wnd.OnTimer(0);
        frame();
      }
      wnd.PressKey(VK_ENTER);
      for (int step = 0; step < 2500; ++step) {
        const unsigned roll = random() % 100;
        if (roll < 12) {
          wnd.PressKey(keys[random() % (sizeof keys / sizeof keys[0])]);
          wnd.OnPaint();
        } else if (roll == 12 && step % 500 == 0) {
          // Now and then back to the poster and through the choice again.
          wnd.PressKey(VK_ESCAPE);
          app.m_world.m_state = STATE_POSTER;
          wnd.OnPaint();
          frame();
          wnd.PressKey(VK_ENTER);
          wnd.OnPaint();
          frame();
          wnd.PressKey(VK_ENTER);
          wnd.OnPaint();
        } else {
          wnd.OnTimer(0);
        }
        frame();
      }
      EXPECT_GT(equal, 500);
      EXPECT_GT(changed, 100);
    }
  }
}

}  // namespace
