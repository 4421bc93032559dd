// Loading pictures: a Windows bitmap file read from a level path and decoded.
#include "platform/picture.h"

#include "platform/host_path.h"

namespace {
// Bitmaps the game uses are a few megabytes; a file past this is not one.
constexpr size_t kMaxFileBytes = size_t{1} << 30;
}  // namespace

Picture LoadPicture(const std::string& windowsPath) {
  const std::string path = HostPath(windowsPath);
  std::string bytes;
  if (!ReadWholeFile(path, kMaxFileBytes, &bytes)) return nullptr;
  return DecodeBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
