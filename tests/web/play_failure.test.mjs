// A game that fails while it is played, and games dragged from the disk.
// The level of an opened folder changed under the game to a level that no
// longer loads: F5 in play shows the failure on the play field and waits
// (F5 again, once mended, plays on); starting play on it from the poster
// shows the level's message in the page's dialog and goes back to the
// poster. Either way the message is the first line the native driver
// prints for that level, and the page stays usable.
//
// Dropped from the disk: the DevTools protocol's drag events are the
// browser's own drag and drop of real files and folders, as from a file
// manager (a DataTransfer made in the page can hold only File objects,
// never a folder's entry). A zip and a folder with Cyrillic names dropped
// so open and play; a folder that holds no game is refused by its name.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { siteAndBrowser, openPage, fixtureGame, writeFolder, runNative, cp1251, zipOf } from './lib.mjs';

// The browser names the files of a drag in the locale's charset: under
// the POSIX locale a file with a Cyrillic name is left out of the drop
// altogether. A desktop's locale is UTF-8, and so is this browser's.
const site = siteAndBrowser({ launch: { env: { ...process.env, LC_ALL: 'C.UTF-8' } } });

const key = (page, name) => page.evaluate((n) => window.tirva.key(n), name);
const state = (page) => page.evaluate(() => window.tirva.state());

async function openFolder(page, dir) {
  const before = await page.evaluate(() => window.tirvaPage.opens());
  await page.setInputFiles('#open-folder', dir);
  await page.waitForFunction((n) => window.tirvaPage.opens() > n, before);
  return page.evaluate(() => window.tirvaPage.lastOpen());
}

// From the poster into play with the hero, at the fixture's start.
async function intoPlay(page) {
  await key(page, 'ENTER');
  await key(page, 'ENTER');
  const s = await state(page);
  assert.deepEqual([s.state, s.x, s.y], ['STATE_IDLE', 1, 1]);
}

// A block left open: the loader's own error, at the end of the file.
const BROKEN = 'клетка\r\nсимвол .\r\nкартинка .\\images\\grass.bmp\r\nкарта\r\n...\r\n-карта\r\n';

test('a level changed under the game to one that fails: F5 shows it on the play field, play from the poster in the dialog', async () => {
  const good = fixtureGame();
  const dir = writeFolder(good);
  const page = await openPage(site.browser, site.url);
  assert.equal(await openFolder(page, dir), true);
  await page.evaluate(() => window.tirva.pause());
  await intoPlay(page);

  // The native driver's message for the same broken level.
  const broken = writeFolder({ ...good, 'images/level.txt': cp1251(BROKEN) });
  const native = runNative('key ENTER\nkey ENTER\nstate\n', broken);
  assert.equal(native.status, 1, native.stderr);
  const nativeMessage = native.stderr.split('\n')[0];
  assert.ok(nativeMessage.length > 0);
  const write = (name, bytes) =>
    page.evaluate(([n, b]) => window.tirvaPage.writeGameFile(n, new Uint8Array(b)), [name, [...bytes]]);

  // F5 in play: the failure stays on the play field, no dialog, keys but F5
  // do nothing.
  await write('images/level.txt', cp1251(BROKEN));
  await key(page, '116');
  assert.equal(await page.isVisible('#message'), false);
  let s = await state(page);
  assert.equal(s.error, nativeMessage);
  await page.evaluate(() => window.tirva.tick(1));
  await page.screenshot({ path: path.join(process.env.TIRVA_SCRIPTS, 'play_failure.png') });
  await key(page, 'RIGHT');
  assert.equal((await state(page)).x, s.x);
  // Mended, F5 plays again from the start.
  await write('images/level.txt', good['images/level.txt']);
  await key(page, '116');
  s = await state(page);
  assert.deepEqual([s.state, s.x, s.y, s.error], ['STATE_IDLE', 1, 1, '']);

  // Broken again, and play started anew from the poster: the dialog.
  await write('images/level.txt', cp1251(BROKEN));
  await key(page, 'ESCAPE');
  assert.equal((await state(page)).state, 'STATE_POSTER');
  await key(page, 'ENTER');
  await key(page, 'ENTER');
  await page.waitForSelector('#message', { state: 'visible' });
  assert.equal(await page.textContent('#message-title'), 'The level cannot be loaded');
  // The message first, then where it failed and the hint, as the native
  // driver's stderr says them, but as a box says them: the place's line
  // does not repeat the message the first line has just shown.
  const dialog = (await page.evaluate(() => window.tirvaPage.message())).split('\n');
  const nativeLines = native.stderr.split('\n');
  assert.equal(dialog[0], nativeMessage);
  const place = /^images\/level\.txt:\d+: error: /.exec(nativeLines[1])?.[0];
  assert.ok(place && dialog[1].startsWith(place), `${dialog[1]} / ${nativeLines[1]}`);
  const note = nativeLines[1].slice(nativeLines[1].lastIndexOf(' ('));
  assert.ok(note.length > 2 && dialog[1].endsWith(note), `${dialog[1]} / ${nativeLines[1]}`);
  assert.ok(!dialog[1].includes(nativeMessage), dialog[1]);
  assert.equal(dialog[2], nativeLines[2]);
  await page.click('#message button');
  assert.equal((await state(page)).state, 'STATE_POSTER');

  // Mended, with a picture turned to garbage meanwhile: no failure, only no
  // picture, and the game plays.
  await write('images/level.txt', good['images/level.txt']);
  await write('images/grass.bmp', new TextEncoder().encode('no bitmap'));
  await intoPlay(page);
  await key(page, 'RIGHT');
  await page.evaluate(() => window.tirva.tick(10));
  assert.equal((await state(page)).x, 2);
  assert.equal(await page.isVisible('#message'), false);
  assert.deepEqual(page.errors, []);
  await page.context().close();
  fs.rmSync(dir, { recursive: true });
  fs.rmSync(broken, { recursive: true });
});

// Drags PATH from the disk onto the page and drops it.
async function dropFromDisk(page, file) {
  const cdp = await page.context().newCDPSession(page);
  const data = { items: [], files: [file], dragOperationsMask: 1 };
  for (const type of ['dragEnter', 'dragOver']) await cdp.send('Input.dispatchDragEvent', { type, x: 500, y: 400, data });
  // The browser drops only on a target that has answered a drag over it;
  // the answer comes back a moment later, so the drag moves on until the
  // page shows it has seen it (up to 30 s).
  let dropping = false;
  for (let i = 0; i < 150 && !dropping; ++i) {
    await new Promise((r) => setTimeout(r, 200));
    await cdp.send('Input.dispatchDragEvent', { type: 'dragOver', x: 510 + (i % 2), y: 400, data });
    dropping = await page.evaluate(() => document.body.classList.contains('dropping'));
  }
  assert.equal(dropping, true, 'the page never showed the drag over it');
  const before = await page.evaluate(() => window.tirvaPage.opens());
  await cdp.send('Input.dispatchDragEvent', { type: 'drop', x: 500, y: 400, data });
  await page.waitForFunction((n) => window.tirvaPage.opens() > n, before);
  assert.equal(await page.evaluate(() => document.body.classList.contains('dropping')), false);
  return page.evaluate(() => window.tirvaPage.lastOpen());
}

test('dropped from the disk: a zip and a folder open and play; a folder without a game is refused by name', async () => {
  const parent = writeFolder({});
  const zip = path.join(parent, 'Моя игра.zip');
  fs.writeFileSync(zip, zipOf(fixtureGame()));
  const page = await openPage(site.browser, site.url);
  await page.evaluate(() => window.tirva.pause());
  assert.equal(await dropFromDisk(page, zip), true);
  assert.equal(await page.title(), 'Моя игра · tirva');
  await intoPlay(page);

  const folder = path.join(parent, 'Папка игры');
  for (const [name, data] of Object.entries(fixtureGame())) {
    fs.mkdirSync(path.dirname(path.join(folder, name)), { recursive: true });
    fs.writeFileSync(path.join(folder, name), data);
  }
  assert.equal(await dropFromDisk(page, folder), true);
  assert.equal(await page.title(), 'Папка игры · tirva');
  await intoPlay(page);
  await key(page, 'RIGHT');
  await page.evaluate(() => window.tirva.tick(10));
  await key(page, 'UP');
  await page.evaluate(() => window.tirva.tick(1));
  assert.equal((await state(page)).speech, 'Стена из кирпича.');

  // A folder of pictures but no level: refused by its name, and the game
  // that was open plays on.
  const pictures = path.join(parent, 'Картинки');
  fs.mkdirSync(pictures);
  fs.writeFileSync(path.join(pictures, 'grass.bmp'), fixtureGame()['images/grass.bmp']);
  assert.equal(await dropFromDisk(page, pictures), false);
  assert.match(await page.evaluate(() => window.tirvaPage.message()), /Картинки/);
  await page.click('#message button');
  assert.equal(await page.title(), 'Папка игры · tirva');
  await page.evaluate(() => window.tirva.tick(30));
  assert.equal((await state(page)).state, 'STATE_IDLE');
  await key(page, 'LEFT');
  await page.evaluate(() => window.tirva.tick(10));
  assert.equal((await state(page)).x, 1);
  assert.deepEqual(page.errors, []);
  await page.context().close();
  fs.rmSync(parent, { recursive: true });
});
