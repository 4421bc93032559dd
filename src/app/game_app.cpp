// The main window's logic, shared by the real window and the headless driver.
#include "app/game_app.h"

#include "app/load_failure_view.h"
#include "platform/window.h"
#include "world/play_keys.h"

CGameWnd::CGameWnd(CGameApp& app, WindowPort& port) : m_app(app), m_port(port) {
  m_app.m_world.SetHost(&m_port);
  m_surface.font = Font::OpenDefault();
  m_surface.sprites = &m_app.m_sprites;
}

void CGameWnd::OnInitWindow() {
  for (const char* path : kSpritePaths) m_app.m_sprites.Load(path);
}

void CGameWnd::OnTimer(int /*id*/) {
  // A level that failed to load again holds still until the next reload.
  if (m_failure.empty()) m_app.m_world.Tick();
  DrawFrame();
}

void CGameWnd::OnPaint() { DrawFrame(); }

void CGameWnd::DrawFrame() {
  int width = 0, height = 0;
  m_port.ClientSize(&width, &height);
  m_port.PrepareFrame(m_surface.frame, width, height);
  if (m_failure.empty()) m_app.m_world.Draw(m_surface, width, height);
  else DrawLoadFailure(m_surface, width, height, m_failure);
  m_port.Present(m_surface.frame);
}

bool CGameWnd::PressKey(int key) { return !RouteKey(key) && key == VK_ESCAPE; }

bool CGameWnd::RouteKey(int key) {
  CWorld& world = m_app.m_world;
  if (key == VK_ESCAPE) return false;
  // F5 starts play again on a freshly loaded level, once play has begun.
  if (key == VK_F5 && !world.IsPoster() && !world.IsChoice()) {
    Reload();
    return true;
  }
  if (!m_failure.empty()) return true;
  if (world.IsPoster()) {
    world.LeavePoster();
    return true;
  }
  if (world.IsChoice()) {
    if (key == VK_ENTER) Start(m_keepOpen);  // the world's own start, see reload.cpp
    else if (key == VK_LEFT || key == VK_LBRACKET) world.SetCharacter(CHAR_HERO);
    else if (key == VK_RIGHT || key == VK_RBRACKET) world.SetCharacter(CHAR_FRIEND);
    return true;
  }
  PressPlayKey(world, key);
  return key == VK_ENTER;
}
