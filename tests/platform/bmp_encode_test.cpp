// The bitmap encoder: what it writes decodes to the same pixels, rows padded
// and strides honoured.
#include <gtest/gtest.h>

#include <vector>

#include "platform/bmp_encode.h"
#include "platform/picture.h"

namespace {

TEST(BmpEncode, RoundTripsThroughTheDecoder) {
  for (int width : {1, 2, 3, 4, 5, 7}) {
    for (int height : {1, 2, 3}) {
      const int stride = width + 2;  // rows further apart than they are wide
      std::vector<uint32_t> pixels(static_cast<size_t>(stride) * height, 0xDEADBE);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          pixels[static_cast<size_t>(y) * stride + x] = static_cast<uint32_t>(0x10000 * y + 0x100 * x + 7);
      const std::string bytes = EncodeBmp(pixels.data(), width, height, stride);
      const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
      ASSERT_EQ(bytes.size(), 54 + rowBytes * height) << width << "x" << height;
      const Picture decoded = DecodeBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      ASSERT_TRUE(decoded) << width << "x" << height;
      ASSERT_EQ(decoded->width, width);
      ASSERT_EQ(decoded->height, height);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          EXPECT_EQ(decoded->pixels[static_cast<size_t>(y) * width + x],
                    pixels[static_cast<size_t>(y) * stride + x])
              << width << "x" << height << " at " << x << "," << y;
    }
  }
}

TEST(BmpEncode, RefusesWhatTheFormatCannotHold) {
  const uint32_t pixel = 0;
  EXPECT_TRUE(EncodeBmp(&pixel, -1, 1, 1).empty());
  EXPECT_TRUE(EncodeBmp(&pixel, 1, -1, 1).empty());
  // The file size would pass 4 GB; nothing is read for it.
  EXPECT_TRUE(EncodeBmp(&pixel, 40000, 40000, 40000).empty());
  // An empty picture is a valid header with no rows.
  EXPECT_EQ(EncodeBmp(&pixel, 0, 0, 0).size(), 54u);
}

}  // namespace
