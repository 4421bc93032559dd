// The game window on the host's windowing system. Only the platform layer
// knows which library draws it; the shell sees key-downs as Windows
// virtual-key codes, repaint requests and quit requests, and reads the
// gamepads and the display's scale factor through it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/frame.h"
#include "platform/pad_state.h"
#include "platform/picture.h"

// Virtual-key codes the key routing uses.
enum VirtualKey : int {
  VK_ENTER = 13,
  VK_ESCAPE = 27,
  VK_LEFT = 37,
  VK_UP = 38,
  VK_RIGHT = 39,
  VK_DOWN = 40,
  VK_F5 = 116,
  VK_LBRACKET = 219,
  VK_RBRACKET = 221,
};

struct WindowEvent {
  // PAD: a gamepad changed (a button, the stick, one plugged in or out);
  // the loop reads ReadPads at once instead of at the next tick.
  enum Type { KEY_DOWN, REPAINT, QUIT, PAD };
  Type type = REPAINT;
  int virtualKey = 0;  // KEY_DOWN only; auto-repeats arrive as key-downs too
};

struct WindowOptions {
  bool fullscreen = true;  // borderless, covering the whole display
  int width = 0;           // size of the resizable window when not fullscreen
  int height = 0;
  std::string title;       // the window's (also in full screen) and its message box's
};

class Window {
 public:
  // Opens the window, sets the icon and hides the cursor. Null with *error
  // set when no window can be opened (no display, for example).
  static std::unique_ptr<Window> Open(const WindowOptions& options, const Image& icon,
                                      std::string* error);

  virtual ~Window() = default;
  // Waits up to timeoutMs for the next event; false when none came in time.
  virtual bool WaitEvent(WindowEvent& event, int timeoutMs) = 0;
  // The client area's size in pixels, measured now; 0 x 0 while the window
  // is minimised or hidden, so that nobody draws what cannot be seen.
  virtual void ClientSize(int* width, int* height) = 0;
  // The window's own pixel buffer, when a frame of this size can be drawn
  // straight into it (32-bit 0x00RRGGBB rows without padding); null when it
  // cannot, and the frame is then copied by Present. Valid until the next
  // Present or WaitEvent.
  virtual uint32_t* FrameBuffer(int width, int height) = 0;
  // Shows the frame in the window: a frame drawn into FrameBuffer is shown
  // as it is, any other is copied there first (1:1, no filtering).
  virtual void Present(const Frame& frame) = 0;
  // A modal warning box with one OK button; text is UTF-8, since it may
  // name host paths that CP1251 cannot hold. The caller also writes it to
  // stderr, so a host that cannot show a box says nothing more.
  virtual void ShowWarning(const std::string& utf8Text) = 0;
  // The gamepads plugged in now, merged into one (all released when there
  // are none, or the host has no pads). Where the host reports presses as
  // events, a button pressed and let go since the last read reads as down
  // once, so a quick tap is not lost between two reads.
  virtual PadState ReadPads() { return PadState(); }
  // The host's scale factor for the screen the window is on: 1 at 96 DPI,
  // 2 on a 200 % screen (not rounded; see app/display_scale.h).
  virtual double ScaleFactor() { return 1; }
  // Makes a window that is not full screen this large inside its frame (the
  // client area, in the screen's pixels), centred where it is; full screen,
  // the size a window goes back to. Ignored where the host cannot.
  virtual void SetClientSize(int /*width*/, int /*height*/) {}
};

// Milliseconds from an arbitrary start; only the shell's tick timer reads it.
uint64_t MonotonicMilliseconds();

// The libraries the port runs with and their versions, for --version: one
// line each ("SDL2 2.26.5"), each ending in a newline; empty when none.
std::string HostLibraryVersions();
