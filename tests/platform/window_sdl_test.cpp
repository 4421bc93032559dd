// The SDL window on SDL's display-less video driver: events pushed into
// SDL's queue come out of WaitEvent as virtual-key codes, repaints and quits;
// sizes and the presented pixels are those of the frame.
#include "platform/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No display is needed: SDL's dummy driver keeps a window in memory.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  }

  std::unique_ptr<Window> Open(bool fullscreen, int width = 320, int height = 200) {
    WindowOptions options;
    options.fullscreen = fullscreen;
    options.width = width;
    options.height = height;
    options.title = "tirva";
    Image icon;
    icon.width = 2;
    icon.height = 2;
    icon.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    std::string error;
    auto window = Window::Open(options, icon, &error);
    EXPECT_TRUE(window) << error;
    if (window) {
      // Whatever the driver queued while opening is not under test.
      SDL_PumpEvents();
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    return window;
  }

  static void PushKey(SDL_Scancode scancode, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  static void PushWindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  static void PushType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
};

TEST_F(SdlWindowTest, KeyDownsBecomeVirtualKeyCodes) {
  auto window = Open(false);
  ASSERT_TRUE(window);
  struct Case {
    SDL_Scancode scancode;
    int code;
  } cases[] = {
      {SDL_SCANCODE_RETURN, 13},   {SDL_SCANCODE_KP_ENTER, 13},   {SDL_SCANCODE_ESCAPE, 27},
      {SDL_SCANCODE_LEFT, 37},     {SDL_SCANCODE_UP, 38},         {SDL_SCANCODE_RIGHT, 39},
      {SDL_SCANCODE_DOWN, 40},     {SDL_SCANCODE_LEFTBRACKET, 219},
      {SDL_SCANCODE_RIGHTBRACKET, 221},
      {SDL_SCANCODE_A, 'A'},       {SDL_SCANCODE_M, 'M'},         {SDL_SCANCODE_Z, 'Z'},
      {SDL_SCANCODE_1, '1'},       {SDL_SCANCODE_9, '9'},         {SDL_SCANCODE_0, '0'},
      {SDL_SCANCODE_KP_1, '1'},    {SDL_SCANCODE_KP_9, '9'},      {SDL_SCANCODE_KP_0, '0'},
      {SDL_SCANCODE_SPACE, 32},    {SDL_SCANCODE_F1, 112},        {SDL_SCANCODE_F12, 123},
      // A key without a Windows code still arrives, as "some other key".
      {SDL_SCANCODE_APPLICATION, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    PushKey(c.scancode);
    WindowEvent event;
    ASSERT_TRUE(window->WaitEvent(event, 1000));
    EXPECT_EQ(event.type, WindowEvent::KEY_DOWN);
    EXPECT_EQ(event.virtualKey, c.code);
  }
}

// Auto-repeats count as presses, Shift and Ctrl do not change the code, and
// the system's keys (anything with Alt, Alt itself, F10) never arrive: the
// next key does, without the wait giving up in between.
TEST_F(SdlWindowTest, RepeatsArriveAndSystemKeysDoNot) {
  auto window = Open(false);
  ASSERT_TRUE(window);
  PushKey(SDL_SCANCODE_RIGHT, KMOD_NONE, 1);
  PushKey(SDL_SCANCODE_LEFTBRACKET, KMOD_LSHIFT);
  PushKey(SDL_SCANCODE_X, KMOD_LALT);
  PushKey(SDL_SCANCODE_RETURN, KMOD_RALT);
  PushKey(SDL_SCANCODE_LALT, KMOD_LALT);
  PushKey(SDL_SCANCODE_RALT);
  PushKey(SDL_SCANCODE_F10);
  PushKey(SDL_SCANCODE_Q, KMOD_LCTRL);
  const int expected[] = {VK_RIGHT, VK_LBRACKET, 'Q'};
  for (int code : expected) {
    WindowEvent event;
    ASSERT_TRUE(window->WaitEvent(event, 1000));
    EXPECT_EQ(event.type, WindowEvent::KEY_DOWN);
    EXPECT_EQ(event.virtualKey, code);
  }
  WindowEvent event;
  EXPECT_FALSE(window->WaitEvent(event, 0));
}

TEST_F(SdlWindowTest, ExposeAndResizeRepaintAndQuitQuits) {
  auto window = Open(false);
  ASSERT_TRUE(window);
  PushWindowEvent(SDL_WINDOWEVENT_MOVED);  // not the game's business
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  PushType(SDL_MOUSEMOTION);
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  PushType(SDL_KEYUP);
  PushType(SDL_QUIT);
  const WindowEvent::Type expected[] = {WindowEvent::REPAINT, WindowEvent::REPAINT,
                                        WindowEvent::QUIT};
  for (WindowEvent::Type type : expected) {
    WindowEvent event;
    ASSERT_TRUE(window->WaitEvent(event, 1000));
    EXPECT_EQ(event.type, type);
  }
}

// Events the game ignores do not cut the wait short: it lasts its whole
// timeout and then reports that nothing came.
TEST_F(SdlWindowTest, IgnoredEventsDoNotEndTheWaitEarly) {
  auto window = Open(false);
  ASSERT_TRUE(window);
  PushType(SDL_MOUSEMOTION);
  PushType(SDL_KEYUP);
  PushWindowEvent(SDL_WINDOWEVENT_MOVED);
  const uint64_t start = MonotonicMilliseconds();
  WindowEvent event;
  EXPECT_FALSE(window->WaitEvent(event, 150));
  EXPECT_GE(MonotonicMilliseconds() - start, 140u);
}

TEST_F(SdlWindowTest, ClientSizeIsTheAskedSizeOrTheWholeDisplay) {
  {
    auto window = Open(false, 333, 211);
    ASSERT_TRUE(window);
    int w = 0, h = 0;
    window->ClientSize(&w, &h);
    EXPECT_EQ(w, 333);
    EXPECT_EQ(h, 211);
  }
  auto window = Open(true);
  ASSERT_TRUE(window);
  SDL_Rect bounds;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
  int w = 0, h = 0;
  window->ClientSize(&w, &h);
  EXPECT_EQ(w, bounds.w);
  EXPECT_EQ(h, bounds.h);
}

// The frame reaches the window pixel for pixel, colours in their places.
TEST_F(SdlWindowTest, PresentShowsTheFrameUnchanged) {
  auto window = Open(false, 64, 48);
  ASSERT_TRUE(window);
  Frame frame(64, 48);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      frame.Row(y)[x] = (x * 4) << 16 | (y * 5) << 8 | ((x + y) & 1) * 0xFF;
    }
  }
  window->Present(frame);
  // The only SDL window open now; ids count up over the whole test run.
  SDL_Window* sdlWindow = nullptr;
  for (Uint32 id = 1; id < 10000 && !sdlWindow; ++id) sdlWindow = SDL_GetWindowFromID(id);
  SDL_Renderer* renderer = sdlWindow ? SDL_GetRenderer(sdlWindow) : nullptr;
  ASSERT_TRUE(renderer);
  SDL_RendererInfo info;
  ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0);
  if (!(info.flags & SDL_RENDERER_SOFTWARE)) {
    GTEST_SKIP() << "only a software renderer can be read back after presenting";
  }
  std::vector<uint32_t> shown(64 * 48);
  ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, shown.data(), 64 * 4),
            0)
      << SDL_GetError();
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      ASSERT_EQ(shown[y * 64 + x] & 0xFFFFFF, frame.At(x, y)) << x << "," << y;
    }
  }
}

}  // namespace
