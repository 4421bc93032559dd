// Drawing operations and the bitmap writer of mkart (the game's encoder).
#include "image.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/bmp_encode.h"

// Keeps a picture as one row-by-row array, with pixel (x, y) at y * m_w + x, and draws into it.
// Rect, Ellipse, Polygon and Line plot through Set, and Frame and Draw go through Rect, so all of
// them are clipped and skip kClear. Put and Fill are the ways to write kClear itself. WriteBmp
// reads a finished picture back through Get, replaces clear pixels with the background and saves
// the encoded bytes.
Image::Image(int w, int h, uint32_t fill) : m_w(w), m_h(h), m_px(static_cast<size_t>(w) * h, fill) {}

uint32_t Image::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_w || y >= m_h) return kClear;
  return m_px[static_cast<size_t>(y) * m_w + x];
}

void Image::Set(int x, int y, uint32_t c) {
  if (c == kClear || x < 0 || y < 0 || x >= m_w || y >= m_h) return;
  m_px[static_cast<size_t>(y) * m_w + x] = c;
}

void Image::Put(int x, int y, uint32_t c) {
  if (x < 0 || y < 0 || x >= m_w || y >= m_h) return;
  m_px[static_cast<size_t>(y) * m_w + x] = c;
}

void Image::Fill(uint32_t c) { std::fill(m_px.begin(), m_px.end(), c); }

void Image::Rect(int l, int t, int r, int b, uint32_t c) {
  for (int y = t; y < b; ++y)
    for (int x = l; x < r; ++x) Set(x, y, c);
}

// The circle equation is multiplied out by rx² * ry² to stay in integers: radii of 44 give
// 3748096. Both ends count, so rx = 2 covers five columns.
void Image::Ellipse(int cx, int cy, int rx, int ry, uint32_t c) {
  if (rx <= 0 || ry <= 0) return;
  for (int y = -ry; y <= ry; ++y)
    for (int x = -rx; x <= rx; ++x)
      if (static_cast<long>(x) * x * ry * ry + static_cast<long>(y) * y * rx * rx <=
          static_cast<long>(rx) * rx * ry * ry)
        Set(cx + x, cy + y, c);
}

void Image::Polygon(const std::vector<Point>& pts, uint32_t c) {
  if (pts.size() < 3) return;
  int top = pts[0].y, bottom = pts[0].y;
  for (const Point& p : pts) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // Even-odd scanline fill, sampling each row at its middle.
  for (int y = top; y <= bottom; ++y) {
    // Points have whole coordinates, so a sample at y + 0.5 never meets a corner. Horizontal edges
    // drop out and each row gets an even number of crossings.
    const double sy = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < pts.size(); ++i) {
      const Point& a = pts[i];
      const Point& b = pts[(i + 1) % pts.size()];
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
        xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    // Crossings are paired left to right and rounded, the right one excluded: 2.5 and 5.5 fill
    // columns 3, 4 and 5.
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = static_cast<int>(xs[i] + 0.5); x < static_cast<int>(xs[i + 1] + 0.5); ++x) Set(x, y, c);
  }
}

void Image::Line(int x0, int y0, int x1, int y1, int width, uint32_t c) {
  // Stepping along the longer axis leaves no gaps. Equal end points give 0 steps, which draws the
  // pen once and must skip the division.
  const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  // Width 5 gives -2..2 and width 4 gives -1..2, so an even pen leans right and down.
  const int lo = -(width - 1) / 2, hi = width / 2;
  for (int i = 0; i <= steps; ++i) {
    const int x = steps ? x0 + (x1 - x0) * i / steps : x0;
    const int y = steps ? y0 + (y1 - y0) * i / steps : y0;
    for (int dy = lo; dy <= hi; ++dy)
      for (int dx = lo; dx <= hi; ++dx) Set(x + dx, y + dy, c);
  }
}

void Image::Frame(int l, int t, int r, int b, int width, uint32_t c) {
  Rect(l, t, r, t + width, c);
  Rect(l, b - width, r, b, c);
  Rect(l, t, l + width, b, c);
  Rect(r - width, t, r, b, c);
}

void Image::Draw(const Image& src, int x, int y, int scale, bool mirror) {
  for (int sy = 0; sy < src.H(); ++sy)
    for (int sx = 0; sx < src.W(); ++sx) {
      const uint32_t c = src.Get(mirror ? src.W() - 1 - sx : sx, sy);
      if (c == kClear) continue;
      Rect(x + sx * scale, y + sy * scale, x + (sx + 1) * scale, y + (sy + 1) * scale, c);
    }
}

// Areas outside this picture read as kClear and stay clear in the result.
Image Image::Crop(int x, int y, int w, int h) const {
  Image out(w, h, kClear);
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) out.Set(xx, yy, Get(x + xx, y + yy));
  return out;
}

// Integer division rounds down: 0 and 255 at 50 percent give 127. The top byte is dropped, so
// kClear mixes as black.
uint32_t Mix(uint32_t a, uint32_t b, int p) {
  auto ch = [&](int shift) {
    const int ca = (a >> shift) & 255, cb = (b >> shift) & 255;
    return static_cast<uint32_t>((ca * (100 - p) + cb * p) / 100) << shift;
  };
  return ch(16) | ch(8) | ch(0);
}

int Noise(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<int>((h ^ (h >> 16)) & 255);
}

bool WriteBmp(const std::string& path, const Image& img, uint32_t background) {
  std::vector<uint32_t> pixels;
  pixels.reserve(static_cast<size_t>(img.W()) * img.H());
  for (int y = 0; y < img.H(); ++y)
    for (int x = 0; x < img.W(); ++x) {
      const uint32_t c = img.Get(x, y);
      pixels.push_back(c == kClear ? background : c);
    }
  const std::string bytes = EncodeBmp(pixels.data(), img.W(), img.H(), img.W());
  if (bytes.empty()) return false;
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // fclose runs first so that the file is closed even after a short write, and its own failure to
  // flush counts too.
  return std::fclose(out) == 0 && ok;
}
