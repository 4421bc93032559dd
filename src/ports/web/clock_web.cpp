// The browser's monotonic clock for the port function the window loop uses.
#include <emscripten.h>

#include "platform/window.h"

uint64_t MonotonicMilliseconds() { return static_cast<uint64_t>(emscripten_get_now()); }
