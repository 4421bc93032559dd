// The page in the system Chromium: it loads cleanly and small, its headless
// driver prints what the native one prints, its canvas shows the native
// frames pixel for pixel, and real keys and touch buttons play the game.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { siteAndBrowser, env, openPage, runNative, readBmp, fixtureGame, writeFolder, zipOf } from './lib.mjs';

const site = siteAndBrowser();

// Opens a zip through the page's own file picker and waits for the result.
export async function pickZip(page, name, bytes) {
  const before = await page.evaluate(() => window.tirvaPage.opens());
  await page.setInputFiles('#open-zip', { name, mimeType: 'application/zip', buffer: Buffer.from(bytes) });
  await page.waitForFunction((n) => window.tirvaPage.opens() > n, before);
  return page.evaluate(() => window.tirvaPage.lastOpen());
}

test('the page loads the demo with no console error, small, and its first frame soon', async () => {
  const context = await site.browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  const errors = [];
  const bytes = {};
  page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('response', async (r) => {
    bytes[new URL(r.url()).pathname] = (await r.body().catch(() => Buffer.alloc(0))).length;
  });
  await page.goto(site.url);
  await page.evaluate(() => window.tirva.ready);
  await page.waitForTimeout(300);
  assert.deepEqual(errors, []);
  const state = await page.evaluate(() => window.tirva.state());
  assert.equal(state.state, 'STATE_POSTER');
  assert.equal(await page.title(), 'Маяк на озере · tirva');
  // The bar names the version the native program gives.
  const version = spawnSync(env.tirva, ['--version'], { encoding: 'utf8' }).stdout.split('\n')[0];
  assert.match(version, /^tirva \d+\.\d+\.\d+/);
  assert.equal(await page.evaluate(() => document.getElementById('version').textContent), version);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  // The canvas covers the window and shows the poster, not black.
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let lit = 0;
    for (let i = 0; i < d.length; i += 4 * 97) lit += d[i] + d[i + 1] + d[i + 2] > 0 ? 1 : 0;
    return { width: c.width, height: c.height, lit };
  });
  assert.equal(canvas.width, 1024);
  assert.equal(canvas.height, 768);
  assert.ok(canvas.lit > 1000, `the canvas is nearly black (${canvas.lit} lit samples)`);

  // It follows the window's size, and the game draws at the new size.
  await page.setViewportSize({ width: 800, height: 500 });
  await page.waitForFunction(() => document.getElementById('screen').width === 800);
  assert.equal(await page.evaluate(() => document.getElementById('screen').height), 500);
  // The poster keeps its 4:3 shape: a 666 x 500 box in the middle reaches
  // the bottom, the 67 columns on either side stay black.
  const lit = (x, y, w, h) => page.evaluate(([x, y, w, h]) => [...document.getElementById('screen').getContext('2d')
    .getImageData(x, y, w, h).data].some((v, i) => i % 4 !== 3 && v > 0), [x, y, w, h]);
  assert.ok(await lit(67 + 666 - 10, 490, 10, 10), "nothing drawn in the box's bottom right corner");
  assert.equal(await lit(0, 0, 67, 500), false, 'the left of the box is not black');
  assert.equal(await lit(67 + 666, 0, 800 - 67 - 666, 500), false, 'the right of the box is not black');
  // The bar's full-screen button makes the page full screen, and back.
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement === null);

  const moduleBytes = bytes['/tirva.wasm'] + bytes['/tirva.js'];
  const total = Object.values(bytes).reduce((a, b) => a + b, 0);
  console.log(`# first visit: ${total} bytes in ${Object.keys(bytes).length} files; tirva.wasm + tirva.js ${moduleBytes} bytes`);
  // The player's module carries nothing of the studio's (the build holds the
  // page's code to a tighter bound of its own, scripts/build-web.sh).
  assert.ok(moduleBytes <= 384 * 1024, `tirva.wasm + tirva.js is ${moduleBytes} bytes`);
  assert.deepEqual(Object.keys(bytes).filter((p) => /studio/.test(p)), [], 'the player page fetched the studio\'s files');
  assert.ok(total < 1024 * 1024, `the first visit moves ${total} bytes`);
  const first = await page.evaluate(() => window.tirvaPage.firstFrameMs());
  console.log(`# first frame ${Math.round(first)} ms after navigation`);
  await context.close();
});

test('the player\'s module has the game, the loader and the checker, and none of the studio\'s calls', async () => {
  const load = async (name) => createRequire(import.meta.url)(path.join(env.site, `${name}.js`))(
    { print: () => {}, printErr: () => {}, wasmBinary: fs.readFileSync(path.join(env.site, `${name}.wasm`)) });
  const player = await load('tirva');
  const studio = await load('tirva-studio');
  const explorer = await load('tirva-explorer');
  const studioCalls = ['studio_check', 'studio_play', 'studio_rules', 'studio_text_format', 'tirva_map_load',
    'tirva_map_paint', 'tirva_bmp_decode', 'tirva_bmp_encode', 'tirva_picture_uses'];
  for (const call of studioCalls) {
    assert.equal(typeof player[`_${call}`], 'undefined', `the player's module has ${call}`);
    assert.equal(typeof studio[`_${call}`], 'function', `the studio's module lacks ${call}`);
  }
  // The explorer's calls are in the module its worker loads alone.
  for (const call of ['tirva_explore', 'tirva_pinned_replay']) {
    assert.equal(typeof player[`_${call}`], 'undefined', `the player's module has ${call}`);
    assert.equal(typeof studio[`_${call}`], 'undefined', `the studio's page module has ${call}`);
    assert.equal(typeof explorer[`_${call}`], 'function', `the explorer's module lacks ${call}`);
  }
  // Opening a game checks it first: the player's module has the checker.
  for (const call of ['tirva_open', 'tirva_message', 'tirva_tick', 'tirva_tick_ms', 'tirva_headless']) {
    assert.equal(typeof player[`_${call}`], 'function', `the player's module lacks ${call}`);
  }
});

test('tirva.headless prints byte for byte what the native driver prints', async () => {
  const page = await openPage(site.browser, site.url);
  const fixture = fixtureGame();
  const fixtureDir = writeFolder(fixture);
  const walkFixture = ['key ENTER', 'key ENTER', 'state', 'key UP', 'tick 3', 'state', 'tick 10',
    'key RIGHT', 'tick 10', 'state', 'key ENTER', 'tick 2', 'state', 'dump', 'key ESCAPE', 'state'].join('\n');
  const cases = [
    { what: 'the demo played as the hero', script: fs.readFileSync(path.join(env.scripts, 'hero.script'), 'utf8') },
    { what: 'the demo played as the friend', script: fs.readFileSync(path.join(env.scripts, 'friend.script'), 'utf8') },
    { what: 'a bad script line', script: 'key ENTER\ntick 3\nstate\nkey NOSUCHKEY\nstate\n' },
    { what: 'a NUL byte in a line', script: 'key ENTER\nstate\ntick\0 3\nstate\n' },
    { what: 'CR LF and comments', script: '# poster\r\nkey ENTER\r\n\r\nkey ENTER\r\ntick 2\r\nstate' },
    { what: 'shots and sizes', script: 'size 320 200\nshot a.bmp\nkey ENTER\ntick\nshot b.png\ndump\nsize 0 5\n' },
    { what: 'the fixture level', script: walkFixture, zip: zipOf(fixture, 'fixture/'), folder: fixtureDir },
  ];
  for (const c of cases) {
    if (c.zip) assert.equal(await pickZip(page, 'fixture.zip', c.zip), true);
    const web = await page.evaluate((s) => window.tirva.headless(s), c.script);
    const native = runNative(c.script, c.folder || env.game, fs.mkdtempSync(path.join(os.tmpdir(), 'tirva-shots-')));
    assert.ok(native.stdout.length > 0 || native.stderr.length > 0, `${c.what}: the native run printed nothing`);
    assert.equal(web.status, native.status, `${c.what}: exit status`);
    assert.ok(Buffer.from(web.stdout).equals(Buffer.from(native.stdout)), `${c.what}: stdout differs`);
    assert.ok(Buffer.from(web.stderr).equals(Buffer.from(native.stderr)), `${c.what}: stderr differs`);
  }
  assert.deepEqual(page.errors, []);
});

// The canvas as 0xRRGGBB values, read in the page.
async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode(...d.subarray(i, i + 0x8000));
    return [c.width, c.height, btoa(s)];
  });
  return { width: base64[0], height: base64[1], rgba: Buffer.from(base64[2], 'base64') };
}

// At a display scale s (the pixel ratio rounded down, or ?zoom=) the game is
// drawn at the canvas's size divided by s and each pixel shown as an s x s
// square: the canvas is the native shot of that smaller size, each pixel
// repeated. At s = 1 it is the native shot of the canvas's own size.
test('after the same keys and ticks the canvas equals the native shot, zoomed by the display scale', async () => {
  const keys = ['ENTER', 'ENTER', 'ENTER'];  // poster, choice, then the matches' rattle: a speech bubble
  const ticks = 3;
  for (const { viewport, deviceScaleFactor, query, scale } of [
    { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1, query: '', scale: 1 },
    { viewport: { width: 700, height: 500 }, deviceScaleFactor: 2, query: '', scale: 2 },
    { viewport: { width: 701, height: 501 }, deviceScaleFactor: 1.5, query: '', scale: 1 },
    { viewport: { width: 640, height: 480 }, deviceScaleFactor: 1, query: '?zoom=2', scale: 2 },
    { viewport: { width: 700, height: 500 }, deviceScaleFactor: 2, query: '?zoom=1', scale: 1 },
    { viewport: { width: 500, height: 400 }, deviceScaleFactor: 1, query: '?zoom=3', scale: 3 },
  ]) {
    const what = `${viewport.width}x${viewport.height} at ${deviceScaleFactor}${query}`;
    const page = await openPage(site.browser, site.url + query, { viewport, deviceScaleFactor });
    await page.evaluate(() => window.tirva.pause());
    // Escape ends this run of the game; the page starts it afresh on the poster.
    await page.evaluate(() => window.tirva.key('ESCAPE'));
    for (const k of keys) await page.evaluate((name) => window.tirva.key(name), k);
    await page.evaluate((n) => window.tirva.tick(n), ticks);
    const state = await page.evaluate(() => window.tirva.state());
    assert.match(state.speech, /Тр-тр/);
    const got = await canvasPixels(page);
    assert.equal(got.width, Math.round(viewport.width * deviceScaleFactor), what);
    assert.equal(got.height, Math.round(viewport.height * deviceScaleFactor), what);

    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tirva-shot-'));
    const w = Math.floor(got.width / scale), h = Math.floor(got.height / scale);
    const native = runNative([`size ${w} ${h}`, ...keys.map((k) => `key ${k}`),
      `tick ${ticks}`, 'shot shot.bmp'].join('\n') + '\n', env.game, dir);
    assert.equal(native.status, 0, native.stderr);
    const shot = readBmp(path.join(dir, 'shot.bmp'));
    assert.equal(shot.width, w);
    assert.equal(shot.height, h);
    let differ = 0, first = null;
    for (let y = 0; y < got.height; ++y) {
      for (let x = 0; x < got.width; ++x) {
        const i = (y * got.width + x) * 4;
        const web = (got.rgba[i] << 16) | (got.rgba[i + 1] << 8) | got.rgba[i + 2];
        // What the whole squares leave at the right and the bottom is black.
        const want = x < w * scale && y < h * scale ? shot.rgb(Math.floor(x / scale), Math.floor(y / scale)) : 0;
        if (web !== want) {
          ++differ;
          first ??= `(${x}, ${y}): page ${web.toString(16)}, native ${want.toString(16)}`;
        }
      }
    }
    assert.equal(differ, 0, `${what}: ${differ} pixels differ, first at ${first}`);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

test('real key events play the game without a click first', async () => {
  const page = await openPage(site.browser, site.url);
  await page.keyboard.press('KeyQ');    // any key leaves the poster: a letter here
  assert.equal((await page.evaluate(() => window.tirva.state())).state, 'STATE_CHOICE');
  await page.keyboard.press('ArrowRight');  // the friend
  await page.keyboard.press('Enter');
  const start = await page.evaluate(() => window.tirva.state());
  assert.equal(start.state, 'STATE_IDLE');
  assert.equal(start.character, 1);
  await page.keyboard.press('BracketRight');
  assert.equal((await page.evaluate(() => window.tirva.state())).selected, 1);
  // Her fence answers a step to the left; the page's own timer runs the script.
  await page.keyboard.press('ArrowLeft');
  await page.waitForFunction(() => window.tirva.state().speech.startsWith('Забор'));
  // Escape goes back to the poster; keys with Ctrl stay the browser's.
  await page.keyboard.press('Escape');
  assert.equal((await page.evaluate(() => window.tirva.state())).state, 'STATE_POSTER');
  await page.keyboard.press('Control+KeyA');
  assert.equal((await page.evaluate(() => window.tirva.state())).state, 'STATE_POSTER');
  await page.keyboard.press('Digit7');
  assert.equal((await page.evaluate(() => window.tirva.state())).state, 'STATE_CHOICE');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a touch screen shows the buttons, and a tap moves the character', async () => {
  const desktop = await openPage(site.browser, site.url);
  assert.equal(await desktop.isVisible('.touch-right'), false);
  await desktop.context().close();

  const page = await openPage(site.browser, site.url, { viewport: { width: 800, height: 600 }, hasTouch: true, isMobile: true });
  for (const b of ['up', 'left', 'right', 'down', 'enter', 'menu']) assert.equal(await page.isVisible(`.touch-${b}`), true, b);
  assert.deepEqual(await page.$$eval('.stage button', (bs) => bs.map((b) => b.textContent)), ['▲', '◀', '▶', '▼', '[', ']', '☰', 'Enter']);
  await page.tap('.touch-enter');
  await page.tap('.touch-enter');
  const start = await page.evaluate(() => window.tirva.state());
  assert.equal(start.state, 'STATE_IDLE');
  await page.tap('.touch-left');
  await page.waitForFunction((x) => window.tirva.state().x === x - 1, start.x);
  await page.screenshot({ path: path.join(env.scripts, 'touch.png') });
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
