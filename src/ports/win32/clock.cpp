// The tick timer's clock on Windows: the performance counter, which is
// monotonic and far finer than the 50 ms the window loop measures.
#include "platform/window.h"  // before <windows.h>: it defines VK_* as macros

#include <windows.h>

uint64_t MonotonicMilliseconds() {
  static const LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  static const LARGE_INTEGER start = [] {
    LARGE_INTEGER s;
    QueryPerformanceCounter(&s);
    return s;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  const uint64_t ticks = static_cast<uint64_t>(now.QuadPart - start.QuadPart);
  const uint64_t perSecond = static_cast<uint64_t>(frequency.QuadPart);
  // Whole seconds and the rest apart, so the product cannot overflow.
  return ticks / perSecond * 1000 + ticks % perSecond * 1000 / perSecond;
}
