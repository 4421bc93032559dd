// The player's small picture compressor: whatever the rows, zlib inflates
// its stream back to them exactly (checksum included), and the pictures it
// is for come out small.
#include "platform/small_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Builds synthetic pictures as rows of bytes, feeds them one by one to SmallDeflate, and has zlib
// judge the result. Picture makes the rows, Compressed turns them into one stream, Inflated
// expands that stream, and the tests compare the outcome with Joined, the same rows end to end.
// Each row's length must equal rowBytes, since Append is given only a pointer. Further tests bound
// the compressed size, reuse one compressor for two streams, and check SmallCrc32 against zlib's
// crc32.
struct Rows {
  size_t rowBytes;
  std::vector<std::vector<unsigned char>> rows;
  std::string Joined() const {
    std::string all;
    for (const auto& r : rows) all.append(r.begin(), r.end());
    return all;
  }
};

std::string Compressed(const Rows& image) {
  SmallDeflate deflate(image.rowBytes, 3);
  std::string out;
  // The flag is true only for the last row, which ends the stream; an image without rows would
  // never reach Append and would give an empty string.
  for (size_t y = 0; y < image.rows.size(); ++y) deflate.Append(image.rows[y].data(), y + 1 == image.rows.size(), &out);
  return out;
}

// zlib's inflate of a whole stream, which checks the Adler-32 at its end;
// false when it does not end cleanly or when it holds more.
bool Inflated(const std::string& stream, size_t size, std::string* out) {
  // The spare byte exposes overlong output: one byte too many still inflates, but leaves `out`
  // longer than `size`, so the caller's comparison fails. Anything longer makes uncompress return
  // an error.
  out->assign(size + 1, '\0');
  uLongf length = static_cast<uLongf>(out->size());
  const int status = uncompress(reinterpret_cast<Bytef*>(out->data()), &length,
                                reinterpret_cast<const Bytef*>(stream.data()), static_cast<uLong>(stream.size()));
  out->resize(length);
  return status == Z_OK;
}

// A picture of `height` rows of 1 + 3 * width bytes (filter byte 0), each
// pixel given by `pixel`.
template <typename Pixel>
Rows Picture(int width, int height, Pixel pixel) {
  Rows image{1 + 3 * static_cast<size_t>(width), {}};
  for (int y = 0; y < height; ++y) {
    std::vector<unsigned char> row{0};
    for (int x = 0; x < width; ++x) {
      const uint32_t p = pixel(x, y);
      // Red goes first, so 0x123456 becomes 12 34 56; bits above the low 24 are dropped, which
      // lets the noise case pass whole 32-bit random numbers.
      row.insert(row.end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                             static_cast<unsigned char>(p)});
    }
    image.rows.push_back(row);
  }
  return image;
}

TEST(SmallDeflate, InflatesBackToTheRowsExactly) {
  // A fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 random(7);
  // The long run is 1500 pixels, 4500 bytes, while a deflate match covers at most 258. The widest
  // rows take 1 + 3 * 12000 = 36001 bytes, beyond deflate's 32768-byte window.
  const struct {
    const char* what;
    Rows image;
  } cases[] = {
      {"one pixel", Picture(1, 1, [](int, int) { return 0x123456u; })},
      {"flat", Picture(320, 200, [](int, int) { return 0x202020u; })},
      {"tiles repeating down and across", Picture(257, 64, [](int x, int y) { return ((x / 16 + y / 16) % 2) ? 0xFF8000u : 0x0080FFu; })},
      {"stripes one pixel high", Picture(100, 50, [](int, int y) { return y % 2 ? 0xFFFFFFu : 0u; })},
      {"noise", Picture(97, 31, [&](int, int) { return static_cast<uint32_t>(random()); })},
      {"runs longer than a match", Picture(2000, 3, [](int x, int) { return x < 1500 ? 0x010203u : 0x030201u; })},
      // Rows wider than the window: only the pixel before is matched.
      {"rows wider than 32 KB", Picture(12000, 4, [](int x, int y) { return (x / 700 + y) % 3 ? 0xABCDEFu : 0x5u; })},
  };
  for (const auto& c : cases) {
    const std::string raw = c.image.Joined();
    std::string back;
    ASSERT_TRUE(Inflated(Compressed(c.image), raw.size(), &back)) << c.what;
    EXPECT_TRUE(back == raw) << c.what << ": " << back.size() << " bytes back of " << raw.size();
  }
}

TEST(SmallDeflate, ShotsOfFlatColoursAndTilesComeOutSmall) {
  const Rows flat = Picture(1024, 768, [](int, int) { return 0x336699u; });
  // The raw rows are 3073 * 768 = 2360064 bytes, so the limit here is 23600.
  EXPECT_LT(Compressed(flat).size(), flat.Joined().size() / 100);
  const Rows tiles = Picture(1024, 768, [](int x, int y) { return ((x / 32) * 7 + (y / 32) * 3) % 5 * 0x102030u; });
  EXPECT_LT(Compressed(tiles).size(), tiles.Joined().size() / 50);
}

TEST(SmallDeflate, StartsAnewAfterTheLastRow) {
  const Rows image = Picture(10, 3, [](int x, int y) { return static_cast<uint32_t>(x * y); });
  // One compressor serves both runs: window or checksum state left from the first would spoil the
  // second stream.
  SmallDeflate deflate(image.rowBytes, 3);
  for (int run = 0; run < 2; ++run) {
    std::string out;
    for (size_t y = 0; y < image.rows.size(); ++y) deflate.Append(image.rows[y].data(), y + 1 == image.rows.size(), &out);
    std::string back;
    ASSERT_TRUE(Inflated(out, image.Joined().size(), &back)) << run;
    EXPECT_EQ(back, image.Joined()) << run;
  }
}

TEST(SmallDeflate, Crc32IsZlibs) {
  std::mt19937 random(11);
  std::string noise(5000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  // The explicit length 8 keeps the zero bytes, at which a plain literal would be cut short.
  for (const std::string& data : {std::string(), std::string("IEND"), std::string("IHDR\0\0\0\1", 8), noise}) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    EXPECT_EQ(SmallCrc32(bytes, data.size()), crc32(crc32(0L, Z_NULL, 0), bytes, static_cast<uInt>(data.size())));
  }
}

}  // namespace
