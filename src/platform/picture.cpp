// Loading pictures: a Windows bitmap file read from a level path and decoded.
#include "platform/picture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/host_path.h"

namespace {

// Bitmaps the game uses are a few megabytes; a file past this is not one.
constexpr uint64_t kMaxFileBytes = 1ULL << 30;

// The whole file, or false when it cannot be read or is too big.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  // Checked again on the open file: the name may have changed meanwhile.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > kMaxFileBytes) {
    close(fd);
    return false;
  }
  // One byte more than stat gave, so the read that finds the end needs no
  // second buffer. A file that grows meanwhile is read only up to the limit
  // and one byte more, which is enough to refuse it.
  bytes.resize(static_cast<size_t>(st.st_size) + 1);
  size_t have = 0;
  for (;;) {
    if (have == bytes.size()) {
      if (have > kMaxFileBytes) break;
      bytes.resize(static_cast<size_t>(std::min<uint64_t>(kMaxFileBytes + 1, have + have / 2 + 4096)));
    }
    const ssize_t got = read(fd, bytes.data() + have, bytes.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      close(fd);
      return false;
    }
    if (got == 0) break;
    have += static_cast<size_t>(got);
  }
  close(fd);
  bytes.resize(have);
  return have <= kMaxFileBytes;
}

}  // namespace

Picture LoadPicture(const std::string& windowsPath) {
  const std::string path = HostPath(windowsPath);
  // Only regular files: opening a FIFO or a device could block or never end.
  if (!IsRegularFile(path)) return nullptr;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) return nullptr;
  return DecodeBmp(bytes.data(), bytes.size());
}
