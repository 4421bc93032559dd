// The explorer's bounds, which the command line, the studio's calls and the
// search share.
#pragma once

#include <cstdint>

// States stored per character unless the author asks for another bound,
// and the most that can be asked for.
constexpr uint32_t kDefaultMaxStates = 1000000;
constexpr uint32_t kMostMaxStates = 4000000000u;
// The studio's search after each change, so that its answer comes soon;
// the author may ask for a search up to kDefaultMaxStates.
constexpr uint32_t kFirstStudioMaxStates = 200000;
// Tick calls a move may take before its script counts as never ending
// (waits are jumped over, so they do not count against it).
constexpr int kMaxMoveTicks = 100000;

struct ExploreLimits {
  uint32_t maxStates = kDefaultMaxStates;
  int maxTicks = kMaxMoveTicks;
};
