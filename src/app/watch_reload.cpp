// Reloading on a watched change, and telling the author what happened.
#include "app/watch_reload.h"

#include "app/app_messages.h"
#include "app/game_app.h"
#include "level/level_file.h"
#include "level/load_observer.h"
#include "platform/file_watch.h"
#include "platform/display_path.h"
#include "platform/host_fs.h"
#include "platform/host_path.h"
#include "world/world.h"

namespace {
// The folder part of a host path relative to the game folder, without "./";
// "." for a file right in the game folder.
std::string FolderOf(const std::string& hostPath) {
  const size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  const size_t from = hostPath.compare(0, 2, "./") == 0 ? 2 : 0;
  if (slash <= from) return ".";
  return hostPath.substr(from, slash - from);
}

// Quiet time after the last change before the level is read: long enough
// for an editor's save to finish, short enough to stay within a second.
constexpr uint64_t kSettleMilliseconds = 250;
}  // namespace

WatchReloader::WatchReloader(CGameWnd& wnd, std::string gameFolder, TextWriter err)
    : m_wnd(wnd), m_gameFolder(std::move(gameFolder)), m_err(err) {
  // The folder the level file is in, found as the game finds it: a game
  // made on Windows may call it "Images".
  Watch(FolderOf(HostPath(kLevelPath)));
  WatchPictureFolders();
}

WatchReloader::~WatchReloader() = default;

namespace {
// How a change is said to the author.
const Message& Said(FileChange::Kind kind) {
  switch (kind) {
    case FileChange::REMOVED: return kWatchRemoved;
    case FileChange::FOLDER_GONE: return kWatchFolderGone;
    case FileChange::FOLDER_BACK: return kWatchFolderBack;
    case FileChange::CHANGED: break;
  }
  return kWatchChanged;
}
}  // namespace

void WatchReloader::Watch(const std::string& folder) {
  // Each watch costs the host a little; a level naming pictures in very many
  // folders has the first ones watched (F5 still reads them all).
  constexpr size_t kMaxWatched = 32;
  if (m_folders.count(folder) || m_folders.size() >= kMaxWatched) return;
  m_folders.insert(folder);
  const std::string path = JoinPath(m_gameFolder, folder);
  const std::string shown = DisplayPath(path);
  if (!IsFolder(path)) m_err << "tirva: " << Fill(kWatchMissing, {shown}) << "\n";
  m_watches.push_back(OpenFileWatch(path));
  m_err << "tirva: " << Fill(kWatchWatching, {shown}) << "\n";
  m_err.Flush();
}

namespace {
// Hears of every picture a load asks for.
class PictureFolders : public LoadObserver {
 public:
  void OnPicture(int /*line*/, const std::string& windowsPath, const Image* picture) override {
    if (picture) folders.insert(FolderOf(HostPath(windowsPath)));
  }
  std::set<std::string> folders;
};
}  // namespace

void WatchReloader::WatchPictureFolders() {
  PictureFolders seen;
  for (int character : {CHAR_HERO, CHAR_FRIEND}) {
    auto world = std::make_unique<CWorld>();
    world->SetCharacter(character);
    SectionState sections;
    world->LoadLevel(kLevelPath, &seen, &sections);
  }
  for (const std::string& folder : seen.folders) Watch(folder);
}

bool WatchReloader::Poll(uint64_t nowMs) {
  FileChange change;
  for (auto& watch : m_watches) {
    while (watch->Changed(nowMs, &change)) {
      // What changed names files and folders by their host paths.
      m_err << "tirva: " << Fill(Said(change.kind), {DisplayPath(change.names)}) << "\n";
      m_err.Flush();
      m_pending = true;
      m_lastChange = nowMs;
    }
  }
  if (!m_pending || nowMs - m_lastChange < kSettleMilliseconds) return false;
  m_pending = false;
  if (!m_wnd.Playing()) return false;  // the level is read when play starts
  // The game folder itself may have been removed and made anew; the new
  // one is entered, so that the level's relative paths find its files.
  EnterFolder(m_gameFolder);
  const bool loaded = m_wnd.Reload();
  ReportReload(m_wnd, loaded, m_err);
  if (loaded) WatchPictureFolders();  // the level may name a new folder
  return true;
}
