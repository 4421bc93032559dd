// The studio's map and explorer panels through the page: a paint rewrites
// the right map row (and the downloaded zip's --map shows it), undo gives
// the text back byte for byte, the start marker dragged moves "начало", an
// edge row is added; the explorer's lines equal the native `tirva
// --explore` lines (the demo, a dead end, an unreachable end, a stopped
// search), a dead end's play button brings the preview where the native
// driver goes with the same keys, and a pinned solution broken by an edit is
// reported at its move, as the native check reports it, and a shortcut is
// reported too.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { siteAndBrowser, env, readBmp, fflate } from './lib.mjs';
import { openStudio, tempDir } from './studio_lib.mjs';

const site = siteAndBrowser();

async function downloaded(page) {
  const b64 = await page.evaluate(async () => {
    const bytes = await window.studio.downloadZip();
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(s);
  });
  const files = fflate.unzipSync(new Uint8Array(Buffer.from(b64, 'base64')));
  const dir = tempDir('tirva-zip-');
  for (const [name, data] of Object.entries(files)) {
    if (name.endsWith('/')) continue;
    const at = path.join(dir, name);
    fs.mkdirSync(path.dirname(at), { recursive: true });
    fs.writeFileSync(at, data);
  }
  // The zip holds NAME/images/...: the game folder is its one top folder.
  const top = fs.readdirSync(dir).find((n) => fs.existsSync(path.join(dir, n, 'images', 'level.txt')));
  return top ? path.join(dir, top) : dir;
}

const levelOf = async (page) => Buffer.from(await page.evaluate(async () => [...await window.studio.readFile('images/level.txt')]));
const linesOf = (text) => text.split('\n');

test('a paint rewrites one map row; --map of the zip shows it; undo gives the bytes back; the start drag; an edge row', async () => {
  const page = await openStudio(site.browser, site.url);
  await page.evaluate(() => window.studio.newProject('template'));
  await page.evaluate(() => window.studio.settled());
  const before = await page.evaluate(() => window.studio.text());
  const bytesBefore = await levelOf(page);

  const painted = await page.evaluate(() => window.studio.paint(2, 1, '#'));
  assert.deepEqual(painted, { ok: true });
  await page.evaluate(() => window.studio.settled());
  const after = await page.evaluate(() => window.studio.text());
  const a = linesOf(before), b = linesOf(after);
  assert.equal(a.length, b.length);
  const changed = a.map((l, i) => (l === b[i] ? -1 : i)).filter((i) => i >= 0);
  assert.equal(changed.length, 1, 'one line changed');
  assert.equal(a[changed[0]], '#..k..#..#');
  assert.equal(b[changed[0]], '#.#k..#..#');

  // The downloaded game's --map: the painted cell is the wall's picture.
  const game = await downloaded(page);
  const shot = path.join(tempDir('tirva-map-'), 'map.bmp');
  const r = spawnSync(env.tirva, ['--map', shot, '--data', game], { encoding: 'utf8' });
  assert.equal(r.status, 0, r.stderr);
  const map = readBmp(shot);
  const pixelOf = (column, row) => map.rgb(column * 128 + 64, row * 96 + 40);
  assert.equal(pixelOf(2, 1), pixelOf(0, 0), 'the painted cell shows the wall');
  assert.notEqual(pixelOf(1, 1), pixelOf(0, 0));

  // Undo in the editor: the text and the file's bytes as they were.
  await page.click('.cm-content');
  await page.keyboard.press('Control+z');
  await page.evaluate(() => window.studio.settled());
  assert.equal(await page.evaluate(() => window.studio.text()), before);
  assert.deepEqual(await levelOf(page), bytesBefore);

  // The start marker (the hero's start, column 1, row 2) dragged one cell
  // right and one down.
  await page.evaluate(() => window.studio.map.zoom(4));
  const canvas = page.locator('[data-panel="map"] .map-scroll');
  // The mouse reaches only what is on the screen.
  await canvas.scrollIntoViewIfNeeded();
  const box = await canvas.boundingBox();
  const [w, h] = await page.evaluate(() => window.studio.map.cellSize());
  await page.mouse.move(box.x + 1.5 * w, box.y + 2.5 * h);
  await page.mouse.down();
  await page.mouse.move(box.x + 2.5 * w, box.y + 3.2 * h, { steps: 4 });
  await page.mouse.up();
  await page.evaluate(() => window.studio.settled());
  const moved = linesOf(await page.evaluate(() => window.studio.text()));
  assert.ok(moved.includes('начало 2 3'), 'the start line says the new cell');
  assert.ok(!moved.includes('начало 1 2'));
  assert.deepEqual(await page.evaluate(() => [window.studio.preview.state().x, window.studio.preview.state().y]), [2, 3]);

  // A row of the chosen kind added below.
  await page.evaluate(() => window.studio.map.select('#'));
  const edge = await page.evaluate(() => window.studio.map.edge('bottom', true));
  assert.equal(edge.ok, true);
  await page.evaluate(() => window.studio.settled());
  assert.equal(await page.evaluate(() => window.studio.map.info().rowCount), 6);
  const grown = linesOf(await page.evaluate(() => window.studio.text()));
  const end = grown.indexOf('-карта');
  assert.deepEqual(grown.slice(end - 2, end), ['##########', '##########']);
  // A paint outside the map is refused and leaves the text.
  const text = await page.evaluate(() => window.studio.text());
  const refused = await page.evaluate(() => window.studio.paint(1, 99, '#'));
  assert.equal(refused.ok, false);
  assert.match(refused.error, /row 99 is not in the hero's map/);
  assert.equal(await page.evaluate(() => window.studio.text()), text);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

function nativeExplore(folder, who, bound = 200000) {
  return spawnSync(env.tirva, ['--explore', '--character', who, '--max-states', String(bound)], { cwd: folder, encoding: 'utf8' }).stdout;
}
const asLines = (stdout) => stdout.replace(/\n$/, '').split('\n');

const COMMON = 'клетка\nсимвол .\n-клетка\nклетка\nсимвол #\nдействие "попытка пройти"\nсказать Стена\nждать 2\n-действие\n-клетка\n' +
  'клетка\nсимвол E\nдействие "попытка пройти"\nконец\n-действие\n-клетка\n';
const LOST = COMMON +
  'клетка\nсимвол k\nдействие "попытка пройти"\nприобрести ключ\nизменитьрядом -1 0 .\n-действие\n-клетка\n' +
  'клетка\nсимвол s\nдействие ключ Отпереть\nпотерять ключ\nизменитьрядом 1 0 .\n-действие\n-клетка\n' +
  'клетка\nсимвол D\nдействие "попытка пройти"\nсказать Заперто\nждать 3\n-действие\n-клетка\n' +
  'предмет ключ\nдействие Выбросить\nсказать "Он мне не нужен."\nпотерять ключ\n-действие\n-предмет\n' +
  'карта\n#######\n#k.sDE#\n#######\n-карта\nначало 2 1\n';

test('the explorer panel gives the native lines: the demo and small levels, and a dead end plays in the preview', async () => {
  const page = await openStudio(site.browser, site.url);
  await page.evaluate(() => window.studio.newProject('demo'));
  let lines = await page.evaluate(() => window.studio.explore());
  assert.deepEqual(lines.hero, asLines(nativeExplore(env.game, 'hero')));
  assert.deepEqual(lines.friend, asLines(nativeExplore(env.game, 'friend')));

  const levers = (() => {
    let s = COMMON;
    for (const c of 'abcdefghijklmn') s += `клетка\nсимвол ${c}\nдействие рычаг\nизменить ${c.toUpperCase()}\n-действие\n-клетка\n` +
      `клетка\nсимвол ${c.toUpperCase()}\nдействие рычаг\nизменить ${c}\n-действие\n-клетка\n`;
    return s + 'предмет рычаг\nприобрести\n-предмет\nкарта\n################\n#abcdefghijklmn#\n#..............#\n#######E########\n-карта\nначало 1 2\n';
  })();
  const cases = [
    ['a dead end', LOST],
    ['an unreachable end', COMMON + 'карта\n#####\n#.#E#\n#####\n-карта\nначало 1 1\n'],
    ['a stopped search', levers],
  ];
  for (const [name, text] of cases) {
    const dir = tempDir('tirva-level-');
    fs.mkdirSync(path.join(dir, 'images'));
    fs.writeFileSync(path.join(dir, 'images', 'level.txt'), text);
    await page.evaluate((t) => window.studio.setText(t), text);
    lines = await page.evaluate(() => window.studio.explore());
    assert.deepEqual(lines.hero, asLines(nativeExplore(dir, 'hero')), name);
    assert.deepEqual(lines.friend, asLines(nativeExplore(dir, 'friend')), name);
  }
  // The stopped search offers to go on.
  assert.equal(await page.locator('[data-panel="explorer"] button', { hasText: 'Search further' }).isVisible(), true);

  // The dead end's play button: the preview ends where the native driver
  // ends after the poster, the choice and the same moves.
  await page.evaluate((t) => window.studio.setText(t), LOST);
  await page.evaluate(() => window.studio.explore());
  const results = await page.evaluate(() => window.studio.explorer.results());
  const index = results[0].warnings.findIndex((w) => w.keys.length > 0);
  assert.ok(index >= 0);
  await page.locator('[data-panel="explorer"] select[aria-label="Replays play"]').selectOption('instant');
  await page.locator(`[data-panel="explorer"] [data-character="0"] li:nth-child(${index + 2}) .explorer-play`).click();
  const state = await page.evaluate(() => window.studio.preview.state());
  const dir = tempDir('tirva-lost-');
  fs.mkdirSync(path.join(dir, 'images'));
  fs.writeFileSync(path.join(dir, 'images', 'level.txt'), LOST);
  const native = spawnSync(env.tirva, ['--headless', '--script', '-'],
    { cwd: dir, input: `key ENTER\nkey ENTER\n${results[0].warnings[index].play}state\n`, encoding: 'utf8' });
  const want = JSON.parse(native.stdout.trim().split('\n').pop());
  assert.deepEqual({ ...state, tick: 0 }, { ...want, tick: 0 });
  assert.deepEqual(state.inventory, []);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a pinned solution: kept in the game, broken by a paint at its move as the native check says, and a shortcut', async () => {
  const page = await openStudio(site.browser, site.url);
  await page.evaluate(() => window.studio.newProject('template'));
  await page.evaluate(() => window.studio.explore());
  await page.evaluate(() => window.studio.explorer.pin(0));
  await page.evaluate(() => window.studio.explore());
  await page.evaluate(() => window.studio.explorer.done());
  let replay = (await page.evaluate(() => window.studio.explorer.replays()))[0];
  assert.equal(replay.finishes, true);

  // A wall where the hero's first move goes.
  await page.evaluate(() => window.studio.paint(1, 1, '#'));
  await page.evaluate(() => window.studio.explore());
  await page.evaluate(() => window.studio.explorer.done());
  replay = (await page.evaluate(() => window.studio.explorer.replays()))[0];
  assert.equal(replay.finishes, false);
  const pinnedText = await page.locator('[data-panel="explorer"] [data-character="0"] .pinned').textContent();
  assert.match(pinnedText, new RegExp(`at line ${replay.line} of images/solution-hero.txt, UP now leaves the hero at`));
  const game = await downloaded(page);
  const check = spawnSync(env.tirva, ['--check'], { cwd: game, encoding: 'utf8' });
  const warning = check.stdout.split('\n').find((l) => l.startsWith('images/solution-hero.txt:'));
  assert.ok(warning, check.stdout);
  assert.equal(Number(warning.split(':')[1]), replay.line);
  assert.equal(replay.key, 'UP');

  // Undo that, and open the wall beside the door: the pinned way still
  // finishes, and the explorer's shorter way is said to be a shortcut.
  await page.click('.cm-content');
  await page.keyboard.press('Control+z');
  await page.evaluate(() => window.studio.settled());
  await page.evaluate(() => window.studio.paint(6, 1, '.'));
  await page.evaluate(() => window.studio.explore());
  await page.evaluate(() => window.studio.explorer.done());
  replay = (await page.evaluate(() => window.studio.explorer.replays()))[0];
  assert.equal(replay.finishes, true);
  const shortcut = await page.locator('[data-panel="explorer"] [data-character="0"] .pinned').textContent();
  assert.match(shortcut, /the explorer found a shorter way: 9 key presses/);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
