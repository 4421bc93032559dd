// Loading pictures: a Windows bitmap file read from a level path and decoded.
#include "platform/picture.h"

#include <cstdio>

#include "platform/host_path.h"

namespace {

// Bitmaps the game uses are a few megabytes; anything near this is not one.
constexpr long long kMaxFileBytes = 1LL << 30;

}  // namespace

Picture LoadPicture(const std::string& windowsPath) {
  const std::string path = HostPath(windowsPath);
  // Only regular files: opening a FIFO or a device could block or never end.
  if (!IsRegularFile(path)) return nullptr;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  size_t got;
  bool tooBig = false;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    if (static_cast<long long>(bytes.size() + got) > kMaxFileBytes) {
      tooBig = true;
      break;
    }
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (tooBig || failed) return nullptr;
  return DecodeBmp(bytes.data(), bytes.size());
}
