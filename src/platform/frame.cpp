// The frame's software drawing operations: fills, block copies, stretching,
// a square pen, and outlined white ellipses and rounded rectangles.
#include "platform/frame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// A horizontal run of pixels [left, right] (both inclusive); empty when
// left > right.
struct Span {
  int left = 0;
  int right = -1;
  bool Empty() const { return left > right; }
};

// The row span of an ellipse inscribed in a w x h box, for row j (0 .. h-1),
// relative to the box's left edge. Each row takes the ellipse's widest extent
// inside the row's band (at the band edge nearest the centre), and every row
// keeps at least its middle pixel (or two), so the shape touches all four
// sides of its box. Computed in half-pixel units so the centre is exact, and
// decided in exact integer arithmetic: a pixel centre `o` half-units from the
// middle is inside when o <= w * sqrt(1 - dy^2 / h^2), that is when
// o^2 h^2 <= w^2 (h^2 - dy^2), which no rounding can tip either way (and
// which WebAssembly does in a few instructions, where its long double is
// software arithmetic).
Span EllipseRowSpan(int w, int h, int j) {
  Span span;
  if (w <= 0 || h <= 0 || j < 0 || j >= h) return span;
  const int64_t c2 = h;            // centre row, half-pixel units from the top
  const int64_t top2 = 2LL * j;    // the band [top2, top2 + 2]
  int64_t dy2 = 0;                 // 0 <= dy2 <= h
  if (c2 < top2) {
    dy2 = top2 - c2;
  } else if (c2 > top2 + 2) {
    dy2 = c2 - (top2 + 2);
  }
  using Wide = unsigned __int128;  // w^2 h^2 needs up to 124 bits
  const Wide hh = static_cast<Wide>(h) * static_cast<Wide>(h);
  const Wide room = static_cast<Wide>(w) * static_cast<Wide>(w) *
                    (hh - static_cast<Wide>(dy2) * static_cast<Wide>(dy2));
  const auto inside = [&](int64_t offset) {
    return static_cast<Wide>(offset) * static_cast<Wide>(offset) * hh <= room;
  };
  // Pixel centres lie 0, 2, 4, ... half-units from the middle for an odd
  // width, 1, 3, 5, ... for an even one: k pixels on each side of the middle
  // (one or two) are in when the k-th centre is. The estimate from floating
  // point is at most a pixel off; the exact test settles it.
  const bool odd = w % 2 == 1;
  const int64_t first = odd ? 0 : 1;  // the middle pixel's offset
  const int64_t most = odd ? w / 2 : w / 2 - 1;
  const double limit = static_cast<double>(w) * std::sqrt(static_cast<double>(room) / static_cast<double>(hh) /
                                                          (static_cast<double>(w) * static_cast<double>(w)));
  int64_t k = std::clamp<int64_t>(static_cast<int64_t>((limit - static_cast<double>(first)) / 2), 0, most);
  while (k < most && inside(first + 2 * (k + 1))) ++k;
  while (k > 0 && !inside(first + 2 * k)) --k;
  span.left = static_cast<int>(odd ? w / 2 - k : w / 2 - 1 - k);
  span.right = static_cast<int>(w / 2 + k);
  return span;
}

}  // namespace

// One loop for every fill (it is out of line so the drawing code calling it
// stays small).
[[gnu::noinline]] void FillPixels(uint32_t* pixels, size_t count, uint32_t colour) {
  if (colour == 0) {
    std::memset(pixels, 0, count * sizeof(uint32_t));
    return;
  }
  std::fill(pixels, pixels + count, colour);
}

Frame::Frame(const Frame& other)
    : m_width(other.m_width),
      m_height(other.m_height),
      m_pixels(other.m_data, other.m_data + static_cast<size_t>(other.m_width) * other.m_height),
      m_data(m_pixels.data()) {}

Frame& Frame::operator=(const Frame& other) {
  if (this != &other) {
    Frame copy(other);
    *this = std::move(copy);
  }
  return *this;
}

// A vector keeps its buffer when moved, so the pointer stays right.
Frame::Frame(Frame&& other) noexcept
    : m_width(other.m_width),
      m_height(other.m_height),
      m_pixels(std::move(other.m_pixels)),
      m_data(other.m_data),
      m_attached(other.m_attached),
      m_stretchColumns(std::move(other.m_stretchColumns)) {
  other.m_width = other.m_height = 0;
  other.m_pixels.clear();
  other.m_data = nullptr;
  other.m_attached = false;
}

Frame& Frame::operator=(Frame&& other) noexcept {
  if (this != &other) {
    m_width = other.m_width;
    m_height = other.m_height;
    m_pixels = std::move(other.m_pixels);
    m_data = other.m_data;
    m_attached = other.m_attached;
    m_stretchColumns = std::move(other.m_stretchColumns);
    other.m_width = other.m_height = 0;
    other.m_pixels.clear();
    other.m_data = nullptr;
    other.m_attached = false;
  }
  return *this;
}

void Frame::Resize(int width, int height) {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  if (width == 0 || height == 0) {
    width = height = 0;
  }
  if (m_attached) {
    if (width == m_width && height == m_height) return;
    // Never written past the host's buffer: a new size means a buffer of our own.
    m_attached = false;
  }
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (m_pixels.size() != count) m_pixels.resize(count);
  m_data = m_pixels.data();
  m_width = width;
  m_height = height;
}

void Frame::Attach(uint32_t* pixels, int width, int height) {
  if (pixels == nullptr || width <= 0 || height <= 0) {
    Detach();
    return;
  }
  // The own buffer would only be memory held for nothing.
  std::vector<uint32_t>().swap(m_pixels);
  m_data = pixels;
  m_width = width;
  m_height = height;
  m_attached = true;
}

void Frame::Detach() {
  if (!m_attached) return;
  m_attached = false;
  m_width = m_height = 0;
  m_data = m_pixels.data();
}

void Frame::FillRect(int left, int top, int right, int bottom, uint32_t colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, m_width);
  bottom = std::min(bottom, m_height);
  if (left >= right || top >= bottom) return;
  // A rectangle that spans full rows is one block.
  if (left == 0 && right == m_width) {
    FillPixels(Row(top), static_cast<size_t>(bottom - top) * m_width, colour);
    return;
  }
  for (int y = top; y < bottom; ++y) FillPixels(Row(y) + left, static_cast<size_t>(right - left), colour);
}

void Frame::Blit(const Image* picture, int x, int y, int w, int h) {
  if (picture == nullptr) return;
  // The block is cut to the picture first, then to the frame; 64-bit sums
  // keep far-away positions from overflowing.
  long long bw = std::min(w, picture->width);
  long long bh = std::min(h, picture->height);
  if (bw <= 0 || bh <= 0) return;
  long long srcX = 0;
  long long srcY = 0;
  long long dstX = x;
  long long dstY = y;
  if (dstX < 0) {
    srcX = -dstX;
    bw += dstX;
    dstX = 0;
  }
  if (dstY < 0) {
    srcY = -dstY;
    bh += dstY;
    dstY = 0;
  }
  bw = std::min<long long>(bw, m_width - dstX);
  bh = std::min<long long>(bh, m_height - dstY);
  if (bw <= 0 || bh <= 0) return;
  if (picture->pixels.size() < static_cast<size_t>(picture->width) * picture->height) return;
  for (long long row = 0; row < bh; ++row) {
    const uint32_t* src = picture->Row(static_cast<int>(srcY + row)) + srcX;
    uint32_t* dst = Row(static_cast<int>(dstY + row)) + dstX;
    std::memcpy(dst, src, static_cast<size_t>(bw) * sizeof(uint32_t));
  }
}

void Frame::StretchBlit(const PixelView& source, int sx, int sy, int sw, int sh, int dx, int dy,
                        int dw, int dh) {
  if (source.data == nullptr || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  if (m_width == 0 || m_height == 0) return;

  // Reading from ourselves while writing would smear pixels; such a call
  // works from a copy of the source rectangle (the one case that allocates).
  std::vector<uint32_t> copy;
  PixelView src = source;
  const uint32_t* begin = m_data;
  const uint32_t* end = begin + static_cast<size_t>(m_width) * m_height;
  if (source.data >= begin && source.data < end) {
    src = PixelView{};
    const long long x0 = std::max(0, sx);
    const long long y0 = std::max(0, sy);
    const long long x1 = std::min<long long>(static_cast<long long>(sx) + sw, source.width);
    const long long y1 = std::min<long long>(static_cast<long long>(sy) + sh, source.height);
    if (x0 >= x1 || y0 >= y1) return;
    copy.resize(static_cast<size_t>((x1 - x0) * (y1 - y0)));
    for (long long yy = y0; yy < y1; ++yy) {
      std::memcpy(copy.data() + (yy - y0) * (x1 - x0), source.data + yy * source.stride + x0,
                  static_cast<size_t>(x1 - x0) * sizeof(uint32_t));
    }
    src.data = copy.data();
    src.width = static_cast<int>(x1 - x0);
    src.height = static_cast<int>(y1 - y0);
    src.stride = src.width;
    sx -= static_cast<int>(x0);
    sy -= static_cast<int>(y0);
  }

  // Destination rows and columns of the rectangle that lie in the frame.
  const long long firstX = std::max<long long>(0, -static_cast<long long>(dx));
  const long long lastX = std::min<long long>(dw, static_cast<long long>(m_width) - dx);
  const long long firstY = std::max<long long>(0, -static_cast<long long>(dy));
  const long long lastY = std::min<long long>(dh, static_cast<long long>(m_height) - dy);
  if (firstX >= lastX || firstY >= lastY) return;

  // The source column of every destination column, worked out once per call
  // by walking x*sw/dw incrementally (quotient q and remainder r of x*sw by
  // dw); -1 where it falls outside the source.
  m_stretchColumns.resize(static_cast<size_t>(lastX - firstX));
  const long long stepQ = sw / dw;
  const long long stepR = sw % dw;
  long long q = firstX * sw / dw;
  long long r = firstX * sw % dw;
  bool wholeRow = true;
  for (long long x = firstX; x < lastX; ++x) {
    const long long srcX = sx + q;
    const bool inside = srcX >= 0 && srcX < src.width;
    wholeRow = wholeRow && inside;
    m_stretchColumns[static_cast<size_t>(x - firstX)] = inside ? srcX : -1;
    q += stepQ;
    r += stepR;
    if (r >= dw) {
      r -= dw;
      ++q;
    }
  }
  const long long* columns = m_stretchColumns.data();
  const size_t rowBytes = static_cast<size_t>(lastX - firstX) * sizeof(uint32_t);

  long long previousSrcY = -1;
  const uint32_t* previousRow = nullptr;
  for (long long y = firstY; y < lastY; ++y) {
    const long long srcY = sy + y * sh / dh;
    if (srcY < 0 || srcY >= src.height) continue;
    uint32_t* dstRow = Row(static_cast<int>(dy + y)) + dx + firstX;
    if (srcY == previousSrcY && wholeRow) {
      // Enlarging repeats source rows: copy the row just made.
      std::memcpy(dstRow, previousRow, rowBytes);
      continue;
    }
    const uint32_t* srcRow = src.data + srcY * src.stride;
    const long long count = lastX - firstX;
    if (wholeRow) {
      for (long long i = 0; i < count; ++i) dstRow[i] = srcRow[columns[i]];
    } else {
      for (long long i = 0; i < count; ++i) {
        if (columns[i] >= 0) dstRow[i] = srcRow[columns[i]];
      }
    }
    previousSrcY = srcY;
    previousRow = dstRow;
  }
}

void Frame::Polyline(const Point* points, int count, int penWidth, uint32_t colour) {
  if (points == nullptr || count <= 0 || penWidth <= 0) return;
  // The square pen reaches `before` pixels up/left of the path and `after`
  // down/right of it (1 and 1 for width 3).
  const int before = (penWidth - 1) / 2;
  const int after = penWidth - 1 - before;
  auto stamp = [&](long long x, long long y) {
    FillRect(static_cast<int>(std::clamp<long long>(x - before, -1, m_width + 1LL)),
             static_cast<int>(std::clamp<long long>(y - before, -1, m_height + 1LL)),
             static_cast<int>(std::clamp<long long>(x + after + 1, -1, m_width + 1LL)),
             static_cast<int>(std::clamp<long long>(y + after + 1, -1, m_height + 1LL)), colour);
  };
  if (count == 1) {
    stamp(points[0].x, points[0].y);
    return;
  }
  for (int i = 0; i + 1 < count; ++i) {
    long long x0 = points[i].x;
    long long y0 = points[i].y;
    const long long x1 = points[i + 1].x;
    const long long y1 = points[i + 1].y;
    if (x0 == x1 || y0 == y1) {
      // Straight segments (all the game draws) as one rectangle each.
      const long long l = std::min(x0, x1) - before;
      const long long r = std::max(x0, x1) + after + 1;
      const long long t = std::min(y0, y1) - before;
      const long long b = std::max(y0, y1) + after + 1;
      FillRect(static_cast<int>(std::clamp<long long>(l, -1, m_width + 1LL)),
               static_cast<int>(std::clamp<long long>(t, -1, m_height + 1LL)),
               static_cast<int>(std::clamp<long long>(r, -1, m_width + 1LL)),
               static_cast<int>(std::clamp<long long>(b, -1, m_height + 1LL)), colour);
      continue;
    }
    // Bresenham's line, stamping the pen at every pixel, both ends included.
    const long long adx = std::llabs(x1 - x0);
    const long long ady = -std::llabs(y1 - y0);
    const long long stepX = x0 < x1 ? 1 : -1;
    const long long stepY = y0 < y1 ? 1 : -1;
    long long err = adx + ady;
    for (;;) {
      stamp(x0, y0);
      if (x0 == x1 && y0 == y1) break;
      const long long e2 = 2 * err;
      if (e2 >= ady) {
        err += ady;
        x0 += stepX;
      }
      if (e2 <= adx) {
        err += adx;
        y0 += stepY;
      }
    }
  }
}

namespace {

// Draws a shape given by its row spans (absolute columns, rows top .. bottom-1)
// with a one-pixel black outline and a white inside: a pixel is outline when
// it ends its row's span or the row above or below does not reach it.
template <typename SpanOf>
void DrawOutlinedShape(Frame& frame, int top, int bottom, SpanOf spanOf) {
  const int firstRow = std::max(top, 0);
  const int lastRow = std::min(bottom, frame.Height());
  const int width = frame.Width();
  for (int y = firstRow; y < lastRow; ++y) {
    const Span span = spanOf(y);
    if (span.Empty()) continue;
    const Span above = y > top ? spanOf(y - 1) : Span{};
    const Span below = y + 1 < bottom ? spanOf(y + 1) : Span{};
    // The inside: pixels whose four neighbours all belong to the shape.
    int innerLeft = span.left + 1;
    int innerRight = span.right - 1;
    if (above.Empty() || below.Empty()) {
      innerLeft = 1;
      innerRight = 0;
    } else {
      innerLeft = std::max({innerLeft, above.left, below.left});
      innerRight = std::min({innerRight, above.right, below.right});
    }
    uint32_t* row = frame.Row(y);
    const int l = std::max(span.left, 0);
    const int r = std::min(span.right, width - 1);
    for (int x = l; x <= r; ++x) {
      row[x] = (x >= innerLeft && x <= innerRight) ? kWhite : kBlack;
    }
  }
}

}  // namespace

void Frame::Ellipse(int left, int top, int right, int bottom) {
  const int w = right - left;
  const int h = bottom - top;
  if (w <= 0 || h <= 0 || Empty()) return;
  DrawOutlinedShape(*this, top, bottom, [&](int y) {
    Span s = EllipseRowSpan(w, h, y - top);
    if (s.Empty()) return s;
    s.left += left;
    s.right += left;
    return s;
  });
}

void Frame::RoundRect(int left, int top, int right, int bottom, int ew, int eh) {
  const int w = right - left;
  const int h = bottom - top;
  if (w <= 0 || h <= 0 || Empty()) return;
  // The corner ellipse cannot be larger than the rectangle itself.
  const int cw = std::clamp(ew, 0, w);
  const int ch = std::clamp(eh, 0, h);
  DrawOutlinedShape(*this, top, bottom, [&](int y) {
    const int fromTop = y - top;
    const int fromBottom = bottom - 1 - y;
    int inset = 0;
    if (cw > 0 && ch > 0) {
      // Rows near the top and the bottom take their inset from the top and
      // bottom rows of the corner ellipse; the middle rows run the full width.
      if (fromTop < ch / 2) {
        inset = EllipseRowSpan(cw, ch, fromTop).left;
      } else if (fromBottom < ch / 2) {
        inset = EllipseRowSpan(cw, ch, ch - 1 - fromBottom).left;
      }
    }
    return Span{left + inset, right - 1 - inset};
  });
}
