// A link that carries a game in its fragment (index.html#game=...): made
// from a changed template game (a level edited, a picture renamed, one
// added), it plays that same game in a fresh browser profile, as the native
// program plays the same files; damaged and hostile fragments are refused
// with a message, the demo plays instead, and a good link followed later
// still opens; a game too large for a link is told to use the file.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { siteAndBrowser, env, runNative, writeFolder, solidBmp, cp1251, fflate } from './lib.mjs';
import { importPageModule } from './export_lib.mjs';

const link = await importPageModule('game_link.js');
// The template game as the site ships it, the base a link builds on.
const templateFiles = () => Object.entries(fflate.unzipSync(new Uint8Array(fs.readFileSync(path.join(env.site, 'template.zip')))))
  .map(([p, data]) => ({ path: p, data }));

const site = siteAndBrowser();

function replaceBytes(bytes, from, to) {
  const buffer = Buffer.from(bytes);
  const at = buffer.indexOf(Buffer.from(from));
  assert.ok(at >= 0, `${Buffer.from(from).toString('latin1')} is not in the level`);
  return new Uint8Array(Buffer.concat([buffer.subarray(0, at), Buffer.from(to), buffer.subarray(at + from.length)]));
}

// The template with its wall saying something else, its key's picture
// under another name, and a picture it does not use.
function changedTemplate() {
  const files = templateFiles();
  const level = files.find((f) => f.path === 'images/level.txt');
  level.data = replaceBytes(level.data, cp1251('Стена. Тут не пройти.'), cp1251('Кирпичная стена.'));
  level.data = replaceBytes(level.data, cp1251('.\\images\\key.bmp'), cp1251('.\\images\\kljuch.bmp'));
  const key = files.find((f) => f.path === 'images/key.bmp');
  key.path = 'images/kljuch.bmp';
  files.push({ path: 'images/unused.bmp', data: solidBmp(64, 48, 0x123456) });
  return files;
}

// A fresh context (no storage, no cache) on the page with that fragment.
async function openLinked(fragment) {
  const context = await site.browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(`${site.url}index.html#${fragment}`);
  await page.evaluate(() => window.tirva.ready);
  return page;
}

// The files of the open game in the page's file system: {path: size}.
async function openGameFiles(page) {
  return page.evaluate(() => {
    const all = window.tirvaPage.files();
    const roots = all.filter((f) => /^\/games\/\d+$/.test(f));
    if (roots.length !== 1) throw new Error(`games open: ${roots}`);
    const out = {};
    for (const f of all) {
      const isFolder = all.some((g) => g.startsWith(f + '/'));
      if (f.startsWith(roots[0] + '/') && !isFolder) out[f.slice(roots[0].length + 1)] = window.tirvaPage.fileSize(f);
    }
    return out;
  });
}

test('a link made from a changed template plays that game in a fresh profile', async () => {
  const files = changedTemplate();
  const made = link.linkFragment(files, 'Ключ, да не тот', 'template', templateFiles());
  assert.ok(made.bytes <= link.LINK_MAX_BYTES);
  console.log(`# the changed template's link: ${made.bytes} bytes compressed, ${made.fragment.length} characters`);
  // It carries only what differs: the level and the two pictures, not the template's other files.
  const carried = fflate.unzipSync(fflate.inflateSync(Buffer.from(made.fragment.slice(5).split('.')[0], 'base64url')));
  assert.deepEqual(Object.keys(carried), ['tirva-link.txt', 'images/kljuch.bmp', 'images/level.txt', 'images/unused.bmp']);
  assert.equal(Buffer.from(carried['tirva-link.txt']).toString(), 'base=template\nname=Ключ, да не тот\nremoved=images/key.bmp\n');

  const page = await openLinked(made.fragment);
  assert.equal(await page.title(), 'Ключ, да не тот · tirva');
  const expected = Object.fromEntries(files.map((f) => [f.path, f.data.length]));
  assert.deepEqual(await openGameFiles(page), expected);

  // The native program on the same files prints the same: the wall's new
  // words, the renamed key picture loaded.
  const dir = writeFolder(Object.fromEntries(files.map((f) => [f.path, f.data])));
  const script = ['key ENTER', 'key ENTER', 'dump', 'tick', 'state', 'key LEFT', 'tick 3', 'state',
    'key UP', 'tick 3', 'state', 'key DOWN', 'tick 3', 'state'].join('\n');
  const native = runNative(script, dir);
  assert.equal(native.status, 0, native.stderr);
  assert.match(native.stdout, /"picture":true/);
  const web = await page.evaluate((s) => window.tirva.headless(s), script);
  assert.equal(web.stdout, native.stdout);
  assert.equal(web.stderr, native.stderr);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('damaged and hostile fragments are refused, the demo plays, and a good link followed later opens', async () => {
  const good = link.linkFragment(changedTemplate(), 'Хороший', 'template', templateFiles()).fragment;
  const store = (entries) => fflate.zipSync(Object.fromEntries(Object.entries(entries).map(([k, v]) => [k, [v, { level: 0 }]])));
  // Hostile fragments carry a good checksum of what they hold: whoever makes
  // one can compute it.
  const fragmentOf = (bytes) => link.fragmentOf(fflate.deflateSync(bytes, { level: 9 }));
  const goodPacked = Buffer.from(good.slice(5).split('.')[0], 'base64url');
  // The good link with one bit of its compressed game flipped, its
  // checksum as it was.
  const flipped = (at, bit) => {
    const bytes = Buffer.from(goodPacked);
    bytes[at] ^= 1 << bit;
    return `game=${bytes.toString('base64url')}.${good.split('.')[1]}`;
  };
  const linkEntry = (text) => new TextEncoder().encode(text);
  const brokenLevel = { 'tirva-link.txt': linkEntry('base=template\n'), 'images/level.txt': cp1251('клетка\r\n') };
  const cases = [
    { what: 'characters outside base64url', fragment: 'game=AAAA!!!!', message: /not base64url/ },
    { what: 'a length no base64 has', fragment: 'game=AAAAA', message: /not base64url/ },
    { what: 'cut short', fragment: good.slice(0, 5 + 4 * Math.floor((good.length - 5) / 8)), message: /damaged: it carries no checksum/ },
    { what: 'cut short, with the checksum of what is left', fragment: link.fragmentOf(goodPacked.subarray(0, goodPacked.length >> 1)),
      message: /damaged: it does not inflate/ },
    ...[[0, 0], [goodPacked.length >> 1, 3], [goodPacked.length - 1, 7]].map(([at, bit]) => (
      { what: `bit ${bit} of byte ${at} flipped`, fragment: flipped(at, bit), message: /damaged: its game is not what was put in it/ })),
    { what: 'its checksum changed', fragment: good.replace(/\.(.)/, (_, c) => `.${c === 'A' ? 'B' : 'A'}`), message: /damaged: its game is not what was put in it/ },
    { what: 'longer than any link made here', fragment: `game=${'A'.repeat(70000)}`, message: /longer than a link/ },
    { what: 'a deflate bomb of zeros', fragment: fragmentOf(new Uint8Array(40 << 20)), message: /holds no zip/ },
    { what: 'deflated text, no zip', fragment: fragmentOf(linkEntry('hello')), message: /holds no zip/ },
    { what: 'a zip without its link entry first', fragment: fragmentOf(store({ 'images/level.txt': cp1251('x') })), message: /does not start with tirva-link\.txt/ },
    { what: 'a base the site does not ship', fragment: fragmentOf(store({ 'tirva-link.txt': linkEntry('base=../secret\n') })), message: /means nothing here/ },
    { what: 'no base', fragment: fragmentOf(store({ 'tirva-link.txt': linkEntry('name=x\n') })), message: /names no game it builds on/ },
    { what: 'an entry that climbs out', fragment: fragmentOf(store({ 'tirva-link.txt': linkEntry('base=demo\n'), '../../evil.txt': linkEntry('x') })), message: /not a plain path/ },
    { what: 'an absolute entry', fragment: fragmentOf(store({ 'tirva-link.txt': linkEntry('base=demo\n'), '/etc/evil': linkEntry('x') })), message: /not a plain path/ },
    { what: 'a removal that climbs out', fragment: fragmentOf(store({ 'tirva-link.txt': linkEntry('base=demo\nremoved=../x\n') })), message: /means nothing here/ },
    { what: 'a level that does not load', fragment: fragmentOf(store(brokenLevel)), title: /cannot be played/, message: /images\/level\.txt:1: error:/ },
  ];
  const context = await site.browser.newContext({ viewport: { width: 1024, height: 768 } });
  for (const c of cases) {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(`${site.url}index.html#${c.fragment}`);
    await page.evaluate(() => window.tirva.ready);
    assert.match(await page.evaluate(() => window.tirvaPage.message()) ?? '', c.message, c.what);
    assert.match(await page.textContent('#message-title'), c.title ?? /The game in the link cannot be opened/, c.what);
    assert.equal(await page.title(), 'Маяк на озере · tirva', c.what);
    assert.equal((await page.evaluate(() => window.tirva.state())).state, 'STATE_POSTER', c.what);
    assert.deepEqual(errors, [], c.what);
    if (c === cases[cases.length - 1]) {
      // The page goes on: a good link followed now opens its game.
      await page.click('#message button');
      await page.evaluate((f) => { location.hash = f; }, good);
      await page.waitForFunction(() => document.title === 'Хороший · tirva');
      assert.equal(await page.evaluate(() => window.tirvaPage.lastOpen()), true);
    }
    await page.close();
  }
  await context.close();
});

test('a game too large for a link is told to share the file', () => {
  const files = templateFiles();
  // Pictures that do not compress: noise.
  let seed = 1;
  const noise = new Uint8Array(60 * 1024).map(() => (seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) >>> 24);
  files.push({ path: 'images/noise.bmp', data: noise });
  assert.throws(() => link.linkFragment(files, 'Шум', 'template', templateFiles()),
    (e) => e instanceof link.LinkTooLargeError && /more than a link carries \(48 KB\).*Export \.html/.test(e.message));
  // Just under the bound, it goes.
  files[files.length - 1].data = noise.subarray(0, 40 * 1024);
  assert.ok(link.linkFragment(files, 'Шум', 'template', templateFiles()).bytes <= 48 * 1024);
});

test('a link\'s name takes at most its first 200 characters into the title', async () => {
  const name = 'Длинное имя '.repeat(100000);
  const made = link.linkFragment(changedTemplate(), name, 'template', templateFiles());
  const page = await openLinked(made.fragment);
  const shown = Array.from(name).slice(0, 200).join('');
  await page.waitForFunction((t) => document.title === t, `${shown}… · tirva`);
  assert.equal(await page.textContent('#status'), `${shown}…`);
  await page.context().close();
});
