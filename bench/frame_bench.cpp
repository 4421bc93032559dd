// Play-field frames (CWorld::Draw while walking, with a speech bubble and a
// full inventory) against the plain copy of a frame, and against the same
// frame on a small map or a level of few kinds.
#include <map>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "play_field_fixture.h"

namespace {

// Worlds are built once per process and shared by every run of a benchmark.
const CWorld& World(int side, int extraKinds = 0) {
  static std::map<std::pair<int, int>, std::unique_ptr<CWorld>> worlds;
  auto& slot = worlds[{side, extraKinds}];
  if (slot == nullptr) slot = MakeDemoLikeWorld(side, extraKinds);
  return *slot;
}

// Allocations per frame once the surface has its size (it should be none).
double AllocationsPerFrame(const CWorld& world, DrawSurface& surface, int w, int h) {
  world.Draw(surface, w, h);
  const size_t before = Allocations().count;
  constexpr int kFrames = 8;
  for (int i = 0; i < kFrames; ++i) world.Draw(surface, w, h);
  return static_cast<double>(Allocations().count - before) / kFrames;
}

// How a ratio is measured: the benchmark loop gives the usual time per
// frame; after it, the frame and its baseline are timed in alternating
// batches in this same process, and "ratio" is the median batch time of the
// frame over the median batch time of the baseline (see MeasurePaired).

// Args: width, height. The 64 x 64 map covers the frame at every size, so
// every visible cell is drawn.
void BM_PlayField(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0));
  const int h = static_cast<int>(state.range(1));
  const CWorld& world = World(64);
  DrawSurface surface = MakeBenchSurface();
  for (auto _ : state) {
    world.Draw(surface, w, h);
    benchmark::DoNotOptimize(surface.frame.Pixels());
    benchmark::ClobberMemory();
  }
  FrameCopy copy(w, h);
  ReportPaired(state, MeasurePaired([&] { world.Draw(surface, w, h); }, copy));
  state.counters["allocs_per_frame"] = AllocationsPerFrame(world, surface, w, h);
}
BENCHMARK(BM_PlayField)
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);

// Arg: the map's side. The same 1920 x 1080 frame, compared with the frame
// of a 20 x 20 map (which still covers the whole frame).
void BM_PlayFieldMap(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  constexpr int w = 1920;
  constexpr int h = 1080;
  const CWorld& world = World(side);
  const CWorld& small = World(20);
  DrawSurface surface = MakeBenchSurface();
  DrawSurface smallSurface = MakeBenchSurface();
  for (auto _ : state) {
    world.Draw(surface, w, h);
    benchmark::DoNotOptimize(surface.frame.Pixels());
    benchmark::ClobberMemory();
  }
  ReportPaired(state, MeasurePaired([&] { world.Draw(surface, w, h); },
                                    [&] { small.Draw(smallSurface, w, h); }));
  state.counters["allocs_per_frame"] = AllocationsPerFrame(world, surface, w, h);
}
BENCHMARK(BM_PlayFieldMap)->Arg(20)->Arg(4000)->Unit(benchmark::kMicrosecond);

// Arg: kinds of cell defined before the demo's. The 1920 x 1080 frame of
// the 64 x 64 map, compared with the same world without them.
void BM_PlayFieldKinds(benchmark::State& state) {
  const int extra = static_cast<int>(state.range(0));
  constexpr int w = 1920;
  constexpr int h = 1080;
  const CWorld& world = World(64, extra);
  const CWorld& plain = World(64);
  DrawSurface surface = MakeBenchSurface();
  DrawSurface plainSurface = MakeBenchSurface();
  for (auto _ : state) {
    world.Draw(surface, w, h);
    benchmark::DoNotOptimize(surface.frame.Pixels());
    benchmark::ClobberMemory();
  }
  ReportPaired(state, MeasurePaired([&] { world.Draw(surface, w, h); },
                                    [&] { plain.Draw(plainSurface, w, h); }));
}
BENCHMARK(BM_PlayFieldKinds)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The baseline on its own, for reading the absolute times.
void BM_FrameCopy(benchmark::State& state) {
  FrameCopy copy(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) copy();
}
BENCHMARK(BM_FrameCopy)
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
