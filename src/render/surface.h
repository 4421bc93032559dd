// The drawing surface CWorld::Draw fills: the window's pixel buffer together
// with what drawing needs from outside the world (the font and the sprites)
// and scratch space kept between frames so a frame allocates nothing.
#pragma once

#include <memory>

#include "platform/font.h"
#include "platform/frame.h"

class CSpriteBank;

struct DrawSurface {
  Frame frame;                          // width x height after each Draw
  std::shared_ptr<const Font> font;     // never null once set up
  const CSpriteBank* sprites = nullptr;  // null draws no character
  Frame canvas;                         // 640 x 480 canvas of the full-screen pictures
};
