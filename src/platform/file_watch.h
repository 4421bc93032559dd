// Watching one folder of the game (images/, with the level and most
// pictures) for changes while an author works: the host's own notification
// where it has one, polling the folder's files once a second elsewhere.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

// What a watch saw: files that changed or went, or the folder itself gone
// or back. The words for a person are the caller's, in its language.
struct FileChange {
  enum Kind { CHANGED, REMOVED, FOLDER_GONE, FOLDER_BACK };
  Kind kind = CHANGED;
  // CHANGED and REMOVED: the files' names, a few of them ("level.txt,
  // level.txt~", "a, b, c, ..."), or the folder when it is not known which;
  // FOLDER_GONE and FOLDER_BACK: the folder's host path.
  std::string names;
};

class FileWatch {
 public:
  virtual ~FileWatch() = default;
  // Looks for changes since the last call without waiting. `nowMs` is the
  // shell's clock (MonotonicMilliseconds); a polling watch looks at most
  // once a second. True when something changed, with *change saying what
  // was seen.
  virtual bool Changed(uint64_t nowMs, FileChange* change) = 0;
};

// The host's watch of the folder `hostPath` (inotify on Linux), or the
// polling watch when the host has none or it cannot be set up. A folder that
// is missing, or goes away, is waited for and watched again once it is back.
std::unique_ptr<FileWatch> OpenFileWatch(const std::string& hostPath);

// The watch that needs only the host file system: once a second it lists
// the folder and compares each file's contents with the last look.
std::unique_ptr<FileWatch> OpenPollingFileWatch(const std::string& hostPath);

// The files a host watch heard of: a save is often a temporary file renamed
// over the real one, so a few names are given, not every event
// ("level.txt, level.txt~", "a, b, c, ...").
FileChange DescribeChanges(const std::set<std::string>& changed);
