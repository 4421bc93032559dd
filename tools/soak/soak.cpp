// tirva_soak: plays a game folder (the demo by default) for a million ticks
// with seeded random key presses, exactly as the window would (key routing,
// then tick and full redraw), and reports ticks per second and the
// process's memory at the start and at the end. Memory that grows between
// the two is reported as a failure. When the end screen has shown for a
// while, the game is started afresh, as a player would start the program
// again.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "app/command_line.h"
#include "app/game_app.h"
#include "platform/cp1251.h"
#include "platform/window.h"
#include "support/test_support.h"

namespace {

// Drives the game's app and window classes without a real window and compares two memory readings.
// ParseOptions fills Options, main enters the game folder, and each pass of the loop takes a key
// from RandomKeys, routes it, checks MemoryPort for a failure and runs one timer tick. Samples of
// time and memory are taken along the way, and the one at the end of the warm-up is the base for
// the final verdict. The exit status is 2 for bad options or an unusable folder, 1 for a game
// failure or too much growth, and 0 otherwise.
struct Options {
  std::string data;
  long long ticks = 1000000;
  unsigned seed = 1;
  int width = 1024, height = 768;
  long long report = 100000;
  long long warmup = 10000;
  long growthKb = 8 * 1024;
  bool fixture = false;
};

const char* const kUsageText =
    "usage: tirva_soak [--data DIR | --fixture] [--ticks N] [--seed S] [--size WxH]\n"
    "                  [--report N] [--warmup N] [--max-growth-kb K]\n"
    "Plays the game folder DIR (default: the build's demo game folder) for N ticks\n"
    "(default 1000000) with seeded random keys, drawing every frame (default\n"
    "1024x768). Reports ticks/s and memory (VmRSS, VmHWM) after the warm-up of N\n"
    "ticks (default 10000), every --report ticks and at the end; fails (status 1)\n"
    "when the resident memory at the end exceeds that at the start by more than K kB\n"
    "(default 8192). --fixture plays a small game made in a temporary folder.\n"
    "Built with AddressSanitizer, run it with ASAN_OPTIONS=quarantine_size_mb=0: the\n"
    "sanitizer otherwise holds freed memory back, and that reads as growth.\n";

// One field of /proc/self/status in kB (Linux); -1 where there is none.
long StatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line)) {
    // The colon in the key stops a longer field name with the same beginning from matching. atol
    // skips the blanks before the number and stops at the unit after it.
    if (line.compare(0, key.size(), key) == 0) return std::atol(line.c_str() + key.size());
  }
  return -1;
}

// Stands in for the window: it reports a fixed client size, drops finished frames and remembers
// warnings and quit requests. Neither is ever cleared, and main uses one port for all games, so a
// failure in any of them shows in Failed.
class MemoryPort : public WindowPort {
 public:
  MemoryPort(int width, int height) : m_width(width), m_height(height) {}
  void ClientSize(int* width, int* height) override {
    *width = m_width;
    *height = m_height;
  }
  void Present(const Frame&) override {}
  void ShowWarning(const std::string& text) override { m_warning = text; }
  void RequestQuit() override { m_quit = true; }
  bool Failed() const { return m_quit || !m_warning.empty(); }
  const std::string& Warning() const { return m_warning; }

 private:
  int m_width, m_height;
  std::string m_warning;
  bool m_quit = false;
};

// A small game for when there is no demo folder: a walled room with a door,
// a key and a speaking wall, all pictures solid colours.
std::unique_ptr<TempDir> MakeFixtureGame() {
  // The caller owns the folder and must keep the pointer while the game runs inside it.
  auto dir = std::make_unique<TempDir>();
  const char* const level =
      "клетка\nсимвол .\nкартинка .\\images\\floor.bmp\n-клетка\n"
      "клетка\nсимвол #\nкартинка .\\images\\wall.bmp\nдействие \"попытка пройти\"\n"
      "сказать \"Здесь стена\"\nждать 3\n-действие\n-клетка\n"
      "клетка\nсимвол w\nкартинка .\\images\\water1.bmp\nкартинка .\\images\\water2.bmp\nанимация 4\n"
      "действие \"попытка пройти\"\nпрыгнуть\nпокраснеть 4\n-действие\n-клетка\n"
      "клетка\nсимвол k\nкартинка .\\images\\floor.bmp\nдействие \"попытка пройти\"\n"
      "приобрести ключ\nизменитьрядом 0 0 .\n-действие\n-клетка\n"
      "клетка\nсимвол D\nкартинка .\\images\\door.bmp\nдействие ключ Открыть\nпотерять ключ\n"
      "изменитьрядом 1 0 .\n-действие\nдействие \"попытка пройти\"\nсказать Заперто\nждать 2\n"
      "-действие\n-клетка\n"
      "клетка\nсимвол E\nкартинка .\\images\\door.bmp\nдействие \"попытка пройти\"\nконец\n-действие\n-клетка\n"
      "предмет ключ\nкартинка .\\images\\key.bmp\nдействие Осмотреть\nсказать Ключ\nждать 2\n-действие\n-предмет\n"
      "предмет шарф\nкартинка .\\images\\scarf.bmp\nприобрести\n-предмет\n"
      "карта\n##########\n#....ww..#\n#.k......#\n#....ww..#\n#.......D.E\n##########\n-карта\n"
      "начало 1 1\n";
  // The literal above is UTF-8, while the level is written in Windows-1251.
  dir->Write("images/level.txt", Utf8ToCp1251(level));
  dir->Write("images/floor.bmp", SolidBmp(128, 96, 0x3C6E3C));
  dir->Write("images/wall.bmp", SolidBmp(128, 96, 0x7F7F7F));
  dir->Write("images/water1.bmp", SolidBmp(128, 96, 0x2040C0));
  dir->Write("images/water2.bmp", SolidBmp(128, 96, 0x3050D0));
  dir->Write("images/door.bmp", SolidBmp(128, 96, 0x8B4513));
  dir->Write("images/key.bmp", SolidBmp(64, 64, 0xDAA520));
  dir->Write("images/scarf.bmp", SolidBmp(64, 64, 0xC02040));
  dir->Write("images/toolbar.bmp", SolidBmp(200, 100, 0x654321));
  dir->Write("images/poster.bmp", SolidBmp(640, 480, 0x202040));
  dir->Write("images/choice.bmp", SolidBmp(640, 480, 0x402020));
  dir->Write("images/end.bmp", SolidBmp(320, 240, 0x204020));
  for (const char* sprite : {"tirva", "tirva_f1", "tirva_f2", "tirva_l1", "tirva_l2", "tirva_b1",
                             "tirva_b2", "tirva1", "podruga", "podruga_f1", "podruga_f2",
                             "podruga_l1", "podruga_l2", "podruga_b1", "podruga_b2",
                             "podruga_red", "podruga1"})
    dir->Write(std::string("images/") + sprite + ".bmp", SolidBmp(64, 64, 0xE0A080));
  return dir;
}

bool ParseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Fetches the argument after the option and moves i past it. When there is none it returns
    // false, so the option matches no branch and ends in the final else, which refuses the command
    // line.
    auto value = [&](const char** out) {
      if (i + 1 >= argc) return false;
      *out = argv[++i];
      return true;
    };
    const char* v = nullptr;
    if (a == "--fixture") {
      o->fixture = true;
    } else if (a == "--data" && value(&v)) {
      o->data = v;
    } else if (a == "--ticks" && value(&v)) {
      o->ticks = std::atoll(v);
    } else if (a == "--seed" && value(&v)) {
      o->seed = static_cast<unsigned>(std::strtoul(v, nullptr, 10));
    } else if (a == "--size" && value(&v)) {
      if (!ParseSize(v, &o->width, &o->height)) return false;
    } else if (a == "--report" && value(&v)) {
      o->report = std::atoll(v);
    } else if (a == "--warmup" && value(&v)) {
      o->warmup = std::atoll(v);
    } else if (a == "--max-growth-kb" && value(&v)) {
      o->growthKb = std::atol(v);
    } else {
      return false;
    }
  }
  // report is a divisor in main's loop, so it must not be 0. At least one tick has to follow the
  // warm-up for the closing sample, so --ticks 5000 alone is refused against the default warm-up
  // of 10000. Text that is no number reads as 0, which --ticks and --report refuse too.
  return o->ticks > 0 && o->report > 0 && o->warmup >= 0 && o->warmup < o->ticks;
}

// Random key presses: arrows most of the time (held keys repeat), then
// Enter, the two bracket keys and now and then any other key. Never Escape,
// which would end the program.
class RandomKeys {
 public:
  // The same seed gives the same keys on every platform, as the standard fixes the output of
  // mt19937 and Next uses plain remainders instead of library distributions.
  explicit RandomKeys(unsigned seed) : m_random(seed) {}
  // The key to press before this tick, or 0 for none.
  int Next() {
    // Repeats of a held key come first and draw no random number.
    if (m_held > 0) {
      --m_held;
      return m_heldKey;
    }
    // One roll picks the kind of key: 55 in 100 none, 30 an arrow, 8 Enter, 5 a bracket and 2 a
    // letter from A to Z.
    const unsigned roll = m_random() % 100;
    if (roll < 55) return 0;  // most ticks pass without a key
    if (roll < 85) {
      static const int arrows[] = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN};
      const int key = arrows[m_random() % 4];
      if (m_random() % 4 == 0) {  // held down: repeats on the next ticks
        m_heldKey = key;
        // 1 to 12 repeats follow the press returned now, so a held arrow lasts 2 to 13 ticks.
        m_held = 1 + static_cast<int>(m_random() % 12);
      }
      return key;
    }
    if (roll < 93) return VK_ENTER;
    if (roll < 98) return m_random() % 2 ? VK_LBRACKET : VK_RBRACKET;
    return static_cast<int>('A' + m_random() % 26);
  }

 private:
  std::mt19937 m_random;
  int m_heldKey = 0;
  int m_held = 0;
};

// One reading: ticks and seconds count from the start of the loop, and the two memory fields are
// -1 where StatusKb finds nothing.
struct Sample {
  long long ticks = 0;
  double seconds = 0;
  long rssKb = 0, peakKb = 0;
};

void Print(const char* what, const Sample& s, const Sample& since) {
  // The rate covers only the stretch since the earlier sample: 100000 ticks in 4 seconds print as
  // 25000. With no time between the two it prints 0 instead of dividing by zero.
  const double rate = s.seconds > since.seconds ? (s.ticks - since.ticks) / (s.seconds - since.seconds) : 0;
  std::printf("%-8s tick %9lld  %8.0f ticks/s  VmRSS %7ld kB  VmHWM %7ld kB\n", what, s.ticks, rate,
              s.rssKb, s.peakKb);
  // Shows each line at once even when the output goes to a pipe or a file, where it would
  // otherwise wait in the buffer.
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, &o)) {
    std::fputs(kUsageText, stderr);
    return 2;
  }
  std::unique_ptr<TempDir> fixture;
  // --fixture wins over --data when both are given.
  if (o.fixture) {
    fixture = MakeFixtureGame();
    o.data = fixture->Path();
  } else if (o.data.empty()) {
    o.data = TIRVA_SOAK_GAME;
  }
  // Must come before the game is created, since level files name their pictures by relative paths
  // such as .\images\floor.bmp. A relative --data is resolved against the folder the program was
  // started in.
  if (chdir(o.data.c_str()) != 0) {
    std::fprintf(stderr, "tirva_soak: cannot enter the game folder '%s' (build the demo_game target, "
                         "or pass --data DIR or --fixture)\n", o.data.c_str());
    return 2;
  }
  std::printf("tirva_soak: %s, %lld ticks at %dx%d, seed %u\n", o.data.c_str(), o.ticks, o.width,
              o.height, o.seed);

  RandomKeys keys(o.seed);
  MemoryPort port(o.width, o.height);
  // The window is built on the app, so the app comes first; declared in this order, they are also
  // destroyed window first.
  auto app = std::make_unique<CGameApp>();
  auto wnd = std::make_unique<CGameWnd>(*app, port);
  wnd->OnInitWindow();
  long long games = 1, endTicks = 0, keysPressed = 0, playTicks = 0, scripts = 0;
  int lastLine = -1;

  const auto begin = std::chrono::steady_clock::now();
  auto sample = [&](long long ticks) {
    Sample s;
    s.ticks = ticks;
    s.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    s.rssKb = StatusKb("VmRSS");
    s.peakKb = StatusKb("VmHWM");
    return s;
  };
  Sample zero, start, last;
  for (long long t = 1; t <= o.ticks; ++t) {
    if (const int key = keys.Next()) {
      wnd->RouteKey(key);
      ++keysPressed;
    }
    // On the first tick this catches a failure from OnInitWindow; later it also catches what the
    // key just routed or the tick before it raised.
    if (port.Failed()) {
      std::fprintf(stderr, "tirva_soak: the level did not load: %s\n", Cp1251ToUtf8(port.Warning()).c_str());
      return 1;
    }
    // Called directly with no wait between calls, so ticks run as fast as the machine allows.
    wnd->OnTimer(0);
    const CWorld& world = app->m_world;
    // Relies on the order of the state constants: those up to STATE_BLUSH count as play.
    if (world.m_state <= STATE_BLUSH) ++playTicks;
    // A script is counted when m_line goes from negative to 0 or more. The values -1, 0, 1, -1, 0
    // count as two; a script that follows another with no negative value seen between them is not
    // counted apart.
    if (lastLine < 0 && world.m_line >= 0) ++scripts;
    lastLine = world.m_line;
    // Two seconds of the end screen, then a new game, as if the player had
    // closed the program and started it again.
    if (world.m_state == STATE_END && ++endTicks > 40) {
      // Runs on the 41st tick seen in the end state. The window goes before the app it was built
      // on, and world refers into the old app, so it must not be used below this point.
      wnd.reset();
      app = std::make_unique<CGameApp>();
      wnd = std::make_unique<CGameWnd>(*app, port);
      wnd->OnInitWindow();
      endTicks = 0;
      lastLine = -1;
      ++games;
    }
    if (t == o.warmup) {
      start = sample(t);
      Print("start", start, zero);
      // Makes the first progress line measure its rate from the end of the warm-up.
      last = start;
    } else if (t > o.warmup && (t % o.report == 0 || t == o.ticks)) {
      // The last tick is sampled even when it is no multiple of the report step: 250000 ticks with
      // the default settings give samples at 10000, 100000, 200000 and 250000.
      const Sample now = sample(t);
      Print(t == o.ticks ? "end" : "progress", now, last);
      last = now;
    }
  }
  const Sample end = last;
  std::printf("tirva_soak: %lld games, %lld key presses, %lld ticks in play, %lld scripts run; "
              "overall %.0f ticks/s after the warm-up\n",
              games, keysPressed, playTicks, scripts, (end.ticks - start.ticks) / (end.seconds - start.seconds));
  // Only the two end points are compared, so a rise that has fallen back by the end does not fail
  // the run; the peak is just printed.
  const long growth = end.rssKb - start.rssKb;
  std::printf("tirva_soak: resident memory %+ld kB from the start (%ld kB allowed), peak %+ld kB\n",
              growth, o.growthKb, end.peakKb - start.peakKb);
  // Has to come before the growth test, as -1 means no reading and a difference made from it says
  // nothing.
  if (start.rssKb < 0 || end.rssKb < 0) {
    std::printf("tirva_soak: no /proc/self/status here; memory not checked\n");
    return 0;
  }
  // Growth equal to the limit still passes: with the default, 8192 kB is accepted and 8193 kB
  // fails.
  if (growth > o.growthKb) {
    std::printf("tirva_soak: FAIL: memory grew\n");
    return 1;
  }
  std::printf("tirva_soak: ok\n");
  return 0;
}
