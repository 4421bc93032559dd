// The folder watch on Linux: inotify, read without blocking once per turn of
// the window's loop. Where inotify cannot be set up (no kernel support, the
// watch limit reached, the browser's file system) the polling watch stands in.
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_watch.h"
#include "platform/host_fs.h"

namespace {

constexpr uint32_t kMask = IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                           IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
// How often a missing folder is looked for again.
constexpr uint64_t kRetryMilliseconds = 1000;

class InotifyWatch : public FileWatch {
 public:
  InotifyWatch(int fd, std::string folder) : m_fd(fd), m_folder(std::move(folder)) {
    m_watch = inotify_add_watch(m_fd, m_folder.c_str(), kMask);
  }
  ~InotifyWatch() override { close(m_fd); }

  bool Changed(uint64_t nowMs, std::string* what) override {
    if (m_watch < 0) {
      // Gone: look for the folder again now and then.
      if (m_triedAt != 0 && nowMs - m_triedAt < kRetryMilliseconds) return false;
      m_triedAt = nowMs == 0 ? 1 : nowMs;
      Drain();
      m_watch = inotify_add_watch(m_fd, m_folder.c_str(), kMask);
      if (m_watch < 0) return false;
      *what = "the folder " + m_folder + " is back";
      return true;
    }
    std::string changed;
    bool gone = false;
    alignas(struct inotify_event) char buffer[16384];
    for (;;) {
      const ssize_t n = read(m_fd, buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(struct inotify_event)) <= n;) {
        struct inotify_event event;
        std::memcpy(&event, buffer + at, sizeof event);
        const char* name = buffer + at + sizeof event;
        at += static_cast<ssize_t>(sizeof event + event.len);
        if (event.wd != m_watch) continue;
        if (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) {
          gone = true;
        } else if (event.len > 0 && changed.empty()) {
          changed = std::string(name, strnlen(name, event.len));
        } else if (changed.empty()) {
          changed = m_folder;
        }
      }
    }
    if (gone) {
      inotify_rm_watch(m_fd, m_watch);
      m_watch = -1;
      m_triedAt = 0;
      *what = "the folder " + m_folder + " is gone";
      return true;
    }
    if (changed.empty()) return false;
    *what = changed + " changed";
    return true;
  }

 private:
  // Events of a removed watch still queued are of no use any more.
  void Drain() {
    char buffer[4096];
    while (read(m_fd, buffer, sizeof buffer) > 0) {
    }
  }

  int m_fd;
  std::string m_folder;
  int m_watch = -1;
  uint64_t m_triedAt = 0;
};

}  // namespace

std::unique_ptr<FileWatch> OpenFileWatch(const std::string& hostPath) {
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) return OpenPollingFileWatch(hostPath);
  return std::make_unique<InotifyWatch>(fd, hostPath);
}
