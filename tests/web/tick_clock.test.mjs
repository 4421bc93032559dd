// The tick's cadence (src/ports/web/tick_clock.js), on a simulated clock:
// each tick is due one tick after the one before was due, so time spent in
// the ticks does not slow the game; a page that falls behind by more than a
// few ticks (a hidden tab, a phone too slow for the game) goes on from now,
// one tick at a time, never in a burst.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const { nextDue } = await import(pathToFileURL(path.join(process.env.TIRVA_SRC, 'src/ports/web/tick_clock.js')).href);
const TICK = 50;

// Runs ticks that each take `cost(i)` ms for `ms` of the clock, with a timer
// that fires `late` ms after it was due; the times the ticks started.
function simulate(ms, cost, late = 0) {
  const starts = [];
  let now = 0, due = TICK;
  while (true) {
    now = Math.max(now, due) + late;
    if (now >= ms) return starts;
    starts.push(now);
    now += cost(starts.length - 1);
    due = nextDue(due, now, TICK);
  }
}

test('the next tick is due a tick after the last was due, or now after a long stall', () => {
  for (const [due, now, want] of [
    [1000, 1000, 1050],   // on time
    [1000, 1030, 1050],   // a tick of 30 ms: the next still at its time
    [1000, 1090, 1050],   // a tick longer than a tick: the next at once, no later
    [1000, 1250, 1050],   // four ticks behind: still caught up
    [1000, 1251, 1251],   // further behind: from now on
    [1000, 6000, 6000],   // a hidden tab's stall of 5 s: no burst after it
  ]) {
    assert.equal(nextDue(due, now, TICK), want, `due ${due}, now ${now}`);
  }
});

test('ticks of 0 to 49 ms keep 20 a second; slower ones run as fast as they can, late timers too', () => {
  for (const [what, cost, late, min, max] of [
    ['instant ticks', () => 0, 0, 199, 200],
    ['ticks of 30 ms', () => 30, 0, 199, 200],
    ['ticks of 49 ms', () => 49, 0, 199, 200],
    ['ticks of 30 ms, timers 4 ms late', () => 30, 4, 199, 200],
    ['one tick in ten takes 120 ms', (i) => (i % 10 === 9 ? 120 : 10), 0, 199, 200],
    ['ticks of 80 ms', () => 80, 0, 124, 125],
  ]) {
    const n = simulate(10000, cost, late).length;
    assert.ok(n >= min && n <= max, `${what}: ${n} ticks in 10 s`);
  }
});

test('after a stall the ticks go on one at a time', () => {
  // The 20th tick stalls for 3 s.
  const starts = simulate(10000, (i) => (i === 20 ? 3000 : 5));
  const gaps = starts.slice(1).map((t, i) => t - starts[i]);
  // No two ticks closer than one tick apart after the stall.
  const after = gaps.slice(20);
  assert.ok(after.every((g) => g >= TICK), `gaps after the stall: ${after.slice(0, 5)}`);
  assert.ok(starts.length >= 135 && starts.length <= 141, `${starts.length} ticks`);
});
