// The file system on Windows, through the wide API: host paths arrive as
// UTF-8 and become UTF-16 here, so Cyrillic (or any) file names work whatever
// the system's ANSI code page. Files are always read and written as bytes,
// never in the C runtime's text mode (which would stop reading at the first
// byte 0x1A and turn "\n" into CR LF).
#include "platform/host_fs.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <fstream>

#include "platform/wide_text_win32.h"

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The attributes of a path, or INVALID_FILE_ATTRIBUTES.
DWORD AttributesOf(const std::string& hostPath) {
  if (hostPath.empty()) return INVALID_FILE_ATTRIBUTES;
  return GetFileAttributesW(Utf8ToWide(hostPath).c_str());
}

// Opens an existing file for reading, and only when it is a file on a disk:
// device names (CON, NUL, COM1, a pipe) open as something else and are
// refused before a byte is read, since reading them could block or never end.
HANDLE OpenDiskFile(const std::string& hostPath, DWORD access) {
  const DWORD attributes = AttributesOf(hostPath);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return INVALID_HANDLE_VALUE;
  }
  HANDLE h = CreateFileW(Utf8ToWide(hostPath).c_str(), access,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return h;
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return INVALID_HANDLE_VALUE;
  }
  return h;
}

// The path as the standard library's streams take it: the wide form.
std::filesystem::path StreamPath(const std::string& hostPath) {
  return std::filesystem::path(Utf8ToWide(hostPath));
}

}  // namespace

std::string CurrentFolder() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return std::string();
  std::wstring folder(size, L'\0');
  const DWORD got = GetCurrentDirectoryW(size, folder.data());
  if (got == 0 || got >= size) return std::string();
  folder.resize(got);
  return WideToUtf8(folder);
}

bool EnterFolder(const std::string& hostPath) {
  return !hostPath.empty() && SetCurrentDirectoryW(Utf8ToWide(hostPath).c_str()) != 0;
}

bool HostPathExists(const std::string& hostPath) {
  return AttributesOf(hostPath) != INVALID_FILE_ATTRIBUTES;
}

bool IsRegularFile(const std::string& hostPath) {
  const DWORD attributes = AttributesOf(hostPath);
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))) {
    return false;
  }
  // Asking for the attributes only opens nothing for reading, so this is
  // safe on a device name too; the type says whether it is one.
  HANDLE h = OpenDiskFile(hostPath, FILE_READ_ATTRIBUTES);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

bool IsFolder(const std::string& hostPath) {
  const DWORD attributes = AttributesOf(hostPath);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Absolute: a drive letter ("C:\x", and also "C:x", which names a folder of
// that drive, not of ours), a path from the root of the current drive
// ("\x"), and UNC and device paths ("\\server\share", "\\?\C:\x"); either
// slash counts as a separator.
bool IsAbsolutePath(const std::string& hostPath) {
  if (hostPath.empty()) return false;
  if (IsSeparator(hostPath[0])) return true;
  const unsigned char first = static_cast<unsigned char>(hostPath[0]);
  return hostPath.size() >= 2 && hostPath[1] == ':' &&
         ((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'));
}

std::string JoinPath(const std::string& base, const std::string& path) {
  if (base.empty() || IsAbsolutePath(path)) return path;
  // Windows takes '/' as well as '\', and '/' keeps paths the program shows
  // the same as on other hosts.
  return IsSeparator(base.back()) ? base + path : base + "/" + path;
}

bool ListFolder(const std::string& hostPath, std::vector<FolderEntry>* entries) {
  std::string pattern = hostPath.empty() ? std::string(".") : hostPath;
  if (!IsSeparator(pattern.back())) pattern += '\\';
  pattern += '*';
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW(Utf8ToWide(pattern).c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) {
    // An empty folder still has "." and ".."; nothing found at all means
    // there is no folder, except for a drive's root with nothing in it.
    if (GetLastError() != ERROR_FILE_NOT_FOUND || !IsFolder(hostPath.empty() ? "." : hostPath)) {
      return false;
    }
    entries->clear();
    return true;
  }
  entries->clear();
  do {
    if (std::wcscmp(found.cFileName, L".") == 0 || std::wcscmp(found.cFileName, L"..") == 0) continue;
    const bool isFile =
        (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
    entries->push_back({WideToUtf8(found.cFileName), isFile});
  } while (FindNextFileW(find, &found));
  FindClose(find);
  return true;
}

bool ReadWholeFile(const std::string& hostPath, size_t maxBytes, std::string* bytes) {
  HANDLE h = OpenDiskFile(hostPath, GENERIC_READ);
  if (h == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(h, &size) || size.QuadPart < 0 ||
      static_cast<uint64_t>(size.QuadPart) > maxBytes) {
    CloseHandle(h);
    return false;
  }
  // One byte more than the size, so the read that finds the end needs no
  // second buffer; a file that grows meanwhile is read only up to the limit
  // and one byte more, which is enough to refuse it.
  std::string data(static_cast<size_t>(size.QuadPart) + 1, '\0');
  size_t have = 0;
  for (;;) {
    if (have == data.size()) {
      if (have > maxBytes) break;
      data.resize(static_cast<size_t>(
          std::min<uint64_t>(static_cast<uint64_t>(maxBytes) + 1, have + have / 2 + 4096)));
    }
    const DWORD want = static_cast<DWORD>(std::min<size_t>(data.size() - have, 1u << 30));
    DWORD got = 0;
    if (!ReadFile(h, data.data() + have, want, &got, nullptr)) {
      CloseHandle(h);
      return false;
    }
    if (got == 0) break;
    have += got;
  }
  CloseHandle(h);
  if (have > maxBytes) return false;
  data.resize(have);
  *bytes = std::move(data);
  return true;
}

namespace {

// The system's words for an error code, in the system's language, without
// the line end FormatMessage puts after them.
void SayWhy(std::string* why, DWORD error) {
  if (!why) return;
  if (error == 0) error = ERROR_WRITE_FAULT;
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring words = n > 0 && text ? std::wstring(text, n) : std::wstring();
  if (text) LocalFree(text);
  while (!words.empty() && (words.back() == L'\r' || words.back() == L'\n' || words.back() == L' ' ||
                            words.back() == L'.'))
    words.pop_back();
  *why = words.empty() ? "error " + std::to_string(error) : WideToUtf8(words);
}

// The file created (or emptied) for writing; INVALID_HANDLE_VALUE, with the
// reason said, when it cannot be.
HANDLE CreateForWriting(const std::string& hostPath, std::string* why) {
  if (hostPath.empty()) {
    SayWhy(why, ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE h = CreateFileW(Utf8ToWide(hostPath).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) SayWhy(why, GetLastError());
  return h;
}

}  // namespace

bool WriteWholeFile(const std::string& hostPath, const std::string& bytes, std::string* why) {
  HANDLE h = CreateForWriting(hostPath, why);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool wrote = true;
  DWORD error = 0;
  size_t done = 0;
  while (wrote && done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    DWORD put = 0;
    wrote = WriteFile(h, bytes.data() + done, chunk, &put, nullptr) && put == chunk;
    if (!wrote) error = GetLastError();
    done += put;
  }
  const bool closed = CloseHandle(h) != 0;
  if (!closed && error == 0) error = GetLastError();
  if (!(wrote && closed)) SayWhy(why, error);
  return wrote && closed;
}

std::FILE* OpenFileForReading(const std::string& hostPath) {
  // The handle that was checked to be a disk file is the one read, so
  // nothing put in its place meanwhile is opened instead.
  HANDLE h = OpenDiskFile(hostPath, GENERIC_READ);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(h);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, "rb");
  if (!file) _close(fd);
  return file;
}

std::unique_ptr<std::istream> OpenInputStream(const std::string& hostPath) {
  // A folder opens as a stream that reads nothing; it is no input.
  if (hostPath.empty() || IsFolder(hostPath)) return nullptr;
  auto in = std::make_unique<std::ifstream>(StreamPath(hostPath), std::ios::binary);
  if (!in->is_open()) return nullptr;
  return in;
}

std::unique_ptr<std::ostream> OpenOutputStream(const std::string& hostPath, std::string* why) {
  // Created by the system first, which says why it cannot be; the stream
  // then opens the file that is there.
  HANDLE h = CreateForWriting(hostPath, why);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  CloseHandle(h);
  auto out = std::make_unique<std::ofstream>(StreamPath(hostPath), std::ios::binary | std::ios::trunc);
  if (!out->is_open()) {
    SayWhy(why, ERROR_OPEN_FAILED);
    return nullptr;
  }
  return out;
}
