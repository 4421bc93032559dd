// Fixtures shared by the drawing tests: pictures made in memory, a font that
// records what it is asked to draw, and a world ready for the play field.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/frame.h"
#include "platform/picture.h"
#include "render/surface.h"
#include "world/world.h"

inline Picture SolidPicture(int w, int h, uint32_t colour) {
  auto image = std::make_shared<Image>();
  image->width = w;
  image->height = h;
  image->pixels.assign(static_cast<size_t>(w) * h, colour);
  return image;
}

// Pixels that name their coordinates (and a tag), never black or white.
inline uint32_t PatternAt(int x, int y, uint32_t tag = 1) { return (tag << 20) | (y << 10) | x; }

inline Picture PatternPicture(int w, int h, uint32_t tag = 1) {
  auto image = std::make_shared<Image>();
  image->width = w;
  image->height = h;
  image->pixels.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image->pixels[static_cast<size_t>(y) * w + x] = PatternAt(x, y, tag);
  return image;
}

inline std::vector<uint32_t> PatternPixels(int w, int h, uint32_t tag = 1) {
  return PatternPicture(w, h, tag)->pixels;
}

// A font of fixed-size text that draws nothing and remembers every call.
class RecordingFont : public Font {
 public:
  struct Call {
    int x, y;
    std::string text;
    uint32_t colour;
  };
  RecordingFont(int width, int height) : m_width(width), m_height(height) {}
  TextSize Measure(const std::string&) const override { return {m_width, m_height}; }
  void Draw(Frame&, int x, int y, const std::string& text, uint32_t colour) const override {
    calls.push_back({x, y, text, colour});
  }
  mutable std::vector<Call> calls;

 private:
  int m_width;
  int m_height;
};

inline CCellDef CellKind(unsigned char symbol, std::vector<Picture> frames, int period = 0) {
  CCellDef def;
  def.m_symbol = symbol;
  def.m_frames = std::move(frames);
  def.m_period = period;
  return def;
}

inline CItemDef ItemKind(const std::string& name, Picture picture, const std::string& caption = "") {
  CItemDef item;
  item.m_name = name;
  item.m_picture = std::move(picture);
  item.m_action.m_caption = caption;
  return item;
}

// A world in play at (3, 3), idle, with nothing loaded.
inline void SetUpPlay(CWorld& world) {
  world.m_state = STATE_IDLE;
  world.m_x = 3;
  world.m_y = 3;
  world.m_tick = 1;
  world.m_counter = 0;
  world.m_line = -1;
}

struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
  int count = 0;
  bool operator==(const PixelBox& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom && count == o.count;
  }
};

inline std::ostream& operator<<(std::ostream& out, const PixelBox& b) {
  return out << "[" << b.left << "," << b.right << ")x[" << b.top << "," << b.bottom << ") n=" << b.count;
}

// The bounding box and number of the frame's pixels of one colour.
inline PixelBox BoxOf(const Frame& frame, uint32_t colour) {
  PixelBox box{1 << 30, 1 << 30, -1, -1, 0};
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x) {
      if (frame.At(x, y) != colour) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
      ++box.count;
    }
  if (box.count == 0) box = PixelBox{};
  return box;
}
