// The folder watch on Linux: inotify, read without blocking once per turn of
// the window's loop. Where inotify cannot be set up (no kernel support, the
// watch limit reached) the polling watch stands in; the browser's file
// system, which shares this POSIX layer, has no inotify at all and always
// polls.
#include "platform/file_watch.h"

#ifdef __EMSCRIPTEN__

std::unique_ptr<FileWatch> OpenFileWatch(const std::string& hostPath) {
  return OpenPollingFileWatch(hostPath);
}

#else

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <set>

#include "platform/host_fs.h"

namespace {

constexpr uint32_t kMask = IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                           IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
// How often a missing folder is looked for again, and how often a watched
// one is checked to still be the folder its path names: inotify says nothing
// when a folder above it is moved or removed.
constexpr uint64_t kRetryMilliseconds = 1000;

// The folder's identity, or false when the path names no folder.
bool FolderIdentity(const std::string& path, dev_t* device, ino_t* inode) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  *device = st.st_dev;
  *inode = st.st_ino;
  return true;
}

class InotifyWatch : public FileWatch {
 public:
  InotifyWatch(int fd, std::string folder) : m_fd(fd), m_folder(std::move(folder)) { AddWatch(); }
  ~InotifyWatch() override { close(m_fd); }

  bool Changed(uint64_t nowMs, FileChange* change) override {
    if (m_watch < 0) {
      // Gone: look for the folder again now and then.
      if (m_triedAt != 0 && nowMs - m_triedAt < kRetryMilliseconds) return false;
      m_triedAt = nowMs == 0 ? 1 : nowMs;
      Drain();
      if (!AddWatch()) return false;
      *change = {FileChange::FOLDER_BACK, m_folder};
      return true;
    }
    std::set<std::string> changed;
    bool gone = false;
    if (m_checkedAt == 0 || nowMs - m_checkedAt >= kRetryMilliseconds) {
      m_checkedAt = nowMs == 0 ? 1 : nowMs;
      dev_t device;
      ino_t inode;
      if (!FolderIdentity(m_folder, &device, &inode) || device != m_device || inode != m_inode)
        gone = true;
    }
    alignas(struct inotify_event) char buffer[16384];
    for (;;) {
      const ssize_t n = read(m_fd, buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(struct inotify_event)) <= n;) {
        struct inotify_event event;
        std::memcpy(&event, buffer + at, sizeof event);
        const char* name = buffer + at + sizeof event;
        at += static_cast<ssize_t>(sizeof event + event.len);
        // A full queue lost events: something changed, it is not known what.
        if (event.mask & IN_Q_OVERFLOW) changed.insert(m_folder);
        if (event.wd != m_watch) continue;
        if (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) {
          gone = true;
        } else if (event.len > 0) {
          changed.insert(std::string(name, strnlen(name, event.len)));
        } else {
          changed.insert(m_folder);
        }
      }
    }
    if (gone) {
      inotify_rm_watch(m_fd, m_watch);
      m_watch = -1;
      m_triedAt = 0;
      *change = {FileChange::FOLDER_GONE, m_folder};
      return true;
    }
    if (changed.empty()) return false;
    *change = DescribeChanges(changed);
    return true;
  }

 private:
  // Events of a removed watch still queued are of no use any more.
  void Drain() {
    char buffer[4096];
    while (read(m_fd, buffer, sizeof buffer) > 0) {
    }
  }

  bool AddWatch() {
    if (!FolderIdentity(m_folder, &m_device, &m_inode)) return false;
    m_watch = inotify_add_watch(m_fd, m_folder.c_str(), kMask);
    return m_watch >= 0;
  }

  int m_fd;
  std::string m_folder;
  int m_watch = -1;
  dev_t m_device = 0;
  ino_t m_inode = 0;
  uint64_t m_triedAt = 0;
  uint64_t m_checkedAt = 0;
};

}  // namespace

std::unique_ptr<FileWatch> OpenFileWatch(const std::string& hostPath) {
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) return OpenPollingFileWatch(hostPath);
  return std::make_unique<InotifyWatch>(fd, hostPath);
}

#endif  // __EMSCRIPTEN__
