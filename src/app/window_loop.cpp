// The window's event loop. The tick timer is re-armed 50 ms after each tick
// has finished, so ticks never overlap or queue and a slow tick slows the
// game instead of being caught up.
#include "app/window_loop.h"

#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/icon.h"
#include "app/recorder.h"
#include "platform/window.h"

namespace {

constexpr int kTickMilliseconds = 50;

class WindowAdapter : public WindowPort {
 public:
  explicit WindowAdapter(Window& window) : m_window(window) {}
  void ClientSize(int* width, int* height) override { m_window.ClientSize(width, height); }
  void Present(const Frame& frame) override { m_window.Present(frame); }
  void ShowWarning(const std::string& text) override { m_window.ShowWarning(text); }
  void RequestQuit() override { m_quit = true; }
  bool QuitRequested() const { return m_quit; }

 private:
  Window& m_window;
  bool m_quit = false;
};

}  // namespace

int RunWindowed(const CommandLine& options) {
  WindowOptions wo;
  wo.fullscreen = !options.windowed;
  wo.width = options.windowWidth;
  wo.height = options.windowHeight;
  wo.title = "tirva";
  std::string error;
  std::unique_ptr<Window> window = Window::Open(wo, MakeProgramIcon(32), &error);
  if (!window) {
    std::cerr << "tirva: cannot open a window: " << error << "; try --headless\n";
    return 1;
  }
  ScriptRecorder recorder;
  if (!options.recordPath.empty() && !recorder.Open(options.recordPath)) {
    std::cerr << "tirva: cannot write the record '" << options.recordPath << "'\n";
    return 2;
  }
  WindowAdapter port(*window);
  CGameApp app;
  CGameWnd wnd(app, port);
  wnd.OnInitWindow();

  uint64_t nextTick = MonotonicMilliseconds() + kTickMilliseconds;
  while (!port.QuitRequested()) {
    const uint64_t now = MonotonicMilliseconds();
    if (now >= nextTick) {
      wnd.OnTimer(0);
      recorder.Tick();
      nextTick = MonotonicMilliseconds() + kTickMilliseconds;
      continue;
    }
    WindowEvent event;
    if (!window->WaitEvent(event, static_cast<int>(nextTick - now))) continue;
    switch (event.type) {
      case WindowEvent::KEY_DOWN:
        recorder.Key(event.virtualKey);
        if (!wnd.RouteKey(event.virtualKey) && event.virtualKey == VK_ESCAPE) {
          recorder.Finish();
          return 0;
        }
        break;
      case WindowEvent::REPAINT:
        wnd.OnPaint();
        break;
      case WindowEvent::QUIT:
        recorder.Key(VK_ESCAPE);  // closing the window replays as Escape
        recorder.Finish();
        return 0;
    }
  }
  recorder.Finish();
  return 0;
}
