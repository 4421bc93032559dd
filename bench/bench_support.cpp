// Benchmark helpers: fixture pictures, the allocation counter that replaces
// the global operator new and delete, and the paired timing.
#include "bench_support.h"

#include <malloc.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <stdexcept>

// --- allocation counter ---------------------------------------------------
//
// Each block is counted at its usable size as malloc reports it, so a block
// is subtracted exactly as it was added whichever form of delete frees it.
// Allocations made by C libraries through malloc itself (SDL, fontconfig)
// are not seen; the game's own containers all go through operator new.

namespace {

// Keeps a running tally of the program's heap. The operator new forms lead to Allocate, which
// takes the block from malloc or posix_memalign and passes it to Count; the delete forms lead to
// Release, which subtracts the block before freeing it. Three atomics hold the totals, so threads
// can allocate at once without a lock. Benchmarks read them through Allocations, usually as a
// difference between two readings. The rest builds flat pictures, reads the thread's clock, takes
// medians and times a plain frame copy.
std::atomic<size_t> g_current{0};
std::atomic<size_t> g_peak{0};
// Only rises, since a delete leaves it alone: the difference of two readings is the number of
// allocations made between them.
std::atomic<size_t> g_count{0};

void Count(void* p) {
  const size_t size = malloc_usable_size(p);
  // fetch_add returns the total before the addition, so size is added again to get the total this
  // block brought about.
  const size_t now = g_current.fetch_add(size, std::memory_order_relaxed) + size;
  g_count.fetch_add(1, std::memory_order_relaxed);
  size_t peak = g_peak.load(std::memory_order_relaxed);
  // A failed exchange reloads peak with the stored value. With now 120 and peak 100, if another
  // thread stores 130 first, the retry sees 120 > 130 is false and leaves the higher peak.
  while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

void Uncount(void* p) {
  if (p != nullptr) g_current.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
}

void* Allocate(size_t size, size_t alignment, bool nothrow) {
  // malloc(0) may return null, which would be taken below for a failure.
  if (size == 0) size = 1;
  void* p = nullptr;
  // Alignments above this limit are powers of two no smaller than a pointer, as posix_memalign
  // requires.
  if (alignment <= alignof(std::max_align_t)) {
    p = std::malloc(size);
  } else if (posix_memalign(&p, alignment, size) != 0) {
    p = nullptr;
  }
  if (p == nullptr) {
    if (nothrow) return nullptr;
    throw std::bad_alloc();
  }
  Count(p);
  return p;
}

void Release(void* p) {
  // Must come before the free, as the block's size can't be read afterwards. free takes blocks
  // from both malloc and posix_memalign.
  Uncount(p);
  std::free(p);
}

constexpr size_t kPlain = alignof(std::max_align_t);

}  // namespace

void* operator new(size_t size) { return Allocate(size, kPlain, false); }
void* operator new[](size_t size) { return Allocate(size, kPlain, false); }
// The nothrow forms pass true because an exception leaving a noexcept function would end the
// program.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, kPlain, true);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, kPlain, true);
}
void* operator new(size_t size, std::align_val_t a) {
  return Allocate(size, static_cast<size_t>(a), false);
}
void* operator new[](size_t size, std::align_val_t a) {
  return Allocate(size, static_cast<size_t>(a), false);
}
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<size_t>(a), true);
}
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<size_t>(a), true);
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }

// Three separate loads, so the values may not match one instant while other threads allocate.
AllocStats Allocations() {
  return {g_current.load(std::memory_order_relaxed), g_peak.load(std::memory_order_relaxed),
          g_count.load(std::memory_order_relaxed)};
}

// With 1000 bytes held, a later peak of 5000 means 4000 more were needed at the worst moment.
void ResetPeak() { g_peak.store(g_current.load(std::memory_order_relaxed)); }

// --- fixture pictures -----------------------------------------------------

Picture SolidPicture(int width, int height, uint32_t colour) {
  auto image = std::make_shared<Image>();
  image->width = width;
  image->height = height;
  image->pixels.assign(static_cast<size_t>(width) * height, colour);
  return image;
}

// --- timing ---------------------------------------------------------------

double bench_detail::ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Sorts its own copy, leaving the caller's order alone. {3, 1, 2} gives 2; {4, 1, 3, 2} gives (2 +
// 3) / 2 = 2.5.
double bench_detail::Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void ReportPaired(benchmark::State& state, const PairedTimes& times) {
  state.counters["ratio"] = times.Ratio();
  state.counters["subject_us"] = times.subjectNs / 1000;
  state.counters["baseline_us"] = times.baselineNs / 1000;
}

FrameCopy::FrameCopy(int width, int height)
    : m_source(static_cast<size_t>(width) * height), m_target(m_source.size()) {
  // Both buffers are written once so their pages exist before any timing.
  for (size_t i = 0; i < m_source.size(); ++i) m_source[i] = static_cast<uint32_t>(i * 2654435761u);
  std::memset(m_target.data(), 0, m_target.size() * sizeof(uint32_t));
}

void FrameCopy::operator()() {
  std::memcpy(m_target.data(), m_source.data(), m_source.size() * sizeof(uint32_t));
  // Nothing reads the target, so without these two the compiler could drop the copy.
  benchmark::DoNotOptimize(m_target.data());
  benchmark::ClobberMemory();
}
