// Windows bitmap encoder: the 54-byte headers, then the rows bottom up as
// blue, green, red bytes, each row padded to four bytes.
#include "platform/bmp_encode.h"

#include <cstddef>

#include "platform/pixel.h"

namespace {

// Writes the low byte first with shifts, so the file gets BMP's little-endian order whatever the
// host's own; Put32 builds on it, low half first: 0x12345678 becomes 78 56 34 12.
void Put16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

}  // namespace

std::string EncodeBmp(const uint32_t* pixels, int width, int height, int stride) {
  if (width < 0 || height < 0) return std::string();
  // Adding 3 and clearing the two low bits rounds up to a multiple of four: width 5 gives 15 + 3 =
  // 18, then 16. Widening before the multiplication keeps a large width from overflowing int.
  const uint64_t rowBytes = (static_cast<uint64_t>(width) * 3 + 3) & ~3ULL;
  const uint64_t imageBytes = rowBytes * static_cast<uint64_t>(height);
  if (54 + imageBytes > 0xFFFFFFFFULL) return std::string();
  std::string bytes;
  bytes.reserve(static_cast<size_t>(54 + imageBytes));
  bytes += "BM";
  Put32(bytes, static_cast<uint32_t>(54 + imageBytes));
  Put32(bytes, 0);
  Put32(bytes, 54);
  Put32(bytes, 40);
  Put32(bytes, static_cast<uint32_t>(width));
  Put32(bytes, static_cast<uint32_t>(height));  // positive: bottom-up rows
  Put16(bytes, 1);
  Put16(bytes, 24);
  Put32(bytes, 0);  // BI_RGB
  Put32(bytes, static_cast<uint32_t>(imageBytes));
  Put32(bytes, 2835);  // 72 dpi
  Put32(bytes, 2835);
  Put32(bytes, 0);
  Put32(bytes, 0);
  for (int y = height - 1; y >= 0; --y) {
    // The signed widening lets the row offset exceed the int range; stride counts pixels, not
    // bytes.
    const uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      bytes.push_back(static_cast<char>(BlueOf(row[x])));
      bytes.push_back(static_cast<char>(GreenOf(row[x])));
      bytes.push_back(static_cast<char>(RedOf(row[x])));
    }
    // Adds 0 to 3 bytes, one for width 5, so that the data matches the imageBytes already written
    // in the header.
    bytes.append(static_cast<size_t>(rowBytes - static_cast<uint64_t>(width) * 3), '\0');
  }
  return bytes;
}
