// The live game on the page. Each frame is brought into the canvas's copy
// (its RGBA byte order), and only the rectangle that changed is handed to the
// page. The screens keep their 4:3 shape on the canvas.
#include "ports/web/web_game.h"

#include <emscripten.h>

#include <cstdint>

#include "app/display_scale.h"
#include "app/headless.h"
#include "app/load_failure.h"
#include "platform/window.h"
#include "render/screens.h"

namespace {

// Shows the rectangle (x, y, w, h) of the canvas's RGBA bytes at `rgba`
// (width x height) on the page's canvas.
EM_JS(void, ShowOnCanvas, (const uint8_t* rgba, int width, int height, int x, int y, int w, int h), {
  Module["tirvaShowFrame"](rgba, width, height, x, y, w, h);
});

}  // namespace

WebGame::WebGame(int width, int height)
    : m_wnd(m_app, *this), m_width(width), m_height(height) {
  m_wnd.OnInitWindow();
}

bool WebGame::StartInPlay(int character) {
  m_wnd.SetKeepOpenOnLoadFailure(true);
  m_wnd.SetLoadFailureHint("Mend the level: the game starts again with each change.");
  m_wnd.StartAs(character);
  m_wnd.OnPaint();
  return m_wnd.LoadFailure().empty();
}

void WebGame::Resize(int width, int height) {
  m_width = width;
  m_height = height;
  m_canvas.Invalidate();
}

void WebGame::Tick() { m_wnd.OnTimer(0); }

void WebGame::Paint() { m_wnd.OnPaint(); }

bool WebGame::Key(int virtualKey) {
  if (m_quit) return false;
  if (m_wnd.PressKey(virtualKey)) return false;
  return !m_quit;
}

std::string WebGame::StateJson() const { return WorldStateJson(m_app.m_world); }

std::string WebGame::TakeLoadFailure() {
  std::string text;
  text.swap(m_loadFailure);
  return text;
}

// Play covers the canvas; a screen is drawn at the size of its box, and
// placed there.
void WebGame::ClientSize(int* width, int* height) {
  *width = ScaledSide(m_width, m_scale);
  *height = ScaledSide(m_height, m_scale);
  m_place = {0, 0, m_scale};
  if (ShowsScreen(m_app.m_world) && m_wnd.LoadFailure().empty()) {
    const PixelRect box = ScreenBox(*width, *height);
    m_place = {box.x * m_scale, box.y * m_scale, m_scale};
    *width = box.width;
    *height = box.height;
  }
}

void WebGame::Present(const Frame& frame) {
  const PixelRect changed = m_canvas.Update(frame, m_place, m_width, m_height);
  if (changed.Empty()) return;
  ShowOnCanvas(m_canvas.Bytes(), m_canvas.Width(), m_canvas.Height(), changed.x, changed.y, changed.width,
               changed.height);
}

// The dialog says what the window's box says: the level's message, where
// the load failed, and the hint to run the checker.
void WebGame::ShowWarning(const std::string& cp1251Text) {
  m_loadFailure.clear();
  for (const std::string& line : LoadFailureLines(m_app.m_world, cp1251Text)) {
    if (!m_loadFailure.empty()) m_loadFailure += "\n";
    m_loadFailure += line;
  }
}
