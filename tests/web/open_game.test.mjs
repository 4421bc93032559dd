// Opening games on the page: a zip through the file picker, by drag and drop
// and by ?game=NAME.zip, a folder through the folder picker, and every kind
// of bad input, after which nothing is left in the in-memory file system
// outside the game folders and the game that was open still plays.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { siteAndBrowser, env, openPage, fixtureGame, writeFolder, zipOf, fflate, cp1251, solidBmp } from './lib.mjs';
import { importPageModule } from './export_lib.mjs';

const site = siteAndBrowser();

async function pickZip(page, name, bytes) {
  const before = await page.evaluate(() => window.tirvaPage.opens());
  await page.setInputFiles('#open-zip', { name, mimeType: 'application/zip', buffer: Buffer.from(bytes) });
  await page.waitForFunction((n) => window.tirvaPage.opens() > n, before);
  return page.evaluate(() => window.tirvaPage.lastOpen());
}

// Plays the fixture from its poster: into the play, then a step into the
// wall, which answers.
async function playFixture(page) {
  await page.evaluate(() => window.tirva.pause());
  for (const k of ['ENTER', 'ENTER']) await page.evaluate((n) => window.tirva.key(n), k);
  const start = await page.evaluate(() => window.tirva.state());
  assert.equal(start.state, 'STATE_IDLE');
  assert.deepEqual([start.x, start.y], [1, 1]);
  assert.deepEqual(start.inventory, ['ключ']);
  await page.evaluate(() => window.tirva.key('RIGHT'));
  await page.evaluate(() => window.tirva.tick(10));
  await page.evaluate(() => window.tirva.key('UP'));
  await page.evaluate(() => window.tirva.tick(1));
  const s = await page.evaluate(() => window.tirva.state());
  assert.equal(s.x, 2);
  assert.equal(s.speech, 'Стена из кирпича.');
}

// The demo still plays: from its poster into the play and one step left.
async function demoPlays(page) {
  await page.click('#demo');
  await page.waitForFunction(() => document.title.startsWith('Маяк'));
  await page.evaluate(() => window.tirva.lastOpen && window.tirvaPage.lastOpen());
  await page.evaluate(() => window.tirva.pause());
  for (const k of ['ENTER', 'ENTER', 'LEFT']) await page.evaluate((n) => window.tirva.key(n), k);
  await page.evaluate(() => window.tirva.tick(10));
  const s = await page.evaluate(() => window.tirva.state());
  assert.deepEqual([s.state, s.x, s.y], ['STATE_IDLE', 9, 7]);
}

test('a zip of a small game plays, from the picker, dropped, and from the address', async () => {
  const page = await openPage(site.browser, site.url);
  // In one top folder, through the file picker.
  assert.equal(await pickZip(page, 'fixture.zip', zipOf(fixtureGame(), 'my game/')), true);
  assert.equal(await page.title(), 'fixture · tirva');
  await playFixture(page);
  await page.screenshot({ path: path.join(env.scripts, 'fixture.png') });

  // At the top, dropped on the page.
  await demoPlays(page);
  const before = await page.evaluate(() => window.tirvaPage.opens());
  const zip = Buffer.from(zipOf(fixtureGame())).toString('base64');
  const drop = await page.evaluateHandle((b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const dt = new DataTransfer();
    dt.items.add(new File([bytes], 'dropped.zip', { type: 'application/zip' }));
    return dt;
  }, zip);
  await page.dispatchEvent('#screen', 'dragover', { dataTransfer: drop });
  assert.equal(await page.isVisible('#drop'), true);
  await page.screenshot({ path: path.join(env.scripts, 'drop.png') });
  await page.dispatchEvent('#screen', 'drop', { dataTransfer: drop });
  await page.waitForFunction((n) => window.tirvaPage.opens() > n, before);
  assert.equal(await page.evaluate(() => window.tirvaPage.lastOpen()), true);
  assert.equal(await page.isVisible('#drop'), false);
  await playFixture(page);
  assert.deepEqual(page.errors, []);
  await page.context().close();

  // Served beside the page.
  fs.writeFileSync(path.join(env.site, 'web-test-fixture.zip'), zipOf(fixtureGame()));
  try {
    const byAddress = await openPage(site.browser, `${site.url}?game=web-test-fixture.zip`);
    assert.equal(await byAddress.title(), 'web-test-fixture · tirva');
    await playFixture(byAddress);
    await byAddress.context().close();
  } finally {
    fs.rmSync(path.join(env.site, 'web-test-fixture.zip'));
  }
});

test('a folder opened through the folder picker plays', async () => {
  const dir = writeFolder(fixtureGame());
  const page = await openPage(site.browser, site.url);
  const before = await page.evaluate(() => window.tirvaPage.opens());
  await page.setInputFiles('#open-folder', dir);
  await page.waitForFunction((n) => window.tirvaPage.opens() > n, before);
  assert.equal(await page.evaluate(() => window.tirvaPage.lastOpen()), true);
  await playFixture(page);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// Sets the 32-bit field at `offset` of every record with signature `sig`.
function patch(zip, sig, offset, value) {
  const b = Buffer.from(zip);
  for (let i = 0; i + 4 <= b.length; ++i) if (b.readUInt32LE(i) === sig) b.writeUInt32LE(value >>> 0, i + offset);
  return b;
}
const LOCAL = 0x04034b50, CENTRAL = 0x02014b50;
const MB = 1024 * 1024;

// The files as a zip with one more entry, a copy of `path` stored under
// `twin` and then renamed to `path` in its headers: two entries of one name.
function twice(files, path, twin) {
  const zip = Buffer.from(fflate.zipSync({ ...files, [path]: files[path.replace(/\\/g, '/')], [twin]: files[path.replace(/\\/g, '/')] }, { level: 0 }));
  for (let at = zip.indexOf(twin); at >= 0; at = zip.indexOf(twin, at + 1)) zip.write(path, at, 'latin1');
  return zip;
}

// The level with its map replaced by one of `columns` × `rows` walls.
function withMap(level, columns, rows) {
  const text = Buffer.from(level).toString('latin1');
  const map = cp1251('карта\r\n');
  const start = text.indexOf(Buffer.from(map).toString('latin1'));
  const end = text.indexOf(Buffer.from(cp1251('-карта')).toString('latin1'));
  const body = `${'W'.repeat(columns)}\r\n`.repeat(rows);
  return Buffer.concat([Buffer.from(level).subarray(0, start + map.length), Buffer.from(body), Buffer.from(level).subarray(end)]);
}

test('bad input gives a clear message, writes nothing outside its game folder, and the page plays on', async () => {
  const good = fixtureGame();
  const zeros = new Uint8Array(100 * MB);
  const cases = [
    { what: 'a file that is no zip', name: 'notes.zip', bytes: new TextEncoder().encode('just some text, not a zip'),
      message: /“notes\.zip” is not a zip archive/ },
    { what: 'a damaged zip', name: 'cut.zip', bytes: zipOf(good).subarray(0, 4000),
      message: /not a zip archive that can be read/ },
    { what: 'a zip without images/level.txt', name: 'empty.zip', bytes: zipOf({ 'readme.txt': cp1251('привет'), 'images/grass.bmp': good['images/grass.bmp'] }),
      message: /holds no game: there is no images\/level\.txt/ },
    { what: 'a zip of two games', name: 'two.zip', bytes: fflate.zipSync({ 'a/images/level.txt': good['images/level.txt'], 'b/images/level.txt': good['images/level.txt'] }),
      message: /more than one game \(a, b\)/ },
    { what: 'a level that fails to load', name: 'broken.zip',
      bytes: zipOf({ ...good, 'images/level.txt': cp1251('клетка\r\nсимвол .\r\nкартинка .\\images\\grass.bmp\r\n') }),
      message: /level\.txt.*error/ },
    { what: 'entries that claim more than 256 MB', name: 'claims.zip',
      bytes: patch(patch(fflate.zipSync({ ...good, 'big.bin': new Uint8Array(1000) }, { level: 0 }), CENTRAL, 24, 300 * MB), LOCAL, 22, 300 * MB),
      message: /more than 256 MB/ },
    { what: 'entries that expand to more than 256 MB', name: 'expands.zip',
      bytes: fflate.zipSync({ ...good, 'a.bin': zeros, 'b.bin': zeros, 'c.bin': zeros }, { level: 9 }),
      message: /more than 256 MB/ },
    { what: 'an entry with ..', name: 'climb.zip', bytes: zipOf({ ...good, '../../evil.txt': cp1251('x') }),
      message: /entry "\.\.\/\.\.\/evil\.txt" points outside/ },
    { what: 'an entry with .. written with backslashes', name: 'climb2.zip', bytes: zipOf({ ...good, 'images\\..\\..\\evil.txt': cp1251('x') }),
      message: /points outside/ },
    { what: 'an entry with an absolute path', name: 'abs.zip', bytes: zipOf({ ...good, '/tirva/tirva.glyphs': cp1251('x') }),
      message: /entry "\/tirva\/tirva\.glyphs" points outside/ },
    { what: 'an entry with a drive letter', name: 'drive.zip', bytes: zipOf({ ...good, 'C:/evil.txt': cp1251('x') }),
      message: /points outside/ },
    { what: 'a zip naming a file twice', name: 'twice.zip', bytes: twice(good, 'images/wall.bmp', 'images/wall.bmq'),
      message: /holds “images\/wall\.bmp” twice/ },
    { what: 'a zip naming a file twice, once with a backslash', name: 'twice2.zip', bytes: twice(good, 'images\\wall.bmp', 'images\\wall.bmq'),
      message: /holds “images\/wall\.bmp” twice/ },
    { what: 'a map over the bound', name: 'bigmap.zip', bytes: zipOf({ ...good, 'images/level.txt': withMap(good['images/level.txt'], 1500, 1500) }),
      message: /Не удалось прочитать карту 1500x1500[^(\n]*\(the map is 1500 × 1500 = 2250000 cells; a map may have at most 2000000 cells in the browser\)/ },
  ];
  const page = await openPage(site.browser, site.url);
  const files = await page.evaluate(() => window.tirvaPage.files());
  assert.ok(files.includes('/tirva/tirva.glyphs'));
  for (const c of cases) {
    assert.equal(await pickZip(page, c.name, c.bytes), false, `${c.what}: opened`);
    const message = await page.evaluate(() => window.tirvaPage.message());
    assert.match(message ?? '(no message)', c.message, c.what);
    if (c.what === 'a level that fails to load') await page.screenshot({ path: path.join(env.scripts, 'error.png') });
    await page.click('#message button');
    assert.deepEqual(await page.evaluate(() => window.tirvaPage.files()), files, `${c.what}: the file system changed`);
    assert.equal(await page.title(), 'Маяк на озере · tirva', c.what);
  }
  // The glyph file the zip named is untouched: text is still drawn.
  assert.equal(await page.evaluate(() => window.tirvaPage.files().length), files.length);
  await demoPlays(page);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a picture that is no bitmap: the game opens with a warning naming it, and plays', async () => {
  const page = await openPage(site.browser, site.url);
  const files = { ...fixtureGame(), 'images/wall.bmp': cp1251('this is no bitmap') };
  assert.equal(await pickZip(page, 'nobitmap.zip', zipOf(files)), true);
  const message = await page.evaluate(() => window.tirvaPage.message());
  assert.match(message ?? '(no message)', /wall\.bmp/);
  assert.match(await page.textContent('#message-title'), /opened, with warnings/);
  await page.click('#message button');
  await playFixture(page);
  // Opening the game wrote only into its own folder.
  const outside = (await page.evaluate(() => window.tirvaPage.files()))
    .filter((f) => !f.startsWith('/games/') && f !== '/games' && !f.startsWith('/tirva') && f !== '/shots');
  assert.deepEqual(outside, []);
  await page.context().close();
});

test('an entry that inflates past the size it states is cut at that size', async () => {
  // wall.bmp states 1000 bytes, but its data inflates to 300 MB of zeros.
  const entries = { ...fixtureGame(), 'images/wall.bmp': new Uint8Array(300 * MB) };
  let zip = Buffer.from(fflate.zipSync(entries, { level: 9 }));
  const at = zip.indexOf('images/wall.bmp');
  const central = zip.lastIndexOf('images/wall.bmp');
  zip.writeUInt32LE(1000, at - 30 + 22);
  zip.writeUInt32LE(1000, central - 46 + 24);
  const page = await openPage(site.browser, site.url);
  const opened = await pickZip(page, 'lying.zip', zip);
  assert.equal(opened, true);
  assert.match(await page.evaluate(() => window.tirvaPage.message()) ?? '', /wall\.bmp/);
  await page.click('#message button');
  const wall = (await page.evaluate(() => window.tirvaPage.files())).find((f) => f.endsWith('/images/wall.bmp'));
  assert.equal(await page.evaluate((f) => window.tirvaPage.fileSize(f), wall), 1000);
  await playFixture(page);
  await page.context().close();
});

test('a level over the module\'s bound is refused before it is unpacked, from a zip or a folder', async () => {
  const page = await openPage(site.browser, site.url);
  const files = await page.evaluate(() => window.tirvaPage.files());
  const huge = new Uint8Array(250 * MB).fill(0x20);
  assert.equal(await pickZip(page, 'huge.zip', zipOf({ ...fixtureGame(), 'images/level.txt': huge })), false);
  assert.match(await page.evaluate(() => window.tirvaPage.message()) ?? '',
    /“huge\.zip” is refused: its level images\/level\.txt is 250 MB, more than the 64 MB a level may hold/);
  await page.click('#message button');
  assert.deepEqual(await page.evaluate(() => window.tirvaPage.files()), files);

  // A folder is read as it is; the module refuses its level.
  const dir = writeFolder({ ...fixtureGame(), 'images/level.txt': new Uint8Array(64 * MB + 1).fill(0x20) });
  const before = await page.evaluate(() => window.tirvaPage.opens());
  await page.setInputFiles('#open-folder', dir);
  await page.waitForFunction((n) => window.tirvaPage.opens() > n, before);
  assert.equal(await page.evaluate(() => window.tirvaPage.lastOpen()), false);
  assert.match(await page.evaluate(() => window.tirvaPage.message()) ?? '',
    /images\/level\.txt: error: the level is 65 MB, more than the 64 MB a level may hold in the browser/);
  await page.click('#message button');
  assert.deepEqual(await page.evaluate(() => window.tirvaPage.files()), files);
  await demoPlays(page);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('?game= takes only the name of a file beside the page: nothing is asked of another place', async () => {
  for (const name of ['https:x.zip', 'http:%2F%2Fexample.com%2Fx.zip', '..%2Fx.zip', '%2Fetc%2Fx.zip', 'a%0Ab.zip']) {
    const context = await site.browser.newContext();
    const page = await context.newPage();
    const requests = [];
    page.on('request', (r) => requests.push(r.url()));
    await page.goto(`${site.url}?game=${name}`);
    await page.evaluate(() => window.tirva.ready);
    assert.match(await page.evaluate(() => window.tirvaPage.message()) ?? '', /is not the name of a \.zip file beside this page/, name);
    assert.equal(await page.title(), 'Маяк на озере · tirva', name);
    const elsewhere = requests.filter((u) => !u.startsWith(site.url) && !u.startsWith('data:'));
    const zips = requests.filter((u) => new URL(u).pathname.endsWith('.zip') && !/\/(demo|template)\.zip$/.test(u));
    assert.deepEqual([...elsewhere, ...zips], [], name);
    await context.close();
  }
});

test('a game with folders 400 deep is refused before it is unpacked, as a zip and as a link, and the page plays on', async () => {
  const { fragmentOf } = await importPageModule('game_link.js');
  const deep = {};
  for (let k = 1; k <= 400; ++k) deep[`${'d/'.repeat(k)}f`] = new Uint8Array(0);
  const page = await openPage(site.browser, site.url);
  const files = await page.evaluate(() => window.tirvaPage.files());
  let started = Date.now();
  assert.equal(await pickZip(page, 'deep.zip', zipOf({ ...fixtureGame(), ...deep })), false);
  const zipMs = Date.now() - started;
  assert.match(await page.evaluate(() => window.tirvaPage.message()) ?? '',
    /“deep\.zip” is refused: its file “d\/d\/d\/…\/f” lies 33 folders deep, more than the 32 a game may have/);
  await page.click('#message button');
  assert.deepEqual(await page.evaluate(() => window.tirvaPage.files()), files);

  const link = fragmentOf(fflate.deflateSync(fflate.zipSync({ 'tirva-link.txt': new TextEncoder().encode('base=demo\n'), ...deep }, { level: 0 })));
  started = Date.now();
  await page.evaluate((f) => { location.hash = f; }, link);
  await page.waitForFunction(() => document.getElementById('message').open, undefined, { timeout: 60000 });
  const linkMs = Date.now() - started;
  assert.match(await page.evaluate(() => window.tirvaPage.message()) ?? '', /The game in the link is refused: its file “d\/d\/d\/…\/f” lies 33 folders deep/);
  await page.click('#message button');
  // The times are said, not bounded here (a busy machine is slow); before
  // the bound such a game opened, after a minute or more.
  console.log(`# refused: the zip in ${zipMs} ms, the link (${link.length} characters) in ${linkMs} ms`);
  // More entries than a game may hold, at no depth.
  const many = {};
  for (let k = 0; k < 20001; ++k) many[`images/x${k}.bmp`] = new Uint8Array(0);
  assert.equal(await pickZip(page, 'many.zip', zipOf({ ...fixtureGame(), ...many })), false);
  assert.match(await page.evaluate(() => window.tirvaPage.message()) ?? '', /“many\.zip” is refused: it holds more than 20000 files and folders/);
  await page.click('#message button');
  await demoPlays(page);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
