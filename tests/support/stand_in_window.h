// A window for tests that drive CGameWnd without a host: a fixed client
// size, and what the window was asked to do (frames shown, warnings, quit)
// counted for the test to look at.
#pragma once

#include <string>
#include <vector>

#include "platform/window.h"

class StandInWindow : public WindowPort {
 public:
  void ClientSize(int* w, int* h) override {
    *w = 64;
    *h = 48;
  }
  void Present(const Frame&) override { ++presented; }
  void ShowWarning(const std::string& text) override { warnings.push_back(text); }
  void RequestQuit() override { quit = true; }

  int presented = 0;
  std::vector<std::string> warnings;
  bool quit = false;
};
