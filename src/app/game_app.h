// The application object and the main window's logic: start-up, the tick,
// repaints and the key routing. The host's window (or the headless driver)
// is reached only through WindowPort, so both run this very code.
#pragma once

#include <string>
#include <vector>

#include "level/level_file.h"
#include "render/sprite_bank.h"
#include "render/surface.h"
#include "world/game_host.h"
#include "world/play_place.h"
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
// the world is constructed first and destroyed last. A game loads with a
// section state of its own: the desktop has one game per process, while
// the headless driver, the browser's restart and the soak start new games
// in the same process, each from a closed state.
class CGameApp {
 public:
  CGameApp() { m_world.SetSectionState(&m_sections); }
  CGameApp(const CGameApp&) = delete;
  CGameApp& operator=(const CGameApp&) = delete;

  CWorld m_world;
  CSpriteBank m_sprites;
  SectionState m_sections;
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
  // Routes one key-down and tells whether it ends the program: every front
  // end (window, headless script, browser) ends on an Escape the world
  // passed on.
  bool PressKey(int virtualKey);
  // Measures the client area and draws one frame of that size.
  void DrawFrame();

  // Starts play as if `character` had been picked on the choice screen and
  // Enter pressed (--start); with a place (--at, --holding), play then goes
  // on from there, and so does every reload. A place the loaded level does
  // not have is left out: play starts at the level's start.
  void StartAs(int character, const PlayPlace& place = {});
  // Loads the level, its pictures and the sprites again and starts play from
  // the start with the same character (F5 and --watch). A level that does not
  // load leaves its message, file and line on the play field, and the
  // program waits for the next reload instead of ending. Returns whether the
  // level loaded. Before play has begun (poster, choice) there is nothing to
  // reload and it returns true at once.
  bool Reload();
  // True once play has begun (not on the poster or the choice screen).
  bool Playing() const { return !m_app.m_world.IsPoster() && !m_app.m_world.IsChoice(); }
  // With --watch the first start, too, keeps the window open when the level
  // does not load, so that the author can mend it and save.
  void SetKeepOpenOnLoadFailure(bool keep) { m_keepOpen = keep; }
  // The lines shown for a failed reload (CP1251); empty while play goes on.
  const std::vector<std::string>& LoadFailure() const { return m_failure; }
  // What to do about a failed load, shown under its message.
  void SetLoadFailureHint(std::string cp1251Hint) { m_failureHint = std::move(cp1251Hint); }
  // The window writes the failure's file as people on the host read paths;
  // the headless driver keeps the host path, the same on every host.
  void SetPathsForPerson(bool forPerson) { m_personPaths = forPerson; }

  const DrawSurface& Surface() const { return m_surface; }

 private:
  // The one way into play: the world's own start, with a failed load either
  // ending the program (the game's way) or, for an author's reload, kept on
  // the play field.
  void Start(bool keepOpen);

  CGameApp& m_app;
  WindowPort& m_port;
  DrawSurface m_surface;
  bool m_keepOpen = false;
  std::vector<std::string> m_failure;
  std::string m_failureHint;
  bool m_personPaths = false;
  SectionState m_reloadSections;
  PlayPlace m_place;
};
