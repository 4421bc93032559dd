// The live game on the page: the application and its main window, stepped by
// the page's 50 ms timer and its key events instead of a blocking loop. Each
// finished frame goes to the page's canvas.
#pragma once

#include <string>

#include "app/game_app.h"
#include "platform/canvas_copy.h"

class WebGame : private WindowPort {
 public:
  // Starts the game on the poster in the current folder (the game folder).
  WebGame(int width, int height);

  // Skips the poster and the choice and starts play as `character`, as
  // --start does; a level that does not load shows its message and line on
  // the play field, as a reload does, and the game waits there. False then.
  // With a place (world/play_place.h), play then goes on from there, as
  // --at and --holding do.
  bool StartInPlay(int character, const PlayPlace& place = {});
  // The live world, for the studio's inspector.
  const CWorld& World() const { return m_app.m_world; }

  // The canvas's size in device pixels, for the following frames; the
  // canvas was cleared, so the next frame goes to it whole.
  void Resize(int width, int height);
  // The canvas lost what it showed (its context was restored): the next
  // frame goes to it whole.
  void Invalidate() {
    m_canvas.Invalidate();
    m_shownInputs.clear();
  }
  // The display scale (app/display_scale.h): the game is drawn at the
  // canvas's size divided by it and each pixel shown as a scale x scale
  // square.
  void SetScale(int scale) { m_scale = scale < 1 ? 1 : scale; }
  // One tick of the window's timer: the world steps, a frame is shown.
  void Tick();
  // A repaint without a step.
  void Paint();
  // Routes one key-down as the window does. False when the game is over for
  // this run: Escape passed on (the desktop window would close) or a failed
  // load asked to end the program; the page then starts the game afresh.
  bool Key(int virtualKey);
  // The headless driver's `state` object of this game.
  std::string StateJson() const;
  // The message of a load that failed during play (UTF-8), once; empty when
  // there was none.
  std::string TakeLoadFailure();
  bool Over() const { return m_quit; }

  // What a screen reader follows: a number that changes whenever the screen
  // showing, the character picked, the speech or the selected item's
  // caption does (cheap enough to ask after every tick).
  int ScreenSerial();
  // {"screen": "poster|choice|play|end|failure", "label": the canvas's
  // label in the current language with the game's `name`, "speech": the
  // speech shown or "", "caption": "Selected: ..." or ""}.
  std::string ScreenJson(const std::string& name) const;

 private:
  void ClientSize(int* width, int* height) override;
  void Present(const Frame& frame) override;
  void ShowWarning(const std::string& cp1251Text) override;
  void RequestQuit() override { m_quit = true; }

  CGameApp m_app;
  CGameWnd m_wnd;
  int m_width, m_height;
  int m_scale = 1;
  // Where the frame being drawn goes on the canvas: a screen in its 4:3
  // box, play over the whole canvas.
  CanvasPlace m_place;
  CanvasCopy m_canvas;  // what the canvas shows, in its byte order
  // What the frame on the canvas was drawn from (CWorld::DrawInputs, the
  // place and a failed load's lines): a frame drawn from the same needs no
  // look at its pixels at all.
  std::string m_inputs, m_shownInputs;
  bool m_quit = false;
  std::string m_loadFailure;
  // What ScreenSerial compared last.
  struct Shown {
    int screen = -1, character = -1, selected = -1;
    std::string speech, item;
    bool operator==(const Shown&) const = default;
  };
  Shown Showing() const;
  Shown m_shown;
  int m_serial = 0;
};
