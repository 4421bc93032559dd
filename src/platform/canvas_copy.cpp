// The canvas's copy, kept by change: each frame row is converted eight
// pixels at a time and compared with what the canvas already shows; only
// the chunks that differ are written, and the rectangle around them is what
// the page hands the canvas.
#include "platform/canvas_copy.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;  // alpha 255 in the canvas's RGBA bytes

// Four pixels at a time (a vector register on both the desktop and the web).
using Pixels4 = uint32_t __attribute__((vector_size(16)));

Pixels4 Load(const uint32_t* p) {
  Pixels4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void Store(uint32_t* p, Pixels4 v) { std::memcpy(p, &v, sizeof v); }

// The frame's pixel words as the bytes R, G, B, 255 (little-endian
// 0xFFBBGGRR): as they are where the frame is drawn in the canvas's order,
// swapped from 0x00RRGGBB otherwise.
constexpr bool kCanvasOrder = kPixels == kCanvasPixels;
static_assert(kCanvasOrder || kPixels == kDesktopPixels, "a pixel layout the copy converts from");

uint32_t ToCanvas(uint32_t p) {
  if constexpr (kCanvasOrder) return p;
  return kOpaque | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

Pixels4 ToCanvas(Pixels4 p) {
  if constexpr (kCanvasOrder) return p;
  return kOpaque | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

bool AnyBit(Pixels4 v) {
  uint64_t halves[2];
  std::memcpy(halves, &v, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

// Converts `count` pixels of `src` into `dst` where they differ from it
// (all of them with `all`); [*first, *last) then spans what was written.
// False when nothing was.
bool ConvertRow(const uint32_t* src, uint32_t* dst, int count, bool all, int* first, int* last) {
  int from = -1, to = -1;
  int x = 0;
  for (; x + 8 <= count; x += 8) {
    const Pixels4 a = ToCanvas(Load(src + x)), b = ToCanvas(Load(src + x + 4));
    if (!all && !AnyBit((a ^ Load(dst + x)) | (b ^ Load(dst + x + 4)))) continue;
    Store(dst + x, a);
    Store(dst + x + 4, b);
    if (from < 0) from = x;
    to = x + 8;
  }
  for (; x < count; ++x) {
    const uint32_t p = ToCanvas(src[x]);
    if (!all && p == dst[x]) continue;
    dst[x] = p;
    if (from < 0) from = x;
    to = x + 1;
  }
  *first = from;
  *last = to;
  return from >= 0;
}

}  // namespace

PixelRect CanvasCopy::Update(const Frame& frame, CanvasPlace place, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  place.left = std::max(place.left, 0);
  place.top = std::max(place.top, 0);
  place.scale = std::max(place.scale, 1);
  const bool all = !m_valid || width != m_width || height != m_height || !(place == m_place) ||
                   frame.Width() != m_frameWidth || frame.Height() != m_frameHeight;
  if (all) {
    m_width = width;
    m_height = height;
    m_place = place;
    m_frameWidth = frame.Width();
    m_frameHeight = frame.Height();
    m_canvas.assign(static_cast<size_t>(width) * height, kOpaque);
    if (place.scale > 1) m_shown.resize(static_cast<size_t>(m_frameWidth) * m_frameHeight);
    else m_shown.clear();
    m_valid = true;
  }
  const PixelRect changed = Convert(frame, all);
  const int s = place.scale;
  if (s > 1 && !changed.Empty()) Zoom(changed);
  if (all) return width > 0 && height > 0 ? PixelRect{0, 0, width, height} : PixelRect{};
  if (changed.Empty()) return {};
  return {place.left + changed.x * s, place.top + changed.y * s, changed.width * s, changed.height * s};
}

PixelRect CanvasCopy::Convert(const Frame& frame, bool all) {
  const int s = m_place.scale;
  // The part of the frame that lands on the canvas.
  const int visibleWidth = std::clamp((m_width - m_place.left) / s, 0, frame.Width());
  const int visibleHeight = std::clamp((m_height - m_place.top) / s, 0, frame.Height());
  const bool zoomed = s > 1;
  int left = visibleWidth, right = 0, top = -1, bottom = -1;
  for (int y = 0; y < visibleHeight; ++y) {
    uint32_t* dst = zoomed ? m_shown.data() + static_cast<size_t>(y) * m_frameWidth
                           : m_canvas.data() + static_cast<size_t>(m_place.top + y) * m_width + m_place.left;
    int first, last;
    if (!ConvertRow(frame.Row(y), dst, visibleWidth, all, &first, &last)) continue;
    left = std::min(left, first);
    right = std::max(right, last);
    if (top < 0) top = y;
    bottom = y + 1;
  }
  if (top < 0) return {};
  return {left, top, right - left, bottom - top};
}

void CanvasCopy::Zoom(const PixelRect& changed) {
  const int s = m_place.scale;
  for (int y = changed.y; y < changed.y + changed.height; ++y) {
    const uint32_t* src = m_shown.data() + static_cast<size_t>(y) * m_frameWidth;
    uint32_t* first = m_canvas.data() + static_cast<size_t>(m_place.top + y * s) * m_width + m_place.left;
    uint32_t* dst = first + static_cast<size_t>(changed.x) * s;
    for (int x = changed.x; x < changed.x + changed.width; ++x) {
      std::fill(dst, dst + s, src[x]);
      dst += s;
    }
    // The band's other rows are copies of its first.
    const size_t offset = static_cast<size_t>(changed.x) * s;
    const size_t bytes = static_cast<size_t>(changed.width) * s * sizeof(uint32_t);
    for (int i = 1; i < s; ++i) std::memcpy(first + static_cast<size_t>(i) * m_width + offset, first + offset, bytes);
  }
}
