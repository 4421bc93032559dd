// Screenshots: a frame written as a PNG (encoded here) or a 24-bit BMP (the
// bitmap encoder), so that every build writes the same bytes.
#include "platform/image_file.h"

#include <algorithm>
#include <array>
#include <string>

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

// Appends one chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  const size_t typeAt = out.size();
  out.append(type, 4);
  out += data;
  PutBig32(out, Crc32(out, typeAt));
}

// The image data as a zlib stream of stored (uncompressed) deflate blocks:
// a screenshot needs to be exact, not small, and this needs no library.
std::string ZlibStored(const std::string& raw) {
  std::string z = "\x78\x01";
  constexpr size_t kBlock = 65535;
  size_t at = 0;
  do {
    const size_t n = std::min(kBlock, raw.size() - at);
    const bool last = at + n == raw.size();
    z.push_back(last ? 1 : 0);
    Put16(z, static_cast<uint32_t>(n));
    Put16(z, static_cast<uint32_t>(~n & 0xFFFF));
    z.append(raw, at, n);
    at += n;
  } while (at < raw.size());
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  PutBig32(z, (b << 16) | a);
  return z;
}

bool WritePng(const Frame& frame, const std::string& path) {
  const uint64_t rowBytes = 1 + static_cast<uint64_t>(frame.Width()) * 3;
  if (rowBytes * static_cast<uint64_t>(frame.Height()) > 0x7FFFFFFFULL) return false;
  std::string raw;
  raw.reserve(static_cast<size_t>(rowBytes * frame.Height()));
  for (int y = 0; y < frame.Height(); ++y) {
    const uint32_t* row = frame.Row(y);
    raw.push_back('\0');  // filter: none
    for (int x = 0; x < frame.Width(); ++x) {
      raw.push_back(static_cast<char>((row[x] >> 16) & 0xFF));
      raw.push_back(static_cast<char>((row[x] >> 8) & 0xFF));
      raw.push_back(static_cast<char>(row[x] & 0xFF));
    }
  }
  std::string header;
  PutBig32(header, static_cast<uint32_t>(frame.Width()));
  PutBig32(header, static_cast<uint32_t>(frame.Height()));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
  std::string png = "\x89PNG\r\n\x1a\n";
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", ZlibStored(raw));
  PutChunk(png, "IEND", std::string());
  return WriteWholeFile(path, png);
}

bool WriteBmp(const Frame& frame, const std::string& path) {
  const PixelView view = frame.View();
  const std::string bytes = EncodeBmp(view.data, view.width, view.height, view.stride);
  return !bytes.empty() && WriteWholeFile(path, bytes);
}

}  // namespace

bool WriteImageFile(const Frame& frame, const std::string& hostPath) {
  // A bitmap of no pixels is not a valid file of either kind.
  if (frame.Empty() || hostPath.empty()) return false;
  return EndsWithPng(hostPath) ? WritePng(frame, hostPath) : WriteBmp(frame, hostPath);
}
