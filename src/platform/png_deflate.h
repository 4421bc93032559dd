// The image data of a PNG as one zlib stream, compressed row by row, and
// the CRC of its chunks. Which compressor a program has is its build's
// choice: zlib where the program has it (png_deflate_zlib.cpp), the small
// one of small_deflate.h in the browser's player, whose shots stay inside
// its file system and which must stay small itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class PngDeflate {
 public:
  virtual ~PngDeflate() = default;
  // Compresses one row of `size` bytes, appending what comes out to *out;
  // the last row ends the stream. False when the compressor fails.
  virtual bool Append(const unsigned char* row, size_t size, bool last, std::string* out) = 0;
};

// A compressor for rows of `rowBytes` bytes; null when none can be made.
std::unique_ptr<PngDeflate> NewPngDeflate(size_t rowBytes);

// The CRC-32 of a chunk's type and data, as PNG and zlib define it.
uint32_t PngCrc32(const unsigned char* data, size_t size);
