// The window's event loop. The tick timer is re-armed 50 ms after each tick
// has finished (its step and its frame drawn), so ticks never overlap or
// queue and a slow tick slows the game instead of being caught up. The frame
// is drawn into the window's own buffer and shown once the timer is armed.
// On a screen of high density it is drawn at the window's size divided by
// the display scale and shown zoomed; the gamepads are read each tick and
// whenever the window says they changed, and what they press goes through
// the same routing and record as the keyboard's keys.
#include "app/window_loop.h"

#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/app_messages.h"
#include "app/command_line.h"
#include "app/display_scale.h"
#include "app/game_app.h"
#include "app/icon.h"
#include "app/load_failure.h"
#include "app/pad_keys.h"
#include "app/recorder.h"
#include "app/start_messages.h"
#include "app/watch_reload.h"
#include "app/window_title.h"
#include "platform/cp1251.h"
#include "platform/display_path.h"
#include "platform/host_fs.h"
#include "platform/startup_error.h"
#include "platform/window.h"

namespace {

class WindowAdapter : public WindowPort {
 public:
  WindowAdapter(Window& window, ScriptRecorder& recorder, int zoom, std::string checkCommand)
      : m_window(window), m_recorder(recorder), m_zoom(zoom), m_checkCommand(std::move(checkCommand)) {}
  // The size the game draws at: the client area divided by the display
  // scale (read anew each frame: the window may have moved to another
  // screen). Every size a frame is drawn at goes into the record, so that a
  // replay draws its frames at the same sizes.
  void ClientSize(int* width, int* height) override {
    m_window.ClientSize(&m_clientWidth, &m_clientHeight);
    m_scale = DisplayScale(m_window.ScaleFactor(), m_zoom);
    *width = ScaledSide(m_clientWidth, m_scale);
    *height = ScaledSide(m_clientHeight, m_scale);
    m_recorder.Size(*width, *height);
  }
  // At a scale of 1 the frame is drawn straight into the window's buffer
  // where it can be, so showing it copies nothing; at a larger scale it has
  // its own buffer and is zoomed into the window's.
  void PrepareFrame(Frame& frame, int width, int height) override {
    m_pending = nullptr;
    uint32_t* pixels = m_scale == 1 ? m_window.FrameBuffer(width, height) : nullptr;
    if (pixels) {
      frame.Attach(pixels, width, height);
    } else {
      frame.Detach();
    }
  }
  // The frame is shown by ShowFrame once the loop has re-armed the timer.
  void Present(const Frame& frame) override { m_pending = &frame; }
  void ShowFrame() {
    if (m_pending && m_scale > 1 && !m_pending->Empty()) {
      if (uint32_t* pixels = m_window.FrameBuffer(m_clientWidth, m_clientHeight)) {
        m_zoomed.Attach(pixels, m_clientWidth, m_clientHeight);
      } else {
        m_zoomed.Detach();
        m_zoomed.Resize(m_clientWidth, m_clientHeight);
      }
      ZoomFrame(*m_pending, m_scale, m_zoomed);
      m_window.Present(m_zoomed);
    } else if (m_pending) {
      m_window.Present(*m_pending);
    }
    m_pending = nullptr;
  }
  // The game's own failed load ends the program. The box shows the level's
  // message, where in the level it failed and what to run to see more: a
  // program started by double-click has no stderr to read. Standard error
  // gets the same lines, for a program started from a terminal (and for a
  // host that cannot show a box).
  void ShowWarning(const std::string& text) override {
    ShowFrame();
    m_failedLoad = true;
    std::vector<std::string> lines;
    if (m_world) lines = LoadFailureLines(*m_world, text, m_checkCommand);
    else lines.push_back(Cp1251ToUtf8(text));
    std::string box;
    for (const std::string& line : lines) {
      if (!box.empty()) box += "\n";
      box += line;
      std::cerr << line << "\n";
    }
    std::cerr.flush();
    m_window.ShowWarning(box);
  }
  void SetWorld(const CWorld* world) { m_world = world; }
  void RequestQuit() override { m_quit = true; }
  bool QuitRequested() const { return m_quit; }
  bool FailedLoad() const { return m_failedLoad; }

 private:
  Window& m_window;
  ScriptRecorder& m_recorder;
  const int m_zoom;       // --zoom, 0 for the host's scale
  const std::string m_checkCommand;  // what the hint of a failed load says to run
  int m_scale = 1;        // of the frame being drawn
  int m_clientWidth = 0;  // the window's client size it is drawn for
  int m_clientHeight = 0;
  Frame m_zoomed;         // the frame zoomed, in the window's buffer where it can be
  const Frame* m_pending = nullptr;
  const CWorld* m_world = nullptr;
  bool m_quit = false;
  bool m_failedLoad = false;
};

}  // namespace

int RunWindowed(const CommandLine& options) {
  // The record is opened first: a file that cannot be written ends the
  // program before a window shows.
  ScriptRecorder recorder;
  std::string why;
  if (!options.recordPath.empty() && !recorder.Open(options.recordPath, CurrentFolder(), &why)) {
    const std::string shown = DisplayPath(options.recordPath);
    std::cerr << "tirva: " << Fill(kStartCannotWriteRecord, {shown, why}) << "\n";
    std::cerr.flush();
    ShowErrorBox(Fill(kStartCannotWriteRecord, Language::ENGLISH, {shown, why}) + "\n\n" +
                 Fill(kStartCannotWriteRecord, Language::RUSSIAN, {shown, why}));
    return 2;
  }
  WindowOptions wo;
  wo.fullscreen = !options.windowed;
  wo.width = options.windowWidth;
  wo.height = options.windowHeight;
  wo.title = WindowTitle(CurrentFolder());
  std::string error;
  std::unique_ptr<Window> window = Window::Open(wo, MakeProgramIcon(32), &error);
  if (!window) {
    std::cerr << "tirva: " << Fill(kWindowCannotOpen, {error}) << "\n";
    return 1;
  }
  // --window is in the game's own pixels: on a screen of scale s the window
  // is s times as large, so the game shows as much as it would at scale 1.
  if (options.windowed) {
    const int scale = DisplayScale(window->ScaleFactor(), options.zoom);
    if (scale > 1) window->SetClientSize(options.windowWidth * scale, options.windowHeight * scale);
  }
  WindowAdapter port(*window, recorder, options.zoom, CheckCommand(options.dataDir));
  CGameApp app;
  port.SetWorld(&app.m_world);
  CGameWnd wnd(app, port);
  wnd.SetKeepOpenOnLoadFailure(options.watch);
  wnd.SetPathsForPerson(true);
  wnd.SetLoadFailureHint(Utf8ToCp1251(Text(options.watch ? kWindowHintWatch : kWindowHintF5)));
  wnd.OnInitWindow();
  // The record starts with the size the first tick will be drawn at.
  int width = 0, height = 0;
  port.ClientSize(&width, &height);
  if (options.startCharacter >= 0) {
    // Recorded as the keys that do the same from the poster.
    recorder.Key(VK_ENTER);
    if (options.startCharacter == CHAR_FRIEND) recorder.Key(VK_RIGHT);
    recorder.Key(VK_ENTER);
    wnd.StartAs(options.startCharacter, options.place);
    if (!wnd.LoadFailure().empty()) ReportReload(wnd, false, std::cerr);
  }
  std::unique_ptr<WatchReloader> watcher;
  if (options.watch) watcher = std::make_unique<WatchReloader>(wnd, CurrentFolder(), std::cerr);
  // Set after F5: the key-downs that queued up while the level was read
  // (a held F5 repeats) are dropped instead of each reloading once more.
  bool dropQueuedF5 = false;

  // One key-down, from the keyboard or a pad: recorded, routed, and true
  // when it ends the program.
  auto press = [&](int virtualKey) {
    if (virtualKey == VK_F5) {
      if (dropQueuedF5) return false;
      dropQueuedF5 = true;
    }
    recorder.Key(virtualKey);
    if (wnd.PressKey(virtualKey)) return true;
    if (virtualKey == VK_F5 && wnd.Playing()) {
      ReportReload(wnd, wnd.LoadFailure().empty(), std::cerr);
      wnd.OnPaint();
    }
    return false;
  };
  PadKeys pad;
  std::vector<int> padKeys;
  // The keys the pads pressed since the last look; true when one of them
  // ended the program.
  auto readPads = [&]() {
    padKeys.clear();
    pad.Update(window->ReadPads(), MonotonicMilliseconds(), &padKeys);
    for (int key : padKeys) {
      if (press(key)) return true;
    }
    return false;
  };

  uint64_t nextTick = MonotonicMilliseconds() + kTickMilliseconds;
  while (!port.QuitRequested()) {
    const uint64_t now = MonotonicMilliseconds();
    if (watcher && watcher->Poll(now)) {
      recorder.Key(VK_F5);  // a watched reload replays as F5
      wnd.OnPaint();
      port.ShowFrame();
    }
    if (now >= nextTick) {
      // A held direction repeats at the pace of the ticks that read it.
      if (readPads()) {
        recorder.Finish();
        return 0;
      }
      wnd.OnTimer(0);
      recorder.Tick();
      // The tick is done once its frame is drawn. Showing it is the display
      // server's work (the copy to the screen, which the window waits for),
      // so it overlaps the 50 ms instead of stretching every tick.
      nextTick = MonotonicMilliseconds() + kTickMilliseconds;
      port.ShowFrame();
      continue;
    }
    WindowEvent event;
    if (!window->WaitEvent(event, dropQueuedF5 ? 0 : static_cast<int>(nextTick - now))) {
      dropQueuedF5 = false;
      continue;
    }
    switch (event.type) {
      case WindowEvent::KEY_DOWN:
        if (press(event.virtualKey)) {
          recorder.Finish();
          return 0;
        }
        break;
      case WindowEvent::PAD:
        if (readPads()) {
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
    port.ShowFrame();
  }
  recorder.Finish();
  // The loop ends by itself only when the game quits, after a failed load.
  return port.FailedLoad() ? 1 : 0;
}
