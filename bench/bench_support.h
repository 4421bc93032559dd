// Shared by the benchmark programs: the tests' fixture folders and bitmaps,
// an allocation counter, and the paired timing behind every "ratio" counter.
#pragma once

#include "platform/host_fs.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/picture.h"

// Fixture folders (TempDir) and bitmaps (SolidBmp, BmpFromPixels) are the
// tests' own.
#include "support/test_support.h"

// A decoded picture made in memory, as the loader would give it.
Picture SolidPicture(int width, int height, uint32_t colour);

// Every operator new / delete of the program goes through a counter (see
// bench_support.cpp), so a benchmark can tell how much it allocated.
struct AllocStats {
  size_t current = 0;  // bytes held now
  size_t peak = 0;     // most bytes held since the last ResetPeak
  size_t count = 0;    // allocations made so far
};
AllocStats Allocations();
// Starts a new peak from what is held now.
void ResetPeak();

// Per-call times of a subject and its baseline, each the median over
// batches that alternate between the two, so drifts of the clock speed or
// of the machine's load hit both alike.
struct PairedTimes {
  double subjectNs = 0;
  double baselineNs = 0;
  double Ratio() const { return baselineNs > 0 ? subjectNs / baselineNs : 0; }
};

namespace bench_detail {

template <class F>
double SecondsPerCall(F& f, long calls) {
  const auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < calls; ++i) f();
  const auto stop = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(stop - start).count() / static_cast<double>(calls);
}

double Median(std::vector<double> values);

// The processor time this thread has used, in seconds: unlike the wall
// clock it does not count the time other programs of a busy machine have
// the core.
double ThreadCpuSeconds();

}  // namespace bench_detail

// Warms each callable up, sizes its batches to about `batchSeconds` (at
// least one call), then times `batches` batches of each in turn. Every batch
// starts with one untimed call, so neither side is timed on caches the
// other one just emptied: both are measured warm, like a benchmark loop.
template <class Subject, class Baseline>
PairedTimes MeasurePaired(Subject&& subject, Baseline&& baseline, int batches = 11,
                          double batchSeconds = 0.004) {
  using bench_detail::SecondsPerCall;
  subject();
  baseline();
  const double s1 = SecondsPerCall(subject, 1);
  const double b1 = SecondsPerCall(baseline, 1);
  const long sCalls = s1 >= batchSeconds ? 1 : static_cast<long>(batchSeconds / (s1 + 1e-9)) + 1;
  const long bCalls = b1 >= batchSeconds ? 1 : static_cast<long>(batchSeconds / (b1 + 1e-9)) + 1;
  std::vector<double> s;
  std::vector<double> b;
  for (int i = 0; i < batches; ++i) {
    subject();
    s.push_back(SecondsPerCall(subject, sCalls));
    baseline();
    b.push_back(SecondsPerCall(baseline, bCalls));
  }
  return {bench_detail::Median(s) * 1e9, bench_detail::Median(b) * 1e9};
}

// Sets the counters every ratio benchmark reports: ratio, and the two
// paired per-call times in microseconds it was computed from.
void ReportPaired(benchmark::State& state, const PairedTimes& times);

// The plain copy of a W x H frame that the drawing is compared with: the
// least any frame must cost, writing each pixel once.
class FrameCopy {
 public:
  FrameCopy(int width, int height);
  void operator()();

 private:
  std::vector<uint32_t> m_source;
  std::vector<uint32_t> m_target;
};
