// The SDL window on SDL's display-less video driver: events pushed into
// SDL's queue come out of WaitEvent as virtual-key codes, repaints and quits;
// sizes and the presented pixels are those of the frame, drawn into the
// window's own surface or copied there; F11 switches full screen.
#include "platform/window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <memory>
#include <sstream>
#include <string>
#include <functional>
#include <vector>

#include "app/command_line.h"
#include "app/headless.h"
#include "app/window_loop.h"
#include "platform/cp1251.h"
#include "platform/host_fs.h"
#include "support/test_support.h"

namespace {

// A title as the window loop makes it, Cyrillic and the middle dot included.
const char kTitle[] = "\xD0\x9C\xD0\xB0\xD1\x8F\xD0\xBA \xC2\xB7 tirva";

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
    options.title = kTitle;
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
// as a key-down, and switches a window to full screen and back to a window
// of its earlier size, keeping the title (the task bar shows it either way).
TEST_F(SdlWindowTest, F11SwitchesBetweenAWindowAndFullScreen) {
  auto window = Open(false, 333, 211);
  ASSERT_TRUE(window);
  SDL_Window* sdlWindow = OpenSdlWindow();
  ASSERT_TRUE(sdlWindow);
  EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), kTitle);
  SDL_Rect bounds;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);

  struct Step {
    bool fullscreen;
    int w, h;
  } steps[] = {{true, bounds.w, bounds.h}, {false, 333, 211}, {true, bounds.w, bounds.h}};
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
    EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), kTitle);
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
  EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), kTitle);
  PushKey(SDL_SCANCODE_F11);
  WindowEvent event;
  ASSERT_TRUE(window->WaitEvent(event, 1000));
  EXPECT_EQ(event.type, WindowEvent::REPAINT);
  while (window->WaitEvent(event, 50)) EXPECT_EQ(event.type, WindowEvent::REPAINT);
  int w = 0, h = 0;
  window->ClientSize(&w, &h);
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 768);
  EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), kTitle);
  EXPECT_FALSE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN);
}

// A virtual gamepad (SDL's own, mapped by its controller database like any
// pad): plugged in, it is announced as a PAD event; each button and the
// left stick read back as the PadState field it stands for; unplugged, the
// window reads no pad at all.
class SdlPadTest : public SdlWindowTest {
 protected:
  void SetUp() override {
    SdlWindowTest::SetUp();
    // The dummy driver's window never has the keyboard focus, without
    // which SDL holds a pad's events back.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  }
  // Plugs in a virtual pad with all of a game controller's buttons and
  // axes; its device index, or -1.
  static int PlugPad() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return -1;
    return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                     SDL_CONTROLLER_BUTTON_MAX, 0);
  }
  // Waits for the window to report a PAD event; the events before it are
  // dropped.
  static bool AwaitPadEvent(Window& window) {
    WindowEvent event;
    for (int i = 0; i < 40; ++i) {
      if (window.WaitEvent(event, 50) && event.type == WindowEvent::PAD) return true;
    }
    return false;
  }
};

TEST_F(SdlPadTest, ButtonsAndStickOfAVirtualPad) {
  auto window = Open(false);
  ASSERT_TRUE(window);
  const int index = PlugPad();
  ASSERT_GE(index, 0) << SDL_GetError();
  ASSERT_TRUE(SDL_IsGameController(index)) << "SDL's mapping database does not know its own virtual pad";
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_TRUE(stick) << SDL_GetError();
  ASSERT_TRUE(AwaitPadEvent(*window)) << "no PAD event when the pad was plugged in";
  PadState none = window->ReadPads();
  EXPECT_FALSE(none.up || none.down || none.left || none.right || none.south || none.start ||
               none.back || none.leftShoulder || none.rightShoulder);

  const struct {
    SDL_GameControllerButton button;
    bool PadState::*field;
  } buttons[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, &PadState::up},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, &PadState::down},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, &PadState::left},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, &PadState::right},
      {SDL_CONTROLLER_BUTTON_A, &PadState::south},
      {SDL_CONTROLLER_BUTTON_START, &PadState::start},
      {SDL_CONTROLLER_BUTTON_BACK, &PadState::back},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, &PadState::leftShoulder},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, &PadState::rightShoulder},
  };
  const std::vector<bool PadState::*> fields = {
      &PadState::up,    &PadState::down, &PadState::left,         &PadState::right,
      &PadState::south, &PadState::start, &PadState::back, &PadState::leftShoulder,
      &PadState::rightShoulder};
  for (const auto& b : buttons) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(b.button));
    ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, b.button, SDL_PRESSED), 0);
    ASSERT_TRUE(AwaitPadEvent(*window));
    const PadState pad = window->ReadPads();
    for (auto field : fields) EXPECT_EQ(pad.*field, field == b.field);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, b.button, SDL_RELEASED), 0);
    ASSERT_TRUE(AwaitPadEvent(*window));
    EXPECT_FALSE(window->ReadPads().*b.field);
  }
  // A tap that is over before the window reads the pad still counts, once.
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
  SDL_JoystickUpdate();
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, SDL_RELEASED);
  ASSERT_TRUE(AwaitPadEvent(*window));
  for (WindowEvent rest; window->WaitEvent(rest, 50);) {
  }
  EXPECT_TRUE(window->ReadPads().start);
  EXPECT_FALSE(window->ReadPads().start);

  // B, X, Y and the right stick are not the game's.
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_Y, SDL_PRESSED);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  ASSERT_TRUE(AwaitPadEvent(*window));
  SDL_PumpEvents();
  PadState other = window->ReadPads();
  for (auto field : fields) EXPECT_FALSE(other.*field);
  EXPECT_EQ(other.stickX, 0);

  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 16384);
  ASSERT_TRUE(AwaitPadEvent(*window));
  SDL_PumpEvents();
  const PadState tilted = window->ReadPads();
  EXPECT_LE(tilted.stickX, -0.99);
  EXPECT_NEAR(tilted.stickY, 0.5, 0.01);

  // Unplugged while held: nothing is held any more.
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
  ASSERT_TRUE(AwaitPadEvent(*window));
  SDL_JoystickClose(stick);
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
  ASSERT_TRUE(AwaitPadEvent(*window));
  const PadState gone = window->ReadPads();
  EXPECT_FALSE(gone.left);
  EXPECT_EQ(gone.stickX, 0);
}

// The whole window loop with a pad plugged in after it started: Start
// leaves the poster and starts the hero's game, the d-pad held to the left
// walks the hero, Back ends the game. The record holds keys, never the pad,
// and replayed by the headless driver it walks the hero just as far.
TEST_F(SdlPadTest, ThePadPlaysTheGameAndTheRecordHoldsKeys) {
  TempDir game;
  game.Write("images/level.txt",
             Utf8ToCp1251("клетка\nсимвол .\n-клетка\nкарта\n..........\n-карта\nначало 8 0\n"));
  const std::string record = game.File("record.txt");
  ScopedChdir in(game.Path());

  std::atomic<bool> done{false};
  std::atomic<bool> plugged{false};
  // The pad's player: waits for the loop to run, plugs the pad in and plays.
  // An SDL thread, so that SDL frees what it keeps per thread when it ends.
  std::function<void()> play = [&] {
    auto pause = [&](int ms) { SDL_Delay(static_cast<Uint32>(ms)); };
    pause(300);
    const int index = PlugPad();
    SDL_Joystick* stick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    plugged = stick != nullptr;
    if (!stick) return;
    auto tap = [&](SDL_GameControllerButton button) {
      SDL_JoystickSetVirtualButton(stick, button, SDL_PRESSED);
      pause(120);
      SDL_JoystickSetVirtualButton(stick, button, SDL_RELEASED);
      pause(300);
    };
    pause(200);
    tap(SDL_CONTROLLER_BUTTON_START);  // the poster
    tap(SDL_CONTROLLER_BUTTON_A);      // the choice: the hero
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
    pause(2500);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_RELEASED);
    pause(800);
    for (int i = 0; i < 20 && !done; ++i) tap(SDL_CONTROLLER_BUTTON_BACK);
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
  };
  SDL_Thread* player = SDL_CreateThread(
      [](void* f) {
        (*static_cast<std::function<void()>*>(f))();
        return 0;
      },
      "pad player", &play);
  ASSERT_TRUE(player) << SDL_GetError();
  CommandLine options;
  options.windowed = true;
  options.windowWidth = 320;
  options.windowHeight = 200;
  options.recordPath = record;
  const int status = RunWindowed(options);
  done = true;
  SDL_WaitThread(player, nullptr);
  ASSERT_TRUE(plugged) << SDL_GetError();
  EXPECT_EQ(status, 0);

  std::string text;
  ASSERT_TRUE(ReadWholeFile(record, 1 << 20, &text));
  EXPECT_NE(text.find("key ENTER\n"), std::string::npos) << text;
  EXPECT_NE(text.find("key LEFT\n"), std::string::npos) << text;
  EXPECT_EQ(text.rfind("key ESCAPE\n"), text.size() - 11) << text;
  EXPECT_EQ(text.find("pad"), std::string::npos) << text;

  // Replayed up to the Escape, the hero stands at least three cells left of
  // the start: the held d-pad repeated.
  std::istringstream script(text.substr(0, text.size() - 11) + "state\n");
  std::ostringstream out, err;
  HeadlessDriver driver(1024, 768, game.Path(), out, err);
  EXPECT_EQ(driver.Run(script), 0) << err.str();
  const std::string state = out.str();
  const size_t at = state.find("\"x\":");
  ASSERT_NE(at, std::string::npos) << state;
  const int x = std::atoi(state.c_str() + at + 4);
  EXPECT_LE(x, 5) << state;
  EXPECT_NE(state.find("\"character\":0"), std::string::npos) << state;
}

// --version's library lines name the SDL2 that is loaded, then SDL2_ttf,
// then zlib.
TEST(HostLibraryVersions, NameTheLoadedSdlAndSdlTtf) {
  SDL_version sdl;
  SDL_GetVersion(&sdl);
  const std::string versions = HostLibraryVersions();
  const std::string first = "SDL2 " + std::to_string(sdl.major) + "." + std::to_string(sdl.minor) + "." +
                            std::to_string(sdl.patch) + "\n";
  EXPECT_EQ(versions.rfind(first, 0), 0u) << versions;
  const size_t ttf = versions.find("\nSDL2_ttf 2.");
  ASSERT_NE(ttf, std::string::npos) << versions;
  EXPECT_NE(versions.find(std::string("\nzlib ") + zlibVersion() + "\n"), std::string::npos) << versions;
  EXPECT_EQ(versions.back(), '\n');
}

}  // namespace
