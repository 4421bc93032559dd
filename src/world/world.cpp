// CWorld's state machine: construction, the per-tick step, the game's start
// from the choice screen and the small operations the key routing calls.
#include <cstdint>

#include "world/game_host.h"
#include "world/world.h"

const char* const kLevelPath = ".\\images\\level.txt";
const char* const kToolbarPath = ".\\images\\toolbar.bmp";

const char* GameStateName(int state) {
  static const char* const kNames[] = {
      "STATE_IDLE", "STATE_WALK",  "STATE_JUMP",   "STATE_WAIT",   "STATE_ACQUIRE",
      "STATE_KICK", "STATE_BLUSH", "STATE_POSTER", "STATE_CHOICE", "STATE_END"};
  if (state < 0 || state > STATE_END) return "STATE_?";
  return kNames[state];
}

CWorld::CWorld() = default;

namespace {
// The tick counter runs for the whole process. It wraps from INT_MAX to 0
// rather than overflowing (after about three years of ticks), so every
// reader still sees a non-negative count.
int NextTick(int tick) { return tick == INT32_MAX ? 0 : tick + 1; }

// A counter lowered by one tick's amount; one already below the floor is
// held at it, so no counter can overflow.
int CountDown(int counter, int by) { return counter < kCounterFloor ? kCounterFloor : counter - by; }
}  // namespace

void CWorld::Tick() {
  m_tick = NextTick(m_tick);
  switch (m_state) {
    case STATE_IDLE:
      if (m_line >= 0) StepScript();
      break;
    case STATE_WALK:
      // A walk kept going by script lines that set no state of their own
      // drives the counter further down each tick, down to the floor.
      m_counter = CountDown(m_counter, kStepPerTick);
      if (m_counter > kStepCommitAbove) break;
      m_x = StepPosition(m_x, m_dx);
      m_y = StepPosition(m_y, m_dy);
      StepScript();
      break;
    case STATE_JUMP:
    case STATE_WAIT:
    case STATE_ACQUIRE:
    case STATE_KICK:
    case STATE_BLUSH:
      m_counter = CountDown(m_counter, 1);
      if (m_counter > 0) break;
      StepScript();
      break;
    default:
      break;
  }
}

int CWorld::SkipCountdown() {
  switch (m_state) {
    case STATE_JUMP:
    case STATE_WAIT:
    case STATE_ACQUIRE:
    case STATE_KICK:
    case STATE_BLUSH:
      break;
    default:
      return 0;
  }
  // With counter c, the next c - 1 ticks only count down; the c-th runs the
  // next line. A counter at 1 or below has nothing to skip.
  if (m_counter <= 1) return 0;
  const int skipped = m_counter - 1;
  m_counter = 1;
  // The tick counter wraps from INT_MAX to 0, as NextTick does.
  const long long tick = static_cast<long long>(m_tick) + skipped;
  m_tick = static_cast<int>(tick > INT32_MAX ? tick - INT32_MAX - 1 : tick);
  return skipped;
}

// A failed load is the end of the run: the message in a box, then quit.
void CWorld::StartGame() {
  if (!LoadLevel(kLevelPath)) {
    if (m_host) {
      m_host->ShowWarning(m_error);
      m_host->RequestQuit();
    }
  }
  ToIdle();
}

void CWorld::ToIdle() {
  m_state = STATE_IDLE;
  m_counter = 0;
}

void CWorld::LeavePoster() {
  if (m_state == STATE_POSTER) m_state = STATE_CHOICE;
}
