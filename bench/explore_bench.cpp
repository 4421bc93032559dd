// The explorer: the bundled demo searched completely for both characters,
// and generated levels (an open field with levers that change the map)
// whose reachable states are known: 102 400 for the speed, 1 024 000 for
// the memory per state. Every row reports states per second and the peak
// heap per stored state; its `ratio` is the time per state over the time of
// the world's own work for it (seven key presses, each settled by ticks),
// measured in the same run.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "check/explore_search.h"
#include "platform/cp1251.h"
#include "world/play_keys.h"
#include "world/world.h"

namespace {

// A field of width x height grass cells inside a wall, with `levers` lever
// cells in its top row that the held item switches, and the end in the
// bottom wall under the last cell. States: cells x 4 facings x 2^levers, plus
// the start's facing and the end.
std::string FieldLevel(int width, int height, int levers) {
  std::string text;
  auto line = [&text](const std::string& s) { text += Utf8ToCp1251(s) + "\r\n"; };
  line("клетка");
  line("символ .");
  line("-клетка");
  line("клетка");
  line("символ #");
  line("действие \"попытка пройти\"");
  line("сказать Стена");
  line("ждать 5");
  line("-действие");
  line("-клетка");
  line("клетка");
  line("символ E");
  line("действие \"попытка пройти\"");
  line("конец");
  line("-действие");
  line("-клетка");
  const std::string off = "abcdefghij", on = "0123456789";
  for (int i = 0; i < levers; ++i) {
    for (int state = 0; state < 2; ++state) {
      line("клетка");
      line(std::string("символ ") + (state ? on[i] : off[i]));
      line("действие рычаг");
      line(std::string("изменить ") + (state ? off[i] : on[i]));
      line("-действие");
      line("-клетка");
    }
  }
  line("предмет рычаг");
  line("приобрести");
  line("-предмет");
  line("карта");
  line(std::string(static_cast<size_t>(width + 2), '#'));
  for (int y = 0; y < height; ++y) {
    std::string row(static_cast<size_t>(width) + 2, '.');
    row.front() = row.back() = '#';
    if (y == 0)
      for (int i = 0; i < levers; ++i) row[static_cast<size_t>(1 + 2 * i)] = off[static_cast<size_t>(i)];
    line(row);
  }
  line(std::string(static_cast<size_t>(width), '#') + "E#");
  line("-карта");
  line("начало 1 1");
  return text;
}

// The world's own work for one state: each of the seven keys pressed in
// the start position and ticked until the world is idle, with the world
// put back between keys by hand (no copy).
void WorldMoves(CWorld& w, const CWorld& start) {
  for (int key = 0; key < kExploreKeys; ++key) {
    w.m_x = start.m_x;
    w.m_y = start.m_y;
    w.m_dx = w.m_dy = 0;
    w.m_line = -1;
    w.ToIdle();
    w.m_inventory = start.m_inventory;
    w.m_selected = start.m_selected;
    PressPlayKey(w, ExploreKeyCode(key));
    while (w.m_state != STATE_IDLE || w.m_line >= 0) {
      if (w.m_state == STATE_END) break;
      w.SkipCountdown();
      w.Tick();
    }
    benchmark::DoNotOptimize(w.m_x);
  }
}

void Explore(benchmark::State& state, const std::string& folder, std::initializer_list<int> characters) {
  EnterFolder(folder);
  size_t states = 0, peak = 0;
  double seconds = 0;
  for (auto _ : state) {
    states = 0;
    for (int character : characters) {
      LevelExplorer explorer(character);
      if (!explorer.Load()) {
        state.SkipWithError("the level does not load");
        return;
      }
      const size_t before = Allocations().current;
      ResetPeak();
      const auto t0 = std::chrono::steady_clock::now();
      ExploreLimits limits;
      limits.maxStates = 4000000000u;  // these levels are finite; search them whole
      explorer.Search(limits);
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      const size_t used = Allocations().peak - before;
      const size_t perState = used / explorer.StateCount();
      if (perState > peak) peak = perState;
      if (explorer.Stopped() || explorer.FirstEnd() == LevelExplorer::kNone) {
        state.SkipWithError("the search did not finish or found no end");
        return;
      }
      states += explorer.StateCount();
    }
  }
  const double searched = static_cast<double>(states) * static_cast<double>(state.iterations());
  state.counters["states"] = static_cast<double>(states);
  state.counters["states_per_second"] = searched / seconds;
  state.counters["peak_bytes_per_state"] = static_cast<double>(peak);

  // The baseline: the world's own moves for one state, timed in this run.
  LevelExplorer explorer(*characters.begin());
  explorer.Load();
  CWorld world = explorer.Start();
  auto moves = [&] { WorldMoves(world, explorer.Start()); };
  moves();
  const double baseline = bench_detail::SecondsPerCall(moves, 20000);
  state.counters["world_moves_us"] = baseline * 1e6;
  state.counters["ratio"] = seconds / searched / baseline;
}

void BM_ExploreDemo(benchmark::State& state) { Explore(state, TIRVA_DEMO_GAME, {CHAR_HERO, CHAR_FRIEND}); }

void BM_ExploreField(benchmark::State& state) {
  TempDir dir;
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  dir.Write("images/level.txt", FieldLevel(width, height, static_cast<int>(state.range(2))));
  Explore(state, dir.Path(), {CHAR_HERO});
}

}  // namespace

BENCHMARK(BM_ExploreDemo)->Unit(benchmark::kMillisecond)->Iterations(3);
// 40 x 40 cells x 4 facings x 2^4 lever settings = 102 400 states.
BENCHMARK(BM_ExploreField)->Args({40, 40, 4})->Unit(benchmark::kMillisecond)->Iterations(3);
// 50 x 40 x 4 x 2^7 = 1 024 000 states.
BENCHMARK(BM_ExploreField)->Args({50, 40, 7})->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
