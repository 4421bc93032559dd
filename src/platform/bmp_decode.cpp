// Windows bitmap decoder: file bytes in memory to 0x00RRGGBB pixels, never trusting the header.
#include <cstdint>

#include "platform/picture.h"

namespace {

uint32_t Le16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t Le32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

Picture DecodeBmp(const uint8_t* data, size_t size) {
  if (!data || size < 54 || data[0] != 'B' || data[1] != 'M') return nullptr;
  const uint64_t offBits = Le32(data + 10);
  if (Le32(data + 14) != 40) return nullptr;
  const int32_t width = static_cast<int32_t>(Le32(data + 18));
  const int32_t rawHeight = static_cast<int32_t>(Le32(data + 22));
  if (Le16(data + 28) != 24 || Le32(data + 30) != 0) return nullptr;
  if (width <= 0 || width > kMaxPictureSide || rawHeight == 0 || rawHeight < -kMaxPictureSide ||
      rawHeight > kMaxPictureSide)
    return nullptr;
  const int height = rawHeight < 0 ? -rawHeight : rawHeight;
  const uint64_t rowBytes = (static_cast<uint64_t>(width) * 3 + 3) & ~3ULL;
  if (offBits + rowBytes * height > size) return nullptr;
  auto image = std::make_shared<Image>();
  image->width = width;
  image->height = height;
  image->pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = data + offBits + rowBytes * y;
    const int dstY = rawHeight < 0 ? y : height - 1 - y;
    uint32_t* out = image->pixels.data() + static_cast<size_t>(dstY) * width;
    for (int x = 0; x < width; ++x) {
      out[x] = row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
    }
  }
  return image;
}
