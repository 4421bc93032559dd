// Benchmark helpers: fixture folders, bitmaps, the allocation counter that
// replaces the global operator new and delete, and the paired timing.
#include "bench_support.h"

#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>

namespace fs = std::filesystem;

// --- allocation counter ---------------------------------------------------
//
// Each block is counted at its usable size as malloc reports it, so a block
// is subtracted exactly as it was added whichever form of delete frees it.
// Allocations made by C libraries through malloc itself (SDL, fontconfig)
// are not seen; the game's own containers all go through operator new.

namespace {

std::atomic<size_t> g_current{0};
std::atomic<size_t> g_peak{0};
std::atomic<size_t> g_count{0};

void Count(void* p) {
  const size_t size = malloc_usable_size(p);
  const size_t now = g_current.fetch_add(size, std::memory_order_relaxed) + size;
  g_count.fetch_add(1, std::memory_order_relaxed);
  size_t peak = g_peak.load(std::memory_order_relaxed);
  while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

void Uncount(void* p) {
  if (p != nullptr) g_current.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
}

void* Allocate(size_t size, size_t alignment, bool nothrow) {
  if (size == 0) size = 1;
  void* p = nullptr;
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
  Uncount(p);
  std::free(p);
}

constexpr size_t kPlain = alignof(std::max_align_t);

}  // namespace

void* operator new(size_t size) { return Allocate(size, kPlain, false); }
void* operator new[](size_t size) { return Allocate(size, kPlain, false); }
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

AllocStats Allocations() {
  return {g_current.load(std::memory_order_relaxed), g_peak.load(std::memory_order_relaxed),
          g_count.load(std::memory_order_relaxed)};
}

void ResetPeak() { g_peak.store(g_current.load(std::memory_order_relaxed)); }

// --- fixture folders and bitmaps ------------------------------------------

BenchDir::BenchDir() {
  std::string pattern = "/tmp/tirva-bench-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
}

BenchDir::~BenchDir() {
  std::error_code ec;
  fs::remove_all(m_path, ec);
}

void BenchDir::Write(const std::string& relative, const std::string& bytes) const {
  const fs::path p = fs::path(m_path) / relative;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + p.string());
}


namespace {

void Put16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

}  // namespace

std::string BmpFromPixels(int width, int height, const std::vector<uint32_t>& pixels) {
  const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  std::string s;
  s += "BM";
  Put32(s, 54 + rowBytes * height);
  Put32(s, 0);
  Put32(s, 54);
  Put32(s, 40);
  Put32(s, static_cast<uint32_t>(width));
  Put32(s, static_cast<uint32_t>(height));
  Put16(s, 1);
  Put16(s, 24);
  Put32(s, 0);
  Put32(s, rowBytes * height);
  Put32(s, 2835);
  Put32(s, 2835);
  Put32(s, 0);
  Put32(s, 0);
  for (int y = height - 1; y >= 0; --y) {
    const size_t start = s.size();
    for (int x = 0; x < width; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
      s.push_back(static_cast<char>(p & 0xFF));
      s.push_back(static_cast<char>((p >> 8) & 0xFF));
      s.push_back(static_cast<char>((p >> 16) & 0xFF));
    }
    s.resize(start + rowBytes, '\0');
  }
  return s;
}

std::string SolidBmp(int width, int height, uint32_t colour) {
  return BmpFromPixels(width, height,
                       std::vector<uint32_t>(static_cast<size_t>(width) * height, colour));
}

Picture SolidPicture(int width, int height, uint32_t colour) {
  auto image = std::make_shared<Image>();
  image->width = width;
  image->height = height;
  image->pixels.assign(static_cast<size_t>(width) * height, colour);
  return image;
}

// --- timing ---------------------------------------------------------------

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
  benchmark::DoNotOptimize(m_target.data());
  benchmark::ClobberMemory();
}
