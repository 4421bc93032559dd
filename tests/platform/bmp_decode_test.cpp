// The bitmap decoder: every header, depth and compression decoded pixel for
// pixel, and damaged or hostile files refused without reading out of bounds.
#include "platform/picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

void Put8(std::string& s, uint32_t v) { s.push_back(static_cast<char>(v & 0xFF)); }
void Put16(std::string& s, uint32_t v) {
  Put8(s, v);
  Put8(s, v >> 8);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}
void Set32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A bitmap file put together field by field, so a test can write exactly the
// header it means, right or wrong.
struct BmpSpec {
  uint32_t headerSize = 40;  // 12, 40, 52, 56, 108 or 124 (or nonsense)
  int32_t width = 1;
  int32_t height = 1;
  uint32_t bitCount = 24;
  uint32_t compression = kRgb;
  uint32_t colorsUsed = 0;
  std::vector<uint32_t> palette;  // 0x00RRGGBB, written as the header wants
  std::vector<uint32_t> masks;    // red, green, blue (and alpha)
  std::string pixels;             // stored exactly as given
  int64_t offBits = -1;           // -1: right after the colour table
  std::string gap;                // bytes between the colour table and the pixels
};

std::string Build(const BmpSpec& b) {
  std::string info;
  Put32(info, b.headerSize);
  if (b.headerSize == 12) {
    Put16(info, static_cast<uint32_t>(b.width));
    Put16(info, static_cast<uint32_t>(b.height));
    Put16(info, 1);
    Put16(info, b.bitCount);
  } else {
    Put32(info, static_cast<uint32_t>(b.width));
    Put32(info, static_cast<uint32_t>(b.height));
    Put16(info, 1);
    Put16(info, b.bitCount);
    Put32(info, b.compression);
    Put32(info, static_cast<uint32_t>(b.pixels.size()));
    Put32(info, 2835);
    Put32(info, 2835);
    Put32(info, b.colorsUsed);
    Put32(info, 0);
    // Masks live inside the larger headers.
    for (size_t i = 0; info.size() < b.headerSize && b.headerSize >= 52; ++i)
      Put32(info, i < b.masks.size() ? b.masks[i] : 0);
    info.resize(b.headerSize, '\0');
  }
  std::string table;
  if (b.headerSize == 40)
    for (uint32_t m : b.masks) Put32(table, m);
  for (uint32_t c : b.palette) {
    Put8(table, c);
    Put8(table, c >> 8);
    Put8(table, c >> 16);
    if (b.headerSize != 12) Put8(table, 0);
  }
  const size_t pixelStart = 14 + info.size() + table.size() + b.gap.size();
  std::string file = "BM";
  Put32(file, static_cast<uint32_t>(pixelStart + b.pixels.size()));
  Put32(file, 0);
  Put32(file, b.offBits < 0 ? static_cast<uint32_t>(pixelStart) : static_cast<uint32_t>(b.offBits));
  return file + info + table + b.gap + b.pixels;
}

Picture Decode(const std::string& bytes) {
  return DecodeBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Pixels of a decoded picture, top row first.
std::vector<uint32_t> PixelsOf(const Picture& p) { return p ? p->pixels : std::vector<uint32_t>(); }

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

constexpr uint32_t A = 0x102030, B = 0xA0B0C0, C = 0x445566, D = 0xFEDCBA;

// A paletted 3 x 2 picture at one depth: its colour table, its stored rows
// (bottom row first, each padded to four bytes) and the pixels it decodes to.
struct PalettedCase {
  const char* what;
  uint32_t bitCount;
  uint32_t colorsUsed;
  std::vector<uint32_t> palette;
  std::string pixels;
  std::vector<uint32_t> expected;
};

std::vector<uint32_t> Sixteen(std::initializer_list<std::pair<int, uint32_t>> set) {
  std::vector<uint32_t> palette(16, 0);
  for (const auto& [index, colour] : set) palette[static_cast<size_t>(index)] = colour;
  return palette;
}

TEST(BmpDecodeTest, PalettedDepthsDecodeEveryPixel) {
  const PalettedCase cases[] = {
      {"1 bit: bottom row 1 0 1, top row 0 1 0", 1, 0, {A, B}, Bytes({0xA0, 0, 0, 0, 0x40, 0, 0, 0}),
       {A, B, A, B, A, B}},
      {"4 bits, sixteen colours, high nibble first", 4, 0, Sixteen({{1, A}, {2, B}, {15, C}}),
       Bytes({0x12, 0xF0, 0, 0, 0xF1, 0x20, 0, 0}), {C, A, B, A, B, C}},
      {"8 bits: an odd width pads every row", 8, 4, {A, B, C, D}, Bytes({3, 2, 1, 0, 0, 1, 2, 0}),
       {A, B, C, D, C, B}},
  };
  for (const PalettedCase& c : cases) {
    BmpSpec b;
    b.width = 3;
    b.height = 2;
    b.bitCount = c.bitCount;
    b.colorsUsed = c.colorsUsed;
    b.palette = c.palette;
    b.pixels = c.pixels;
    EXPECT_EQ(PixelsOf(Decode(Build(b))), c.expected) << c.what;
  }
}

TEST(BmpDecodeTest, IndicesPastTheColourTableAreBlack) {
  BmpSpec b;
  b.width = 4;
  b.height = 1;
  b.bitCount = 8;
  b.colorsUsed = 2;
  b.palette = {A, B};
  b.pixels = Bytes({0, 1, 2, 255});
  EXPECT_EQ(PixelsOf(Decode(Build(b))), (std::vector<uint32_t>{A, B, 0, 0}));

  BmpSpec nibbles;
  nibbles.width = 2;
  nibbles.height = 1;
  nibbles.bitCount = 4;
  nibbles.colorsUsed = 1;
  nibbles.palette = {C};
  nibbles.pixels = Bytes({0x0F, 0, 0, 0});
  EXPECT_EQ(PixelsOf(Decode(Build(nibbles))), (std::vector<uint32_t>{C, 0}));
}

TEST(BmpDecodeTest, SixteenBitDefaultsToFiveFiveFive) {
  BmpSpec b;
  b.width = 4;
  b.height = 1;
  b.bitCount = 16;
  // Full channels widen to 255; 10000b widens to 10000100b by repeating bits.
  // The top bit is unused in 5-5-5 and must not leak into red.
  b.pixels.clear();
  for (uint32_t v : {0x7C00u, 0x03E0u, 0x001Fu, 0xC210u}) Put16(b.pixels, v);
  EXPECT_EQ(PixelsOf(Decode(Build(b))),
            (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0x848484}));
}

TEST(BmpDecodeTest, SixteenBitFiveSixFiveBitFields) {
  std::string pixels;
  for (uint32_t v : {0xF800u, 0x07E0u, 0x001Fu, 0x8400u, 0xFFFFu, 0x0000u}) Put16(pixels, v);
  const std::vector<uint32_t> expected = {0xFF0000, 0x00FF00, 0x0000FF, 0x848200, 0xFFFFFF, 0};
  // Masks after a plain info header, and inside a V4 header.
  for (uint32_t headerSize : {40u, 108u}) {
    SCOPED_TRACE(headerSize);
    BmpSpec b;
    b.headerSize = headerSize;
    b.width = 3;
    b.height = -2;  // top-down: rows in file order
    b.bitCount = 16;
    b.compression = kBitFields;
    b.masks = {0xF800, 0x07E0, 0x001F};
    b.pixels = pixels.substr(0, 6) + Bytes({0, 0}) + pixels.substr(6) + Bytes({0, 0});
    EXPECT_EQ(PixelsOf(Decode(Build(b))), expected);
  }
}

TEST(BmpDecodeTest, TwentyFourBitWithPaddingBothRowOrders) {
  const std::vector<uint32_t> pixels = {A, B, C, D, 0xFFFFFF, 0x000001};
  EXPECT_EQ(PixelsOf(Decode(BmpFromPixels(3, 2, pixels))), pixels);

  BmpSpec topDown;
  topDown.width = 3;
  topDown.height = -2;
  for (size_t i = 0; i < pixels.size(); ++i) {
    Put8(topDown.pixels, pixels[i]);
    Put8(topDown.pixels, pixels[i] >> 8);
    Put8(topDown.pixels, pixels[i] >> 16);
    if (i % 3 == 2) topDown.pixels += Bytes({0, 0, 0});
  }
  const Picture p = Decode(Build(topDown));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 3);
  EXPECT_EQ(p->height, 2);
  EXPECT_EQ(p->pixels, pixels);
}

TEST(BmpDecodeTest, ThirtyTwoBitDropsTheTopByte) {
  BmpSpec b;
  b.width = 2;
  b.height = 1;
  b.bitCount = 32;
  b.pixels = Bytes({0x30, 0x20, 0x10, 0xFF, 0xC0, 0xB0, 0xA0, 0x7F});  // B G R X
  EXPECT_EQ(PixelsOf(Decode(Build(b))), (std::vector<uint32_t>{A, B}));

  // Bit fields in another byte order (R G B A in memory), with an alpha mask
  // in a V5 header: the alpha never reaches the result.
  for (uint32_t headerSize : {40u, 56u, 124u}) {
    SCOPED_TRACE(headerSize);
    BmpSpec f = b;
    f.headerSize = headerSize;
    f.compression = kBitFields;
    f.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};
    if (headerSize != 40) f.masks.push_back(0xFF000000);
    f.pixels = Bytes({0x10, 0x20, 0x30, 0xFF, 0xA0, 0xB0, 0xC0, 0x00});
    EXPECT_EQ(PixelsOf(Decode(Build(f))), (std::vector<uint32_t>{A, B}));
  }
}

TEST(BmpDecodeTest, OlderAndNewerHeaders) {
  // The core header: 16-bit sides and a table of RGB triples.
  BmpSpec core;
  core.headerSize = 12;
  core.width = 2;
  core.height = 2;
  core.bitCount = 8;
  core.palette.assign(256, 0);
  core.palette[7] = C;
  core.palette[9] = D;
  core.pixels = Bytes({7, 9, 0, 0, 9, 7, 0, 0});
  EXPECT_EQ(PixelsOf(Decode(Build(core))), (std::vector<uint32_t>{D, C, C, D}));

  BmpSpec core24;
  core24.headerSize = 12;
  core24.width = 1;
  core24.height = 1;
  core24.pixels = Bytes({0x30, 0x20, 0x10, 0});
  EXPECT_EQ(PixelsOf(Decode(Build(core24))), (std::vector<uint32_t>{A}));

  // V2, V3, V4 and V5 headers with a plain 8-bit picture: the extra header
  // bytes must be skipped before the colour table.
  for (uint32_t headerSize : {52u, 56u, 108u, 124u}) {
    SCOPED_TRACE(headerSize);
    BmpSpec b;
    b.headerSize = headerSize;
    b.width = 2;
    b.height = 1;
    b.bitCount = 8;
    b.colorsUsed = 2;
    b.palette = {A, B};
    b.pixels = Bytes({1, 0, 0, 0});
    EXPECT_EQ(PixelsOf(Decode(Build(b))), (std::vector<uint32_t>{B, A}));
  }
}

TEST(BmpDecodeTest, DataOffsetIsHonouredWhenSane) {
  BmpSpec b;
  b.width = 1;
  b.height = 1;
  b.gap = "garbage!";
  b.pixels = Bytes({0x30, 0x20, 0x10, 0});
  EXPECT_EQ(PixelsOf(Decode(Build(b))), (std::vector<uint32_t>{A}));

  // An offset pointing into the headers is ignored: the pixels follow them.
  BmpSpec zero = b;
  zero.gap.clear();
  zero.offBits = 0;
  EXPECT_EQ(PixelsOf(Decode(Build(zero))), (std::vector<uint32_t>{A}));

  // A colour table that claims 256 entries but stops where the offset says
  // the pixels start: the missing entries are black, not pixel bytes.
  BmpSpec shortTable;
  shortTable.width = 3;
  shortTable.height = 1;
  shortTable.bitCount = 8;
  shortTable.palette = {A, B};
  shortTable.pixels = Bytes({0, 1, 2, 0});
  EXPECT_EQ(PixelsOf(Decode(Build(shortTable))), (std::vector<uint32_t>{A, B, 0}));
}

TEST(BmpDecodeTest, Rle8RunsAbsoluteRunsAndEscapes) {
  BmpSpec b;
  b.width = 4;
  b.height = 3;
  b.bitCount = 8;
  b.compression = kRle8;
  b.colorsUsed = 4;
  b.palette = {0, A, B, C};
  b.pixels = Bytes({
      3, 1, 0, 0,           // bottom row: A A A, end of line
      0, 3, 2, 1, 2, 0,     // absolute B A B, padded to a word
      0, 0,                 // end of line
      0, 2, 2, 0,           // delta: two right
      1, 3,                 // C
      0, 1,                 // end of bitmap
  });
  EXPECT_EQ(PixelsOf(Decode(Build(b))),
            (std::vector<uint32_t>{0, 0, C, 0,  //
                                   B, A, B, 0,  //
                                   A, A, A, 0}));
}

TEST(BmpDecodeTest, Rle4AlternatesNibbles) {
  BmpSpec b;
  b.width = 5;
  b.height = 2;
  b.bitCount = 4;
  b.compression = kRle4;
  b.colorsUsed = 4;
  b.palette = {0, A, B, C};
  b.pixels = Bytes({
      5, 0x12, 0, 0,     // bottom row: A B A B A
      0, 3, 0x31, 0x20,  // absolute C A B (two bytes, already a word)
      0, 1,
  });
  EXPECT_EQ(PixelsOf(Decode(Build(b))), (std::vector<uint32_t>{C, A, B, 0, 0,  //
                                                               A, B, A, B, A}));
}

TEST(BmpDecodeTest, RleStaysInsideThePicture) {
  struct Case {
    const char* name;
    std::string codes;
    std::vector<uint32_t> expected;  // 3 x 2, top row first; null when empty
  };
  const std::vector<Case> cases = {
      // A run of 200 in a 3-pixel row is cut at the row's end; the next row
      // starts clean.
      {"run past the row", Bytes({200, 1, 0, 0, 1, 2, 0, 1}), {B, 0, 0, A, A, A}},
      {"absolute run past the row", Bytes({0, 5, 1, 2, 1, 2, 1, 0, 0, 0, 1, 3, 0, 1}),
       {C, 0, 0, A, B, A}},
      // A delta beyond the top: nothing more can be drawn.
      {"delta out of the picture", Bytes({1, 1, 0, 2, 255, 255, 5, 2, 0, 1}), {0, 0, 0, A, 0, 0}},
      {"delta past the row's end", Bytes({0, 2, 200, 0, 3, 2, 0, 0, 1, 3, 0, 1}),
       {C, 0, 0, 0, 0, 0}},
      {"end of lines past the top", Bytes({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 4, 2}), {0, 0, 0, A, 0, 0}},
      {"no end code after the last row", Bytes({3, 1, 0, 0, 3, 2, 0, 0}), {B, B, B, A, A, A}},
      {"end of bitmap at once", Bytes({0, 1}), {0, 0, 0, 0, 0, 0}},
      {"data ends mid-picture", Bytes({3, 1, 0, 0, 2, 2}), {}},
      {"data ends inside an absolute run", Bytes({0, 6, 1, 1}), {}},
      {"data ends inside a delta", Bytes({0, 2, 1}), {}},
      {"odd trailing byte", Bytes({3, 1, 0}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BmpSpec b;
    b.width = 3;
    b.height = 2;
    b.bitCount = 8;
    b.compression = kRle8;
    b.colorsUsed = 4;
    b.palette = {0, A, B, C};
    b.pixels = c.codes;
    EXPECT_EQ(PixelsOf(Decode(Build(b))), c.expected);
  }

  // The same for nibbles: a run and an absolute run of 255 in a 3-wide row.
  BmpSpec nibbles;
  nibbles.width = 3;
  nibbles.height = 2;
  nibbles.bitCount = 4;
  nibbles.compression = kRle4;
  nibbles.colorsUsed = 3;
  nibbles.palette = {0, A, B};
  nibbles.pixels = Bytes({255, 0x12, 0, 0, 0, 255});
  nibbles.pixels += std::string(128, static_cast<char>(0x21));
  nibbles.pixels += Bytes({0, 1});
  EXPECT_EQ(PixelsOf(Decode(Build(nibbles))), (std::vector<uint32_t>{B, A, B, A, B, A}));
}

TEST(BmpDecodeTest, HostileHeadersAreRefused) {
  BmpSpec base;
  base.width = 2;
  base.height = 2;
  base.pixels = std::string(16, '\x55');
  ASSERT_TRUE(Decode(Build(base)));

  struct Case {
    const char* name;
    BmpSpec spec;
  };
  std::vector<Case> cases;
  auto with = [&](const char* name, auto change) {
    BmpSpec s = base;
    change(s);
    cases.push_back({name, s});
  };
  with("zero width", [](BmpSpec& s) { s.width = 0; });
  with("negative width", [](BmpSpec& s) { s.width = -2; });
  with("zero height", [](BmpSpec& s) { s.height = 0; });
  with("100000 x 100000", [](BmpSpec& s) { s.width = s.height = 100000; });
  with("too wide", [](BmpSpec& s) { s.width = kMaxPictureSide + 1; });
  with("too high top-down", [](BmpSpec& s) { s.height = -(kMaxPictureSide + 1); });
  with("most negative height", [](BmpSpec& s) { s.height = INT32_MIN; });
  with("too many pixels", [](BmpSpec& s) { s.width = s.height = 10000; });
  with("JPEG inside", [](BmpSpec& s) { s.compression = 4; });
  with("PNG inside", [](BmpSpec& s) { s.compression = 5; });
  with("unknown compression", [](BmpSpec& s) { s.compression = 99; });
  with("RLE8 on 24 bits", [](BmpSpec& s) { s.compression = kRle8; });
  with("RLE4 on 8 bits", [](BmpSpec& s) {
    s.bitCount = 8;
    s.compression = kRle4;
  });
  with("bit fields on 24 bits", [](BmpSpec& s) {
    s.compression = kBitFields;
    s.masks = {0xFF0000, 0xFF00, 0xFF};
  });
  with("top-down RLE", [](BmpSpec& s) {
    s.bitCount = 8;
    s.compression = kRle8;
    s.height = -2;
    s.pixels = Bytes({0, 1});
  });
  with("zero bits per pixel", [](BmpSpec& s) { s.bitCount = 0; });
  with("2 bits per pixel", [](BmpSpec& s) { s.bitCount = 2; });
  with("64 bits per pixel", [](BmpSpec& s) { s.bitCount = 64; });
  with("core header with 16 bits", [](BmpSpec& s) {
    s.headerSize = 12;
    s.bitCount = 16;
  });
  with("header size 39", [](BmpSpec& s) { s.headerSize = 39; });
  with("pixels short by one row", [](BmpSpec& s) { s.pixels.resize(8); });
  with("pixels short by a byte", [](BmpSpec& s) { s.pixels.resize(13); });
  with("data offset past the end", [](BmpSpec& s) { s.offBits = 100000; });
  with("data offset at the very end", [](BmpSpec& s) { s.offBits = 54 + 16; });
  with("data offset too near the end", [](BmpSpec& s) { s.offBits = 54 + 4; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Decode(Build(c.spec)));
  }

  std::string wrongMagic = Build(base);
  wrongMagic[1] = 'A';
  EXPECT_FALSE(Decode(wrongMagic));
  // Header sizes written over a good file: none, between the two known
  // kinds, and one that would wrap a 32-bit sum.
  for (uint32_t headerSize : {0u, 13u, 0xFFFFFFF0u}) {
    std::string damaged = Build(base);
    Set32(damaged, 14, headerSize);
    EXPECT_FALSE(Decode(damaged)) << "header size " << headerSize;
  }
  EXPECT_FALSE(DecodeBmp(nullptr, 0));
  EXPECT_FALSE(DecodeBmp(nullptr, 100));
}

TEST(BmpDecodeTest, EveryTruncationIsRefused) {
  // Cutting anywhere inside the headers, the masks, the colour table or the
  // pixels must fail cleanly. Only the last row's padding may be missing.
  struct Case {
    const char* name;
    BmpSpec spec;
    size_t paddingOfLastRow;
  };
  BmpSpec b24;
  b24.width = 2;
  b24.height = 2;
  b24.pixels = std::string(16, '\x11');
  BmpSpec b8 = b24;
  b8.bitCount = 8;
  b8.palette.assign(256, A);
  b8.pixels = std::string(8, '\x01');
  BmpSpec fields = b24;
  fields.bitCount = 16;
  fields.compression = kBitFields;
  fields.masks = {0xF800, 0x07E0, 0x001F};
  fields.pixels = std::string(8, '\x22');
  BmpSpec v5 = b8;
  v5.headerSize = 124;
  BmpSpec core = b8;
  core.headerSize = 12;
  // Without a data offset the decoder relies on the table's own length.
  BmpSpec noOffset = b8;
  noOffset.offBits = 0;
  const std::vector<Case> cases = {
      {"24 bits", b24, 2},       {"8 bits", b8, 2},         {"bit fields", fields, 0},
      {"V5 header", v5, 2},      {"core header", core, 2},  {"8 bits, no offset", noOffset, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string full = Build(c.spec);
    ASSERT_TRUE(Decode(full));
    const size_t shortest = full.size() - c.paddingOfLastRow;
    for (size_t cut = 0; cut < shortest; ++cut) {
      // A private copy, so a read past the cut cannot land in the original.
      const std::vector<uint8_t> copy(full.begin(), full.begin() + cut);
      EXPECT_FALSE(DecodeBmp(copy.data(), copy.size())) << "cut at " << cut;
    }
    for (size_t cut = shortest; cut <= full.size(); ++cut) EXPECT_TRUE(Decode(full.substr(0, cut)));
  }
}

TEST(BmpDecodeTest, DamagedFilesNeverBreakTheDecoder) {
  // Random damage to valid files of each kind. The decoder must not crash
  // (the sanitizer build turns stray reads into failures) and anything it
  // returns must be a consistent picture.
  std::vector<std::string> seeds;
  {
    BmpSpec b;
    b.width = 5;
    b.height = 4;
    b.bitCount = 8;
    b.compression = kRle8;
    b.palette.assign(256, B);
    b.pixels = Bytes({3, 1, 0, 2, 1, 1, 0, 4, 1, 2, 3, 4, 0, 0, 9, 9, 0, 1});
    seeds.push_back(Build(b));
    b.bitCount = 4;
    b.compression = kRle4;
    b.palette.assign(16, C);
    seeds.push_back(Build(b));
    BmpSpec f;
    f.headerSize = 124;
    f.width = 3;
    f.height = -3;
    f.bitCount = 16;
    f.compression = kBitFields;
    f.masks = {0xF800, 0x07E0, 0x001F, 0};
    f.pixels = std::string(24, '\x5A');
    seeds.push_back(Build(f));
    seeds.push_back(SolidBmp(3, 3, D));
  }
  std::mt19937 random(12345);
  for (const std::string& seed : seeds) {
    for (int round = 0; round < 3000; ++round) {
      std::string damaged = seed;
      const int flips = 1 + static_cast<int>(random() % 4);
      for (int i = 0; i < flips; ++i)
        damaged[random() % damaged.size()] = static_cast<char>(random() & 0xFF);
      if (random() % 4 == 0) damaged.resize(random() % (damaged.size() + 1));
      const std::vector<uint8_t> copy(damaged.begin(), damaged.end());
      const Picture p = DecodeBmp(copy.data(), copy.size());
      if (!p) continue;
      ASSERT_GT(p->width, 0);
      ASSERT_GT(p->height, 0);
      ASSERT_LE(p->width, kMaxPictureSide);
      ASSERT_LE(p->height, kMaxPictureSide);
      ASSERT_EQ(p->pixels.size(), static_cast<size_t>(p->width) * p->height);
      for (uint32_t px : p->pixels) ASSERT_EQ(px >> 24, 0u);
    }
  }
}

}  // namespace
