// The poster and the choice screen stretched over big windows, against the
// plain copy of a frame of the same size.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "platform/font.h"
#include "render/surface.h"
#include "world/world.h"

namespace {

// The screens read images/poster.bmp and images/choice.bmp from the current
// folder on every frame, so the process works in a folder holding both.
void EnterScreensFolder() {
  static TempDir dir;
  static const bool written = [] {
    std::vector<uint32_t> pixels(640 * 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        pixels[y * 640 + x] = static_cast<uint32_t>((x & 0xFF) << 16 | (y & 0xFF) << 8 | 0x40);
    dir.Write("images/poster.bmp", BmpFromPixels(640, 480, pixels));
    for (uint32_t& p : pixels) p ^= 0x808080;
    dir.Write("images/choice.bmp", BmpFromPixels(640, 480, pixels));
    return true;
  }();
  (void)written;
  EnterFolder(dir.Path());
}

// The ratio comes from alternating batches of the screen and the copy in
// this process, median over median (see MeasurePaired); the loop's own time
// is the usual per-frame time.
void BM_Screen(benchmark::State& state, int screenState) {
  EnterScreensFolder();
  const int w = static_cast<int>(state.range(0));
  const int h = static_cast<int>(state.range(1));
  CWorld world;
  world.m_state = screenState;
  world.m_tick = 6;  // the choice marker yellow
  DrawSurface surface;
  surface.font = Font::OpenDefault();
  for (auto _ : state) {
    world.Draw(surface, w, h);
    benchmark::DoNotOptimize(surface.frame.Pixels());
    benchmark::ClobberMemory();
  }
  FrameCopy copy(w, h);
  ReportPaired(state, MeasurePaired([&] { world.Draw(surface, w, h); }, copy));
  // The heap one more frame takes at its peak beyond what is held before it,
  // and how many allocations it makes.
  const AllocStats before = Allocations();
  ResetPeak();
  world.Draw(surface, w, h);
  const AllocStats after = Allocations();
  state.counters["frame_peak_kb"] = static_cast<double>(after.peak - before.current) / 1024.0;
  state.counters["frame_allocs"] = static_cast<double>(after.count - before.count);
}

// What a surface holds once play has begun after the poster and the choice
// screen, against a surface that went straight into play (--start): the
// heap each holds after a frame of play at 1024 x 768, its font included.
// The ratio is the first over the second.
size_t HeldInPlay(bool screensFirst) {
  const size_t base = Allocations().current;
  CWorld world;
  DrawSurface surface;
  surface.font = Font::OpenDefault();
  if (screensFirst) {
    for (const int screen : {STATE_POSTER, STATE_CHOICE}) {
      world.m_state = screen;
      world.Draw(surface, 1024, 768);
    }
  }
  world.m_state = STATE_IDLE;
  world.Draw(surface, 1024, 768);
  return Allocations().current - base;
}

void BM_HeldInPlay(benchmark::State& state) {
  EnterScreensFolder();
  size_t after = 0, straight = 0;
  for (auto _ : state) {
    after = HeldInPlay(true);
    straight = HeldInPlay(false);
  }
  state.counters["held_kb"] = static_cast<double>(after) / 1024.0;
  state.counters["straight_kb"] = static_cast<double>(straight) / 1024.0;
  state.counters["ratio"] = straight > 0 ? static_cast<double>(after) / static_cast<double>(straight) : 0;
}
BENCHMARK(BM_HeldInPlay)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Screen, poster, STATE_POSTER)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Screen, choice, STATE_CHOICE)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
