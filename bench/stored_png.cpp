// The PNG writer the game had before it linked zlib, kept as the baseline of
// map_bench: the image data as stored (uncompressed) deflate blocks, its
// checksums computed here a byte at a time.
#include "stored_png.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/host_fs.h"

namespace {

void Put16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void PutBig32(std::string& s, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xFF));
}

uint32_t Crc32(const std::string& bytes, size_t from) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = from; i < bytes.size(); ++i) c = table[(c ^ static_cast<uint8_t>(bytes[i])) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// The image data is a zlib stream of stored (uncompressed) deflate blocks:
// a screenshot needs to be exact, not small, and this needs no library. It is
// written straight into the file's bytes as the rows are converted, so a big
// picture is held once, not once per stage.
class StoredZlibWriter {
 public:
  StoredZlibWriter(std::string& out, uint64_t total) : m_out(out), m_total(total) { m_out += "\x78\x01"; }

  void Append(const char* data, size_t size) {
    while (size > 0) {
      if (m_leftInBlock == 0) StartBlock();
      const size_t n = static_cast<size_t>(std::min<uint64_t>(m_leftInBlock, size));
      m_out.append(data, n);
      for (size_t k = 0; k < n; ++k) {
        m_a = (m_a + static_cast<uint8_t>(data[k])) % 65521;
        m_b = (m_b + m_a) % 65521;
      }
      m_leftInBlock -= n;
      m_written += n;
      data += n;
      size -= n;
    }
  }

  // The adler-32 checksum after the last block (and an empty last block
  // when there was no data).
  void Finish() {
    if (m_total == 0) StartBlock();
    PutBig32(m_out, (m_b << 16) | m_a);
  }

  static uint64_t Size(uint64_t total) {
    const uint64_t blocks = total == 0 ? 1 : (total + kBlock - 1) / kBlock;
    return 2 + blocks * 5 + total + 4;
  }

 private:
  static constexpr uint64_t kBlock = 65535;

  void StartBlock() {
    const uint64_t n = std::min(kBlock, m_total - m_written);
    m_out.push_back(m_written + n == m_total ? 1 : 0);
    Put16(m_out, static_cast<uint32_t>(n));
    Put16(m_out, static_cast<uint32_t>(~n & 0xFFFF));
    m_leftInBlock = n;
  }

  std::string& m_out;
  uint64_t m_total;
  uint64_t m_written = 0;
  uint64_t m_leftInBlock = 0;
  uint32_t m_a = 1, m_b = 0;
};

// Starts a chunk: its length and type. EndChunk appends the CRC of the type
// and the data, which is everything from `typeAt` on.
size_t BeginChunk(std::string& out, const char* type, uint64_t length) {
  PutBig32(out, static_cast<uint32_t>(length));
  const size_t typeAt = out.size();
  out.append(type, 4);
  return typeAt;
}

void EndChunk(std::string& out, size_t typeAt) { PutBig32(out, Crc32(out, typeAt)); }

}  // namespace

bool WriteStoredPng(const Frame& frame, const std::string& path) {
  const uint64_t rowBytes = 1 + static_cast<uint64_t>(frame.Width()) * 3;
  const uint64_t raw = rowBytes * static_cast<uint64_t>(frame.Height());
  const uint64_t idat = StoredZlibWriter::Size(raw);
  // A chunk's length is a 31-bit number.
  if (idat > 0x7FFFFFFFULL) return false;
  std::string png = "\x89PNG\r\n\x1a\n";
  png.reserve(static_cast<size_t>(8 + 25 + 12 + idat + 12));

  size_t at = BeginChunk(png, "IHDR", 13);
  PutBig32(png, static_cast<uint32_t>(frame.Width()));
  PutBig32(png, static_cast<uint32_t>(frame.Height()));
  png += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
  EndChunk(png, at);

  at = BeginChunk(png, "IDAT", idat);
  StoredZlibWriter zlib(png, raw);
  std::string row(static_cast<size_t>(rowBytes), '\0');  // filter byte 0: none
  for (int y = 0; y < frame.Height(); ++y) {
    const uint32_t* pixels = frame.Row(y);
    for (int x = 0; x < frame.Width(); ++x) {
      row[static_cast<size_t>(1 + 3 * x)] = static_cast<char>((pixels[x] >> 16) & 0xFF);
      row[static_cast<size_t>(2 + 3 * x)] = static_cast<char>((pixels[x] >> 8) & 0xFF);
      row[static_cast<size_t>(3 + 3 * x)] = static_cast<char>(pixels[x] & 0xFF);
    }
    zlib.Append(row.data(), row.size());
  }
  zlib.Finish();
  EndChunk(png, at);

  at = BeginChunk(png, "IEND", 0);
  EndChunk(png, at);
  return WriteWholeFile(path, png);
}

