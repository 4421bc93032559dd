// The studio on a tablet (1024 x 768 with touch, real touch events through
// the DevTools protocol): every pane and panel is there and none covers
// another, the map is painted and a picture drawn on by a finger, and the
// preview plays by its own touch controls; on a screen under 700 pixels wide the studio says it needs
// a larger one and plays the game instead.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { siteAndBrowser } from './lib.mjs';
import { openStudio } from './studio_lib.mjs';

const site = siteAndBrowser();

const tablet = () => site.browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });

async function touchTap(page, cdp, x, y) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

test('at 1024 x 768 with touch every panel is reachable, a finger paints the map, and the preview plays by touch', async () => {
  const context = await tablet();
  const page = await openStudio(site.browser, site.url, { context });
  const cdp = await context.newCDPSession(page);
  // Each pane and panel is shown, wide enough to use, and clear of the others.
  const boxes = await page.evaluate(() => [...document.querySelectorAll('#editor-pane, #preview-pane, .panel')]
    .filter((e) => getComputedStyle(e).display !== 'none')
    .map((e) => { const r = e.getBoundingClientRect(); return { name: e.id || e.dataset.panel, x: r.x, y: r.y + scrollY, w: r.width, h: r.height }; }));
  assert.ok(boxes.length >= 7, JSON.stringify(boxes));
  for (const b of boxes) assert.ok(b.w >= 280 && b.h >= 60, `${b.name} is ${b.w} x ${b.h}`);
  for (let i = 0; i < boxes.length; ++i) {
    for (let j = i + 1; j < boxes.length; ++j) {
      const [a, b] = [boxes[i], boxes[j]];
      assert.ok(a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y, `${a.name} and ${b.name} overlap`);
    }
  }
  assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 1024, 'the studio is wider than the screen');

  // The preview: its touch controls beside the game, and a tap walks.
  await page.locator('#preview-stage .touch-right').scrollIntoViewIfNeeded();
  const game = await page.locator('#preview').boundingBox();
  assert.ok(game.width >= 400 && game.height >= 250, `the preview's game is ${game.width} x ${game.height}`);
  await page.evaluate(() => window.studio.preview.pause());
  const start = await page.evaluate(() => window.studio.preview.state());
  const right = await page.locator('#preview-stage .touch-right').boundingBox();
  await touchTap(page, cdp, right.x + right.width / 2, right.y + right.height / 2);
  await page.evaluate(() => window.studio.preview.tick(10));
  assert.equal((await page.evaluate(() => window.studio.preview.state())).x, start.x + 1);

  // The map: a wall picked from the palette, a cell painted by a finger.
  await page.evaluate(() => { window.studio.map.zoom(4); window.studio.map.select('#'); });
  const map = page.locator('[data-panel="map"] .map-scroll');
  await map.scrollIntoViewIfNeeded();
  const box = await map.boundingBox();
  const [w, h] = await page.evaluate(() => window.studio.map.cellSize());
  const rowOf = (text, r) => { const lines = text.split('\n'); return lines[lines.indexOf('карта') + 1 + r]; };
  const before = rowOf(await page.evaluate(() => window.studio.text()), 1);
  assert.notEqual(before[2], '#');
  await touchTap(page, cdp, box.x + 2.5 * w, box.y + 1.5 * h);
  await page.evaluate(() => window.studio.settled());
  const after = rowOf(await page.evaluate(() => window.studio.text()), 1);
  assert.equal(after, before.slice(0, 2) + '#' + before.slice(3));

  // A picture drawn on by a finger: a stroke of the pencil (white) across
  // three pixels of the meadow.
  await page.evaluate(() => window.studio.openPicture('images/meadow.bmp'));
  const picture = page.locator('.picture-canvas');
  await picture.scrollIntoViewIfNeeded();
  const zoom = await page.evaluate(() => window.studio.pictureEditor.state().zoom);
  const at = async (x, y) => { const b = await picture.boundingBox(); return { x: b.x + (x + 0.5) * zoom, y: b.y + (y + 0.5) * zoom, id: 1 }; };
  const pixels = async () => page.evaluate(async () => [...await window.studio.readFile('images/meadow.bmp')]);
  const unpainted = await pixels();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [await at(2, 2)] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [await at(3, 2)] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [await at(4, 2)] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.evaluate(() => window.studio.settled());
  const painted = await pixels();
  // A bottom-up 24-bit BMP of 128 x 96: row 2 from the top is row 93 of the file.
  const offset = painted[10] | (painted[11] << 8), stride = 128 * 3;
  for (const x of [2, 3, 4]) {
    const i = offset + 93 * stride + x * 3;
    assert.deepEqual(painted.slice(i, i + 3), [255, 255, 255], `pixel (${x}, 2)`);
    assert.notDeepEqual(unpainted.slice(i, i + 3), [255, 255, 255]);
  }
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('under 700 pixels wide the studio says it needs a larger screen, and plays the game instead', async () => {
  const context = await site.browser.newContext({ viewport: { width: 600, height: 900 }, hasTouch: true, isMobile: true });
  const page = await openStudio(site.browser, site.url, { context });
  assert.equal(await page.isVisible('#small-screen'), true);
  assert.match(await page.textContent('#small-screen'), /needs a screen at least 700 pixels wide/);
  assert.equal(await page.isVisible('#editor-pane'), false);
  const name = await page.evaluate(() => window.studio.project().name);
  await page.tap('#small-screen-play');
  await page.waitForURL(/index\.html#game=/);
  await page.evaluate(() => window.tirva.ready);
  assert.equal(await page.title(), `${name} · tirva`);
  await context.close();
});
