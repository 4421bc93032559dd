// The author's reload in the window: F5 and --watch. A watched change waits
// until the files have been quiet for a moment (an editor's save is several
// writes and a rename), then the level is read again once.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/text_writer.h"

class CGameWnd;
class FileWatch;

// Tells the author on `err` how a reload went: the failed load's lines, or
// that play starts again.
void ReportReload(const CGameWnd& wnd, bool loaded, TextWriter err);

class WatchReloader {
 public:
  // Watches the folder of the level file (images/, in whatever letter case
  // the game folder `gameFolder`, an absolute host path, has it) for `wnd`,
  // and every other folder the level takes pictures from.
  WatchReloader(CGameWnd& wnd, std::string gameFolder, TextWriter err);
  ~WatchReloader();
  // One look, once per turn of the loop: notes what changed, and once the
  // changes have settled reloads. True when it reloaded (a frame is due).
  bool Poll(uint64_t nowMs);

 private:
  CGameWnd& m_wnd;
  std::string m_gameFolder;
  TextWriter m_err;
  // Adds a watch of `folder` (relative to the game folder) unless it has one.
  void Watch(const std::string& folder);
  // Watches the folders of the pictures the level names for either
  // character, as it reads now.
  void WatchPictureFolders();

  std::vector<std::unique_ptr<FileWatch>> m_watches;
  std::set<std::string> m_folders;
  bool m_pending = false;
  uint64_t m_lastChange = 0;
};
