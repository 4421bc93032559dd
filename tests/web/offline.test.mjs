// Offline and on a home screen: the site's manifest is valid and its icons
// are there at their sizes; after one visit the site plays with the network
// gone (the page, the module, the demo, and a game a link carried); a new
// version of the site is what the next visit gets, and what stays cached.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { siteAndBrowser, serveSite, env, fflate, cp1251, fixtureGame, zipOf } from './lib.mjs';
import { importPageModule } from './export_lib.mjs';

const link = await importPageModule('game_link.js');

const site = siteAndBrowser();

// A PNG's size from its header.
function pngSize(file) {
  const b = fs.readFileSync(file);
  assert.equal(b.toString('latin1', 1, 4), 'PNG', `${file} is no PNG`);
  return [b.readUInt32BE(16), b.readUInt32BE(20)];
}

test('the manifest names the game, prefers landscape and full screen, and its icons are PNGs of their sizes', () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(env.site, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.name, 'tirva');
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'landscape');
  assert.equal(manifest.start_url, './');
  const sides = [];
  for (const icon of manifest.icons) {
    const [w, h] = pngSize(path.join(env.site, icon.src));
    assert.equal(icon.sizes, `${w}x${h}`, icon.src);
    assert.equal(icon.type, 'image/png');
    sides.push(w);
  }
  // What a home screen asks for: 192 and 512 at least.
  assert.ok(sides.includes(192) && sides.includes(512), JSON.stringify(sides));
  // The page links it.
  assert.match(fs.readFileSync(path.join(env.site, 'index.html'), 'utf8'), /<link rel="manifest" href="manifest.webmanifest">/);
});

// A visit that leaves the service worker in charge, with its cache filled.
async function visit(context, url) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(url);
  await page.evaluate(() => window.tirva.ready);
  await page.evaluate(() => navigator.serviceWorker.ready);
  return page;
}

const TEMPLATE = () => Object.entries(fflate.unzipSync(new Uint8Array(fs.readFileSync(path.join(env.site, 'template.zip')))))
  .map(([p, data]) => ({ path: p, data }));

test('after one visit the site plays offline: the demo on a reload, and a game a link carried', async () => {
  const context = await site.browser.newContext({ viewport: { width: 1024, height: 768 } });
  // A link to a changed template, opened once while online.
  const files = TEMPLATE();
  const level = files.find((f) => f.path === 'images/level.txt');
  const from = Buffer.from(cp1251('Стена. Тут не пройти.')), to = Buffer.from(cp1251('Стена без двери.'));
  const at = Buffer.from(level.data).indexOf(from);
  assert.ok(at >= 0);
  level.data = new Uint8Array(Buffer.concat([Buffer.from(level.data).subarray(0, at), to, Buffer.from(level.data).subarray(at + from.length)]));
  const linked = `${site.url}index.html#${link.linkFragment(files, 'Стена', 'template', TEMPLATE()).fragment}`;

  const page = await visit(context, site.url);
  const linkedPage = await visit(context, linked);
  assert.equal(await linkedPage.title(), 'Стена · tirva');
  await linkedPage.close();
  await context.setOffline(true);
  // The network is gone: a request that reaches it fails.
  assert.equal(await page.evaluate(() => fetch('/nothing-here.txt').then(() => 'reached', () => 'failed')), 'failed');

  await page.reload();
  await page.evaluate(() => window.tirva.ready);
  assert.equal(await page.title(), 'Маяк на озере · tirva');
  await page.evaluate(() => { window.tirva.key('ENTER'); window.tirva.key('ENTER'); });
  assert.equal((await page.evaluate(() => window.tirva.state())).state, 'STATE_IDLE');

  const again = await context.newPage();
  await again.goto(linked);
  await again.evaluate(() => window.tirva.ready);
  assert.equal(await again.title(), 'Стена · tirva');
  const headless = await again.evaluate(() => window.tirva.headless('key ENTER\nkey ENTER\ndump\n'));
  assert.match(headless.stdout, /Стена без двери/);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a game opened from a file is kept: its address plays it again offline, and one not kept says so', async () => {
  const context = await site.browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await visit(context, site.url);
  await page.setInputFiles('#open-zip', { name: 'Кирпичи.zip', mimeType: 'application/zip', buffer: Buffer.from(zipOf(fixtureGame())) });
  await page.waitForFunction(() => document.title === 'Кирпичи · tirva');
  await page.waitForFunction(() => location.search.includes('kept='));
  assert.equal(new URL(page.url()).searchParams.get('kept'), 'Кирпичи');
  await context.setOffline(true);
  await page.reload();
  await page.evaluate(() => window.tirva.ready);
  assert.equal(await page.title(), 'Кирпичи · tirva');
  const run = await page.evaluate(() => window.tirva.headless('key ENTER\nkey ENTER\nkey RIGHT\ntick 10\nstate\n'));
  assert.match(run.stdout, /"x":2,"y":1,.*"map":\["WWWWW","W\.\.\.D"/);
  // A name this browser does not keep: said, and the demo plays.
  await page.goto(`${site.url}?kept=${encodeURIComponent('Чужая')}`);
  await page.evaluate(() => window.tirva.ready);
  assert.match(await page.evaluate(() => window.tirvaPage.message()), /no longer kept in this browser/);
  assert.equal(await page.title(), 'Маяк на озере · tirva');
  await context.close();
});

// The site served from a copy of its folder, so that a new version can be put there.
function serveCopy() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tirva-site-'));
  fs.cpSync(env.site, dir, { recursive: true });
  return serveSite({ folder: dir }).then((server) => ({ dir, ...server }));
}

test('a new version of the site is what the next visit gets, and what stays for offline play', async () => {
  const copy = await serveCopy();
  try {
    const context = await site.browser.newContext({ viewport: { width: 1024, height: 768 } });
    const version = async (page) => page.evaluate(() => document.getElementById('version').textContent);
    const first = await visit(context, copy.url);
    const old = await version(first);
    await first.close();
    // A new build: another version on the page, a worker of its own name.
    const edit = (file, from, to) => {
      const full = path.join(copy.dir, file);
      const text = fs.readFileSync(full, 'utf8');
      assert.ok(text.includes(from), `${file} holds no ${from}`);
      fs.writeFileSync(full, text.replace(from, to));
    };
    edit('index.html', old, `${old}-next`);
    const sw = fs.readFileSync(path.join(copy.dir, 'sw.js'), 'utf8');
    const stamp = /CACHE\s*=\s*["']([^"']+)["']/.exec(sw)[1];  // sw.js is minified
    edit('sw.js', stamp, `${stamp}-next`);

    const second = await visit(context, copy.url);
    assert.equal(await version(second), `${old}-next`);
    // The new worker takes over and drops the old cache.
    for (let i = 0; i < 50; ++i) {
      const keys = await second.evaluate(() => caches.keys());
      if (keys.length === 1 && keys[0] === `${stamp}-next`) break;
      await second.waitForTimeout(200);
    }
    assert.deepEqual(await second.evaluate(() => caches.keys()), [`${stamp}-next`]);
    await context.setOffline(true);
    await second.reload();
    await second.evaluate(() => window.tirva.ready);
    assert.equal(await version(second), `${old}-next`);
    await context.close();
  } finally {
    copy.stop();
  }
});
