// The tick's cadence: each tick is due one tick length after the one before
// was due, not after it ended, so a slow tick (or a slow phone) does not
// push the rest late. A clock that fell more than a tick behind (a hidden
// tab, a stall) starts again from now instead of catching up in a burst.

/**
 * When the tick after one due at `due` is due, seen at `now`.
 * @param {number} due  when the tick just run was due (ms)
 * @param {number} now  the clock now (ms)
 * @param {number} tickMs  the tick's length
 * @returns {number}
 */
export function nextDue(due, now, tickMs) {
  const next = due + tickMs;
  return now - next > tickMs ? now : next;
}
