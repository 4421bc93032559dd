// PNG image data compressed by zlib, the desktop programs' and the
// studio's: level 3 keeps a large --map as fast as the uncompressed file it
// replaced while a screen shot comes out at about a twentieth of its raw
// size.
#include <zlib.h>

#include <vector>

#include "platform/png_deflate.h"

namespace {

class ZlibDeflate : public PngDeflate {
 public:
  static constexpr int kLevel = 3;
  // Room for what one call of deflate writes before it is appended.
  static constexpr size_t kBufferBytes = 1 << 16;

  ZlibDeflate() : m_buffer(kBufferBytes) { m_ok = deflateInit(&m_stream, kLevel) == Z_OK; }
  ~ZlibDeflate() override {
    if (m_ok) deflateEnd(&m_stream);
  }
  ZlibDeflate(const ZlibDeflate&) = delete;
  ZlibDeflate& operator=(const ZlibDeflate&) = delete;

  bool Ok() const { return m_ok; }

  bool Append(const unsigned char* row, size_t size, bool last, std::string* out) override {
    // deflate takes at most 4 GB at a time.
    if (!m_ok || size > 0xFFFFFFFFULL) return false;
    m_stream.next_in = const_cast<Bytef*>(row);
    m_stream.avail_in = static_cast<uInt>(size);
    const int flush = last ? Z_FINISH : Z_NO_FLUSH;
    for (;;) {
      m_stream.next_out = m_buffer.data();
      m_stream.avail_out = static_cast<uInt>(m_buffer.size());
      const int status = deflate(&m_stream, flush);
      if (status == Z_STREAM_ERROR) return m_ok = false;
      out->append(reinterpret_cast<const char*>(m_buffer.data()), m_buffer.size() - m_stream.avail_out);
      if (status == Z_STREAM_END) return true;
      // Without Z_FINISH deflate is done with a row once it has taken it all
      // and still had room to write.
      if (!last && m_stream.avail_in == 0 && m_stream.avail_out != 0) return true;
    }
  }

 private:
  std::vector<unsigned char> m_buffer;
  z_stream m_stream{};
  bool m_ok = false;
};

}  // namespace

std::unique_ptr<PngDeflate> NewPngDeflate(size_t /*rowBytes*/) {
  auto deflate = std::make_unique<ZlibDeflate>();
  if (!deflate->Ok()) return nullptr;
  return deflate;
}

uint32_t PngCrc32(const unsigned char* data, size_t size) {
  return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(size)));
}
