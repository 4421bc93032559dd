// A small deflate compressor for pictures: each byte of a row is matched
// against the pixel before it and the row above (the only repeats a screen
// shot of tiles and flat colours needs) and written with deflate's fixed
// codes, as one zlib stream. A few hundred bytes of code where zlib's
// compressor is tens of kilobytes, for output about as small on such
// pictures; any inflater reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class SmallDeflate {
 public:
  // Rows of `rowBytes` bytes, pixels of `pixelBytes`.
  SmallDeflate(size_t rowBytes, size_t pixelBytes);

  // Compresses one row (of rowBytes bytes), appending to *out; the last row
  // ends the stream with its checksum.
  void Append(const unsigned char* row, bool last, std::string* out);

 private:
  void Put(uint32_t bits, int count, std::string* out);
  void PutLiteral(unsigned char byte, std::string* out);
  void PutMatch(size_t length, size_t distance, std::string* out);

  size_t m_rowBytes, m_pixelBytes;
  std::vector<unsigned char> m_previous;  // the row before, empty before the first
  uint64_t m_bits = 0;                    // bits not yet written, the first lowest
  int m_bitCount = 0;
  uint32_t m_adlerA = 1, m_adlerB = 0;    // the uncompressed data's Adler-32
  bool m_started = false;
};

// The CRC-32 of PNG and zlib, a byte at a time.
uint32_t SmallCrc32(const unsigned char* data, size_t size);
