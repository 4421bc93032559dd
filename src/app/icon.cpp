// The program's icon, drawn in code: a golden key on a teal rounded square.
// Shapes are signed distances in a unit square, sampled 4 x 4 times per pixel
// so the icon stays smooth at 16 and at 32 pixels.
#include "app/icon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr uint32_t kBackdrop = 0x14181E;  // outside the rounded square
constexpr uint32_t kTileTop = 0x2A9BB0;   // the square, lighter at the top
constexpr uint32_t kTileBottom = 0x16606F;
constexpr uint32_t kKey = 0xF4C430;
constexpr uint32_t kKeyEdge = 0x4A3208;

struct Vec {
  double x;
  double y;
};

double Length(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Distance to a box centred at c with half sizes h (negative inside).
double BoxDistance(Vec p, Vec c, Vec h) {
  const Vec q{std::fabs(p.x - c.x) - h.x, std::fabs(p.y - c.y) - h.y};
  const Vec outside{std::max(q.x, 0.0), std::max(q.y, 0.0)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.0);
}

// Distance to a box with rounded corners of radius r.
double RoundBoxDistance(Vec p, Vec c, Vec h, double r) {
  return BoxDistance(p, c, {h.x - r, h.y - r}) - r;
}

// The key lies along the x axis in its own frame: a ring on the left, the
// shaft to the right with two teeth hanging below it.
double KeyDistance(Vec p) {
  const Vec ringCentre{0.30, 0.50};
  const double toRing = Length({p.x - ringCentre.x, p.y - ringCentre.y});
  const double ring = std::max(toRing - 0.19, 0.085 - toRing);
  const double shaft = BoxDistance(p, {0.655, 0.50}, {0.20, 0.045});
  const double tooth1 = BoxDistance(p, {0.70, 0.585}, {0.035, 0.06});
  const double tooth2 = BoxDistance(p, {0.815, 0.60}, {0.035, 0.075});
  return std::min({ring, shaft, tooth1, tooth2});
}

uint32_t Mix(uint32_t a, uint32_t b, double t) {
  auto channel = [&](int shift) {
    const double ca = (a >> shift) & 0xFF;
    const double cb = (b >> shift) & 0xFF;
    return static_cast<uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

// The colour at one point of the unit square.
void Sample(Vec p, double edge, double* r, double* g, double* b) {
  uint32_t colour = kBackdrop;
  if (RoundBoxDistance(p, {0.5, 0.5}, {0.47, 0.47}, 0.2) < 0) {
    colour = Mix(kTileTop, kTileBottom, p.y);
    // The key is turned 40 degrees so it rises to the upper right.
    const double angle = 40.0 * 3.14159265358979323846 / 180.0;
    const double cs = std::cos(angle), sn = std::sin(angle);
    const Vec d{p.x - 0.5, p.y - 0.5};
    const Vec k{0.5 + d.x * cs - d.y * sn, 0.5 + d.x * sn + d.y * cs};
    const double key = KeyDistance(k);
    if (key < 0) {
      colour = kKey;
    } else if (key < edge) {
      colour = kKeyEdge;
    }
  }
  *r += (colour >> 16) & 0xFF;
  *g += (colour >> 8) & 0xFF;
  *b += colour & 0xFF;
}

}  // namespace

Image MakeProgramIcon(int side) {
  Image icon;
  if (side <= 0) return icon;
  icon.width = side;
  icon.height = side;
  icon.pixels.resize(static_cast<size_t>(side) * side);
  constexpr int kSamples = 4;
  // The key's dark edge is about one pixel wide whatever the size.
  const double edge = std::max(1.0 / side, 0.03);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      double r = 0, g = 0, b = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Vec p{(x + (sx + 0.5) / kSamples) / side, (y + (sy + 0.5) / kSamples) / side};
          Sample(p, edge, &r, &g, &b);
        }
      }
      const double n = kSamples * kSamples;
      icon.pixels[static_cast<size_t>(y) * side + x] =
          MakePixel(static_cast<uint32_t>(std::lround(r / n)), static_cast<uint32_t>(std::lround(g / n)),
                    static_cast<uint32_t>(std::lround(b / n)));
    }
  }
  return icon;
}
