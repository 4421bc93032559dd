// Windows bitmap decoder: file bytes in memory to 0x00RRGGBB pixels, never trusting the header.
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/picture.h"

namespace {

// Beyond this many pixels a "picture" is damage or an attack, not art.
constexpr uint64_t kMaxPixels = 64ULL * 1024 * 1024;
// A run-length picture may legitimately stop early (the rest stays black),
// so a file of a few bytes can claim the largest size. Real run-length art
// stays far below this many pixels per byte of file; beyond it a level of a
// handful of tiny files could demand gigabytes.
constexpr uint64_t kMaxRlePixelsPerByte = 4096;

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
// Room for every header Windows defines (V5 is 124) and then some; a bigger
// size field is damage.
constexpr uint32_t kMaxHeaderSize = 4096;

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_RLE4 = 2;
constexpr uint32_t BI_BITFIELDS = 3;
constexpr uint32_t BI_ALPHABITFIELDS = 6;

// Bounds-checked little-endian reads over the whole file.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  uint64_t Size() const { return m_size; }
  bool Has(uint64_t offset, uint64_t count) const {
    return offset <= m_size && count <= m_size - offset;
  }
  const uint8_t* At(uint64_t offset) const { return m_data + offset; }
  uint32_t U8(uint64_t offset) const { return m_data[offset]; }
  uint32_t U16(uint64_t offset) const { return m_data[offset] | (m_data[offset + 1] << 8); }
  uint32_t U32(uint64_t offset) const {
    return U16(offset) | (static_cast<uint32_t>(U16(offset + 2)) << 16);
  }

 private:
  const uint8_t* m_data;
  uint64_t m_size;
};

// One colour channel of a bit-field pixel, widened to 8 bits by repeating its
// bits, so that a full 5- or 6-bit channel gives 255 and black stays 0.
class Channel {
 public:
  explicit Channel(uint32_t mask = 0) : m_mask(mask) {
    if (mask == 0) return;
    while (!((mask >> m_shift) & 1)) ++m_shift;
    int top = 31;
    while (!((mask >> top) & 1)) --top;
    m_bits = top - m_shift + 1;
  }
  uint32_t Expand(uint32_t pixel) const {
    if (m_bits == 0) return 0;
    uint32_t v = (pixel & m_mask) >> m_shift;
    if (m_bits >= 8) return (v >> (m_bits - 8)) & 0xFF;
    const uint32_t high = v << (8 - m_bits);
    uint32_t out = high;
    for (int s = m_bits; s < 8; s += m_bits) out |= high >> s;
    return out & 0xFF;
  }

 private:
  uint32_t m_mask = 0;
  int m_shift = 0;
  int m_bits = 0;
};

struct Layout {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bitCount = 0;
  uint32_t compression = BI_RGB;
  uint64_t pixelOffset = 0;
  // Entries past the file's colour table stay black, so any index is safe.
  std::array<uint32_t, 256> palette{};
  Channel red, green, blue;
};

// Reads the headers, the masks and the colour table. False on anything the
// decoder does not support or that does not fit in the file.
bool ReadLayout(const Bytes& file, Layout& out) {
  if (!file.Has(0, kFileHeaderSize + 4)) return false;
  if (file.U8(0) != 'B' || file.U8(1) != 'M') return false;
  const uint64_t offBits = file.U32(10);
  const uint32_t headerSize = file.U32(kFileHeaderSize);
  if (headerSize != kCoreHeaderSize && (headerSize < kInfoHeaderSize || headerSize > kMaxHeaderSize))
    return false;
  if (!file.Has(kFileHeaderSize, headerSize)) return false;
  const uint64_t h = kFileHeaderSize;

  int64_t width = 0;
  int64_t height = 0;
  uint32_t colorsUsed = 0;
  uint64_t paletteEntrySize = 4;
  uint64_t tableStart = h + headerSize;
  uint32_t masks[3] = {0, 0, 0};
  if (headerSize == kCoreHeaderSize) {
    // The old core header: unsigned 16-bit sides, always bottom-up, RGB triples.
    width = file.U16(h + 4);
    height = file.U16(h + 6);
    out.bitCount = static_cast<int>(file.U16(h + 10));
    out.compression = BI_RGB;
    paletteEntrySize = 3;
    if (out.bitCount != 1 && out.bitCount != 4 && out.bitCount != 8 && out.bitCount != 24)
      return false;
  } else {
    width = static_cast<int32_t>(file.U32(h + 4));
    height = static_cast<int32_t>(file.U32(h + 8));
    out.bitCount = static_cast<int>(file.U16(h + 14));
    out.compression = file.U32(h + 16);
    colorsUsed = file.U32(h + 32);
    if (out.compression == BI_BITFIELDS || out.compression == BI_ALPHABITFIELDS) {
      if (headerSize >= 52) {
        // V2 and later carry the masks inside the header.
        for (int i = 0; i < 3; ++i) masks[i] = file.U32(h + 40 + 4 * i);
      } else {
        // A plain info header is followed by the masks (three, or four with alpha).
        const uint64_t maskBytes = out.compression == BI_ALPHABITFIELDS ? 16 : 12;
        if (!file.Has(tableStart, maskBytes)) return false;
        for (int i = 0; i < 3; ++i) masks[i] = file.U32(tableStart + 4 * i);
        tableStart += maskBytes;
      }
    }
  }

  const int bpp = out.bitCount;
  switch (out.compression) {
    case BI_RGB:
      if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
      break;
    case BI_RLE8:
      if (bpp != 8) return false;
      break;
    case BI_RLE4:
      if (bpp != 4) return false;
      break;
    case BI_BITFIELDS:
    case BI_ALPHABITFIELDS:
      if (bpp != 16 && bpp != 32) return false;
      break;
    default:
      return false;  // JPEG, PNG and anything unknown
  }
  if (out.compression == BI_RGB && bpp == 16) {
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  } else if (out.compression == BI_RGB && bpp == 32) {
    masks[0] = 0x00FF0000;
    masks[1] = 0x0000FF00;
    masks[2] = 0x000000FF;
  }
  out.red = Channel(masks[0]);
  out.green = Channel(masks[1]);
  out.blue = Channel(masks[2]);

  out.topDown = height < 0;
  if (out.topDown) height = -height;
  if (width <= 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) return false;
  if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxPixels) return false;
  // Compressed rows are stored bottom-up only.
  if (out.topDown && (out.compression == BI_RLE8 || out.compression == BI_RLE4)) return false;
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);

  // The data offset counts when it points past the headers and into the file;
  // otherwise the pixels follow the colour table.
  const bool offBitsSane = offBits >= tableStart && offBits < file.Size();
  if (offBits >= file.Size()) return false;

  uint64_t tableEnd = tableStart;
  if (bpp <= 8) {
    const uint64_t full = 1ULL << bpp;
    uint64_t entries = (colorsUsed == 0 || colorsUsed > full) ? full : colorsUsed;
    // A table that would run into the pixels is cut where the pixels start.
    if (offBitsSane) entries = std::min(entries, (offBits - tableStart) / paletteEntrySize);
    if (!file.Has(tableStart, entries * paletteEntrySize)) return false;
    for (uint64_t i = 0; i < entries; ++i) {
      const uint64_t e = tableStart + i * paletteEntrySize;
      out.palette[i] = MakePixel(file.U8(e + 2), file.U8(e + 1), file.U8(e));
    }
    tableEnd = tableStart + entries * paletteEntrySize;
  }
  out.pixelOffset = offBitsSane ? offBits : tableEnd;
  return file.Has(out.pixelOffset, 0);
}

// Bytes per stored row (rows are padded to 32 bits).
uint64_t RowStride(const Layout& layout) {
  return (static_cast<uint64_t>(layout.width) * layout.bitCount + 31) / 32 * 4;
}

// Bytes the uncompressed rows need; the last row's padding may be missing.
uint64_t UncompressedBytes(const Layout& layout) {
  const uint64_t rowBits = static_cast<uint64_t>(layout.width) * layout.bitCount;
  return RowStride(layout) * (layout.height - 1) + (rowBits + 7) / 8;
}

uint32_t* TargetRow(Image& image, const Layout& layout, int fileRow) {
  const int y = layout.topDown ? fileRow : layout.height - 1 - fileRow;
  return image.pixels.data() + static_cast<size_t>(y) * layout.width;
}

// Uncompressed rows, already known to be all in the file.
void DecodeRows(const Bytes& file, const Layout& layout, Image& image) {
  const uint64_t stride = RowStride(layout);
  const int w = layout.width;
  for (int row = 0; row < layout.height; ++row) {
    const uint8_t* src = file.At(layout.pixelOffset + stride * row);
    uint32_t* dst = TargetRow(image, layout, row);
    switch (layout.bitCount) {
      case 1:
        for (int x = 0; x < w; ++x) dst[x] = layout.palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
        break;
      case 4:
        for (int x = 0; x < w; ++x) dst[x] = layout.palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
        break;
      case 8:
        for (int x = 0; x < w; ++x) dst[x] = layout.palette[src[x]];
        break;
      case 16:
        for (int x = 0; x < w; ++x) {
          const uint32_t p = src[2 * x] | (src[2 * x + 1] << 8);
          dst[x] = MakePixel(layout.red.Expand(p), layout.green.Expand(p), layout.blue.Expand(p));
        }
        break;
      case 24:
        for (int x = 0; x < w; ++x) {
          const uint8_t* p = src + 3 * x;
          dst[x] = MakePixel(p[2], p[1], p[0]);
        }
        break;
      case 32:
        for (int x = 0; x < w; ++x) {
          const uint8_t* b = src + 4 * x;
          const uint32_t p = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
          dst[x] = MakePixel(layout.red.Expand(p), layout.green.Expand(p), layout.blue.Expand(p));
        }
        break;
    }
  }
}

// RLE8 and RLE4. Runs and deltas that leave the row or the picture are
// clipped; pixels no code reaches stay black. False when the data ends before
// the picture is finished and no end-of-bitmap code came. With no image the
// codes are only checked, so that a damaged stream is refused before the
// pixel buffer it claims is made.
bool DecodeRle(const Bytes& file, const Layout& layout, Image* image) {
  const bool rle4 = layout.compression == BI_RLE4;
  const int64_t w = layout.width;
  const int64_t h = layout.height;
  int64_t x = 0;
  int64_t y = 0;  // file row, 0 = bottom
  uint64_t pos = layout.pixelOffset;
  auto put = [&](uint32_t index) {
    if (image && x < w && y < h)
      TargetRow(*image, layout, static_cast<int>(y))[x] = layout.palette[index & 0xFF];
    // Clamped so that long runs in a clipped row cannot overflow the counter.
    if (x < w) ++x;
  };
  while (y < h) {
    if (!file.Has(pos, 2)) return false;
    const uint32_t count = file.U8(pos);
    const uint32_t value = file.U8(pos + 1);
    pos += 2;
    if (count > 0) {
      for (uint32_t i = 0; i < count; ++i) put(rle4 ? ((i & 1) ? value & 0xF : value >> 4) : value);
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        ++y;
        break;
      case 1:  // end of bitmap
        return true;
      case 2: {  // delta: right and up
        if (!file.Has(pos, 2)) return false;
        x = std::min(x + file.U8(pos), w);
        y = std::min(y + file.U8(pos + 1), h);
        pos += 2;
        break;
      }
      default: {  // absolute run of `value` pixels, padded to a 16-bit boundary
        const uint64_t bytes = rle4 ? (value + 1) / 2 : value;
        const uint64_t padded = (bytes + 1) & ~1ULL;
        if (!file.Has(pos, bytes)) return false;
        for (uint32_t i = 0; i < value; ++i) {
          if (rle4) {
            const uint32_t b = file.U8(pos + i / 2);
            put((i & 1) ? b & 0xF : b >> 4);
          } else {
            put(file.U8(pos + i));
          }
        }
        pos += padded;
        break;
      }
    }
  }
  // Every row is done; whatever follows could only draw outside the picture.
  return true;
}

}  // namespace

Picture DecodeBmp(const uint8_t* data, size_t size) {
  if (!data) return nullptr;
  const Bytes file(data, size);
  Layout layout;
  if (!ReadLayout(file, layout)) return nullptr;
  const bool rle = layout.compression == BI_RLE8 || layout.compression == BI_RLE4;
  // Uncompressed data must be all there before the buffer is allocated.
  if (!rle && !file.Has(layout.pixelOffset, UncompressedBytes(layout))) return nullptr;
  // Compressed data is read through once before the buffer is allocated.
  if (rle && static_cast<uint64_t>(layout.width) * layout.height > kMaxRlePixelsPerByte * file.Size())
    return nullptr;
  if (rle && !DecodeRle(file, layout, nullptr)) return nullptr;
  auto image = std::make_shared<Image>();
  image->width = layout.width;
  image->height = layout.height;
  image->pixels.assign(static_cast<size_t>(layout.width) * layout.height, kBlack);
  if (!rle) {
    DecodeRows(file, layout, *image);
  } else if (!DecodeRle(file, layout, image.get())) {
    return nullptr;
  }
  return image;
}
