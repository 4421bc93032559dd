// Screenshots: a frame written as a PNG (the image data compressed by zlib)
// or a 24-bit BMP (the bitmap encoder). The pixels a PNG holds are the
// frame's in every build; its bytes are those of the zlib the build links.
#include "platform/image_file.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bmp_encode.h"
#include "platform/host_fs.h"

namespace {

bool EndsWithPng(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return tail == ".png";
}

void PutBig32(std::string& s, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// One PNG chunk: its length, type, data and the CRC of type and data.
void PutChunk(std::string& out, const char* type, const unsigned char* data, size_t length) {
  PutBig32(out, static_cast<uint32_t>(length));
  const size_t typeAt = out.size();
  out.append(type, 4);
  if (length > 0) out.append(reinterpret_cast<const char*>(data), length);
  const auto* start = reinterpret_cast<const Bytef*>(out.data() + typeAt);
  PutBig32(out, static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), start, static_cast<uInt>(4 + length))));
}

// The image data is one zlib stream over the rows (each with filter byte 0,
// none: the game's pictures repeat exactly, which deflate finds without a
// filter), cut into IDAT chunks of up to kIdatBytes as it comes out, so only
// the compressed file is ever held. Level 3 keeps a large --map as fast as
// the uncompressed file it replaced while a screen shot comes out at about a
// twentieth of its raw size.
class PngImageData {
 public:
  static constexpr size_t kIdatBytes = 1 << 16;
  static constexpr int kLevel = 3;

  explicit PngImageData(std::string& out) : m_out(out), m_buffer(kIdatBytes) {
    m_ok = deflateInit(&m_stream, kLevel) == Z_OK;
  }
  ~PngImageData() {
    if (m_ok) deflateEnd(&m_stream);
  }
  PngImageData(const PngImageData&) = delete;
  PngImageData& operator=(const PngImageData&) = delete;

  bool Ok() const { return m_ok; }

  // Compresses one row; the last one ends the stream.
  bool Append(const unsigned char* data, size_t size, bool last) {
    if (!m_ok) return false;
    m_stream.next_in = const_cast<Bytef*>(data);
    m_stream.avail_in = static_cast<uInt>(size);
    const int flush = last ? Z_FINISH : Z_NO_FLUSH;
    for (;;) {
      m_stream.next_out = m_buffer.data() + m_used;
      m_stream.avail_out = static_cast<uInt>(m_buffer.size() - m_used);
      const int status = deflate(&m_stream, flush);
      if (status == Z_STREAM_ERROR) return m_ok = false;
      m_used = m_buffer.size() - m_stream.avail_out;
      if (m_used == m_buffer.size()) EmitChunk();
      if (status == Z_STREAM_END) {
        EmitChunk();
        return true;
      }
      // Without Z_FINISH deflate is done with a row once it has taken it all
      // and still had room to write.
      if (!last && m_stream.avail_in == 0 && m_stream.avail_out != 0) return true;
    }
  }

 private:
  void EmitChunk() {
    if (m_used == 0) return;
    PutChunk(m_out, "IDAT", m_buffer.data(), m_used);
    m_used = 0;
  }

  std::string& m_out;
  std::vector<unsigned char> m_buffer;
  size_t m_used = 0;
  z_stream m_stream{};
  bool m_ok = false;
};

bool WritePng(const Frame& frame, const std::string& path, std::string* why) {
  const uint64_t rowBytes = 1 + static_cast<uint64_t>(frame.Width()) * 3;
  // deflate takes at most 4 GB at a time; a row is far below that.
  if (rowBytes > 0xFFFFFFFFULL) return false;
  std::string png = "\x89PNG\r\n\x1a\n";

  unsigned char header[13];
  const uint32_t fields[2] = {static_cast<uint32_t>(frame.Width()), static_cast<uint32_t>(frame.Height())};
  for (int f = 0; f < 2; ++f)
    for (int k = 0; k < 4; ++k) header[f * 4 + k] = static_cast<unsigned char>(fields[f] >> (24 - 8 * k));
  const unsigned char format[5] = {8, 2, 0, 0, 0};  // 8-bit RGB, no interlace
  std::copy(format, format + 5, header + 8);
  PutChunk(png, "IHDR", header, sizeof header);

  PngImageData data(png);
  if (!data.Ok()) return false;
  std::vector<unsigned char> row(static_cast<size_t>(rowBytes), 0);  // filter byte 0: none
  for (int y = 0; y < frame.Height(); ++y) {
    const uint32_t* pixels = frame.Row(y);
    unsigned char* out = row.data() + 1;
    for (int x = 0; x < frame.Width(); ++x) {
      out[0] = static_cast<unsigned char>((pixels[x] >> 16) & 0xFF);
      out[1] = static_cast<unsigned char>((pixels[x] >> 8) & 0xFF);
      out[2] = static_cast<unsigned char>(pixels[x] & 0xFF);
      out += 3;
    }
    if (!data.Append(row.data(), row.size(), y + 1 == frame.Height())) return false;
  }

  PutChunk(png, "IEND", nullptr, 0);
  return WriteWholeFile(path, png, why);
}

bool WriteBmp(const Frame& frame, const std::string& path, std::string* why) {
  const PixelView view = frame.View();
  const std::string bytes = EncodeBmp(view.data, view.width, view.height, view.stride);
  return !bytes.empty() && WriteWholeFile(path, bytes, why);
}

}  // namespace

bool WriteImageFile(const Frame& frame, const std::string& hostPath, std::string* why) {
  // A bitmap of no pixels is not a valid file of either kind.
  if (frame.Empty() || hostPath.empty()) return false;
  return EndsWithPng(hostPath) ? WritePng(frame, hostPath, why) : WriteBmp(frame, hostPath, why);
}
