// The explorer: the bundled demo searched completely for both characters,
// and generated levels (an open field with levers that change the map)
// whose reachable states are known: 102 400 for the speed, 1 024 000 for
// the memory per state. Every row reports states per second and the peak
// heap per stored state; its `ratio` is the time per state over the time of
// the world's own work for it (seven key presses, each settled by ticks),
// measured in the same run.
#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "app/headless_replay.h"
#include "check/explore_command.h"
#include "check/explore_report.h"
#include "check/explore_search.h"
#include "check/pinned_solution.h"
#include "platform/cp1251.h"
#include "world/play_keys.h"
#include "world/world.h"

namespace {

// The cell kinds and items of the generated levels: grass, a wall that
// says so, the end, `levers` levers the held lever switches, and `extra`
// more items held from the start (names that sort after the lever's).
std::string Definitions(int levers, int extra) {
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
  for (int i = 0; i < extra; ++i) {
    line("предмет камешек-" + std::to_string(i));
    line("приобрести");
    line("-предмет");
  }
  return text;
}

// A field of width x height grass cells inside a wall, with `levers` lever
// cells in its top row that the held item switches, and the end in the
// bottom wall under the last cell. States: cells x 4 facings x 2^levers, plus
// the start's facing and the end. With `side`, the field lies in the
// bottom-right corner of a side x side map, the rest of it wall.
std::string FieldLevel(int width, int height, int levers, int extra = 0, int side = 0) {
  std::string text = Definitions(levers, extra);
  auto line = [&text](const std::string& s) { text += s + "\r\n"; };
  const size_t mapWidth = static_cast<size_t>(std::max(side, width + 2));
  const size_t mapHeight = static_cast<size_t>(std::max(side, height + 2));
  const size_t left = mapWidth - 1 - static_cast<size_t>(width), top = mapHeight - 2 - static_cast<size_t>(height);
  const std::string off = "abcdefghij";
  line(Utf8ToCp1251("карта"));
  for (size_t y = 0; y < mapHeight; ++y) {
    std::string row(mapWidth, '#');
    if (y > top && y + 1 < mapHeight)
      for (size_t x = left; x + 1 < mapWidth; ++x) row[x] = '.';
    if (y == top + 1)
      for (int i = 0; i < levers; ++i) row[left + static_cast<size_t>(2 * i)] = off[static_cast<size_t>(i)];
    if (y + 1 == mapHeight) row[mapWidth - 2] = 'E';
    line(row);
  }
  line(Utf8ToCp1251("-карта"));
  line(Utf8ToCp1251("начало " + std::to_string(left) + " " + std::to_string(top + 1)));
  return text;
}

// A side x side map of walls crossed by streets of grass every `every`
// cells, down and across, so that the cells walked on have every coordinate
// up to the map's size, as on a large map drawn by an author. The end is in
// the bottom wall under the last street.
std::string StreetsLevel(int side, int every) {
  std::string text = Definitions(0, 0);
  auto line = [&text](const std::string& s) { text += s + "\r\n"; };
  const size_t n = static_cast<size_t>(side), step = static_cast<size_t>(every);
  const size_t last = 1 + (n - 3) / step * step;  // the last street's column
  line(Utf8ToCp1251("карта"));
  for (size_t y = 0; y < n; ++y) {
    std::string row(n, '#');
    if (y > 0 && y + 1 < n && y <= last) {
      for (size_t x = 1; x <= last; ++x)
        if ((y - 1) % step == 0 || (x - 1) % step == 0) row[x] = '.';
    }
    if (y > last && y + 1 < n) row[last] = '.';  // the last street down reaches the end
    if (y + 1 == n) row[last] = 'E';
    line(row);
  }
  line(Utf8ToCp1251("-карта"));
  line(Utf8ToCp1251("начало 1 1"));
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
      limits.maxStates = kMostMaxStates;  // these levels are finite; search them whole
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

// The seconds per state of one whole search of the level in the current
// folder for the hero, in processor time (the machine may be busy with
// other work); 0 when it does not load or does not finish.
double SecondsPerState(size_t* states) {
  LevelExplorer explorer(CHAR_HERO);
  if (!explorer.Load()) return 0;
  ExploreLimits limits;
  limits.maxStates = kMostMaxStates;
  const double t0 = bench_detail::ThreadCpuSeconds();
  explorer.Search(limits);
  const double seconds = bench_detail::ThreadCpuSeconds() - t0;
  if (explorer.Stopped() || explorer.FirstEnd() == LevelExplorer::kNone) return 0;
  *states = explorer.StateCount();
  return seconds / static_cast<double>(explorer.StateCount());
}

// The time per state of a level against that of the 40 x 40 field with 4
// levers (102 400 states), searched in turn in the same run; `ratio` is the
// median of the one over the median of the other. A search whose cost per
// state grows with the map's size or the inventory's shows here.
void ExploreAgainstField(benchmark::State& state, const std::string& level) {
  TempDir subject, field;
  subject.Write("images/level.txt", level);
  field.Write("images/level.txt", FieldLevel(40, 40, 4));
  std::vector<double> subjectTimes, fieldTimes;
  size_t states = 0, fieldStates = 0;
  for (auto _ : state) {
    EnterFolder(subject.Path());
    subjectTimes.push_back(SecondsPerState(&states));
    EnterFolder(field.Path());
    fieldTimes.push_back(SecondsPerState(&fieldStates));
    if (subjectTimes.back() == 0 || fieldTimes.back() == 0) {
      state.SkipWithError("a search did not finish or found no end");
      return;
    }
  }
  const double perState = bench_detail::Median(subjectTimes), fieldPerState = bench_detail::Median(fieldTimes);
  state.counters["states"] = static_cast<double>(states);
  state.counters["ns_per_state"] = perState * 1e9;
  state.counters["field_ns_per_state"] = fieldPerState * 1e9;
  state.counters["ratio"] = perState / fieldPerState;
}

// The same 40 x 40 field in the corner of a side x side map: the same
// states, only the map is larger.
void BM_ExploreMapSize(benchmark::State& state) {
  ExploreAgainstField(state, FieldLevel(40, 40, 4, 0, static_cast<int>(state.range(0))));
}

// Streets across a side x side map, about 100 000 cells of grass.
void BM_ExploreStreets(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const long long cells = 100000;
  ExploreAgainstField(state, StreetsLevel(side, static_cast<int>(std::max(2LL, 2LL * side * side / cells))));
}

// A 20 x 20 field with `held` items in the inventory besides the lever:
// 400 cells x 4 facings x the item selected.
void BM_ExploreInventory(benchmark::State& state) {
  ExploreAgainstField(state, FieldLevel(20, 20, 0, static_cast<int>(state.range(0))));
}

// What the studio's explorer worker does for the demo, natively and in this
// process: for each character the load, the search up to the studio's first
// bound, the report and the pinned solution. The browser benchmark
// (tests/web/bench_map_explorer.mjs) runs this row in each of its rounds
// and sets the worker's time for the same calls against its `studio_ms`;
// `ratio` here is that time over the search alone (BM_ExploreDemo's work).
void BM_ExploreDemoAsTheStudio(benchmark::State& state) {
  EnterFolder(TIRVA_DEMO_GAME);
  auto studio = [] {
    HeadlessReplays replays;
    for (int character : {CHAR_HERO, CHAR_FRIEND}) {
      LevelExplorer explorer(character);
      ExploreReport report;
      std::ostringstream out;
      if (ExploreCharacter(explorer, kFirstStudioMaxStates, "images/level.txt", out, nullptr, &report))
        benchmark::DoNotOptimize(PinnedSolutionScript(explorer, explorer.FirstEnd(), replays));
    }
  };
  auto searchOnly = [] {
    for (int character : {CHAR_HERO, CHAR_FRIEND}) {
      LevelExplorer explorer(character);
      explorer.Load();
      explorer.Search(ExploreLimits{});
      benchmark::DoNotOptimize(explorer.StateCount());
    }
  };
  for (auto _ : state) studio();
  const PairedTimes times = MeasurePaired(studio, searchOnly, 7, 0.05);
  state.counters["studio_ms"] = times.subjectNs / 1e6;
  state.counters["search_ms"] = times.baselineNs / 1e6;
  state.counters["ratio"] = times.Ratio();
}

BENCHMARK(BM_ExploreDemo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExploreDemoAsTheStudio)->Unit(benchmark::kMillisecond)->Iterations(3);
// 40 x 40 cells x 4 facings x 2^4 lever settings = 102 400 states.
BENCHMARK(BM_ExploreField)->Args({40, 40, 4})->Unit(benchmark::kMillisecond)->Iterations(3);
// 50 x 40 x 4 x 2^7 = 1 024 000 states.
BENCHMARK(BM_ExploreField)->Args({50, 40, 7})->Unit(benchmark::kMillisecond)->Iterations(1);

// The time per state flat in the map's size: 256, 1024 and 4096 on a side
// against the 40 x 40 field.
BENCHMARK(BM_ExploreMapSize)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond)->Iterations(3);
// ... and with the cells walked on spread over all of the map.
BENCHMARK(BM_ExploreStreets)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond)->Iterations(3);
// ... and in the inventory's: 63 and 255 items held besides the lever.
BENCHMARK(BM_ExploreInventory)->Arg(63)->Arg(255)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
