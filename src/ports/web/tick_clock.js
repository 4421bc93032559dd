// The tick's cadence: each tick is due one tick length after the one before
// was due, not after it ended, so a slow tick (or a slow phone) does not
// push the rest late: the ticks it held up follow at once. A clock that fell
// further behind than that (a hidden tab, a stall) starts again from now
// instead of catching up in a burst.

// How far behind (in ticks) the ticks still catch up.
const CATCH_UP_TICKS = 4;

/**
 * When the tick after one due at `due` is due, seen at `now`.
 * @param {number} due  when the tick just run was due (ms)
 * @param {number} now  the clock now (ms)
 * @param {number} tickMs  the tick's length
 * @returns {number}
 */
export function nextDue(due, now, tickMs) {
  const next = due + tickMs;
  return now - next > CATCH_UP_TICKS * tickMs ? now : next;
}
