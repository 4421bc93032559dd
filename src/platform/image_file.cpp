// Screenshots: a frame written as a PNG (the image data compressed by the
// build's compressor, png_deflate.h) or a 24-bit BMP (the bitmap encoder).
// The pixels a PNG holds are the frame's in every build; its bytes are
// those of the build's compressor.
#include "platform/image_file.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bmp_encode.h"
#include "platform/host_fs.h"
#include "platform/png_deflate.h"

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
  PutBig32(out, PngCrc32(reinterpret_cast<const unsigned char*>(out.data() + typeAt), 4 + length));
}

// The image data is one compressed stream over the rows (each with filter
// byte 0, none: the game's pictures repeat exactly, which the compressor
// finds without a filter), cut into IDAT chunks of kIdatBytes as it comes
// out, so only the compressed file is ever held.
class PngImageData {
 public:
  static constexpr size_t kIdatBytes = 1 << 16;

  PngImageData(std::string& out, size_t rowBytes) : m_out(out), m_deflate(NewPngDeflate(rowBytes)) {}

  bool Ok() const { return m_deflate != nullptr; }

  // Compresses one row; the last one ends the stream.
  bool Append(const unsigned char* data, size_t size, bool last) {
    if (!m_deflate || !m_deflate->Append(data, size, last, &m_pending)) return false;
    size_t at = 0;
    for (; m_pending.size() - at >= kIdatBytes; at += kIdatBytes) EmitChunk(at, kIdatBytes);
    if (last && at < m_pending.size()) {
      EmitChunk(at, m_pending.size() - at);
      at = m_pending.size();
    }
    m_pending.erase(0, at);
    return true;
  }

 private:
  void EmitChunk(size_t at, size_t size) {
    PutChunk(m_out, "IDAT", reinterpret_cast<const unsigned char*>(m_pending.data() + at), size);
  }

  std::string& m_out;
  std::unique_ptr<PngDeflate> m_deflate;
  std::string m_pending;  // compressed, not yet in a chunk
};

bool WritePng(const Frame& frame, const std::string& path, std::string* why) {
  const uint64_t rowBytes = 1 + static_cast<uint64_t>(frame.Width()) * 3;
  if (rowBytes > 0xFFFFFFFFULL) return false;  // no frame is that wide
  std::string png = "\x89PNG\r\n\x1a\n";

  unsigned char header[13];
  const uint32_t fields[2] = {static_cast<uint32_t>(frame.Width()), static_cast<uint32_t>(frame.Height())};
  for (int f = 0; f < 2; ++f)
    for (int k = 0; k < 4; ++k) header[f * 4 + k] = static_cast<unsigned char>(fields[f] >> (24 - 8 * k));
  const unsigned char format[5] = {8, 2, 0, 0, 0};  // 8-bit RGB, no interlace
  std::copy(format, format + 5, header + 8);
  PutChunk(png, "IHDR", header, sizeof header);

  PngImageData data(png, static_cast<size_t>(rowBytes));
  if (!data.Ok()) return false;
  std::vector<unsigned char> row(static_cast<size_t>(rowBytes), 0);  // filter byte 0: none
  for (int y = 0; y < frame.Height(); ++y) {
    const uint32_t* pixels = frame.Row(y);
    unsigned char* out = row.data() + 1;
    for (int x = 0; x < frame.Width(); ++x) {
      out[0] = static_cast<unsigned char>(RedOf(pixels[x]));
      out[1] = static_cast<unsigned char>(GreenOf(pixels[x]));
      out[2] = static_cast<unsigned char>(BlueOf(pixels[x]));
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
