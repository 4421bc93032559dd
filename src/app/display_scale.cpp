// The display scale and the nearest-neighbour zoom of a frame.
#include "app/display_scale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Picks the whole scale the game is shown at, derives the size of the smaller frame from it, and
// enlarges that frame to the client's size, with black where its squares do not reach.
int DisplayScale(double hostFactor, int zoom) {
  if (zoom >= 1) return std::min(zoom, kMaxZoom);
  if (!(hostFactor >= 1)) return 1;  // also NaN
  // 1.9999 + 1/64 is just above 2 and gives 2, while 1.98 stays at 1.
  const double whole = std::floor(hostFactor + 1.0 / 64);
  return static_cast<int>(std::min(whole, static_cast<double>(kMaxZoom)));
}

int ScaledSide(int clientSide, int scale) {
  if (clientSide <= 0) return 0;
  if (scale <= 1) return clientSide;
  return std::max(1, clientSide / scale);
}

void ZoomFrame(const Frame& frame, int scale, Frame& out) {
  scale = std::max(scale, 1);
  const int outW = out.Width(), outH = out.Height();
  // Only whole squares are drawn: 1023 pixels at scale 2 take 511 columns, and the last pixel is
  // filled black.
  const int w = std::min(frame.Width(), outW / scale);
  const int h = std::min(frame.Height(), outH / scale);
  for (int y = 0; y < h; ++y) {
    const uint32_t* src = frame.Row(y);
    uint32_t* first = out.Row(y * scale);
    uint32_t* dst = first;
    for (int x = 0; x < w; ++x) {
      const uint32_t p = src[x];
      for (int i = 0; i < scale; ++i) *dst++ = p;
    }
    std::fill(dst, first + outW, kBlack);
    // The other rows of the band are copies of its first.
    for (int i = 1; i < scale; ++i) {
      std::memcpy(out.Row(y * scale + i), first, static_cast<size_t>(outW) * sizeof(uint32_t));
    }
  }
  out.FillRect(0, h * scale, outW, outH, kBlack);
}
