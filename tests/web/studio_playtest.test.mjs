// Testing a game while making it, through the studio: play from here starts
// the preview on the cell with the items (and refuses a cell off the map);
// the inspector names the script line that runs, tick by tick, and marks it
// in the editor; the map's overlay marks a known dead end and none on a
// level without one; a wall painted over the doorstep is an error in the
// problems, the history says who can finish each version and restores the
// last finishable one; a history entry is labelled and compared; the edit
// that broke the game five versions back is found.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { siteAndBrowser, env } from './lib.mjs';
import { openStudio, tempDir, toPage } from './studio_lib.mjs';

const site = siteAndBrowser();

async function template() {
  const page = await openStudio(site.browser, site.url);
  await page.evaluate(() => window.studio.newProject('template'));
  await page.evaluate(() => window.studio.settled());
  return page;
}

const KEY_ROW = '#..k..#..#', DOOR_ROW = '#....sD.c#';

test('play from here: the place and the items, the door opened from its doorstep, a cell off the map refused', async () => {
  const page = await template();
  await page.evaluate(() => window.studio.playFrom({ character: 'hero', column: 3, row: 2, holding: ['ключ'] }));
  let state = await page.evaluate(() => window.studio.preview.state());
  assert.equal(state.x, 3);
  assert.equal(state.y, 2);
  assert.deepEqual(state.inventory, ['ключ']);
  assert.equal(state.state, 'STATE_IDLE');
  const seen = await page.evaluate(() => window.studio.inspect());
  assert.deepEqual({ x: seen.x, y: seen.y, inventory: seen.inventory, selected: seen.selected, cell: seen.cell },
    { x: 3, y: 2, inventory: ['ключ'], selected: 0, cell: '.' });

  // Next to the locked door holding the key: Enter opens it, and the way to the chest ends the game.
  await page.evaluate(() => window.studio.playFrom({ character: 0, column: 5, row: 2, holding: ['ключ'] }));
  state = await page.evaluate(() => {
    const p = window.studio.preview;
    p.pause();
    p.key('ENTER');
    p.tick(60);
    for (let i = 0; i < 3; ++i) {
      p.key('RIGHT');
      p.tick(80);
    }
    return p.state();
  });
  assert.equal(state.state, 'STATE_END');

  // The items offered are the level's, and a ticked one is held from the start of play there.
  assert.deepEqual(await page.evaluate(() => window.studio.inspectorItems()), [{ name: 'ключ', held: false }]);
  await page.locator('.play-from-items input[value="ключ"]').check();
  await page.locator('.play-from input[type=number]').first().fill('4');
  await page.locator('.play-from input[type=number]').nth(1).fill('3');
  await page.locator('.play-from button[type=submit]').click();
  state = await page.evaluate(() => window.studio.preview.state());
  assert.deepEqual([state.x, state.y, state.inventory], [4, 3, ['ключ']]);

  for (const bad of [{ column: 10, row: 2 }, { column: 1, row: 5 }, { column: 1, row: 2, holding: ['меч'] }]) {
    await assert.rejects(page.evaluate((b) => window.studio.playFrom({ character: 0, ...b }), bad), /off the map|no item "меч"/);
  }
  assert.deepEqual(page.errors, []);
});

test('the inspector names the script line that runs, tick by tick, and marks it in the editor', async () => {
  const page = await template();
  const lines = (await page.evaluate(() => window.studio.text())).split('\n');
  // The doorstep's action: its lines, as the level holds them.
  const lose = lines.indexOf('потерять ключ') + 1, say = lines.indexOf('сказать "Щёлк!"') + 1;
  assert.ok(lose > 0 && say === lose + 1);
  await page.evaluate(() => window.studio.playFrom({ character: 0, column: 5, row: 2, holding: ['ключ'] }));
  const seen = await page.evaluate(async () => {
    const p = window.studio.preview;
    p.pause();
    p.key('ENTER');
    const out = [];
    for (let i = 0; i < 4; ++i) {
      p.tick(1);
      const s = window.studio.inspect();
      out.push(s.script ? s.script.line : 0);
    }
    window.studio.inspector.show();
    return { out, marked: window.studio.inspector.marked() };
  });
  // Tick 1 runs "потерять", tick 2 "сказать", tick 3 the wait, which holds.
  assert.deepEqual(seen.out.slice(0, 3), [lose, say, say + 1]);
  assert.equal(seen.out[3], say + 1);
  assert.equal(seen.marked, say + 1);
  // On the screen: the marked line is the wait's.
  const shown = await page.evaluate(async (n) => {
    document.querySelector('.cm-content').focus();
    window.studio.inspector.reveal(n);
    await new Promise((r) => requestAnimationFrame(r));
    return document.querySelector('.cm-running-line')?.textContent ?? null;
  }, say + 1);
  assert.equal(shown, lines[say]);
  // Step and go on.
  const stepped = await page.evaluate(() => {
    const before = window.studio.preview.state().tick;
    window.studio.inspector.step();
    return window.studio.preview.state().tick - before;
  });
  assert.equal(stepped, 1);
  assert.deepEqual(page.errors, []);
});

test('the overlay: a known dead end is marked at its place; the template has none; its cells are reached', async () => {
  const page = await template();
  let overlay = await page.evaluate(() => window.studio.overlay('hero'));
  assert.deepEqual(overlay.deadEnds, []);
  for (const cell of [[1, 2], [3, 1], [5, 2], [7, 2]]) assert.ok(overlay.reachable.some(([c, r]) => c === cell[0] && r === cell[1]), `${cell} reached`);
  assert.ok(!overlay.reachable.some(([c, r]) => c === 0 && r === 0), 'the wall is not');

  // A pit below the start: stepping in walls it off behind the hero.
  const text = await page.evaluate(() => window.studio.text());
  const pit = text.replace('карта', 'клетка\nсимвол p\nдействие "попытка пройти"\nпройти\nизменитьрядом 0 -1 #\n-действие\n-клетка\n\nкарта')
    .replace('#.....#..#', '#p#...#..#');
  await page.evaluate((t) => window.studio.setText(t), pit);
  overlay = await page.evaluate(() => window.studio.overlay('hero'));
  assert.deepEqual(overlay.deadEnds, [[1, 3]]);
  assert.deepEqual(await page.evaluate(() => window.studio.map.marks()), [[1, 3]], JSON.stringify(await page.evaluate(() => window.studio.explorer.results()[0].overlay)));
  // A click on the mark plays the way there.
  await page.evaluate(() => window.studio.map.click(1, 3));
  const state = await page.evaluate(() => window.studio.preview.state());
  assert.deepEqual([state.x, state.y], [1, 3]);
  assert.deepEqual(page.errors, []);
});

test('a wall over the doorstep: an error in the problems, the verdicts, the restore of the last finishable version, the breaking edit', async () => {
  const page = await template();
  const good = await page.evaluate(() => window.studio.text());
  assert.deepEqual((await page.evaluate(() => window.studio.diagnostics())).filter((d) => d.severity === 'error'), []);
  // Five versions: the wall painted over the doorstep first, then four
  // harmless edits of speech.
  assert.deepEqual(await page.evaluate(() => window.studio.paint(5, 2, '#')), { ok: true });
  await page.evaluate(() => window.studio.explore());
  const edits = [good.replace(DOOR_ROW, '#....#D.c#')];
  assert.equal(await page.evaluate(() => window.studio.text()), edits[0]);
  // The whole game is a dead end now: the map marks the start.
  assert.deepEqual((await page.evaluate(() => window.studio.overlay('hero'))).deadEnds, [[1, 2]]);
  assert.deepEqual(await page.evaluate(() => window.studio.map.marks()), [[1, 2]]);
  for (let i = 1; i <= 4; ++i) edits.push(edits[i - 1].replace('сказать "Заперто. Нужен ключ."', `сказать "Заперто. Нужен ключ. ${i}"`).replace(`Нужен ключ. ${i - 1}"`, `Нужен ключ. ${i}"`));
  for (const t of edits.slice(1)) {
    await page.evaluate((x) => window.studio.setText(x), t);
    await page.evaluate(() => window.studio.explore());
  }
  const errors = (await page.evaluate(() => window.studio.diagnostics())).filter((d) => d.severity === 'error');
  const end = edits[4].split('\n').indexOf('конец') + 1;
  assert.equal(errors.length, 2, JSON.stringify(errors));
  assert.deepEqual(errors.map((e) => e.line), [end, end]);
  assert.match(errors[0].message, /^for the hero: this end can never be reached/);
  assert.match(errors[1].message, /^for the friend: this end can never be reached/);
  const problems = await page.locator('#problems .problem.error').count();
  assert.equal(problems, 2);
  assert.equal(await page.locator('.explorer-summary.error').count(), 2);

  const history = await page.evaluate(() => window.studio.history());
  assert.equal(history[0].label, '1 line changed');
  assert.deepEqual(history[0].verdict.finishable, { hero: false, friend: false });
  assert.deepEqual(history[4].verdict.finishable, { hero: false, friend: false });
  assert.equal(history[4].label, '1 cell painted');
  assert.deepEqual(history[5].verdict.finishable, { hero: true, friend: true });
  const diff = await page.evaluate((id) => window.studio.diff(id), history[4].id);
  assert.match(diff, /^-#\.\.\.\.sD\.c#$/m);
  assert.match(diff, /^\+#\.\.\.\.#D\.c#$/m);

  const found = await page.evaluate(() => window.studio.findBreakingEdit());
  assert.equal(found.id, history[4].id);
  assert.equal(found.label, '1 cell painted');
  assert.match(found.diff, /^\+#\.\.\.\.#D\.c#$/m);
  assert.match(found.departs, /now leaves the hero at/);

  await page.evaluate(() => window.studio.restoreLastFinishable());
  assert.equal(await page.evaluate(() => window.studio.text()), good);
  await page.evaluate(() => window.studio.explore());
  assert.deepEqual((await page.evaluate(() => window.studio.diagnostics())).filter((d) => d.severity === 'error'), []);
  assert.deepEqual(page.errors, []);
});

test('a painted cell is labelled as such and the quick strokes that follow are kept as one', async () => {
  const page = await template();
  assert.deepEqual(await page.evaluate(() => window.studio.paint(2, 1, '#')), { ok: true });
  await page.evaluate(() => window.studio.settled());
  assert.deepEqual(await page.evaluate(() => window.studio.paint(2, 3, '#')), { ok: true });
  await page.evaluate(() => window.studio.settled());
  const history = await page.evaluate(() => window.studio.history());
  assert.equal(history[0].label, '2 cells painted', JSON.stringify(history));
  assert.equal(history[1].label, 'first version');
  assert.deepEqual(page.errors, []);
});

test('a pin written by the native --solution is warned in the studio at its failing move', async () => {
  const page = await template();
  // The template as the studio made it, its hero's solution written natively.
  const dir = tempDir('tirva-pin-');
  fs.mkdirSync(path.join(dir, 'images'), { recursive: true });
  for (const { path: p } of await page.evaluate(() => window.studio.project().files)) {
    const bytes = Buffer.from(await page.evaluate(async (x) => [...await window.studio.readFile(x)], p));
    fs.mkdirSync(path.dirname(path.join(dir, p)), { recursive: true });
    fs.writeFileSync(path.join(dir, p), bytes);
  }
  const pin = path.join(dir, 'pin.txt');
  const r = spawnSync(env.tirva, ['--explore', '--data', dir, '--character', 'hero', '--solution', pin], { encoding: 'utf8' });
  assert.equal(r.status, 0, r.stderr);
  const script = fs.readFileSync(pin);
  assert.match(script.toString(), /^# then: /m);
  await page.evaluate(([b]) => window.studio.writeFile('images/solution-hero.txt', new Uint8Array(b)), [toPage(script)]);
  await page.evaluate(() => window.studio.explore());
  assert.equal((await page.evaluate(() => window.studio.explorer.replays()))[0].finishes, true);
  // A wall right of the start column on the key's row: the pinned way is cut.
  const text = await page.evaluate(() => window.studio.text());
  await page.evaluate((t) => window.studio.setText(t), text.replace(KEY_ROW, '##.k..#..#'));
  await page.evaluate(() => window.studio.explore());
  const replay = (await page.evaluate(() => window.studio.explorer.replays()))[0];
  assert.equal(replay.finishes, false);
  assert.notEqual(replay.then, '', 'warned at the move, not at the last key');
  const lines = script.toString().split('\n');
  assert.match(lines[replay.line - 1], /^key /);
  const lastKey = lines.map((l, i) => (l.startsWith('key ') ? i + 1 : 0)).filter(Boolean).pop();
  assert.ok(replay.line < lastKey);
  const warned = (await page.evaluate(() => window.studio.diagnostics())).find((d) => d.file === 'images/solution-hero.txt');
  assert.equal(warned.line, replay.line);
  assert.deepEqual(page.errors, []);
});
