// Gamepads in the page: a pad object the test hands the page through
// navigator.getGamepads (the Gamepad API's standard mapping) plays the demo:
// Start and A start it, the d-pad held walks the hero cell after cell and
// stops when let go, Back goes back to the poster; a pad plugged in while the
// page runs works at once, and one without the standard mapping is ignored.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { siteAndBrowser, openPage } from './lib.mjs';

const site = siteAndBrowser();

// Before the page's own scripts: navigator.getGamepads lists window.testPads,
// and window.press(button, down) / window.stick(x, y) move the first pad.
function fakePads() {
  window.testPads = [];
  window.plugPad = (mapping = 'standard') => {
    window.testPads.push({
      id: 'test pad', index: window.testPads.length, connected: true, mapping, timestamp: 0,
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
      axes: [0, 0, 0, 0],
    });
  };
  window.press = (button, down) => {
    const b = window.testPads[0].buttons[button];
    b.pressed = b.touched = down;
    b.value = down ? 1 : 0;
  };
  window.stick = (x, y) => {
    window.testPads[0].axes[0] = x;
    window.testPads[0].axes[1] = y;
  };
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    value() { return [...window.testPads, null]; }, configurable: true,
  });
}

const START = 9, A = 0, BACK = 8, RIGHT = 15, LEFT_SHOULDER = 4, RIGHT_SHOULDER = 5;

async function openWithPads(url) {
  const context = await site.browser.newContext({ viewport: { width: 1024, height: 768 } });
  await context.addInitScript(fakePads);
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.on('console', (m) => m.type() === 'error' && page.errors.push(m.text()));
  await page.goto(url);
  await page.evaluate(() => window.tirva.ready);
  return page;
}

const state = (page) => page.evaluate(() => window.tirva.state());

// Waits until the game has run `ticks` more ticks: game time, however
// busy the machine.
async function ticksPass(page, ticks) {
  const from = (await state(page)).tick;
  await page.waitForFunction((t) => window.tirva.state().tick >= t, from + ticks);
}

// A press of a button: down for several ticks (the page reads the pad once
// a tick), then up again for several more.
async function tap(page, button) {
  await page.evaluate((b) => window.press(b, true), button);
  await ticksPass(page, 4);
  await page.evaluate((b) => window.press(b, false), button);
  await ticksPass(page, 3);
}

test('a pad plugged in after the start plays the demo: Start, A, the d-pad held, the shoulders, Back', async () => {
  const page = await openWithPads(site.url);
  assert.equal((await state(page)).state, 'STATE_POSTER');
  // Plugged in while the page runs.
  await page.evaluate(() => window.plugPad());
  await tap(page, START);
  await page.waitForFunction(() => window.tirva.state().state === 'STATE_CHOICE');
  await tap(page, A);
  await page.waitForFunction(() => window.tirva.state().state === 'STATE_IDLE');
  const start = await state(page);
  assert.equal(start.character, 0);

  // Held to the right, the d-pad walks on cell after cell (the demo's way
  // east of the start is open for four cells).
  await page.evaluate((b) => window.press(b, true), RIGHT);
  await page.waitForFunction((x) => window.tirva.state().x >= x + 3, start.x);
  await page.evaluate((b) => window.press(b, false), RIGHT);
  await page.waitForFunction(() => window.tirva.state().state === 'STATE_IDLE');
  const stopped = await state(page);
  await page.waitForTimeout(800);
  assert.equal((await state(page)).x, stopped.x, 'the hero walked on after the d-pad was let go');

  // The stick past half way walks too; under half way it does not.
  await page.evaluate(() => window.stick(-0.3, 0));
  await page.waitForTimeout(400);
  assert.equal((await state(page)).x, stopped.x, 'a stick pushed under half way walked');
  await page.evaluate(() => window.stick(-0.9, 0));
  await page.waitForFunction((x) => window.tirva.state().x === x - 1, stopped.x);
  await page.evaluate(() => window.stick(0, 0));

  // The shoulders select the items: the demo starts with one, so the
  // selection stays within it; they are keys all the same (no error).
  await tap(page, RIGHT_SHOULDER);
  await tap(page, LEFT_SHOULDER);
  assert.equal((await state(page)).selected, 0);

  // Back is Escape: this run ends and the page starts afresh on the poster.
  await page.waitForFunction(() => window.tirva.state().state === 'STATE_IDLE');
  await tap(page, BACK);
  await page.waitForFunction(() => window.tirva.state().state === 'STATE_POSTER');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a pad without the standard mapping is left alone', async () => {
  const page = await openWithPads(site.url);
  await page.evaluate(() => window.plugPad(''));
  await page.evaluate((b) => window.press(b, true), START);
  await page.evaluate(() => window.stick(1, 1));
  await page.waitForTimeout(500);
  assert.equal((await state(page)).state, 'STATE_POSTER');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
