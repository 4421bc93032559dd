// The live game on the page. Frames are converted to the canvas's RGBA byte
// order here and handed to the page in one call.
#include "ports/web/web_game.h"

#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "app/display_scale.h"
#include "app/headless.h"
#include "app/load_failure.h"
#include "platform/cp1251.h"
#include "platform/window.h"

namespace {

// Shows `width` x `height` RGBA bytes at `rgba` on the page's canvas.
EM_JS(void, ShowOnCanvas, (const uint8_t* rgba, int width, int height), {
  Module["tirvaShowFrame"](rgba, width, height);
});

// 0x00RRGGBB as the bytes R, G, B, 255 (little-endian 0xFFBBGGRR).
void ToRgba(const Frame& frame, std::vector<uint32_t>& out) {
  const size_t n = static_cast<size_t>(frame.Width()) * frame.Height();
  out.resize(n);
  const uint32_t* src = frame.Pixels();
  uint32_t* dst = out.data();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t p = src[i];
    dst[i] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
  }
}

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

void WebGame::ClientSize(int* width, int* height) {
  *width = ScaledSide(m_width, m_scale);
  *height = ScaledSide(m_height, m_scale);
}

void WebGame::Present(const Frame& frame) {
  static std::vector<uint32_t> rgba;
  const Frame* shown = &frame;
  if (m_scale > 1 && !frame.Empty()) {
    m_zoomed.Resize(m_width, m_height);
    ZoomFrame(frame, m_scale, m_zoomed);
    shown = &m_zoomed;
  }
  ToRgba(*shown, rgba);
  ShowOnCanvas(reinterpret_cast<const uint8_t*>(rgba.data()), shown->Width(), shown->Height());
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
