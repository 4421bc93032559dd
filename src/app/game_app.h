// The application object and the main window's logic: start-up, the tick,
// repaints and the key routing. The host's window (or the headless driver)
// is reached only through WindowPort, so both run this very code.
#pragma once

#include <string>

#include "render/sprite_bank.h"
#include "render/surface.h"
#include "world/game_host.h"
#include "world/world.h"

// What the main window needs from the host: its client size, showing a
// finished frame, the message box and the end of the event loop.
class WindowPort : public GameHost {
 public:
  virtual void ClientSize(int* width, int* height) = 0;
  // Before a frame of this size is drawn: a host that can take the drawing
  // straight into its own buffer attaches the frame to it (the default keeps
  // the frame's own buffer).
  virtual void PrepareFrame(Frame& /*frame*/, int /*width*/, int /*height*/) {}
  virtual void Present(const Frame& frame) = 0;
};

// Holds the one world and the one sprite bank for the life of the program;
// the world is constructed first and destroyed last.
class CGameApp {
 public:
  CWorld m_world;
  CSpriteBank m_sprites;
};

class CGameWnd {
 public:
  CGameWnd(CGameApp& app, WindowPort& port);

  // Set-up once the window exists: the 17 character sprites.
  void OnInitWindow();
  // One tick: the world steps, then the whole client area is redrawn.
  void OnTimer(int id);
  // A repaint: the current state drawn again, the world not stepped.
  void OnPaint();
  // Routes one key-down (a virtual-key code) to the world. Returns whether
  // the key was consumed; Escape is always passed on, and the caller treats
  // a passed-on Escape as closing the window.
  bool RouteKey(int virtualKey);
  // Measures the client area and draws one frame of that size.
  void DrawFrame();

  const DrawSurface& Surface() const { return m_surface; }

 private:
  CGameApp& m_app;
  WindowPort& m_port;
  DrawSurface m_surface;
};
