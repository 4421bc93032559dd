// The level check (what --check does) against the load of the same level,
// both timed in this run: a level of a few kinds of cell with a large map,
// most of it open ground the character can walk over, walls in a pattern,
// the start in the middle. The check reads the file's lines, loads the level
// (once for both characters, as this level has no character sections) and
// then reads and walks the map; its cost per map cell should stay within a
// few loads'.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "check/level_check.h"
#include "level/keywords.h"
#include "platform/cp1251.h"
#include "platform/font.h"
#include "world/world.h"

namespace {

std::string LevelText(int side) {
  std::string text;
  auto line = [&text](const std::string& utf8) { text += Utf8ToCp1251(utf8) + "\r\n"; };
  line("клетка");
  line("символ .");
  line("картинка .\\images\\grass.bmp");
  line("-клетка");
  line("клетка");
  line("символ #");
  line("картинка .\\images\\wall.bmp");
  line("действие \"попытка пройти\"");
  line("сказать Стена");
  line("-действие");
  line("-клетка");
  line("клетка");
  line("символ ~");
  line("картинка .\\images\\water.bmp");
  line("действие \"попытка пройти\"");
  line("сказать Мокро");
  line("пройти");
  line("-действие");
  line("-клетка");
  line("карта");
  const size_t n = static_cast<size_t>(side);
  for (size_t y = 0; y < n; ++y) {
    std::string row(n, '.');
    for (size_t x = 0; x < n; ++x) {
      if (y % 16 == 0 && x % 64 > 8) row[x] = '#';       // walls with gaps
      else if ((x * 7 + y * 3) % 29 == 0) row[x] = '~';  // water here and there
    }
    text += row + "\r\n";
  }
  line("-карта");
  line("начало " + std::to_string(side / 2) + " " + std::to_string(side / 2 + 1));
  return text;
}

const TempDir& LevelFolder(int side) {
  static std::unique_ptr<TempDir> dir;
  static int made = 0;
  if (!dir || made != side) {
    dir = std::make_unique<TempDir>();
    dir->Write("images/grass.bmp", SolidBmp(128, 96, 0x3C8C3C));
    dir->Write("images/wall.bmp", SolidBmp(128, 96, 0x7F7F7F));
    dir->Write("images/water.bmp", SolidBmp(128, 96, 0x2040C0));
    dir->Write("images/level.txt", LevelText(side));
    made = side;
  }
  return *dir;
}

// Arg: the map's side. "ratio" is the check's time over the load's, from
// alternating batches (MeasurePaired); the check measures speech with the
// game's font, as --check does.
void BM_CheckLevel(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  EnterFolder(LevelFolder(side).Path());
  const std::shared_ptr<const Font> font = Font::OpenDefault();
  auto check = [&] {
    const LevelCheck found = CheckLevel(font.get());
    benchmark::DoNotOptimize(found.diagnostics.data());
    return found;
  };
  auto load = [] {
    CWorld world;
    benchmark::DoNotOptimize(world.LoadLevel(kLevelPath));
  };
  const LevelCheck first = check();
  if (first.Count(Diagnostic::ERROR) > 0) {
    state.SkipWithError("the fixture level has errors");
    return;
  }
  for (auto _ : state) check();
  const PairedTimes times = MeasurePaired(check, load, 5, 0.0);
  const double cells = static_cast<double>(side) * side;
  state.counters["check_ms"] = times.subjectNs / 1e6;
  state.counters["load_ms"] = times.baselineNs / 1e6;
  state.counters["check_ns_per_cell"] = times.subjectNs / cells;
  state.counters["load_ns_per_cell"] = times.baselineNs / cells;
  state.counters["ratio"] = times.Ratio();
}
BENCHMARK(BM_CheckLevel)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
