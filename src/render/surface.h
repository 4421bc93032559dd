// The drawing surface CWorld::Draw fills: the window's pixel buffer together
// with what drawing needs from outside the world (the font and the sprites)
// and scratch space kept between frames so a frame allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/font.h"
#include "platform/frame.h"

class CSpriteBank;

struct DrawSurface {
  Frame frame;                          // width x height after each Draw
  std::shared_ptr<const Font> font;     // never null once set up
  const CSpriteBank* sprites = nullptr;  // null draws no character
  // The full-screen screens (render/screens.h): the one being shown,
  // composed at 640 x 480 from its picture when it came up, and on the
  // choice screen the pixels under the marker's two places. Empty in play.
  int screenState = -1;  // the world state `screen` was composed for, -1 none
  Frame screen;
  std::vector<uint32_t> underMarker;
};
