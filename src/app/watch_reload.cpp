// Reloading on a watched change, and telling the author what happened.
#include "app/watch_reload.h"

#include <ostream>

#include "app/game_app.h"
#include "platform/file_watch.h"
#include "platform/host_fs.h"
#include "platform/host_path.h"
#include "world/world.h"

namespace {
// Quiet time after the last change before the level is read: long enough
// for an editor's save to finish, short enough to stay within a second.
constexpr uint64_t kSettleMilliseconds = 250;
}  // namespace

WatchReloader::WatchReloader(CGameWnd& wnd, std::string gameFolder, std::ostream& err)
    : m_wnd(wnd), m_gameFolder(std::move(gameFolder)), m_err(err) {
  // The folder the level file is in, found as the game finds it: a game
  // made on Windows may call it "Images".
  std::string folder = HostPath(kLevelPath);
  folder = folder.substr(0, folder.find_last_of('/'));
  if (folder.compare(0, 2, "./") == 0) folder.erase(0, 2);
  if (folder.empty() || folder == ".") folder = "images";
  const std::string images = JoinPath(m_gameFolder, folder);
  if (!IsFolder(images)) m_err << "tirva: the folder " << images << " is missing; waiting for it\n";
  m_watch = OpenFileWatch(images);
  m_err << "tirva: watching " << images << " for changes\n";
  m_err.flush();
}

WatchReloader::~WatchReloader() = default;

bool WatchReloader::Poll(uint64_t nowMs) {
  std::string what;
  while (m_watch->Changed(nowMs, &what)) {
    m_err << "tirva: " << what << "\n";
    m_err.flush();
    m_pending = true;
    m_lastChange = nowMs;
  }
  if (!m_pending || nowMs - m_lastChange < kSettleMilliseconds) return false;
  m_pending = false;
  if (!m_wnd.Playing()) return false;  // the level is read when play starts
  // The game folder itself may have been removed and made anew; the new
  // one is entered, so that the level's relative paths find its files.
  EnterFolder(m_gameFolder);
  const bool loaded = m_wnd.Reload();
  ReportReload(m_wnd, loaded, m_err);
  return true;
}
