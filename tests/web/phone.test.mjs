// Players on phones and tablets (Chromium's touch emulation, real touch
// events through the DevTools protocol): at each size the controls keep
// clear of one another and of the game, are big enough for a thumb and are
// what a tap at their middle reaches; the demo is played to its end by taps
// alone, in the site's page and in a game shared as one file; the d-pad
// follows a sliding thumb, and two thumbs count at once; the poster keeps
// its 4:3 shape, the very frame the native game draws at the box's size.
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { env, siteAndBrowser, runNative, readBmp } from './lib.mjs';

const SIZES = [[390, 844], [844, 390], [768, 1024], [1024, 768]];
// The phone's and the tablet's emulation: touch, a mobile viewport.
const device = ([width, height], scale = 1) => ({ viewport: { width, height }, deviceScaleFactor: scale, hasTouch: true, isMobile: true });

const site = siteAndBrowser();
let exportedDemo;
before(async () => {
  exportedDemo = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'tirva-phone-')), 'demo.html');
  const r = spawnSync(path.join(env.src, 'scripts/export-html.sh'), [env.game, exportedDemo], { encoding: 'utf8' });
  assert.equal(r.status, 0, r.stderr);
});

async function open(url, options) {
  const context = await site.browser.newContext(options);
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.on('console', (m) => m.type() === 'error' && page.errors.push(m.text()));
  await page.goto(url);
  await page.evaluate(() => window.tirva.ready);
  page.cdp = await context.newCDPSession(page);
  return page;
}

// Every control a player can press, with its box and whether a tap at its
// middle reaches it.
function controls(page) {
  return page.evaluate(() => [...document.querySelectorAll('button, label.button, a[href]')]
    .filter((e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden' && !e.closest('dialog'))
    .map((e) => {
      const r = e.getBoundingClientRect();
      const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      return { name: e.getAttribute('aria-label') || e.textContent.trim(), left: r.left, top: r.top,
        right: r.right, bottom: r.bottom, reached: hit === e || e.contains(hit) };
    }));
}
const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

async function touch(page, type, points) {
  await page.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
}
async function centre(page, selector) {
  const r = await page.locator(selector).boundingBox();
  return [r.x + r.width / 2, r.y + r.height / 2];
}
// A tap: a finger down and up at the control's middle.
async function tap(page, selector) {
  const at = await centre(page, selector);
  await touch(page, 'touchStart', [at]);
  await touch(page, 'touchEnd', []);
}

const BUTTON_OF = { ENTER: 'enter', ESCAPE: 'menu', LEFT: 'left', RIGHT: 'right', UP: 'up', DOWN: 'down',
  LBRACKET: 'previous', RBRACKET: 'next' };

// The demo's hero playthrough (the end-to-end test's script): its keys as
// taps on the touch controls, its ticks as the page's own ticks.
async function playByTouch(page) {
  const script = fs.readFileSync(path.join(env.scripts, 'hero.script'), 'utf8');
  await page.evaluate(() => window.tirva.pause());
  let taps = 0;
  for (const line of script.split('\n')) {
    const [word, arg] = line.trim().split(/\s+/);
    if (word === 'key') {
      assert.ok(BUTTON_OF[arg], `no touch control for ${arg}`);
      await tap(page, `.touch-${BUTTON_OF[arg]}`);
      ++taps;
    } else if (word === 'tick') {
      await page.evaluate((n) => window.tirva.tick(n), Number(arg || 1));
    }
  }
  return taps;
}

for (const [what, url] of [['the site', () => site.url], ['a game shared as one file', () => pathToFileURL(exportedDemo).href]]) {
  test(`${what}: at each size the touch controls fit, and taps alone play the demo to its end`, async () => {
    for (const size of SIZES) {
      const label = `${what} at ${size.join('x')}`;
      const page = await open(url(), device(size, 3));
      const list = await controls(page);
      assert.ok(list.length >= 8, `${label}: ${list.length} controls`);
      const game = await page.locator('canvas').boundingBox();
      const canvas = { left: game.x, top: game.y, right: game.x + game.width, bottom: game.y + game.height };
      for (const c of list) {
        assert.ok(c.right - c.left >= 48 && c.bottom - c.top >= 48, `${label}: ${c.name} is ${c.right - c.left} x ${c.bottom - c.top}`);
        assert.ok(c.reached, `${label}: a tap at the middle of ${c.name} reaches something else`);
        assert.ok(!overlap(c, canvas), `${label}: ${c.name} covers the game`);
      }
      for (let i = 0; i < list.length; ++i) {
        for (let j = i + 1; j < list.length; ++j) assert.ok(!overlap(list[i], list[j]), `${label}: ${list[i].name} and ${list[j].name} overlap`);
      }
      // The game keeps most of the screen.
      assert.ok(game.width * game.height >= 0.35 * size[0] * size[1], `${label}: the game is ${game.width} x ${game.height}`);
      // Portrait: the controls below the game, and a hint to turn; landscape:
      // the arrows on one side of it, the rest on the other.
      const pad = await page.locator('.touch-pad').boundingBox();
      const actions = await page.locator('.touch-actions').boundingBox();
      if (size[1] > size[0]) {
        assert.ok(pad.y >= canvas.bottom && actions.y >= canvas.bottom, `${label}: the controls are not below the game`);
        assert.equal(await page.isVisible('.turn-hint'), true, label);
      } else {
        assert.ok(pad.x + pad.width <= canvas.left && actions.x >= canvas.right, `${label}: the controls are not beside the game`);
        assert.equal(await page.isVisible('.turn-hint'), false, label);
      }
      const taps = await playByTouch(page);
      assert.ok(taps > 30);
      assert.equal((await page.evaluate(() => window.tirva.state())).state, 'STATE_END', label);
      assert.deepEqual(page.errors, [], label);
      await page.context().close();
    }
  });
}

test('a thumb sliding across the d-pad changes the key it holds, and a second thumb counts at once', async () => {
  const page = await open(site.url, device([844, 390], 3));
  await tap(page, '.touch-enter');
  await tap(page, '.touch-enter');
  const start = await page.evaluate(() => window.tirva.state());
  assert.equal(start.state, 'STATE_IDLE');
  const right = await centre(page, '.touch-right');
  const up = await centre(page, '.touch-up');
  const enter = await centre(page, '.touch-enter');
  // Down on ▶: the hero walks right.
  await touch(page, 'touchStart', [right]);
  await page.waitForFunction((x) => window.tirva.state().x > x, start.x);
  // Still holding it, the other thumb presses Enter: the matches rattle.
  await touch(page, 'touchStart', [right, enter]);
  await touch(page, 'touchEnd', [right]);
  await page.waitForFunction(() => window.tirva.state().speech.startsWith('Тр-тр'));
  // The first thumb slides on to ▲ without lifting: now up is held.
  const y = (await page.evaluate(() => window.tirva.state())).y;
  for (let i = 1; i <= 4; ++i) await touch(page, 'touchMove', [[right[0] + (up[0] - right[0]) * i / 4, right[1] + (up[1] - right[1]) * i / 4]]);
  await page.waitForFunction((y0) => window.tirva.state().y < y0, y, { timeout: 10000 });
  await touch(page, 'touchEnd', []);
  assert.equal(await page.locator('.stage button.down').count(), 0, 'a control still shows as held');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// The poster, the choice and the end keep their 4:3 shape: in the largest
// such box the canvas holds, the native frame of that size, and black around.
test('the poster keeps its 4:3 shape in portrait and landscape: the native frame of its box, black around it', async () => {
  for (const size of [[390, 844], [844, 390]]) {
    const page = await open(site.url, device(size, 1));
    await page.evaluate(() => window.tirva.pause());
    const got = await page.evaluate(() => {
      const c = /** @type {HTMLCanvasElement} */ (document.getElementById('screen'));
      return { width: c.width, height: c.height, data: [...c.getContext('2d').getImageData(0, 0, c.width, c.height).data] };
    });
    const boxW = Math.min(got.width, Math.floor(got.height * 4 / 3)), boxH = Math.min(got.height, Math.floor(got.width * 3 / 4));
    const left = Math.floor((got.width - boxW) / 2), top = Math.floor((got.height - boxH) / 2);
    assert.ok(Math.abs(boxW / boxH - 4 / 3) < 0.01);
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tirva-box-'));
    // One tick draws the poster (it stays the same from tick to tick).
    const native = runNative(`size ${boxW} ${boxH}\ntick\nshot poster.bmp\n`, env.game, dir);
    assert.equal(native.status, 0, native.stderr);
    const shot = readBmp(path.join(dir, 'poster.bmp'));
    let differ = 0, first = null;
    for (let y = 0; y < got.height; ++y) {
      for (let x = 0; x < got.width; ++x) {
        const i = (y * got.width + x) * 4;
        const web = (got.data[i] << 16) | (got.data[i + 1] << 8) | got.data[i + 2];
        const inside = x >= left && x < left + boxW && y >= top && y < top + boxH;
        const want = inside ? shot.rgb(x - left, y - top) : 0;
        if (web !== want) {
          ++differ;
          first ??= `(${x}, ${y}): page ${web.toString(16)}, native ${want.toString(16)}`;
        }
      }
    }
    assert.equal(differ, 0, `${size.join('x')}: ${differ} pixels differ, first at ${first}`);
    await page.context().close();
  }
});
