// The polling folder watch: once a second, every file of the folder read and
// compared with the last look by size and a hash of its bytes. It needs only
// host_fs, so every host has it; and the words every watch uses for what it
// heard.
#include <map>
#include <vector>

#include "platform/file_watch.h"
#include "platform/host_fs.h"

namespace {

// Files larger than this are compared by "too large" alone: a change inside
// one is not seen, and the poll stays cheap.
constexpr size_t kMaxPolledBytes = 64u << 20;
constexpr uint64_t kPollMilliseconds = 1000;

uint64_t Fnv1a(const std::string& bytes) {
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

class PollingWatch : public FileWatch {
 public:
  explicit PollingWatch(std::string folder) : m_folder(std::move(folder)) {
    m_present = Look(&m_files);
  }

  bool Changed(uint64_t nowMs, FileChange* change) override {
    if (m_started && nowMs - m_lastLook < kPollMilliseconds) return false;
    m_started = true;
    m_lastLook = nowMs;
    std::map<std::string, uint64_t> files;
    const bool present = Look(&files);
    if (present != m_present) {
      m_present = present;
      m_files = std::move(files);
      *change = {present ? FileChange::FOLDER_BACK : FileChange::FOLDER_GONE, m_folder};
      return true;
    }
    if (!present || files == m_files) return false;
    std::string name;
    for (const auto& [file, hash] : files) {
      auto old = m_files.find(file);
      if (old == m_files.end() || old->second != hash) {
        name = file;
        break;
      }
    }
    if (name.empty()) {
      for (const auto& entry : m_files)
        if (!files.count(entry.first)) {
          name = entry.first;
          break;
        }
      *change = {FileChange::REMOVED, name};
    } else {
      *change = {FileChange::CHANGED, name};
    }
    m_files = std::move(files);
    return true;
  }

 private:
  bool Look(std::map<std::string, uint64_t>* files) const {
    std::vector<FolderEntry> entries;
    if (!ListFolder(m_folder, &entries)) return false;
    std::string bytes;
    for (const FolderEntry& e : entries) {
      if (!e.isFile) continue;
      bytes.clear();
      const bool read = ReadWholeFile(JoinPath(m_folder, e.name), kMaxPolledBytes, &bytes);
      (*files)[e.name] = read ? Fnv1a(bytes) ^ bytes.size() : 0;
    }
    return true;
  }

  std::string m_folder;
  std::map<std::string, uint64_t> m_files;
  bool m_present = false;
  bool m_started = false;
  uint64_t m_lastLook = 0;
};

}  // namespace

std::unique_ptr<FileWatch> OpenPollingFileWatch(const std::string& hostPath) {
  return std::make_unique<PollingWatch>(hostPath);
}

FileChange DescribeChanges(const std::set<std::string>& changed) {
  std::string what;
  int named = 0;
  for (const std::string& name : changed) {
    if (named == 3) {
      what += ", ...";
      break;
    }
    what += (named++ ? ", " : "") + name;
  }
  return {FileChange::CHANGED, what};
}
