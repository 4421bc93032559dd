// The game window on SDL2: a borderless full-screen (or resizable) window
// whose own surface the frame is drawn into (no GL, no renderer), F11
// between the two, and the translation of SDL's events into key-downs with
// Windows virtual-key codes, repaints and quits. Gamepads come through SDL's
// game controller API, whose mapping database (with SDL_GAMECONTROLLERCONFIG)
// says which button of a pad is which.
#include "platform/window.h"

#include <zlib.h>
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "app/app_messages.h"


namespace {

// The frame's pixel words are the surface's XRGB8888 (RGB888) as they are.
static_assert(kPixels == kDesktopPixels, "the desktop window shows 0x00RRGGBB pixel words");

// SDL's video subsystem is started with the first window and left running
// until the process ends, which releases it anyway. Shutting it down earlier
// unloads the display libraries SDL opened, and what they never freed then
// shows in leak reports as leaks from unknown code.
bool StartVideo(std::string* error) {
  static bool started = false;
  if (started) return true;
  // Where SDL shows the window's surface through a texture, it is drawn
  // 1:1 and must never be smoothed.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // A full-screen game that hides itself when another window takes the focus
  // is only confusing on a desktop with several screens.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The game writes nothing; some GL drivers would keep a shader cache in
  // the user's home unless told not to (a setting the user made wins).
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
#ifdef SIGPIPE
  // A display that goes away closes the connection under a write to it; the
  // write must fail (and the display library say so and end the program)
  // rather than the program being killed without a word.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // With no display SDL falls back to drivers that draw into memory only: a
  // game nobody can see would run until killed. Those drivers serve only
  // when asked for by name (SDL_VIDEODRIVER, as the tests do).
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 ||
                                    SDL_strcmp(driver, "dummy") == 0);
  if (invisible && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (error) *error = Text(kWindowNoDisplay);
    return false;
  }
  // On X11, SDL would show the window's surface through a GL texture unless
  // told otherwise; without a GPU that means a software rasteriser and its
  // threads for what is a plain copy, which the X server's shared-memory
  // images do at a fraction of the cost. Other drivers keep SDL's choice (on
  // Wayland the texture is the only way). SDL_FRAMEBUFFER_ACCELERATION=1 in
  // the environment still asks for the texture.
  if (driver && SDL_strcmp(driver, "x11") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // Gamepads are welcome but not needed: without them the keyboard plays.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "tirva: %s\n", Fill(kWindowNoGamepads, {SDL_GetError()}).c_str());
  }
  started = true;
  return true;
}

// Virtual-key code of a physical key. The letters, digits, arrows, Enter,
// Escape and the two bracket keys are what the key routing looks at; the rest
// get their usual Windows codes so that they still count as "a key" (0 when
// there is none).
int VirtualKeyOf(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return '1' + (sc - SDL_SCANCODE_KP_1);
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 112 + (sc - SDL_SCANCODE_F1);
  switch (sc) {
    case SDL_SCANCODE_0:
    case SDL_SCANCODE_KP_0: return '0';
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER: return VK_ENTER;
    case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
    case SDL_SCANCODE_LEFT: return VK_LEFT;
    case SDL_SCANCODE_UP: return VK_UP;
    case SDL_SCANCODE_RIGHT: return VK_RIGHT;
    case SDL_SCANCODE_DOWN: return VK_DOWN;
    case SDL_SCANCODE_LEFTBRACKET: return VK_LBRACKET;
    case SDL_SCANCODE_RIGHTBRACKET: return VK_RBRACKET;
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return 16;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return 17;
    case SDL_SCANCODE_PAUSE: return 19;
    case SDL_SCANCODE_CAPSLOCK: return 20;
    case SDL_SCANCODE_SPACE: return 32;
    case SDL_SCANCODE_PAGEUP: return 33;
    case SDL_SCANCODE_PAGEDOWN: return 34;
    case SDL_SCANCODE_END: return 35;
    case SDL_SCANCODE_HOME: return 36;
    case SDL_SCANCODE_INSERT: return 45;
    case SDL_SCANCODE_DELETE: return 46;
    case SDL_SCANCODE_SEMICOLON: return 186;
    case SDL_SCANCODE_EQUALS: return 187;
    case SDL_SCANCODE_COMMA: return 188;
    case SDL_SCANCODE_MINUS: return 189;
    case SDL_SCANCODE_PERIOD: return 190;
    case SDL_SCANCODE_SLASH: return 191;
    case SDL_SCANCODE_GRAVE: return 192;
    case SDL_SCANCODE_BACKSLASH: return 220;
    case SDL_SCANCODE_APOSTROPHE: return 222;
    default: return 0;
  }
}

// Keys pressed with Alt, Alt itself and F10 are the system's keys (the menu
// keys of a desktop window); the game never sees them.
bool IsSystemKey(const SDL_Keysym& key) {
  if (key.mod & KMOD_ALT) return true;
  return key.scancode == SDL_SCANCODE_LALT || key.scancode == SDL_SCANCODE_RALT ||
         key.scancode == SDL_SCANCODE_F10;
}

class SdlWindow final : public Window {
 public:
  SdlWindow(SDL_Window* window, const WindowOptions& options)
      : m_window(window), m_title(options.title), m_fullscreen(options.fullscreen) {
    if (!options.fullscreen && options.width > 0 && options.height > 0) {
      m_windowWidth = options.width;
      m_windowHeight = options.height;
    }
    // The pads plugged in before this window was made (SDL announces them
    // only once, when it starts).
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
  }

  ~SdlWindow() override {
    for (const auto& [id, pad] : m_pads) SDL_GameControllerClose(pad);
    SDL_DestroyWindow(m_window);
  }

  bool WaitEvent(WindowEvent& event, int timeoutMs) override {
    // Events the game does not care about (mouse, key-ups, text input) are
    // skipped without giving up the rest of the wait.
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
      SDL_Event e;
      int got;
      if (timeoutMs < 0) {
        got = SDL_WaitEvent(&e);
      } else {
        const Uint64 now = SDL_GetTicks64();
        const int left = now >= deadline ? 0 : static_cast<int>(deadline - now);
        got = left == 0 ? SDL_PollEvent(&e) : SDL_WaitEventTimeout(&e, left);
      }
      if (!got) return false;
      if (Translate(e, event)) return true;
    }
  }

  void ClientSize(int* width, int* height) override {
    int w = 0, h = 0;
    if (!Hidden()) {
      // The window's surface has the size of its client area; it is made
      // again at the new size after a resize.
      if (SDL_Surface* surface = Surface()) {
        w = surface->w;
        h = surface->h;
      } else {
        SDL_GetWindowSize(m_window, &w, &h);
      }
    }
    if (width) *width = w;
    if (height) *height = h;
  }

  uint32_t* FrameBuffer(int width, int height) override {
    if (width <= 0 || height <= 0 || Hidden()) return nullptr;
    SDL_Surface* surface = Surface();
    if (!surface || SDL_MUSTLOCK(surface) || surface->w != width || surface->h != height ||
        surface->format->format != SDL_PIXELFORMAT_RGB888 ||
        surface->pitch != width * static_cast<int>(sizeof(uint32_t))) {
      return nullptr;
    }
    return static_cast<uint32_t*>(surface->pixels);
  }

  void Present(const Frame& frame) override {
    if (Hidden()) return;
    SDL_Surface* surface = Surface();
    if (!surface) return;
    if (frame.Pixels() != surface->pixels || frame.Width() != surface->w ||
        frame.Height() != surface->h) {
      CopyToSurface(frame, surface);
    }
    // A failure is said once, until showing works again; each frame tries anew.
    if (SDL_UpdateWindowSurface(m_window) != 0) {
      Complain(m_showFailed, Text(kWindowCannotShow));
    } else {
      m_showFailed = false;
    }
  }

  PadState ReadPads() override {
    PadState merged;
    for (const auto& [id, pad] : m_pads) {
      // A structured binding cannot be captured by every compiler (clang
      // before 16 refuses it); the controller is named for the lambda.
      SDL_GameController* const controller = pad;
      auto button = [&](SDL_GameControllerButton b) {
        return SDL_GameControllerGetButton(controller, b) != 0 || (m_tapped & (1u << b)) != 0;
      };
      PadState one;
      one.up = button(SDL_CONTROLLER_BUTTON_DPAD_UP);
      one.down = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
      one.left = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
      one.right = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
      one.south = button(SDL_CONTROLLER_BUTTON_A);
      one.start = button(SDL_CONTROLLER_BUTTON_START);
      one.back = button(SDL_CONTROLLER_BUTTON_BACK);
      one.leftShoulder = button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
      one.rightShoulder = button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
      one.stickX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0;
      one.stickY = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0;
      MergePad(merged, one);
    }
    m_tapped = 0;
    return merged;
  }

  void SetClientSize(int width, int height) override {
    if (width <= 0 || height <= 0) return;
    m_windowWidth = width;
    m_windowHeight = height;
    if (m_fullscreen) return;
    SDL_SetWindowSize(m_window, width, height);
    SDL_SetWindowPosition(m_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }

  // SDL2 has no scale setting of the desktop's; the screen's DPI as SDL
  // reports it, over 96, is the nearest. Where SDL cannot say, 1.
  double ScaleFactor() override {
    const int display = SDL_GetWindowDisplayIndex(m_window);
    float hdpi = 0;
    if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &hdpi, nullptr) != 0 || !(hdpi > 0)) {
      return 1;
    }
    return hdpi / 96.0;
  }

  void ShowWarning(const std::string& utf8Text) override {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, m_title.c_str(), utf8Text.c_str(), m_window);
  }

 private:
  // Minimised or hidden: nothing to draw into, nothing to show.
  bool Hidden() const {
    return (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
  }

  // The window's surface, made (again) by SDL when the window's size has
  // changed. A failure is said once; the next frame tries again.
  SDL_Surface* Surface() {
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface) {
      Complain(m_noSurface, Text(kWindowNoSurface));
    } else {
      m_noSurface = false;
    }
    return surface;
  }

  static void Report(const char* what) { std::fprintf(stderr, "tirva: %s: %s\n", what, SDL_GetError()); }
  // Reports what failed, once while `said` stays set.
  static void Complain(bool& said, const char* what) {
    if (said) return;
    said = true;
    Report(what);
  }

  // The frame into the top-left corner of the surface, converted to the
  // surface's format where it has another; whatever the frame does not
  // cover is black.
  static void CopyToSurface(const Frame& frame, SDL_Surface* surface) {
    const int w = std::min(frame.Width(), surface->w);
    const int h = std::min(frame.Height(), surface->h);
    if (w < surface->w || h < surface->h) SDL_FillRect(surface, nullptr, 0);
    if (w <= 0 || h <= 0) return;
    if (SDL_LockSurface(surface) != 0) return;
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, frame.Pixels(),
                      frame.Width() * static_cast<int>(sizeof(uint32_t)), surface->format->format,
                      surface->pixels, surface->pitch);
    SDL_UnlockSurface(surface);
  }

  // F11: full screen becomes a window of the last window size (1024 x 768
  // the first time) and back. The size change arrives as a repaint.
  void ToggleFullscreen() {
    if (m_fullscreen) {
      if (SDL_SetWindowFullscreen(m_window, 0) != 0) {
        Report(Text(kWindowCannotLeaveFull));
        return;
      }
      m_fullscreen = false;
      SDL_SetWindowBordered(m_window, SDL_TRUE);
      SDL_SetWindowResizable(m_window, SDL_TRUE);
      SDL_SetWindowSize(m_window, m_windowWidth, m_windowHeight);
      SDL_SetWindowPosition(m_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
      SDL_GetWindowSize(m_window, &m_windowWidth, &m_windowHeight);
      const int display = std::max(0, SDL_GetWindowDisplayIndex(m_window));
      SDL_Rect bounds;
      if (SDL_GetDisplayBounds(display, &bounds) != 0) {
        Report(Text(kWindowCannotGoFull));
        return;
      }
      SDL_SetWindowResizable(m_window, SDL_FALSE);
      SDL_SetWindowBordered(m_window, SDL_FALSE);
      // Placed and sized by hand as well, for screens without a window
      // manager to do it.
      SDL_SetWindowPosition(m_window, bounds.x, bounds.y);
      SDL_SetWindowSize(m_window, bounds.w, bounds.h);
      if (SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Report(Text(kWindowCannotGoFull));
      }
      m_fullscreen = true;
    }
  }

  // Opens the pad of that device index, unless it is open or SDL's mapping
  // database does not know it as a gamepad.
  void OpenPad(int deviceIndex) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || m_pads.count(id)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) m_pads.emplace(id, pad);
  }

  bool Translate(const SDL_Event& e, WindowEvent& event) {
    switch (e.type) {
      case SDL_CONTROLLERDEVICEADDED:
        // Also sent for every pad already plugged in when SDL starts.
        OpenPad(e.cdevice.which);
        event = {WindowEvent::PAD, 0};
        return true;
      case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = m_pads.find(e.cdevice.which);
        if (it != m_pads.end()) {
          SDL_GameControllerClose(it->second);
          m_pads.erase(it);
        }
        event = {WindowEvent::PAD, 0};
        return true;
      }
      case SDL_CONTROLLERBUTTONDOWN:
        // Held until the next read, so that a tap shorter than the wait
        // for it still counts.
        if (e.cbutton.button < 32) m_tapped |= 1u << e.cbutton.button;
        event = {WindowEvent::PAD, 0};
        return true;
      case SDL_CONTROLLERBUTTONUP:
      case SDL_CONTROLLERAXISMOTION:
        event = {WindowEvent::PAD, 0};
        return true;
      case SDL_QUIT:
        event = {WindowEvent::QUIT, 0};
        return true;
      case SDL_KEYDOWN:
        if (IsSystemKey(e.key.keysym)) return false;
        if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
          // The window's own key, not the game's; a held key toggles once.
          if (e.key.repeat) return false;
          ToggleFullscreen();
          event = {WindowEvent::REPAINT, 0};
          return true;
        }
        event = {WindowEvent::KEY_DOWN, VirtualKeyOf(e.key.keysym.scancode)};
        return true;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            event = {WindowEvent::REPAINT, 0};
            return true;
          default:
            return false;
        }
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // Where SDL shows the surface through a texture of its own, that
        // texture's contents are gone: draw the frame again.
        event = {WindowEvent::REPAINT, 0};
        return true;
      default:
        return false;
    }
  }

  SDL_Window* m_window;
  std::string m_title;
  bool m_fullscreen;
  int m_windowWidth = 1024;  // the size F11 gives the window
  int m_windowHeight = 768;
  bool m_noSurface = false;   // said that the window has no surface
  bool m_showFailed = false;  // said that a frame could not be shown
  std::map<SDL_JoystickID, SDL_GameController*> m_pads;  // the pads plugged in
  uint32_t m_tapped = 0;  // buttons pressed since the last ReadPads, a bit each
};

// The icon as an SDL surface; the picture has no alpha, so every pixel is
// made opaque.
void SetIcon(SDL_Window* window, const Image& icon) {
  if (icon.width <= 0 || icon.height <= 0 ||
      icon.pixels.size() < static_cast<size_t>(icon.width) * icon.height) {
    return;
  }
  std::vector<uint32_t> argb(icon.pixels.size());
  for (size_t i = 0; i < argb.size(); ++i) argb[i] = RgbOf(icon.pixels[i]) | 0xFF000000u;
  SDL_Surface* surface = SDL_CreateRGBSurfaceFrom(
      argb.data(), icon.width, icon.height, 32, icon.width * 4, 0x00FF0000u, 0x0000FF00u,
      0x000000FFu, 0xFF000000u);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
  SDL_FreeSurface(surface);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, const Image& icon,
                                     std::string* error) {
  if (!StartVideo(error)) return nullptr;

  int x, y, w, h;
  // Made hidden and shown once the icon and the cursor are set, so that the
  // window never appears without them.
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (options.fullscreen) {
    // The window is made exactly as large as the display and placed on it,
    // so it covers the screen even where no window manager would maximise it.
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) != 0) {
      if (error) *error = SDL_GetError();
      return nullptr;
    }
    x = bounds.x;
    y = bounds.y;
    w = bounds.w;
    h = bounds.h;
    flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP;
  } else {
    x = SDL_WINDOWPOS_CENTERED;
    y = SDL_WINDOWPOS_CENTERED;
    w = options.width > 0 ? options.width : 1024;
    h = options.height > 0 ? options.height : 768;
    flags |= SDL_WINDOW_RESIZABLE;
  }

  // Full screen too carries the title: the task bar and the window switcher
  // show it.
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags);
  if (!window) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SetIcon(window, icon);
  SDL_ShowCursor(SDL_DISABLE);
  // Key-downs are all the game reads; no input method should pop up.
  SDL_StopTextInput();
  SDL_ShowWindow(window);
  // Black until the first frame arrives. A window that has no surface to
  // draw into cannot show the game at all.
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) {
    if (error) *error = Fill(kWindowNoSurfaceWhy, {SDL_GetError()});
    SDL_DestroyWindow(window);
    return nullptr;
  }
  SDL_FillRect(surface, nullptr, 0);
  SDL_UpdateWindowSurface(window);
  return std::make_unique<SdlWindow>(window, options);
}

uint64_t MonotonicMilliseconds() {
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

// The versions of the libraries loaded now, which may differ from those the
// program was built with.
std::string HostLibraryVersions() {
  SDL_version sdl;
  SDL_GetVersion(&sdl);
  const SDL_version* ttf = TTF_Linked_Version();
  auto text = [](const char* name, const SDL_version& v) {
    return std::string(name) + " " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
           std::to_string(v.patch) + "\n";
  };
  return text("SDL2", sdl) + (ttf ? text("SDL2_ttf", *ttf) : std::string()) + "zlib " + zlibVersion() + "\n";
}
