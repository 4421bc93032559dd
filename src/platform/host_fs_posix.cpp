// The file system on POSIX hosts (Linux, and the browser's in-memory one).
#include "platform/host_fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>

std::string CurrentFolder() {
  char cwd[PATH_MAX];
  return getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string();
}

bool EnterFolder(const std::string& hostPath) { return !hostPath.empty() && chdir(hostPath.c_str()) == 0; }

bool HostPathExists(const std::string& hostPath) {
  struct stat st;
  return !hostPath.empty() && stat(hostPath.c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& hostPath) {
  struct stat st;
  return !hostPath.empty() && stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& hostPath) {
  struct stat st;
  return !hostPath.empty() && stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsAbsolutePath(const std::string& hostPath) { return !hostPath.empty() && hostPath[0] == '/'; }

std::string JoinPath(const std::string& base, const std::string& path) {
  if (base.empty() || IsAbsolutePath(path)) return path;
  return base.back() == '/' ? base + path : base + "/" + path;
}

bool ListFolder(const std::string& hostPath, std::vector<FolderEntry>* entries) {
  DIR* dir = opendir(hostPath.empty() ? "." : hostPath.c_str());
  if (!dir) return false;
  entries->clear();
  const std::string prefix = hostPath.empty() ? std::string() : JoinPath(hostPath, "");
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    entries->push_back({name, IsRegularFile(prefix.empty() ? name : prefix + name)});
  }
  closedir(dir);
  return true;
}

bool ReadWholeFile(const std::string& hostPath, size_t maxBytes, std::string* bytes) {
  // Only regular files: opening a FIFO or a device could block or never end.
  if (!IsRegularFile(hostPath)) return false;
  const int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  // Checked again on the open file: the name may have changed meanwhile.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > maxBytes) {
    close(fd);
    return false;
  }
  // One byte more than stat gave, so the read that finds the end needs no
  // second buffer. A file that grows meanwhile is read only up to the limit
  // and one byte more, which is enough to refuse it.
  std::string data(static_cast<size_t>(st.st_size) + 1, '\0');
  size_t have = 0;
  for (;;) {
    if (have == data.size()) {
      if (have > maxBytes) break;
      data.resize(static_cast<size_t>(
          std::min<uint64_t>(static_cast<uint64_t>(maxBytes) + 1, have + have / 2 + 4096)));
    }
    const ssize_t got = read(fd, data.data() + have, data.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      close(fd);
      return false;
    }
    if (got == 0) break;
    have += static_cast<size_t>(got);
  }
  close(fd);
  if (have > maxBytes) return false;
  data.resize(have);
  *bytes = std::move(data);
  return true;
}

namespace {
void SayWhy(std::string* why, int error) {
  if (why) *why = std::strerror(error != 0 ? error : EIO);
}
}  // namespace

bool WriteWholeFile(const std::string& hostPath, const std::string& bytes, std::string* why) {
  errno = 0;
  std::FILE* f = hostPath.empty() ? nullptr : std::fopen(hostPath.c_str(), "wb");
  if (!f) {
    SayWhy(why, hostPath.empty() ? ENOENT : errno);
    return false;
  }
  const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
  int error = wrote ? 0 : errno;
  const bool closed = std::fclose(f) == 0;
  if (!closed && error == 0) error = errno;
  if (!(wrote && closed)) SayWhy(why, error);
  return wrote && closed;
}

std::FILE* OpenFileForReading(const std::string& hostPath) {
  // As ReadWholeFile: a device is never opened, and the open cannot block
  // (a FIFO put in the file's place since the stat would wait for a
  // writer); the open file's own type decides. The file stays non-blocking:
  // that changes nothing for a file on a disk, and a kernel file that only
  // looks like one (/proc/kmsg) then ends the read instead of waiting.
  if (!IsRegularFile(hostPath)) return nullptr;
  const int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "rb");
  if (!file) close(fd);
  return file;
}

std::unique_ptr<std::istream> OpenInputStream(const std::string& hostPath) {
  // Unlike the game's files, this may be a pipe or a device: the headless
  // script is read from one (`--script <(...)`, a named pipe a tool
  // writes to), and waiting for its writer is what the user asked for.
  // A folder opens as a stream that reads nothing; it is no input.
  if (hostPath.empty() || IsFolder(hostPath)) return nullptr;
  auto in = std::make_unique<std::ifstream>(hostPath, std::ios::binary);
  if (!in->is_open()) return nullptr;
  return in;
}

std::unique_ptr<std::ostream> OpenOutputStream(const std::string& hostPath, std::string* why) {
  if (hostPath.empty()) {
    SayWhy(why, ENOENT);
    return nullptr;
  }
  errno = 0;
  auto out = std::make_unique<std::ofstream>(hostPath, std::ios::binary | std::ios::trunc);
  if (!out->is_open()) {
    SayWhy(why, errno);
    return nullptr;
  }
  return out;
}
