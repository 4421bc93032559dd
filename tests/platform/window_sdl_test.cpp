// The SDL window on SDL's display-less video driver: events pushed into
// SDL's queue come out of WaitEvent as virtual-key codes, repaints and quits;
// sizes and the presented pixels are those of the frame, drawn into the
// window's own surface or copied there; F11 switches full screen.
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

// The only SDL window open now; ids count up over the whole test run.
SDL_Window* OpenSdlWindow() {
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 10000 && !window; ++id) window = SDL_GetWindowFromID(id);
  return window;
}

uint32_t SurfacePixel(SDL_Surface* surface, int x, int y) {
  const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
  return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

void FillPattern(Frame& frame) {
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      frame.Row(y)[x] = (x * 4) << 16 | (y * 5) << 8 | ((x + y) & 1) * 0xFF;
    }
  }
}

// A frame of its own is copied into the window's surface pixel for pixel,
// colours in their places.
TEST_F(SdlWindowTest, PresentCopiesAFrameOfItsOwnUnchanged) {
  auto window = Open(false, 64, 48);
  ASSERT_TRUE(window);
  Frame frame(64, 48);
  FillPattern(frame);
  window->Present(frame);
  SDL_Window* sdlWindow = OpenSdlWindow();
  ASSERT_TRUE(sdlWindow);
  SDL_Surface* surface = SDL_GetWindowSurface(sdlWindow);
  ASSERT_TRUE(surface) << SDL_GetError();
  ASSERT_EQ(surface->w, 64);
  ASSERT_EQ(surface->h, 48);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) ASSERT_EQ(SurfacePixel(surface, x, y), frame.At(x, y)) << x << "," << y;
  }
  // A frame of another size fills the corner it covers; the rest is black.
  Frame small(10, 5);
  FillPattern(small);
  window->Present(small);
  EXPECT_EQ(SurfacePixel(surface, 9, 4), small.At(9, 4));
  EXPECT_EQ(SurfacePixel(surface, 10, 4), 0u);
  EXPECT_EQ(SurfacePixel(surface, 9, 5), 0u);
  EXPECT_EQ(SurfacePixel(surface, 63, 47), 0u);
}

// The window's own buffer is offered for a frame of the client size only; a
// frame drawn into it is what the window shows, and showing it copies
// nothing.
TEST_F(SdlWindowTest, AFrameIsDrawnStraightIntoTheWindowsBuffer) {
  auto window = Open(false, 64, 48);
  ASSERT_TRUE(window);
  int w = 0, h = 0;
  window->ClientSize(&w, &h);
  ASSERT_EQ(w, 64);
  ASSERT_EQ(h, 48);
  EXPECT_EQ(window->FrameBuffer(65, 48), nullptr);
  EXPECT_EQ(window->FrameBuffer(64, 47), nullptr);
  EXPECT_EQ(window->FrameBuffer(0, 0), nullptr);
  uint32_t* pixels = window->FrameBuffer(64, 48);
  ASSERT_NE(pixels, nullptr) << "the dummy driver's surface is 32-bit XRGB";
  SDL_Surface* surface = SDL_GetWindowSurface(OpenSdlWindow());
  ASSERT_TRUE(surface);
  EXPECT_EQ(static_cast<void*>(pixels), surface->pixels);

  Frame frame;
  frame.Attach(pixels, 64, 48);
  frame.Resize(64, 48);  // what a draw does first: the buffer stays the window's
  EXPECT_EQ(frame.Pixels(), pixels);
  FillPattern(frame);
  window->Present(frame);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) ASSERT_EQ(SurfacePixel(surface, x, y), frame.At(x, y)) << x << "," << y;
  }
}

// A hidden (or minimised) window has nothing to draw into: its client size
// is 0 x 0, it offers no buffer, and showing a frame does nothing.
TEST_F(SdlWindowTest, AHiddenWindowHasNoSizeAndShowsNothing) {
  auto window = Open(false, 64, 48);
  ASSERT_TRUE(window);
  SDL_Window* sdlWindow = OpenSdlWindow();
  ASSERT_TRUE(sdlWindow);
  SDL_HideWindow(sdlWindow);
  int w = -1, h = -1;
  window->ClientSize(&w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(window->FrameBuffer(64, 48), nullptr);
  Frame frame(64, 48);
  FillPattern(frame);
  window->Present(frame);
  window->Present(Frame());
  SDL_ShowWindow(sdlWindow);
  window->ClientSize(&w, &h);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 48);
}

// F11 is the window's key, not the game's: it arrives as a repaint, never
// as a key-down, and switches a window to full screen with no title and
// back to a window of its earlier size titled with the program's name.
TEST_F(SdlWindowTest, F11SwitchesBetweenAWindowAndFullScreen) {
  auto window = Open(false, 333, 211);
  ASSERT_TRUE(window);
  SDL_Window* sdlWindow = OpenSdlWindow();
  ASSERT_TRUE(sdlWindow);
  EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), "tirva");
  SDL_Rect bounds;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);

  struct Step {
    bool fullscreen;
    int w, h;
    const char* title;
  } steps[] = {{true, bounds.w, bounds.h, ""}, {false, 333, 211, "tirva"}, {true, bounds.w, bounds.h, ""}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.fullscreen ? "to full screen" : "to a window");
    PushKey(SDL_SCANCODE_F11);
    // The switch itself and the size changes it brings are all repaints.
    WindowEvent event;
    ASSERT_TRUE(window->WaitEvent(event, 1000));
    EXPECT_EQ(event.type, WindowEvent::REPAINT);
    while (window->WaitEvent(event, 50)) EXPECT_EQ(event.type, WindowEvent::REPAINT);
    EXPECT_EQ((SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                  SDL_WINDOW_FULLSCREEN_DESKTOP,
              step.fullscreen);
    EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), step.title);
    SDL_PumpEvents();
    int w = 0, h = 0;
    window->ClientSize(&w, &h);
    EXPECT_EQ(w, step.w);
    EXPECT_EQ(h, step.h);
  }
  // A held F11 switches once; its repeats are dropped.
  PushKey(SDL_SCANCODE_F11, KMOD_NONE, 1);
  PushKey(SDL_SCANCODE_A);
  WindowEvent event;
  ASSERT_TRUE(window->WaitEvent(event, 1000));
  EXPECT_EQ(event.type, WindowEvent::KEY_DOWN);
  EXPECT_EQ(event.virtualKey, 'A');
  EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN);
}

// Started full screen, the first F11 gives a 1024 x 768 window (the dummy
// display is that size too; the window test tells the two apart).
TEST_F(SdlWindowTest, TheFirstWindowFromFullScreenIs1024By768) {
  auto window = Open(true);
  ASSERT_TRUE(window);
  SDL_Window* sdlWindow = OpenSdlWindow();
  ASSERT_TRUE(sdlWindow);
  EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), "");
  PushKey(SDL_SCANCODE_F11);
  WindowEvent event;
  ASSERT_TRUE(window->WaitEvent(event, 1000));
  EXPECT_EQ(event.type, WindowEvent::REPAINT);
  while (window->WaitEvent(event, 50)) EXPECT_EQ(event.type, WindowEvent::REPAINT);
  int w = 0, h = 0;
  window->ClientSize(&w, &h);
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 768);
  EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), "tirva");
  EXPECT_FALSE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN);
}

// --version's library lines name the SDL2 that is loaded, then SDL2_ttf.
TEST(HostLibraryVersions, NameTheLoadedSdlAndSdlTtf) {
  SDL_version sdl;
  SDL_GetVersion(&sdl);
  const std::string versions = HostLibraryVersions();
  const std::string first = "SDL2 " + std::to_string(sdl.major) + "." + std::to_string(sdl.minor) + "." +
                            std::to_string(sdl.patch) + "\n";
  EXPECT_EQ(versions.rfind(first, 0), 0u) << versions;
  const size_t ttf = versions.find("\nSDL2_ttf 2.");
  ASSERT_NE(ttf, std::string::npos) << versions;
  EXPECT_EQ(versions.back(), '\n');
}

}  // namespace
