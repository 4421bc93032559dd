// Starting play without the poster (--start) and starting it again on a
// freshly read level (F5, --watch). Both go through the world's own start,
// so a reloaded game begins exactly as one started from the choice screen.
#include "app/app_messages.h"
#include "app/game_app.h"


#include "app/load_failure_view.h"
#include "app/watch_reload.h"
#include "platform/cp1251.h"
#include "platform/host_fs.h"
#include "platform/host_path.h"
#include "render/screens.h"

namespace {

// Stands in for the window while an author's reload runs: the level's
// message is kept for the play field instead of ending the program.
class KeptFailure : public GameHost {
 public:
  void ShowWarning(const std::string& cp1251Text) override {
    failed = true;
    message = cp1251Text;
  }
  void RequestQuit() override { failed = true; }
  bool failed = false;
  std::string message;
};

}  // namespace

void CGameWnd::StartAs(int character, const PlayPlace& place) {
  m_place = place;
  CWorld& world = m_app.m_world;
  world.LeavePoster();
  world.SetCharacter(character);
  Start(m_keepOpen);
}

namespace {
// A level file this large is not read again while the author works: an
// editor or a copy gone wrong can leave gigabytes there, and the window
// would stop answering for the whole read.
constexpr size_t kMaxReloadBytes = 64u << 20;
}  // namespace

void CGameWnd::Start(bool keepOpen) {
  CWorld& world = m_app.m_world;
  // The screens' picture is let go before the level loads, not after.
  ReleaseScreens(m_surface);
  m_failure.clear();
  // A failed load without keepOpen ends the program; the place is then
  // only checked against what was read, which is harmless.
  bool loaded = true;
  if (!keepOpen) {
    world.StartGame();
  } else {
    KeptFailure kept;
    world.SetHost(&kept);
    world.StartGame();
    world.SetHost(&m_port);
    if (kept.failed) m_failure = DescribeLoadFailure(kept.message, world.GetCharacter(), m_failureHint, m_personPaths);
    loaded = !kept.failed;
  }
  if (loaded && m_place.Any() && PlayPlaceProblem(world, m_place).empty()) EnterPlayPlace(world, m_place);
}

bool CGameWnd::Reload() {
  CWorld& world = m_app.m_world;
  if (world.IsPoster() || world.IsChoice()) return true;
  const int character = world.GetCharacter();
  const std::string level = HostPath(kLevelPath);
  std::string bytes;
  if (IsRegularFile(level) && !ReadWholeFile(level, kMaxReloadBytes, &bytes)) {
    m_failure = DescribeOversizedLevel(level, kMaxReloadBytes, m_failureHint, m_personPaths);
    return false;
  }
  bytes.clear();
  bytes.shrink_to_fit();
  // The tick counter runs for the whole process; everything else begins
  // anew, as in a program just started.
  const int tick = world.m_tick;
  world = CWorld();
  world.m_tick = tick;
  world.SetHost(&m_port);
  // The section state, too, as at the start of a program: each reload's
  // load is filtered from a fresh one.
  m_reloadSections = SectionState();
  world.SetSectionState(&m_reloadSections);
  m_app.m_sprites = CSpriteBank();
  OnInitWindow();
  world.LeavePoster();
  world.SetCharacter(character);
  Start(true);
  return m_failure.empty();
}

void ReportReload(const CGameWnd& wnd, bool loaded, TextWriter err) {
  if (loaded) {
    err << "tirva: " << Text(kReloadLoaded) << "\n";
  } else {
    for (const std::string& line : wnd.LoadFailure()) err << "tirva: " << Cp1251ToUtf8(line) << "\n";
  }
  err.Flush();
}
