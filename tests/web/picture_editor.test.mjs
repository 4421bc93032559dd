// The studio's picture editor and map tools through the page, with real
// pointer and key events where the studio has a control: a new cell kind's
// picture made from the check's missing-picture line, drawn, and seen in
// the downloaded zip's native --map; one undo order across text, map and
// picture edits; a reload while drawing keeps every settled stroke; a
// restored version brings its picture back; an animated cell's frames; a
// sprite erased to black draws transparent in the preview; the size
// warning natively and in the studio; the map's fill, rectangle,
// eyedropper and keys; and the bad inputs. The screenshots of the editor
// in docs/screenshots/ are made here.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { siteAndBrowser, readBmp, fflate, solidBmp, env } from './lib.mjs';
import { openStudio, tempDir, nativeCheck } from './studio_lib.mjs';

const site = siteAndBrowser();

const shots = path.join(env.src, 'docs/screenshots');

async function readFile(page, p) {
  const b64 = await page.evaluate(async (q) => {
    const bytes = await window.studio.readFile(q);
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }, p);
  return Buffer.from(b64, 'base64');
}

function bmpOf(bytes) {
  const file = path.join(tempDir('tirva-draw-'), 'p.bmp');
  fs.writeFileSync(file, bytes);
  return readBmp(file);
}

async function template(page) {
  await page.evaluate(() => window.studio.newProject('template'));
  await page.evaluate(() => window.studio.settled());
}

// The centre of picture pixel (x, y) on the editor's canvas, in the page.
async function pixelPoint(page, x, y) {
  const [box, zoom] = await Promise.all([
    page.locator('.picture-canvas').boundingBox(),
    page.evaluate(() => window.studio.pictureEditor.state().zoom),
  ]);
  return [box.x + (x + 0.5) * zoom, box.y + (y + 0.5) * zoom];
}

// A stroke with the mouse through picture pixels.
async function stroke(page, points) {
  const [x0, y0] = await pixelPoint(page, ...points[0]);
  await page.mouse.move(x0, y0);
  await page.mouse.down();
  for (const p of points.slice(1)) {
    const [x, y] = await pixelPoint(page, ...p);
    await page.mouse.move(x, y, { steps: 3 });
  }
  await page.mouse.up();
  await page.evaluate(() => window.studio.settled());
}

const NEW_KIND = '\nклетка\nсимвол z\nкартинка .\\images\\zebra.bmp\n-клетка\n';

test('a new cell kind\'s picture made from the check\'s line, drawn with the pointer, is what the zip\'s native --map shows', async () => {
  const page = await openStudio(site.browser, site.url, { viewport: { width: 1400, height: 1000 } });
  await template(page);
  await page.evaluate((kind) => window.studio.setText(window.studio.text() + kind), NEW_KIND);
  await page.evaluate(() => window.studio.settled());
  const painted = await page.evaluate(() => window.studio.paint(2, 1, 'z'));
  assert.deepEqual(painted, { ok: true });
  await page.evaluate(() => window.studio.settled());
  const missingLine = (await page.evaluate(() => window.studio.diagnostics()))
    .find((d) => d.message.includes('zebra.bmp') && d.message.includes('cannot be loaded'));
  assert.ok(missingLine, 'the check names the missing picture');

  // One click on the line's button makes it at the size a cell draws.
  await page.locator('#problems li', { hasText: 'zebra.bmp' }).getByRole('button', { name: /Make images\/zebra\.bmp/ }).click();
  await page.waitForFunction(() => window.studio.pictureEditor?.state().path === 'images/zebra.bmp');
  await page.evaluate(() => window.studio.settled());
  const opened = await page.evaluate(() => window.studio.pictureEditor.state());
  assert.equal(opened.path, 'images/zebra.bmp');
  assert.deepEqual([opened.width, opened.height], [128, 96]);
  assert.equal(opened.use, 'cell');
  assert.ok(!(await page.evaluate(() => window.studio.diagnostics())).some((d) => d.message.includes('zebra.bmp')),
    'the check is clean of it');

  // Red with the pencil, 2 pixels wide; a yellow filled rectangle; then a
  // flood fill of the rest in blue.
  await page.getByRole('combobox', { name: 'Zoom' }).selectOption('4');
  await page.getByRole('button', { name: 'Colour #ff0000' }).first().click();
  await page.getByRole('button', { name: 'Pencil', exact: true }).click();
  await page.getByRole('combobox', { name: 'Pen size' }).selectOption('2');
  await stroke(page, [[10, 10], [40, 10], [40, 30]]);
  await page.getByRole('button', { name: 'Colour #ffff00' }).first().click();
  await page.getByRole('button', { name: 'Filled rectangle' }).click();
  await stroke(page, [[60, 50], [90, 70]]);
  await page.getByRole('button', { name: 'Colour #0000ff' }).first().click();
  await page.getByRole('button', { name: 'Flood fill' }).click();
  await stroke(page, [[120, 90]]);
  const [hx, hy] = await pixelPoint(page, 100, 80);
  await page.mouse.move(hx, hy, { steps: 2 });
  const cursor = await page.locator('.picture-cursor').textContent();
  assert.equal(cursor, '(100, 80) #0000ff', 'the cursor\'s pixel and colour are shown');
  await page.locator('[data-panel="picture"]').screenshot({ path: path.join(shots, 'studio-picture-editor.png') });

  // The zip, natively: the map holds the drawn pixels at cell (2, 1).
  const zip = Buffer.from(await page.evaluate(async () => [...await window.studio.downloadZip()]));
  const dir = tempDir('tirva-zip-');
  for (const [name, bytes] of Object.entries(fflate.unzipSync(new Uint8Array(zip)))) {
    if (name.endsWith('/')) continue;
    fs.mkdirSync(path.dirname(path.join(dir, name)), { recursive: true });
    fs.writeFileSync(path.join(dir, name), bytes);
  }
  const game = path.join(dir, fs.readdirSync(dir)[0]);
  assert.equal(spawnSync(env.tirva, ['--check', '--data', game], { encoding: 'utf8' }).status, 0);
  const mapFile = path.join(dir, 'map.bmp');
  const r = spawnSync(env.tirva, ['--map', mapFile, '--data', game], { encoding: 'utf8' });
  assert.equal(r.status, 0, r.stderr);
  const map = readBmp(mapFile);
  const at = (x, y) => map.rgb(2 * 128 + x, 96 + y);
  assert.equal(at(10, 10), 0xff0000);
  assert.equal(at(25, 10), 0xff0000);
  assert.equal(at(40, 20), 0xff0000);
  assert.equal(at(75, 60), 0xffff00);
  assert.equal(at(120, 90), 0x0000ff);
  assert.equal(at(5, 5), 0x0000ff, 'the fill reached round the drawing');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('one undo order: Ctrl+Z undoes the last edit whichever panel made it, and Ctrl+Y redoes it', async () => {
  const page = await openStudio(site.browser, site.url);
  await template(page);
  const picture = 'images/meadow.bmp';
  const before = await readFile(page, picture);
  const text0 = await page.evaluate(() => window.studio.text());

  // Typed text, a map stroke, a picture stroke: three steps in that order.
  await page.locator('.cm-content').click();
  await page.keyboard.press('Control+End');
  await page.keyboard.type('\n// a note');
  await page.evaluate(() => window.studio.settled());
  const text1 = await page.evaluate(() => window.studio.text());
  assert.notEqual(text1, text0);
  assert.deepEqual(await page.evaluate(() => window.studio.paint(1, 1, '#')), { ok: true });
  await page.evaluate(() => window.studio.settled());
  const text2 = await page.evaluate(() => window.studio.text());
  await page.evaluate((p) => window.studio.drawPixels(p, [[3, 3, 255, 0, 255], [4, 3, 255, 0, 255]]), picture);
  const after = await readFile(page, picture);
  assert.notDeepEqual(after, before);

  // Ctrl+Z in the text undoes the picture first, then the map, then the typing.
  await page.locator('.cm-content').click();
  await page.keyboard.press('Control+z');
  await page.evaluate(() => window.studio.settled());
  assert.deepEqual(await readFile(page, picture), before, 'the picture stroke is undone first');
  assert.equal(await page.evaluate(() => window.studio.text()), text2);
  await page.locator('.map-scroll').focus();
  await page.keyboard.press('Control+z');
  await page.evaluate(() => window.studio.settled());
  assert.equal(await page.evaluate(() => window.studio.text()), text1, 'then the map stroke');
  await page.keyboard.press('Control+z');
  await page.evaluate(() => window.studio.settled());
  assert.equal(await page.evaluate(() => window.studio.text()), text0, 'then the typing');

  // And again forwards.
  await page.keyboard.press('Control+y');
  await page.keyboard.press('Control+y');
  await page.keyboard.press('Control+y');
  await page.evaluate(() => window.studio.settled());
  assert.equal(await page.evaluate(() => window.studio.text()), text2);
  assert.deepEqual(await readFile(page, picture), after);

  // A new edit after an undo drops what could be redone.
  await page.evaluate(() => window.studio.undo());
  await page.evaluate((p) => window.studio.drawPixels(p, [[0, 0, 1, 2, 3]]), picture);
  assert.equal(await page.evaluate(() => window.studio.redo()), false);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a reload in the middle of drawing keeps every settled stroke, and a restored version brings its picture back', async () => {
  const context = await site.browser.newContext({ viewport: { width: 1400, height: 1000 } });
  const page = await openStudio(site.browser, site.url, { context });
  await template(page);
  const picture = 'images/wall.bmp';
  await page.evaluate((p) => window.studio.openPicture(p), picture);
  await page.getByRole('combobox', { name: 'Zoom' }).selectOption('4');
  await page.getByRole('button', { name: 'Colour #00ff00' }).first().click();
  await stroke(page, [[5, 5], [20, 5]]);
  const first = await readFile(page, picture);
  await stroke(page, [[5, 40], [20, 40]]);
  const second = await readFile(page, picture);
  // A third stroke pressed but never released when the page goes.
  const [x, y] = await pixelPoint(page, 50, 50);
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x + 40, y, { steps: 4 });
  await page.reload();
  await page.evaluate(() => window.studio.ready);
  await page.evaluate(() => window.studio.settled());
  const kept = await readFile(page, picture);
  assert.deepEqual(kept, second, 'both settled strokes, and nothing of the unfinished one');
  const shown = bmpOf(kept);
  assert.equal(shown.rgb(10, 5), 0x00ff00);
  assert.equal(shown.rgb(10, 40), 0x00ff00);

  // The history: the version after the first stroke holds the picture as
  // it was then; restoring it brings that back, as one undo step.
  const history = await page.evaluate(async () => {
    const db = await new Promise((res, rej) => {
      const r = indexedDB.open('tirva-studio');
      r.onsuccess = () => res(r.result);
      r.onerror = () => rej(r.error);
    });
    const all = await new Promise((res) => {
      const q = db.transaction('versions').objectStore('versions').getAll();
      q.onsuccess = () => res(q.result);
    });
    const blobs = await new Promise((res) => {
      const q = db.transaction('blobs').objectStore('blobs').getAll();
      q.onsuccess = () => res(q.result);
    });
    return {
      versions: all.map((v) => ({ id: v.id, files: v.files ?? [] })),
      blobs: blobs.map((b) => `${b.id} ${b.hash}`).sort(),
    };
  });
  assert.ok(history.versions.length >= 3);
  assert.ok(history.versions.every((v) => v.files.length > 20), 'every version lists every file');
  // Every content a version holds is stored, once, and nothing else is.
  const held = [...new Set(history.versions.flatMap((v) => v.files.map(([, hash]) => `${v.id} ${hash}`)))].sort();
  assert.deepEqual(history.blobs, held);
  const listed = history.versions.reduce((n, v) => n + v.files.length, 0);
  assert.ok(held.length < listed, `${held.length} contents for ${listed} files listed`);
  // Newest first: [0] is now (second stroke), [1] the first stroke.
  await page.evaluate(() => window.studio.restoreVersion(1));
  await page.evaluate(() => window.studio.settled());
  assert.deepEqual(await readFile(page, picture), first);
  await page.evaluate(() => window.studio.undo());
  await page.evaluate(() => window.studio.settled());
  assert.deepEqual(await readFile(page, picture), second, 'the restore is one step');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('an animated cell\'s frames side by side, the one before beneath, and the loop as the game plays it', async () => {
  const page = await openStudio(site.browser, site.url, { viewport: { width: 1400, height: 1000 } });
  await template(page);
  // The chest has two frames, 8 ticks each.
  await page.getByRole('button', { name: /^Paint c/ }).dblclick();
  await page.waitForFunction(() => window.studio.pictureEditor?.state().path === 'images/chest1.bmp');
  const s = await page.evaluate(() => window.studio.pictureEditor.state());
  assert.deepEqual(s.frames, ['images/chest1.bmp', 'images/chest2.bmp']);
  assert.equal(s.path, 'images/chest1.bmp');
  assert.equal(s.period, 8);
  const frames = await page.evaluate(() => [0, 7, 8, 15, 16].map((t) => window.studio.pictureEditor.loopFrame(t)));
  assert.deepEqual(frames, [0, 0, 1, 1, 0]);
  // The game's own count of frames and period for it.
  const dump = spawnSync(env.tirva, ['--headless', '--data', path.join(path.dirname(env.game), 'template'), '--script', '-'],
    { input: 'key ENTER\nkey ENTER\ndump\n', encoding: 'utf8' });
  const chest = JSON.parse(dump.stdout.trim().split('\n').pop()).cells.find((c) => c.symbol === 'c');
  assert.deepEqual([chest.frames, chest.period], [2, 8]);

  // The second frame: the first shows faintly beneath it.
  await page.getByRole('button', { name: 'Frame 2: images/chest2.bmp' }).click();
  await page.evaluate(() => window.studio.drawPixels('images/chest2.bmp', [[0, 0, 0, 0, 0]]));
  const chest1 = bmpOf(await readFile(page, 'images/chest1.bmp'));
  const chest2 = bmpOf(await readFile(page, 'images/chest2.bmp'));
  // A pixel where the frames differ shows a mix of the two.
  let at = null;
  for (let y = 0; y < 96 && !at; ++y) for (let x = 0; x < 128 && !at; ++x) if (chest1.rgb(x, y) !== chest2.rgb(x, y)) at = [x, y];
  assert.ok(at, 'the frames differ somewhere');
  const withOnion = await page.evaluate(([x, y]) => window.studio.pictureEditor.shown(x, y), at);
  await page.getByRole('checkbox', { name: /Previous frame beneath/ }).uncheck();
  const without = await page.evaluate(([x, y]) => window.studio.pictureEditor.shown(x, y), at);
  const rgb = (v) => [v >> 16, (v >> 8) & 255, v & 255];
  assert.deepEqual(without.slice(0, 3), rgb(chest2.rgb(...at)));
  assert.notDeepEqual(withOnion.slice(0, 3), without.slice(0, 3));
  await page.getByRole('checkbox', { name: /Previous frame beneath/ }).check();
  await page.getByRole('button', { name: '▶ Play', exact: true }).click();
  await page.locator('[data-panel="picture"]').screenshot({ path: path.join(shots, 'studio-picture-frames.png') });
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a sprite erased to black draws transparent in the preview, shown as squares in the editor', async () => {
  const page = await openStudio(site.browser, site.url, { viewport: { width: 1400, height: 1000 } });
  await template(page);
  await page.evaluate(() => window.studio.preview.pause());
  const previewPixels = () => page.evaluate(() => {
    const c = document.getElementById('preview');
    const copy = document.createElement('canvas');
    copy.width = c.width;
    copy.height = c.height;
    copy.getContext('2d').drawImage(c, 0, 0);
    return Array.from(copy.getContext('2d').getImageData(0, 0, c.width, c.height).data);
  });
  const all = [];
  for (let y = 0; y < 64; ++y) for (let x = 0; x < 64; ++x) all.push([x, y]);
  const withSprite = await previewPixels();
  // Erased with the eraser over the whole sprite, a 4-pixel pen row by row.
  await page.evaluate(() => window.studio.openPicture('images/tirva.bmp'));
  await page.getByRole('combobox', { name: 'Zoom' }).selectOption('4');
  await page.getByRole('combobox', { name: 'Pen size' }).selectOption('4');
  await page.getByRole('button', { name: 'Eraser' }).click();
  for (let y = 1; y < 64; y += 4) await stroke(page, [[0, y], [63, y]]);
  const erased = bmpOf(await readFile(page, 'images/tirva.bmp'));
  for (const [x, y] of all) assert.equal(erased.rgb(x, y), 0, `pixel ${x}, ${y} is black`);
  const shown = await page.evaluate(() => [window.studio.pictureEditor.shown(0, 0), window.studio.pictureEditor.shown(2, 0)]);
  for (const p of shown) assert.ok(p[0] > 150 && p[0] === p[1] && p[1] === p[2], `a grey square, not black: ${p}`);
  await page.locator('[data-panel="picture"]').screenshot({ path: path.join(shots, 'studio-picture-sprite.png') });
  await page.evaluate(() => window.studio.preview.pause());
  const blackSprite = await previewPixels();
  // Pure white is transparent too: the preview must be the same.
  await page.evaluate((px) => window.studio.drawPixels('images/tirva.bmp', px.map(([x, y]) => [x, y, 255, 255, 255])), all);
  await page.evaluate(() => window.studio.preview.pause());
  const whiteSprite = await previewPixels();
  assert.deepEqual(blackSprite, whiteSprite, 'black draws as white does: transparent');
  assert.notDeepEqual(blackSprite, withSprite, 'the sprite was drawn before');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the size warning, natively and in the studio, says what the game shows', async () => {
  const page = await openStudio(site.browser, site.url);
  await template(page);
  await page.evaluate((b) => window.studio.writeFile('images/meadow.bmp', new Uint8Array(b)), [...solidBmp(32, 32, 0x00ff00)]);
  await page.evaluate(() => window.studio.settled());
  const warning = (await page.evaluate(() => window.studio.diagnostics())).find((d) => d.message.includes('meadow.bmp'));
  assert.ok(warning);
  assert.equal(warning.severity, 'warning');
  assert.equal(warning.message, 'the picture ".\\images\\meadow.bmp" is 32 x 32, not 128 x 96 (a map cell): the game draws it ' +
    'at the top left of the cell, so the cell\'s right 96 columns and bottom 64 rows stay black');
  const files = {};
  for (const { path: p } of await page.evaluate(() => window.studio.project().files)) files[p] = await readFile(page, p);
  const native = nativeCheck(files);
  assert.deepEqual(native.diagnostics, await page.evaluate(() => window.studio.diagnostics()));
  // New pictures come at the size their use draws, from the module's table.
  const made = await page.evaluate(async () => {
    const out = [];
    for (const [i, use] of ['cell', 'item', 'sprite', 'screen', 'toolbar'].entries()) {
      await window.studio.newPicture(`images/new${i}.bmp`, use);
      const s = window.studio.pictureEditor.state();
      out.push([use, s.width, s.height]);
    }
    return out;
  });
  assert.deepEqual(made, [['cell', 128, 96], ['item', 64, 64], ['sprite', 64, 64], ['screen', 640, 480], ['toolbar', 200, 100]]);
  await page.evaluate(() => window.studio.newPicture('images/end.bmp', 'screen'));
  assert.deepEqual(await page.evaluate(() => [window.studio.pictureEditor.state().width, window.studio.pictureEditor.state().height]),
    [320, 240], 'the end picture is drawn doubled: half a screen');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the map: a fill of a region, a filled rectangle, the eyedropper and painting by keys, each one undo step', async () => {
  const page = await openStudio(site.browser, site.url, { viewport: { width: 1400, height: 1000 } });
  await template(page);
  await page.evaluate(() => window.studio.map.zoom(4));
  const rows = () => page.evaluate(() => window.studio.map.info().rows);
  // The map opens scrolled so that the start is in view.
  const start = await page.evaluate(() => window.studio.map.info());
  const scroll = await page.evaluate(() => window.studio.map.scroll());
  assert.ok(scroll[0] <= start.startX * 32 && scroll[1] <= start.startY * 24);
  // The keys' cell cursor starts on the start; a click moves it.
  assert.deepEqual(await page.evaluate(() => window.studio.map.keyCell()), { column: start.startX, row: start.startY });
  const at = async (c, r) => {
    const box = await page.locator('.map-scroll').boundingBox();
    const [sx, sy] = await page.evaluate(() => window.studio.map.scroll());
    return [box.x + (c + 0.5) * 32 - sx, box.y + (r + 0.5) * 24 - sy];
  };
  const before = await rows();
  // The eyedropper by a right click: the wall.
  const wall = before.findIndex((row) => row.includes('#'));
  let [x, y] = await at(before[wall].indexOf('#'), wall);
  await page.mouse.click(x, y, { button: 'right' });
  assert.equal(await page.evaluate(() => window.studio.map.selected()), '#');
  // Alt+click picks the grass.
  const grassRow = before.findIndex((row) => row.includes('.'));
  [x, y] = await at(before[grassRow].indexOf('.'), grassRow);
  await page.keyboard.down('Alt');
  await page.mouse.click(x, y);
  await page.keyboard.up('Alt');
  assert.equal(await page.evaluate(() => window.studio.map.selected()), '.');

  // A fill of the grass region with the key kind.
  await page.getByRole('button', { name: /^Paint k/ }).click();
  await page.getByRole('combobox', { name: 'Map tool' }).selectOption('fill');
  await page.mouse.click(x, y);
  await page.evaluate(() => window.studio.settled());
  const filled = await rows();
  // The region: grass cells joined side by side to the one clicked.
  const region = new Set();
  const todo = [[before[grassRow].indexOf('.'), grassRow]];
  while (todo.length > 0) {
    const [c, r] = todo.pop();
    if (region.has(`${c},${r}`) || before[r]?.[c] !== '.') continue;
    region.add(`${c},${r}`);
    todo.push([c + 1, r], [c - 1, r], [c, r + 1], [c, r - 1]);
  }
  assert.ok(region.size > 1);
  for (let r = 0; r < before.length; ++r)
    for (let c = 0; c < before[r].length; ++c)
      assert.equal(filled[r][c], region.has(`${c},${r}`) ? 'k' : before[r][c], `cell ${c}, ${r}`);
  await page.evaluate(() => window.studio.undo());
  await page.evaluate(() => window.studio.settled());
  assert.deepEqual(await rows(), before, 'the fill is one step');

  // A filled rectangle of walls from (1, 1) to (2, 2).
  await page.getByRole('button', { name: /^Paint #/ }).click();
  await page.getByRole('combobox', { name: 'Map tool' }).selectOption('rectangle');
  [x, y] = await at(1, 1);
  await page.mouse.move(x, y);
  await page.mouse.down();
  const [x2, y2] = await at(2, 2);
  await page.mouse.move(x2, y2, { steps: 4 });
  await page.mouse.up();
  await page.evaluate(() => window.studio.settled());
  const rect = await rows();
  for (const [c, r] of [[1, 1], [2, 1], [1, 2], [2, 2]]) assert.equal(rect[r][c], '#', `cell ${c}, ${r}`);
  await page.evaluate(() => window.studio.undo());
  await page.evaluate(() => window.studio.settled());
  assert.deepEqual(await rows(), before, 'the rectangle is one step');

  // Keys: the cursor is where the last press was; right, Space paints; [ and ] step through the kinds.
  await page.locator('.map-scroll').focus();
  assert.deepEqual(await page.evaluate(() => window.studio.map.keyCell()), { column: 1, row: 1 });
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('[');
  const kind = await page.evaluate(() => window.studio.map.selected());
  assert.notEqual(kind, '#');
  await page.keyboard.press('Space');
  await page.evaluate(() => window.studio.settled());
  assert.equal((await rows())[1][2], kind);
  await page.evaluate(() => window.studio.undo());
  await page.evaluate(() => window.studio.settled());
  assert.deepEqual(await rows(), before, 'a key stroke is one step');
  await page.keyboard.press(']');
  assert.notEqual(await page.evaluate(() => window.studio.map.selected()), kind);

  // Each kind named on hover, and the palette filtered by typing.
  const titles = await page.evaluate(() => window.studio.map.shownKinds());
  assert.ok(titles.some((t) => /^c: line \d+, chest1\.bmp$/.test(t)), titles.join(' | '));
  await page.getByRole('searchbox', { name: /Filter the cell kinds/ }).fill('door');
  assert.deepEqual((await page.evaluate(() => window.studio.map.shownKinds())).map((t) => t[0]).sort(), ['D', 'o', 's']);
  await page.locator('[data-panel="map"]').screenshot({ path: path.join(shots, 'studio-map-tools.png') });
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('bad input: huge or empty pastes are refused with their size, a read-only tab says so, the PNG is the picture', async () => {
  const context = await site.browser.newContext({ viewport: { width: 1400, height: 1000 }, acceptDownloads: true });
  const page = await openStudio(site.browser, site.url, { context });
  await template(page);
  await page.evaluate(() => window.studio.openPicture('images/door.bmp'));
  const said = await page.evaluate(async () => {
    const ed = window.studio.pictureEditor;
    const out = [await ed.pasteImage(null)];
    out.push(await ed.pasteImage(new Uint8Array(65 * 1024 * 1024), 'image/png'));
    return out;
  });
  assert.equal(said[0], 'The clipboard holds no image.');
  assert.match(said[1], /is refused: it is 65 MB \(a picture may hold at most 64 MB\)/);
  // A real paste event holding text only, and one holding an image too wide.
  const pasted = await page.evaluate(async () => {
    const canvas = document.querySelector('.picture-canvas');
    const status = () => document.querySelector('.picture-status').textContent;
    const paste = async (data) => {
      // The editor decodes a pasted image before it answers: the answer is
      // the status line's next text (each paste below gives another).
      const before = status();
      canvas.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
      for (let i = 0; i < 600 && status() === before; ++i) await new Promise((r) => setTimeout(r, 50));
      return status();
    };
    const text = new DataTransfer();
    text.setData('text/plain', 'hello');
    const wide = new OffscreenCanvas(16385, 1);
    wide.getContext('2d').fillRect(0, 0, 16385, 1);
    const blob = await wide.convertToBlob({ type: 'image/png' });
    const image = new DataTransfer();
    image.items.add(new File([blob], 'wide.png', { type: 'image/png' }));
    const small = new OffscreenCanvas(3, 2);
    const sc = small.getContext('2d');
    sc.fillStyle = '#ff00ff';
    sc.fillRect(0, 0, 3, 2);
    const smallData = new DataTransfer();
    smallData.items.add(new File([await small.convertToBlob({ type: 'image/png' })], 'small.png', { type: 'image/png' }));
    return [await paste(text), await paste(image), await paste(smallData)];
  });
  assert.equal(pasted[0], 'The clipboard holds no image.');
  assert.equal(pasted[1], 'The pasted image is refused: it is 16385 x 1 pixels (at most 16384 a side).');
  assert.equal(pasted[2], 'Pasted 3 x 2 pixels at (0, 0).');
  await page.evaluate(() => window.studio.settled());
  const door = bmpOf(await readFile(page, 'images/door.bmp'));
  assert.equal(door.rgb(2, 1), 0xff00ff);

  // Save PNG: a download of the picture's own pixels.
  const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Save PNG' }).click()]);
  assert.equal(download.suggestedFilename(), 'door.png');
  const pngFile = path.join(tempDir('tirva-png-'), 'door.png');
  await download.saveAs(pngFile);
  const back = await page.evaluate(async (b) => {
    const bitmap = await createImageBitmap(new Blob([new Uint8Array(b)]));
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    c.getContext('2d').drawImage(bitmap, 0, 0);
    const d = c.getContext('2d').getImageData(0, 0, bitmap.width, bitmap.height).data;
    return [bitmap.width, bitmap.height, [d[(1 * bitmap.width + 2) * 4], d[(1 * bitmap.width + 2) * 4 + 1], d[(1 * bitmap.width + 2) * 4 + 2]]];
  }, [...fs.readFileSync(pngFile)]);
  assert.deepEqual(back, [door.width, door.height, [255, 0, 255]]);

  // The same project in a second tab is read-only: drawing says so and changes nothing.
  const second = await context.newPage();
  await second.goto(new URL('studio.html', site.url).href);
  await second.evaluate(() => window.studio.ready);
  await second.evaluate(() => window.studio.openPicture('images/door.bmp'));
  const [bx, by] = await pixelPoint(second, 5, 5);
  await second.mouse.click(bx, by);
  assert.equal(await second.locator('.picture-status').textContent(),
    'This project is open in another tab: here it is read-only, so nothing can be drawn or changed.');
  assert.deepEqual(await second.evaluate(() => window.studio.newPicture('images/x.bmp', 'cell')),
    { ok: false, error: 'This project is open in another tab: here it is read-only, so nothing can be drawn or changed.' });
  assert.deepEqual(bmpOf(await readFile(page, 'images/door.bmp')).rgb(5, 5), door.rgb(5, 5));
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('an image on the system clipboard becomes a new picture at the size its use draws, the image at its top left', async () => {
  const context = await site.browser.newContext({ viewport: { width: 1400, height: 1000 } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: site.url });
  const page = await openStudio(site.browser, site.url, { context });
  await template(page);
  // The clipboard answers a focused page only.
  await page.bringToFront();
  await page.evaluate(async () => {
    const c = new OffscreenCanvas(5, 4);
    const g = c.getContext('2d');
    g.fillStyle = '#123456';
    g.fillRect(0, 0, 5, 4);
    await navigator.clipboard.write([new ClipboardItem({ 'image/png': await c.convertToBlob({ type: 'image/png' }) })]);
  });
  await page.getByRole('textbox', { name: 'New picture’s path' }).fill('images/clip.bmp');
  await page.getByRole('combobox', { name: 'Its use' }).selectOption('item');
  await page.getByRole('combobox', { name: 'From' }).selectOption('clipboard');
  await page.getByRole('button', { name: 'New picture' }).click();
  await page.waitForFunction(() => window.studio.pictureEditor?.state().path === 'images/clip.bmp');
  await page.evaluate(() => window.studio.settled());
  const made = bmpOf(await readFile(page, 'images/clip.bmp'));
  assert.deepEqual([made.width, made.height], [64, 64]);
  assert.equal(made.rgb(4, 3), 0x123456);
  assert.equal(made.rgb(5, 3), 0);
  assert.equal(made.rgb(4, 4), 0);
  // A clipboard without an image says so, and makes nothing.
  await page.evaluate(() => navigator.clipboard.writeText('just words'));
  await page.getByRole('textbox', { name: 'New picture’s path' }).fill('images/none.bmp');
  await page.getByRole('button', { name: 'New picture' }).click();
  await page.waitForFunction(() => document.querySelector('.picture-status').textContent === 'The clipboard holds no image.');
  assert.ok(!(await page.evaluate(() => window.studio.project().files.some((f) => f.path === 'images/none.bmp'))));
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the selection moves and pastes a copy, and flip and rotate turn it or the whole picture, each one step', async () => {
  const page = await openStudio(site.browser, site.url, { viewport: { width: 1400, height: 1000 } });
  await template(page);
  const picture = 'images/door.bmp';
  await page.evaluate((p) => window.studio.openPicture(p), picture);
  await page.getByRole('combobox', { name: 'Zoom' }).selectOption('4');
  const original = await page.evaluate(() => window.studio.pictureEditor.pixel(10, 10));
  // A 2 x 2 block of colours at (10, 10): red, green / blue, white.
  await page.evaluate((p) => window.studio.drawPixels(p, [[10, 10, 255, 0, 0], [11, 10, 0, 255, 0], [10, 11, 0, 0, 255], [11, 11, 255, 255, 255]]), picture);
  const ed = (f, ...a) => page.evaluate(([name, args]) => window.studio.pictureEditor[name](...args), [f, a]);
  const under = await ed('pixel', 20, 20);
  // Select it with the pointer, then drag it by its inside to (20, 20).
  await page.getByRole('button', { name: 'Select', exact: true }).click();
  await stroke(page, [[10, 10], [11, 11]]);
  assert.deepEqual((await ed('state')).selection, { x: 10, y: 10, w: 2, h: 2, block: null, lifted: false });
  await stroke(page, [[10, 10], [15, 15], [20, 20]]);
  assert.equal(await ed('pixel', 20, 20), 0xff0000);
  assert.equal(await ed('pixel', 21, 21), 0xffffff);
  assert.equal(await ed('pixel', 10, 10), 0, 'the place it left is the eraser\'s black');
  // Copy, select elsewhere, paste: a second copy there.
  await page.getByRole('button', { name: 'Copy', exact: true }).click();
  await stroke(page, [[40, 40], [40, 40]]);
  await page.getByRole('button', { name: 'Paste', exact: true }).click();
  await page.evaluate(() => window.studio.settled());
  assert.deepEqual([await ed('pixel', 40, 40), await ed('pixel', 41, 40), await ed('pixel', 40, 41)], [0xff0000, 0x00ff00, 0x0000ff]);
  // Flip the selection (the pasted block) left to right, then turn it.
  await page.getByRole('button', { name: 'Flip ↔' }).click();
  assert.deepEqual([await ed('pixel', 40, 40), await ed('pixel', 41, 40)], [0x00ff00, 0xff0000]);
  await page.getByRole('button', { name: 'Rotate 90°' }).click();
  // Green red / white blue turned clockwise: white green / blue red.
  assert.deepEqual([await ed('pixel', 40, 40), await ed('pixel', 41, 40), await ed('pixel', 40, 41), await ed('pixel', 41, 41)],
    [0xffffff, 0x00ff00, 0x0000ff, 0xff0000]);
  // The whole picture: Escape drops the selection; a turn swaps its sides.
  await page.locator('.picture-canvas').focus();
  await page.keyboard.press('Escape');
  await page.getByRole('button', { name: 'Rotate 90°' }).click();
  await page.evaluate(() => window.studio.settled());
  assert.deepEqual([(await ed('state')).width, (await ed('state')).height], [96, 128]);
  assert.deepEqual([bmpOf(await readFile(page, picture)).width, bmpOf(await readFile(page, picture)).height], [96, 128]);
  // Each was one step (a selection drawn changes nothing, and is none):
  // five undos go back to the block at (10, 10), a sixth takes it away.
  for (let i = 0; i < 5; ++i) assert.equal(await page.evaluate(() => window.studio.undo()), true);
  await page.evaluate(() => window.studio.settled());
  assert.deepEqual([await ed('pixel', 10, 10), await ed('pixel', 11, 11), await ed('pixel', 20, 20)], [0xff0000, 0xffffff, under]);
  await page.evaluate(() => window.studio.undo());
  await page.evaluate(() => window.studio.settled());
  assert.equal(await ed('pixel', 10, 10), original, 'the block drawn is undone last');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('from the template, a new cell kind\'s and a new item\'s pictures drawn, painted, played to the end, and a zip the native check finds clean', async () => {
  const page = await openStudio(site.browser, site.url, { viewport: { width: 1400, height: 1000 } });
  await template(page);
  const added = '\nклетка\nсимвол z\nкартинка .\\images\\flowers.bmp\n-клетка\n' +
    'предмет камень\nкартинка .\\images\\stone.bmp\nприобрести\n-предмет\n';
  await page.evaluate((t) => window.studio.setText(window.studio.text() + t), added);
  await page.evaluate(() => window.studio.settled());
  for (const name of ['flowers', 'stone']) {
    await page.locator('#problems li', { hasText: `${name}.bmp` }).getByRole('button', { name: 'Draw it' }).first().click();
    await page.waitForFunction((p) => window.studio.pictureEditor?.state().path === p, `images/${name}.bmp`);
    await page.getByRole('combobox', { name: 'Zoom' }).selectOption('2');
    await page.getByRole('button', { name: 'Colour #ffff00' }).first().click();
    await page.getByRole('button', { name: 'Filled rectangle' }).click();
    await stroke(page, [[4, 4], [40, 40]]);
  }
  assert.deepEqual([bmpOf(await readFile(page, 'images/stone.bmp')).width, bmpOf(await readFile(page, 'images/stone.bmp')).height], [64, 64]);
  // Painted onto the map with the brush where the grass is.
  await page.evaluate(() => window.studio.map.zoom(4));
  await page.getByRole('button', { name: /^Paint z/ }).click();
  const rows = await page.evaluate(() => window.studio.map.info().rows);
  const r = rows.findIndex((row) => row.includes('.'));
  const box = await page.locator('.map-scroll').boundingBox();
  const [sx, sy] = await page.evaluate(() => window.studio.map.scroll());
  await page.mouse.click(box.x + (rows[r].indexOf('.') + 0.5) * 32 - sx, box.y + (r + 0.5) * 24 - sy);
  await page.evaluate(() => window.studio.settled());
  assert.ok((await page.evaluate(() => window.studio.map.info().rows)).join('').includes('z'));
  // Played to the end in the preview, as the explorer found the way.
  const lines = await page.evaluate(() => window.studio.explore());
  assert.match(lines.hero[0], /the end is reachable/);
  await page.evaluate(() => window.studio.explorer.play(0, -1));
  assert.equal(await page.evaluate(() => window.studio.preview.state().state), 'STATE_END');
  // The zip: the native check finds nothing at all.
  const zip = Buffer.from(await page.evaluate(async () => [...await window.studio.downloadZip()]));
  const dir = tempDir('tirva-new-');
  for (const [name, bytes] of Object.entries(fflate.unzipSync(new Uint8Array(zip)))) {
    if (name.endsWith('/')) continue;
    fs.mkdirSync(path.dirname(path.join(dir, name)), { recursive: true });
    fs.writeFileSync(path.join(dir, name), bytes);
  }
  const check = spawnSync(env.tirva, ['--check', '--data', path.join(dir, fs.readdirSync(dir)[0])], { encoding: 'utf8', env: { ...process.env, LC_ALL: 'C.UTF-8' } });
  assert.equal(check.status, 0, check.stdout);
  assert.match(check.stdout, /: 0 errors, 0 warnings\n$/);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
