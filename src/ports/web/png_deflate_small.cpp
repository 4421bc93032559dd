// The player's PNG image data: the small compressor, since its shots stay
// inside the module's file system and the module itself must stay small.
#include "platform/png_deflate.h"
#include "platform/small_deflate.h"

namespace {

class Small : public PngDeflate {
 public:
  explicit Small(size_t rowBytes) : m_rowBytes(rowBytes), m_deflate(rowBytes, 3) {}
  bool Append(const unsigned char* row, size_t size, bool last, std::string* out) override {
    if (size != m_rowBytes) return false;
    m_deflate.Append(row, last, out);
    return true;
  }

 private:
  size_t m_rowBytes;
  SmallDeflate m_deflate;
};

}  // namespace

std::unique_ptr<PngDeflate> NewPngDeflate(size_t rowBytes) { return std::make_unique<Small>(rowBytes); }

uint32_t PngCrc32(const unsigned char* data, size_t size) { return SmallCrc32(data, size); }
