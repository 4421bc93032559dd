// Watching one folder of the game (images/, with the level and most
// pictures) for changes while an author works: the host's own notification
// where it has one, polling the folder's files once a second elsewhere.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

class FileWatch {
 public:
  virtual ~FileWatch() = default;
  // Looks for changes since the last call without waiting. `nowMs` is the
  // shell's clock (MonotonicMilliseconds); a polling watch looks at most
  // once a second. True when something changed, with *what saying what was
  // seen in words for the author ("level.txt changed", "the folder is
  // gone", ...).
  virtual bool Changed(uint64_t nowMs, std::string* what) = 0;
};

// The host's watch of the folder `hostPath` (inotify on Linux), or the
// polling watch when the host has none or it cannot be set up. A folder that
// is missing, or goes away, is waited for and watched again once it is back.
std::unique_ptr<FileWatch> OpenFileWatch(const std::string& hostPath);

// The watch that needs only the host file system: once a second it lists
// the folder and compares each file's contents with the last look.
std::unique_ptr<FileWatch> OpenPollingFileWatch(const std::string& hostPath);

// What a host watch heard, in words: a save is often a temporary file
// renamed over the real one, so a few names are said, not every event
// ("level.txt, level.txt~ changed", "a, b, c, ... changed").
std::string DescribeChanges(const std::set<std::string>& changed);
