// One runner for the page and the studio's preview: at the same canvas size,
// the same game in the same state shows the same frame in both, pixel for
// pixel (the demo, copied into the studio, against the site's page).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { siteAndBrowser } from './lib.mjs';
import { openStudio } from './studio_lib.mjs';

const site = siteAndBrowser();

const pixels = (page, id) => page.evaluate((canvasId) => {
  const c = /** @type {HTMLCanvasElement} */ (document.getElementById(canvasId));
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let s = '';
  for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode(...d.subarray(i, i + 0x8000));
  return { width: c.width, height: c.height, rgba: btoa(s) };
}, id);

test('the preview and the page show the same frame at the same size', async () => {
  const studio = await openStudio(site.browser, site.url, { viewport: { width: 1280, height: 800 } });
  await studio.evaluate(() => window.studio.newProject('demo'));
  await studio.evaluate(() => window.studio.settled());
  await studio.evaluate(() => window.studio.preview.pause());
  const size = await studio.evaluate(() => [document.getElementById('preview').width, document.getElementById('preview').height]);
  // The preview keeps a 4:3 screen's shape, so it shows as many rows of
  // cells as a player's 4:3 window.
  assert.ok(Math.abs(size[0] / size[1] - 4 / 3) < 0.02, `the preview is ${size}`);
  assert.ok(size[1] >= 4 * 96, `the preview is ${size[1]} pixels high: fewer than 4 rows of cells`);

  const context = await site.browser.newContext({ viewport: { width: size[0], height: size[1] } });
  const page = await context.newPage();
  await page.goto(site.url);
  await page.evaluate(() => window.tirva.ready);
  await page.evaluate(() => window.tirva.pause());
  assert.deepEqual(await page.evaluate(() => [document.getElementById('screen').width, document.getElementById('screen').height]), size);
  await page.evaluate(() => { window.tirva.key('ENTER'); window.tirva.key('ENTER'); });

  // The same tick of the world in both: the one behind catches up.
  const tickOf = async () => [(await studio.evaluate(() => window.studio.preview.state())).tick,
    (await page.evaluate(() => window.tirva.state())).tick];
  const level = async () => {
    const [a, b] = await tickOf();
    if (a < b) await studio.evaluate((n) => window.studio.preview.tick(n), b - a);
    if (b < a) await page.evaluate((n) => window.tirva.tick(n), a - b);
    assert.deepEqual(new Set(await tickOf()).size, 1);
  };
  const same = async (what) => {
    const [p, q] = [await pixels(studio, 'preview'), await pixels(page, 'screen')];
    const stateOf = async () => [await studio.evaluate(() => window.studio.preview.state()), await page.evaluate(() => window.tirva.state())];
    const [s1, s2] = await stateOf();
    assert.deepEqual({ ...s1 }, { ...s2 }, `${what}: the worlds differ`);
    assert.equal(p.width, q.width);
    assert.ok(p.rgba === q.rgba, `${what}: the frames differ`);
  };
  await level();
  await same('the start of play');
  // A step right, ten ticks, and the matches (Enter): a speech bubble.
  for (const k of ['RIGHT']) {
    await studio.evaluate((name) => window.studio.preview.key(name), k);
    await page.evaluate((name) => window.tirva.key(name), k);
  }
  await studio.evaluate(() => window.studio.preview.tick(10));
  await page.evaluate(() => window.tirva.tick(10));
  await studio.evaluate(() => window.studio.preview.key('ENTER'));
  await page.evaluate(() => window.tirva.key('ENTER'));
  await studio.evaluate(() => window.studio.preview.tick(3));
  await page.evaluate(() => window.tirva.tick(3));
  assert.match((await page.evaluate(() => window.tirva.state())).speech, /Тр-тр/);
  await same('after a step and the matches');
  await context.close();
  await studio.context().close();
});
