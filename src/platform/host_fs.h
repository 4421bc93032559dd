// The host's file system, as the rest of the game reaches it: the current
// folder, folders and their entries, whole files, and streams. Paths here are
// host paths (UTF-8 bytes); each host converts them as its API needs. The
// game logic calls these instead of any host or standard-library file API.
#pragma once

#include <cstddef>
#include <cstdio>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// The folder the program runs in; empty when the host cannot say.
std::string CurrentFolder();
// Makes `hostPath` the current folder; false when it cannot be entered.
bool EnterFolder(const std::string& hostPath);

// True when the host path names something that exists (file or folder).
bool HostPathExists(const std::string& hostPath);
// True when the host path names a regular file (not a folder or a device).
bool IsRegularFile(const std::string& hostPath);
// True when the host path names a folder.
bool IsFolder(const std::string& hostPath);
// True when the path does not depend on the current folder: "/..." here;
// drive letters and UNC paths where the host has them.
bool IsAbsolutePath(const std::string& hostPath);
// `path` as seen from `base`: itself when absolute or when base is empty.
std::string JoinPath(const std::string& base, const std::string& path);

struct FolderEntry {
  std::string name;
  bool isFile = false;  // a regular file (links followed)
};
// The entries of a folder, without "." and "..", in no particular order.
// False when the folder cannot be read.
bool ListFolder(const std::string& hostPath, std::vector<FolderEntry>* entries);

// The whole of a regular file, or false when it cannot be read or holds more
// than `maxBytes`: a FIFO or a device is never opened, and a huge file is
// refused without being read to its end.
bool ReadWholeFile(const std::string& hostPath, size_t maxBytes, std::string* bytes);
// Creates or replaces the file with `bytes`; false when that fails, with the
// system's own words for why in *why when it is given ("Permission denied",
// "No such file or directory", "No space left on device"; on Windows in the
// system's language).
bool WriteWholeFile(const std::string& hostPath, const std::string& bytes, std::string* why = nullptr);

// A regular file opened for binary reading, or null: as with ReadWholeFile,
// a FIFO or a device is refused without waiting on it. The game's own files
// (the level, its pictures) are opened only through these two.
std::FILE* OpenFileForReading(const std::string& hostPath);
// Streams on files, binary; null when the file cannot be opened. The input
// stream is for what the user names to be read as a stream (the headless
// script), so a pipe or a device opens too, and opening a FIFO waits for its
// writer; only a folder is refused.
std::unique_ptr<std::istream> OpenInputStream(const std::string& hostPath);
// The output stream says why it could not be opened, as WriteWholeFile does.
std::unique_ptr<std::ostream> OpenOutputStream(const std::string& hostPath, std::string* why = nullptr);
