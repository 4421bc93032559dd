// An RGB picture in memory with the few drawing operations the art recipes
// use, and a writer for 24-bit Windows bitmaps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Pixels are 0x00RRGGBB; kClear marks "no pixel" so that pictures can be
// laid over one another.
constexpr uint32_t kClear = 0xFF000000u;

struct Point {
  int x, y;
};

class Image {
 public:
  Image() = default;
  Image(int w, int h, uint32_t fill = 0);

  int W() const { return m_w; }
  int H() const { return m_h; }
  uint32_t Get(int x, int y) const;
  void Set(int x, int y, uint32_t c);  // clipped; kClear is not drawn
  void Put(int x, int y, uint32_t c);  // clipped; writes kClear too

  // Filled shapes. Rectangles exclude their right and bottom edges.
  void Fill(uint32_t c);
  void Rect(int l, int t, int r, int b, uint32_t c);
  void Ellipse(int cx, int cy, int rx, int ry, uint32_t c);
  void Polygon(const std::vector<Point>& pts, uint32_t c);
  // A line drawn with a square pen of the given width.
  void Line(int x0, int y0, int x1, int y1, int width, uint32_t c);
  void Frame(int l, int t, int r, int b, int width, uint32_t c);

  // Lays src over this picture at (x, y), each source pixel as a scale x
  // scale block; kClear pixels of src leave this picture as it is.
  void Draw(const Image& src, int x, int y, int scale = 1, bool mirror = false);
  Image Crop(int x, int y, int w, int h) const;

 private:
  int m_w = 0, m_h = 0;
  std::vector<uint32_t> m_px;
};

uint32_t Mix(uint32_t a, uint32_t b, int percentOfB);
// A repeatable pseudo-random number for texture noise: the same (x, y, seed)
// always gives the same value in 0..255.
int Noise(int x, int y, int seed);

// Writes a 24-bit bottom-up bitmap; kClear pixels are written as background.
bool WriteBmp(const std::string& path, const Image& img, uint32_t background = 0);
