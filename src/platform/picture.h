// Pictures: decoded Windows bitmaps, shared and immutable once loaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pixel.h"

// A decoded picture: width x height pixels, row-major, top row first, each
// pixel a word of platform/pixel.h.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  const uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
};

// Null when there is no picture; copies share one decoded image.
using Picture = std::shared_ptr<const Image>;

// Pictures wider or higher than this are refused before anything is allocated.
constexpr int kMaxPictureSide = 16384;

// Decodes a Windows bitmap file held in memory (1, 4, 8, 16, 24 and 32 bits
// per pixel, RLE4, RLE8, bit fields, bottom-up and top-down). Any damage or an
// absurd size gives null; it never reads outside `data`.
Picture DecodeBmp(const uint8_t* data, size_t size);

// Reads the bitmap at a path written the Windows way (".\images\x.bmp", CP1251
// bytes), resolved with HostPath. Null when it cannot be read or decoded.
Picture LoadPicture(const std::string& windowsPath);
