// Loading a level of 10 000 kinds of cell that all name the same four
// pictures, with a 2000 x 2000 map: time, and peak memory against the same
// level with one kind.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "level/keywords.h"
#include "platform/cp1251.h"
#include "world/world.h"

namespace {

constexpr int kMapSide = 2000;

const char* const kPictures[4] = {"grass.bmp", "wall.bmp", "water1.bmp", "water2.bmp"};

// A CP1251 level with CR LF line ends: `kinds` cell blocks of two frames
// each, three held items with actions, the map and the start.
std::string LevelText(int kinds) {
  const Keywords& kw = Kw();
  std::string text;
  auto line = [&text](const std::string& s) {
    text += s;
    text += "\r\n";
  };
  // Printable ASCII but the blank and the double quote, which the word
  // splitter would take apart.
  std::string symbols;
  for (int c = 33; c < 127; ++c)
    if (c != '"') symbols.push_back(static_cast<char>(c));
  for (int i = 0; i < kinds; ++i) {
    line(kw.cell);
    line(kw.symbol + " " + symbols[i % symbols.size()]);
    line(kw.picture + " .\\images\\" + kPictures[i % 4]);
    line(kw.picture + " .\\images\\" + kPictures[(i + 1) % 4]);
    line(kw.animation + " 4");
    line(kw.cellEnd);
  }
  const char* names[3] = {"ключ", "шарф", "фонарь"};
  for (const char* name : names) {
    line(kw.item + " " + Utf8ToCp1251(name));
    line(kw.picture + " .\\images\\grass.bmp");
    line(kw.acquire);
    line(kw.action + " " + Utf8ToCp1251("Осмотреть"));
    line(kw.say + " " + Utf8ToCp1251("Пригодится."));
    line(kw.actionEnd);
    line(kw.itemEnd);
  }
  line(kw.map);
  for (int r = 0; r < kMapSide; ++r) {
    std::string row(kMapSide, '!');
    for (int k = 0; k < kMapSide; ++k) row[k] = symbols[(r * 7 + k * 3) % 8];
    line(row);
  }
  line(kw.mapEnd);
  line(kw.start + " 1000 1000");
  return text;
}

// One game folder per level: images/level.txt, its pictures, the toolbar.
const TempDir& LevelFolder(int kinds) {
  static std::unique_ptr<TempDir> many;
  static std::unique_ptr<TempDir> one;
  std::unique_ptr<TempDir>& slot = kinds == 1 ? one : many;
  if (slot == nullptr) {
    slot = std::make_unique<TempDir>();
    const uint32_t colours[4] = {0x3C8C3C, 0x7F7F7F, 0x2040C0, 0x3050D0};
    for (int i = 0; i < 4; ++i)
      slot->Write(std::string("images/") + kPictures[i], SolidBmp(128, 96, colours[i]));
    slot->Write("images/toolbar.bmp", SolidBmp(200, 100, 0x604020));
    slot->Write("images/level.txt", LevelText(kinds));
  }
  return *slot;
}

int LoadOnce() {
  CWorld world;
  const int ok = world.LoadLevel(kLevelPath);
  benchmark::DoNotOptimize(world.m_map.data());
  return ok;
}

// The most bytes held at once while a fresh world loads the level, counted
// by the bench's operator new from what was held before it began.
double PeakBytes(int kinds) {
  EnterFolder(LevelFolder(kinds).Path());
  ResetPeak();
  const size_t before = Allocations().current;
  LoadOnce();
  return static_cast<double>(Allocations().peak - before);
}

// Arg: kinds of cell. "ratio" is the peak memory of this load over the peak
// of the one-kind level, both measured in this process; "time_ratio" is the
// load time over the one-kind level's, from alternating batches (see
// MeasurePaired).
void BM_LoadLevel(benchmark::State& state) {
  const int kinds = static_cast<int>(state.range(0));
  LevelFolder(1);
  const std::string folder = LevelFolder(kinds).Path();
  EnterFolder(folder);
  if (LoadOnce() != 1) {
    state.SkipWithError("the fixture level did not load");
    return;
  }
  for (auto _ : state) LoadOnce();

  const double peak = PeakBytes(kinds);
  const double peakOne = PeakBytes(1);
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["peak_1kind_MB"] = peakOne / 1e6;
  state.counters["ratio"] = peakOne > 0 ? peak / peakOne : 0;

  const std::string folderOne = LevelFolder(1).Path();
  const PairedTimes times = MeasurePaired(
      [&] {
        EnterFolder(folder);
        LoadOnce();
      },
      [&] {
        EnterFolder(folderOne);
        LoadOnce();
      },
      5, 0.0);
  state.counters["time_ratio"] = times.Ratio();
  state.counters["load_ms"] = times.subjectNs / 1e6;
  state.counters["load_1kind_ms"] = times.baselineNs / 1e6;
}
BENCHMARK(BM_LoadLevel)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
