// The frame: a W x H buffer of pixels (platform/pixel.h) that all drawing goes into.
// Every operation is plain software and clipped to the frame, so the window
// and the headless driver produce the same pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/picture.h"


struct Point {
  int x = 0;
  int y = 0;
};

// A rectangle of pixels; empty when either side is 0.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
};

// Read access to a block of pixels (a frame or a picture).
struct PixelView {
  const uint32_t* data = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // pixels per row
};

// Sets `count` pixels from `pixels` on to `colour` (a plain memset for a
// colour word of 0).
void FillPixels(uint32_t* pixels, size_t count, uint32_t colour);

class Frame {
 public:
  Frame() = default;
  Frame(int width, int height) { Resize(width, height); }
  // A copy always owns its pixels, even when the original draws into a
  // buffer of the host's.
  Frame(const Frame& other);
  Frame& operator=(const Frame& other);
  Frame(Frame&& other) noexcept;
  Frame& operator=(Frame&& other) noexcept;

  // Makes the frame width x height (negative sizes count as 0). The pixels
  // are unspecified afterwards; callers fill the frame. Keeps the buffer when
  // the size does not change, so a frame reused per call allocates nothing.
  // A frame drawing into a host buffer of another size gets its own buffer.
  void Resize(int width, int height);
  // Makes the frame draw straight into the host's buffer `pixels` (width x
  // height, rows without padding), so that showing it needs no copy; its own
  // buffer is given back. The caller keeps the buffer valid for as long as
  // the frame is drawn into or read, and attaches again before every frame
  // (the host may move its buffer between frames).
  void Attach(uint32_t* pixels, int width, int height);
  // Lets go of the host's buffer (the frame is empty until the next Resize).
  void Detach();
  bool Attached() const { return m_attached; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  bool Empty() const { return m_width == 0 || m_height == 0; }
  uint32_t* Pixels() { return m_data; }
  const uint32_t* Pixels() const { return m_data; }
  uint32_t* Row(int y) { return m_data + static_cast<size_t>(y) * m_width; }
  const uint32_t* Row(int y) const { return m_data + static_cast<size_t>(y) * m_width; }
  uint32_t At(int x, int y) const { return Row(y)[x]; }
  PixelView View() const { return {m_data, m_width, m_height, m_width}; }

  // Fills [left, right) x [top, bottom) with a colour.
  void FillRect(int left, int top, int right, int bottom, uint32_t colour);
  // Opaque copy of the picture's top-left w x h block to (x, y), clipped to
  // the picture and to the frame. A null picture draws nothing.
  void Blit(const Image* picture, int x, int y, int w, int h);
  // Nearest-neighbour stretch of the source rectangle onto the destination
  // rectangle: destination pixel (x, y) of the rectangle takes source pixel
  // (x*sw/dw, y*sh/dh). Source pixels outside the source leave the frame as
  // it was. The source may be this frame itself.
  void StretchBlit(const PixelView& source, int sx, int sy, int sw, int sh,
                   int dx, int dy, int dw, int dh);
  // An open path of straight segments drawn with a square pen `penWidth`
  // pixels wide centred on the path (width 3 covers each path pixel and one
  // on every side, corners included).
  void Polyline(const Point* points, int count, int penWidth, uint32_t colour);
  // Ellipse inscribed in [left, right) x [top, bottom): one-pixel black
  // outline, white fill.
  void Ellipse(int left, int top, int right, int bottom);
  // Rectangle [left, right) x [top, bottom) whose corners are quarters of an
  // ew x eh ellipse: one-pixel black outline, white fill.
  void RoundRect(int left, int top, int right, int bottom, int ew, int eh);

 private:
  int m_width = 0;
  int m_height = 0;
  std::vector<uint32_t> m_pixels;  // own buffer, empty while attached
  uint32_t* m_data = nullptr;      // the pixels: m_pixels or the host's buffer
  bool m_attached = false;
  std::vector<long long> m_stretchColumns;  // scratch of StretchBlit, kept to avoid allocating
};
