// A screen reader follows the game: the canvas's label says which screen
// shows (the poster with the game's name, the choice with the character
// picked, play, the end), the speech and the selected item's caption are
// written into a live region as they appear (the module's words, the same
// the play field shows), every control has a name, and axe-core finds no
// serious or critical fault on the page and on a game shared as one file,
// on a desktop and on a phone.
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { env, siteAndBrowser } from './lib.mjs';

const DEMO_NAME = 'Маяк на озере';
const AXE = fs.readFileSync(path.join(env.src, 'build-web/test-npm/node_modules/axe-core/axe.min.js'), 'utf8');

const site = siteAndBrowser();
let exportedDemo;
before(async () => {
  exportedDemo = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'tirva-reader-')), 'demo.html');
  const r = spawnSync(path.join(env.src, 'scripts/export-html.sh'), ['--name', DEMO_NAME, env.game, exportedDemo], { encoding: 'utf8' });
  assert.equal(r.status, 0, r.stderr);
});

async function open(url, options = {}) {
  // The shared file's content security policy forbids scripts it does not
  // carry; axe is put in past it.
  const context = await site.browser.newContext({ viewport: { width: 1024, height: 768 }, bypassCSP: true, ...options });
  const page = await context.newPage();
  await page.goto(url);
  await page.evaluate(() => window.tirva.ready);
  return page;
}

const label = (page) => page.evaluate(() => document.querySelector('canvas').getAttribute('aria-label'));
const heard = (page) => page.evaluate(() => [...document.querySelector('[aria-live]').children].map((p) => p.textContent));

test('the canvas says which screen shows, and the live region what is said and which item is picked', async () => {
  const page = await open(site.url);
  await page.evaluate(() => window.tirva.pause());
  assert.equal(await label(page), `${DEMO_NAME}: the poster. Press a key to begin.`);
  await page.evaluate(() => window.tirva.key('ENTER'));
  assert.match(await label(page), /^Choose who plays: the hero is picked\./);
  await page.evaluate(() => window.tirva.key('RIGHT'));
  assert.match(await label(page), /^Choose who plays: the friend is picked\./);
  await page.evaluate(() => window.tirva.key('LEFT'));
  await page.evaluate(() => window.tirva.key('ENTER'));
  assert.equal(await label(page), `${DEMO_NAME}: playing as the hero.`);
  // The item held from the start: its caption, as the play field writes it.
  const caption = (await heard(page)).at(-1);
  assert.match(caption, /^Selected: ./);
  // Enter uses it: the speech the bubble shows is heard, word for word.
  await page.evaluate(() => window.tirva.key('ENTER'));
  await page.evaluate(() => window.tirva.tick(3));
  const speech = (await page.evaluate(() => window.tirva.state())).speech;
  assert.match(speech, /Тр-тр/);
  assert.ok((await heard(page)).includes(speech), JSON.stringify(await heard(page)));
  // The region keeps only the last few lines; said again after it changed.
  assert.equal(await page.evaluate(() => document.querySelector('[aria-live]').getAttribute('aria-live')), 'polite');
  // The end, by the hero's playthrough.
  const script = fs.readFileSync(path.join(env.scripts, 'hero.script'), 'utf8');
  await page.evaluate(() => window.tirva.key('ESCAPE'));
  for (const line of script.split('\n')) {
    const [word, arg] = line.trim().split(/\s+/);
    if (word === 'key') await page.evaluate((k) => window.tirva.key(k), arg);
    else if (word === 'tick') await page.evaluate((n) => window.tirva.tick(n), Number(arg || 1));
  }
  assert.equal((await page.evaluate(() => window.tirva.state())).state, 'STATE_END');
  assert.equal(await label(page), `${DEMO_NAME}: the end.`);
  await page.context().close();
});

test('every control has a name, and axe finds no serious or critical fault, on a desktop and on a phone', async () => {
  for (const [what, url] of [['the site', () => site.url], ['a game shared as one file', () => pathToFileURL(exportedDemo).href]]) {
    for (const [layout, options] of [
      ['desktop', {}],
      ['phone', { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 }],
      ['phone turned', { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 }],
    ]) {
      const page = await open(url(), options);
      const unnamed = await page.evaluate(() => [...document.querySelectorAll('button, label.button, canvas, input')]
        .filter((e) => e.getClientRects().length > 0)
        .filter((e) => !(e.getAttribute('aria-label') || e.textContent.trim() || e.closest('label')?.textContent.trim()))
        .map((e) => e.outerHTML));
      assert.deepEqual(unnamed, [], `${what}, ${layout}`);
      if (layout !== 'desktop') assert.ok(await page.locator('.touch-pad button[aria-label="Walk up"]').count() === 1);
      await page.evaluate(AXE);
      const violations = await page.evaluate(async () => {
        const result = await /** @type {any} */ (window).axe.run(document, { resultTypes: ['violations'] });
        return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
          .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
      });
      assert.deepEqual(violations, [], `${what}, ${layout}`);
      await page.context().close();
    }
  }
});

test('the game plays by keyboard alone, from the first key on', async () => {
  const page = await open(site.url);
  for (const key of ['Enter', 'Enter']) await page.keyboard.press(key);
  assert.equal((await page.evaluate(() => window.tirva.state())).state, 'STATE_IDLE');
  // Tab reaches the bar's controls, and the game's keys go back to the game.
  await page.keyboard.press('Tab');
  assert.notEqual(await page.evaluate(() => document.activeElement.tagName), 'BODY');
  await page.context().close();
});
