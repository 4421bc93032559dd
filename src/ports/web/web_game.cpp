// The live game on the page. Its frames are drawn in the canvas's RGBA byte
// order (platform/pixel.h): a frame of play at display scale 1 goes to the
// canvas as it is; one placed or zoomed (the screens keep their 4:3 shape
// on the canvas) is brought into the canvas's copy, and only the rectangle
// that changed is handed to the page.
#include "ports/web/web_game.h"

#include <emscripten.h>

#include <cstdint>

#include "app/display_scale.h"
#include "app/headless.h"
#include "app/load_failure.h"
#include "platform/cp1251.h"
#include "platform/json.h"
#include "platform/window.h"
#include "render/screens.h"
#include "ports/web/web_messages.h"

namespace {

// Shows the rectangle (x, y, w, h) of the canvas's RGBA bytes at `rgba`
// (width x height) on the page's canvas.
EM_JS(void, ShowOnCanvas, (const uint8_t* rgba, int width, int height, int x, int y, int w, int h), {
  Module["tirvaShowFrame"](rgba, width, height, x, y, w, h);
});

constexpr const Message* kAllWebMessages[] = {TIRVA_WEB_MESSAGES(TIRVA_MESSAGE_ADDRESS)};

enum Screen { POSTER, CHOICE, PLAY, END, FAILURE };
const char* const kScreenNames[] = {"poster", "choice", "play", "end", "failure"};

}  // namespace

MessageList WebMessages() { return {kAllWebMessages, sizeof kAllWebMessages / sizeof kAllWebMessages[0]}; }

WebGame::WebGame(int width, int height)
    : m_wnd(m_app, *this), m_width(width), m_height(height) {
  m_wnd.OnInitWindow();
}

bool WebGame::StartInPlay(int character, const PlayPlace& place) {
  m_wnd.SetKeepOpenOnLoadFailure(true);
  m_wnd.SetLoadFailureHint(Utf8ToCp1251(Text(kFailureHint)));
  m_wnd.StartAs(character, place);
  m_wnd.OnPaint();
  return m_wnd.LoadFailure().empty();
}

void WebGame::Resize(int width, int height) {
  m_width = width;
  m_height = height;
  Invalidate();
}

void WebGame::Tick() { m_wnd.OnTimer(0); }

void WebGame::Paint() { m_wnd.OnPaint(); }

bool WebGame::Key(int virtualKey) {
  if (m_quit) return false;
  // F5 loads the level anew: its pictures may come back at the addresses
  // the frame's inputs name.
  if (virtualKey == VK_F5) Invalidate();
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
  m_app.m_world.DrawInputs(m_wnd.Surface(), frame.Width(), frame.Height(), m_inputs);
  m_inputs.append(reinterpret_cast<const char*>(&m_place), sizeof m_place);
  for (const std::string& line : m_wnd.LoadFailure()) m_inputs += line + '\n';
  if (!m_shownInputs.empty() && m_inputs == m_shownInputs) return;
  m_shownInputs.swap(m_inputs);
  // Play at display scale 1 covers the canvas exactly: the frame, drawn in
  // the canvas's byte order, goes to it as it is, with no pass over it.
  static_assert(kPixels == kCanvasPixels, "the page's frames are drawn in the canvas's byte order");
  if (m_place == CanvasPlace{} && !frame.Empty() && frame.Width() == m_width && frame.Height() == m_height) {
    m_canvas.Invalidate();  // the copy no longer shows what the canvas does
    ShowOnCanvas(reinterpret_cast<const uint8_t*>(frame.Pixels()), m_width, m_height, 0, 0, m_width, m_height);
    return;
  }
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

WebGame::Shown WebGame::Showing() const {
  const CWorld& w = m_app.m_world;
  Shown s;
  s.screen = !m_wnd.LoadFailure().empty() ? FAILURE
             : w.IsPoster()               ? POSTER
             : w.IsChoice()               ? CHOICE
             : w.m_state == STATE_END     ? END
                                          : PLAY;
  s.character = w.m_character;
  if (s.screen != PLAY) return s;
  s.speech = w.m_speech;
  // The caption shows while no script runs (as the play field draws it).
  if (w.m_line < 0 && w.m_selected >= 0 && w.m_selected < static_cast<int>(w.m_inventory.size())) {
    s.selected = w.m_selected;
    s.item = w.m_inventory[static_cast<size_t>(w.m_selected)];
  }
  return s;
}

int WebGame::ScreenSerial() {
  Shown now = Showing();
  if (!(now == m_shown)) {
    m_shown = std::move(now);
    ++m_serial;
  }
  return m_serial;
}

std::string WebGame::ScreenJson(const std::string& gameName) const {
  const Shown s = Showing();
  const std::string name = gameName.empty() ? std::string(Text(kGameUnnamed)) : gameName;
  const std::string who = Text(s.character == CHAR_FRIEND ? kCharacterFriend : kCharacterHero);
  std::string label;
  switch (s.screen) {
    case POSTER: label = Fill(kScreenPoster, {name}); break;
    case CHOICE: label = Fill(kScreenChoice, {who}); break;
    case END: label = Fill(kScreenEnd, {name}); break;
    case FAILURE: label = Fill(kScreenFailure, {name}); break;
    default: label = Fill(kScreenPlay, {name, who}); break;
  }
  const std::string caption =
      s.selected >= 0 ? Fill(kSelected, {Cp1251ToUtf8(m_app.m_world.CaptionFor(s.item))}) : std::string();
  return std::string("{\"screen\":\"") + kScreenNames[s.screen] + "\",\"label\":" + JsonUtf8String(label) +
         ",\"speech\":" + JsonUtf8String(Cp1251ToUtf8(s.speech)) + ",\"caption\":" + JsonUtf8String(caption) + "}";
}
