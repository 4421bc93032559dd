// The page's copy of what its canvas shows: RGBA bytes (the canvas's own
// byte order, alpha 255) of the whole canvas, brought up to date with each
// frame by converting and zooming only the pixels that changed since the
// last one, so that the page hands the canvas only the changed rectangle.
// Host-free: the web port owns one, the native tests check it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/frame.h"

// Where a frame goes on the canvas: its top-left corner in canvas pixels
// and the display scale (each frame pixel a scale x scale square). The
// rest of the canvas is black.
struct CanvasPlace {
  int left = 0;
  int top = 0;
  int scale = 1;
  bool operator==(const CanvasPlace&) const = default;
};

class CanvasCopy {
 public:
  // Makes the copy show `frame` at `place` on a canvas of width x height
  // and returns the rectangle of canvas pixels that changed: the whole
  // canvas after a change of its size, of the place or of the frame's
  // size, or after Invalidate; only what differs from the last frame
  // otherwise (empty when nothing does). Whatever part of the frame falls
  // outside the canvas is cut off.
  PixelRect Update(const Frame& frame, CanvasPlace place, int width, int height);
  // The next Update repaints everything (the canvas was cleared).
  void Invalidate() { m_valid = false; }

  const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(m_canvas.data()); }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

 private:
  // Converts the frame's rows into m_shown (the frame's own size, canvas
  // byte order) where they differ; the frame pixels that changed, or all
  // of them when `all`.
  PixelRect Convert(const Frame& frame, bool all);
  // Zooms `changed` (frame pixels) from m_shown onto the canvas.
  void Zoom(const PixelRect& changed);

  std::vector<uint32_t> m_canvas;  // the canvas's pixels, RGBA bytes
  std::vector<uint32_t> m_shown;   // the last frame in RGBA bytes (its own size), when zoomed
  int m_width = 0, m_height = 0;   // the canvas's
  int m_frameWidth = 0, m_frameHeight = 0;
  CanvasPlace m_place;
  bool m_valid = false;
};
