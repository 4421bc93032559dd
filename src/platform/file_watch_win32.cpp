// The folder watch on Windows: ReadDirectoryChangesW on the folder, one
// overlapped read always pending and collected without waiting once per
// turn of the window's loop, so a save is heard at once instead of at the
// next poll. Windows says nothing when the watched folder itself is moved
// or removed (the handle follows it), so once a second the path is checked
// to still name the same folder. Where the folder's file system cannot
// notify (some network shares), the polling watch stands in.
#include "platform/file_watch.h"

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <vector>

#include "platform/wide_text_win32.h"

namespace {

constexpr DWORD kFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                          FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE |
                          FILE_NOTIFY_CHANGE_CREATION | FILE_NOTIFY_CHANGE_ATTRIBUTES;
// How often a missing folder is looked for again, and how often a watched
// one is checked to still be the folder its path names.
constexpr uint64_t kRetryMilliseconds = 1000;

// The folder's identity (volume and file index), or false when the path
// names no folder.
bool FolderIdentity(const std::wstring& path, DWORD* volume, uint64_t* index) {
  HANDLE h = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool ok = GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  CloseHandle(h);
  if (!ok) return false;
  *volume = info.dwVolumeSerialNumber;
  *index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return true;
}

class DirectoryChangesWatch : public FileWatch {
 public:
  explicit DirectoryChangesWatch(std::string folder)
      : m_folder(std::move(folder)), m_path(Utf8ToWide(m_folder)), m_buffer(64 * 1024 / sizeof(DWORD)) {
    m_overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    Open();
  }
  ~DirectoryChangesWatch() override {
    Close();
    if (m_overlapped.hEvent) CloseHandle(m_overlapped.hEvent);
  }

  // False when the folder is there but cannot be watched this way.
  bool Usable() const { return m_overlapped.hEvent && !m_unsupported; }

  bool Changed(uint64_t nowMs, FileChange* change) override {
    if (m_dir == INVALID_HANDLE_VALUE) {
      // Gone: look for the folder again now and then.
      if (m_triedAt != 0 && nowMs - m_triedAt < kRetryMilliseconds) return false;
      m_triedAt = nowMs == 0 ? 1 : nowMs;
      if (!Open()) return false;
      *change = {FileChange::FOLDER_BACK, m_folder};
      return true;
    }
    bool gone = false;
    if (m_checkedAt == 0 || nowMs - m_checkedAt >= kRetryMilliseconds) {
      m_checkedAt = nowMs == 0 ? 1 : nowMs;
      DWORD volume;
      uint64_t index;
      if (!FolderIdentity(m_path, &volume, &index) || volume != m_volume || index != m_index) gone = true;
    }
    std::set<std::string> changed;
    // Every read that has completed, each followed by the next one.
    while (!gone && m_pending) {
      DWORD bytes = 0;
      if (!GetOverlappedResult(m_dir, &m_overlapped, &bytes, FALSE)) {
        if (GetLastError() == ERROR_IO_INCOMPLETE) break;
        // The folder was removed, or the watch broke: watch it again.
        gone = true;
        break;
      }
      m_pending = false;
      // Nothing returned means more changed than the buffer held: something
      // changed, it is not known what.
      if (bytes == 0) changed.insert(m_folder);
      Collect(bytes, &changed);
      if (!Issue()) gone = true;
    }
    if (gone) {
      Close();
      m_triedAt = nowMs == 0 ? 1 : nowMs;
      *change = {FileChange::FOLDER_GONE, m_folder};
      return true;
    }
    if (changed.empty()) return false;
    *change = DescribeChanges(changed);
    return true;
  }

 private:
  bool Open() {
    if (!FolderIdentity(m_path, &m_volume, &m_index)) return false;
    m_dir = CreateFileW(m_path.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    if (m_dir == INVALID_HANDLE_VALUE) return false;
    if (!Issue()) {
      // A file system that cannot notify refuses the first read outright.
      const DWORD error = GetLastError();
      if (error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED) m_unsupported = true;
      Close();
      return false;
    }
    m_checkedAt = 0;
    return true;
  }

  void Close() {
    if (m_dir == INVALID_HANDLE_VALUE) return;
    if (m_pending) {
      CancelIo(m_dir);
      DWORD bytes;
      GetOverlappedResult(m_dir, &m_overlapped, &bytes, TRUE);
      m_pending = false;
    }
    CloseHandle(m_dir);
    m_dir = INVALID_HANDLE_VALUE;
  }

  bool Issue() {
    ResetEvent(m_overlapped.hEvent);
    const DWORD size = static_cast<DWORD>(m_buffer.size() * sizeof(DWORD));
    if (!ReadDirectoryChangesW(m_dir, m_buffer.data(), size, FALSE, kFilter, nullptr, &m_overlapped, nullptr))
      return false;
    m_pending = true;
    return true;
  }

  // The names in the first `bytes` bytes of the buffer.
  void Collect(DWORD bytes, std::set<std::string>* changed) const {
    const char* base = reinterpret_cast<const char*>(m_buffer.data());
    size_t at = 0;
    while (at + sizeof(FILE_NOTIFY_INFORMATION) <= bytes) {
      FILE_NOTIFY_INFORMATION info;
      std::memcpy(&info, base + at, sizeof info);
      const size_t nameAt = at + offsetof(FILE_NOTIFY_INFORMATION, FileName);
      const size_t chars = info.FileNameLength / sizeof(wchar_t);
      if (nameAt + chars * sizeof(wchar_t) > bytes) break;
      std::wstring name(chars, L'\0');
      std::memcpy(name.data(), base + nameAt, chars * sizeof(wchar_t));
      changed->insert(name.empty() ? m_folder : WideToUtf8(name));
      if (info.NextEntryOffset == 0) break;
      at += info.NextEntryOffset;
    }
  }

  std::string m_folder;
  std::wstring m_path;
  HANDLE m_dir = INVALID_HANDLE_VALUE;
  OVERLAPPED m_overlapped{};
  std::vector<DWORD> m_buffer;  // DWORD-aligned, as the call requires
  bool m_pending = false;
  bool m_unsupported = false;
  DWORD m_volume = 0;
  uint64_t m_index = 0;
  uint64_t m_triedAt = 0;
  uint64_t m_checkedAt = 0;
};

}  // namespace

std::unique_ptr<FileWatch> OpenFileWatch(const std::string& hostPath) {
  auto watch = std::make_unique<DirectoryChangesWatch>(hostPath);
  if (!watch->Usable()) return OpenPollingFileWatch(hostPath);
  return watch;
}
