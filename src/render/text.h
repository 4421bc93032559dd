// Text on the drawing surface: the surface's font, or (0, 16) and no ink
// when the surface has none.
#pragma once

#include <string>

#include "render/surface.h"

inline TextSize MeasureLine(const DrawSurface& surface, const std::string& text) {
  if (surface.font == nullptr) return {0, 16};
  return surface.font->Measure(text);
}

inline void DrawLine(DrawSurface& surface, int x, int y, const std::string& text, uint32_t colour) {
  if (surface.font != nullptr) surface.font->Draw(surface.frame, x, y, text, colour);
}
