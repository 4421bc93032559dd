// The studio's explorer in a Web Worker, driven through its page-side client
// on a plain page of the site: the lines it gives for each character equal
// what the native `tirva --explore --character C --max-states N` prints for
// the same game (the demo, a dead end, an unreachable end, a search stopped
// at its bound); a run is cancelled by the next one and the page's thread
// keeps running meanwhile; the pinned replay reports a broken solution at
// the move the native check names.
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { env, siteAndBrowser, writeFolder } from './lib.mjs';

const site = siteAndBrowser();
let page;
before(async () => {
  await site.ready;
  const context = await site.browser.newContext();
  page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(new URL("index.html", site.url).href);
  // The client module as the studio imports it.
  const client = fs.readFileSync(path.join(env.src, 'src/studio/bridge/explorer_client.js'), 'utf8');
  await page.evaluate(async (source) => {
    const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    const { ExplorerClient } = await import(url);
    window.explorer = new ExplorerClient(location.href.replace(/[^/]*$/, ''));
    window.explorer.spare();
  }, client);
});

// The files of a folder as [path, base64 of the bytes] pairs (base64 crosses
// into the page far faster than arrays of numbers).
function filesOf(dir) {
  const out = [];
  const walk = (sub) => {
    for (const name of fs.readdirSync(path.join(dir, sub)).sort()) {
      const rel = sub ? `${sub}/${name}` : name;
      if (fs.statSync(path.join(dir, rel)).isDirectory()) walk(rel);
      else out.push([rel, fs.readFileSync(path.join(dir, rel)).toString('base64')]);
    }
  };
  walk('');
  return out;
}

// Runs the worker on a folder; {results: {0: ..., 1: ...}, replays, cancelled}.
function runInPage(files, { maxStates = 200000, characters = [0, 1], pinned = [] } = {}) {
  return page.evaluate(async ({ files, maxStates, characters, pinned }) => {
    const bytes = (b64) => Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const results = {}, replays = {}, ms = {};
    const run = await window.explorer.run(
      {
        files: files.map(([p, b]) => [p, bytes(b)]),
        maxStates,
        characters,
        pinned: pinned.map((p) => ({ character: p.character, script: new TextEncoder().encode(p.script) })),
      },
      {
        explored: (c, r, t) => {
          results[c] = r;
          ms[c] = t;
        },
        replayed: (c, r) => {
          replays[c] = r;
        },
        failed: (m) => {
          results.failed = m;
        },
      },
    );
    return { results, replays, ms, cancelled: run.cancelled };
  }, { files, maxStates, characters, pinned });
}

function nativeExplore(folder, who, maxStates = 200000) {
  const r = spawnSync(env.tirva, ['--explore', '--character', who, '--max-states', String(maxStates)],
    { cwd: folder, encoding: 'utf8' });
  return { status: r.status, stdout: r.stdout };
}

const COMMON = [
  'клетка', 'символ .', '-клетка',
  'клетка', 'символ #', 'действие "попытка пройти"', 'сказать Стена', 'ждать 2', '-действие', '-клетка',
  'клетка', 'символ E', 'действие "попытка пройти"', 'конец', '-действие', '-клетка',
];

function level(lines) {
  const dir = writeFolder({ 'images/level.txt': new TextEncoder().encode([...COMMON, ...lines, ''].join('\n')) });
  return dir;
}

test('the demo: both characters give the native lines', async () => {
  const { results, ms, cancelled } = await runInPage(filesOf(env.game));
  assert.equal(cancelled, false);
  for (const [c, who] of [[0, 'hero'], [1, 'friend']]) {
    const native = nativeExplore(env.game, who);
    assert.equal(results[c].stdout, native.stdout, who);
    assert.equal(results[c].reachable, native.status === 0);
    assert.match(results[c].solution, /^# then: \(\d+, \d+\) STATE_/m, who);
    assert.ok(ms[c] > 0);
  }
});

test('small levels: a dead end with its keys, an unreachable end, a stopped search', async () => {
  const cases = [
    {
      name: 'a key thrown away',
      dir: level([
        'клетка', 'символ k', 'действие "попытка пройти"', 'приобрести ключ', 'изменитьрядом -1 0 .', '-действие', '-клетка',
        'клетка', 'символ s', 'действие ключ Отпереть', 'потерять ключ', 'изменитьрядом 1 0 .', '-действие', '-клетка',
        'клетка', 'символ D', 'действие "попытка пройти"', 'сказать Заперто', 'ждать 3', '-действие', '-клетка',
        'предмет ключ', 'действие Выбросить', 'сказать "Он мне не нужен."', 'потерять ключ', '-действие', '-предмет',
        'карта', '#######', '#k.sDE#', '#######', '-карта', 'начало 2 1',
      ]),
      deadEnd: ['LEFT', 'ENTER'],
    },
    { name: 'walled off', dir: level(['карта', '#####', '#.#E#', '#####', '-карта', 'начало 1 1']) },
    {
      name: 'too many states',
      dir: level((() => {
        const out = [];
        for (const [c, u] of [['a', '1'], ['b', '2'], ['c', '3'], ['d', '4'], ['e', '5'], ['f', '6'], ['g', '7'], ['h', '8']]) {
          out.push('клетка', `символ ${c}`, 'действие рычаг', `изменить ${u}`, '-действие', '-клетка');
          out.push('клетка', `символ ${u}`, 'действие рычаг', `изменить ${c}`, '-действие', '-клетка');
        }
        return [...out, 'предмет рычаг', 'приобрести', '-предмет', 'карта', '##########', '#abcdefgh#', '#........#', '##########', '-карта', 'начало 1 2'];
      })()),
      maxStates: 500,
      stopped: true,
    },
  ];
  for (const c of cases) {
    const maxStates = c.maxStates ?? 200000;
    const { results } = await runInPage(filesOf(c.dir), { maxStates, characters: [0] });
    const native = nativeExplore(c.dir, 'hero', maxStates);
    assert.equal(results[0].stdout, native.stdout, c.name);
    assert.equal(results[0].stopped, Boolean(c.stopped), c.name);
    const lines = native.stdout.trimEnd().split('\n');
    assert.equal(results[0].warnings.length, lines.length - 1, c.name);
    if (c.deadEnd) {
      const dead = results[0].warnings.find((w) => w.keys.length > 0);
      assert.deepEqual(dead.keys, c.deadEnd, c.name);
      // The play lines, after the poster and the choice, lead the native
      // driver into a state from which the end is gone: the key was thrown away.
      const script = `key ENTER\nkey ENTER\n${dead.play}state\n`;
      const r = spawnSync(env.tirva, ['--headless', '--script', '-'], { cwd: c.dir, input: script, encoding: 'utf8' });
      const state = JSON.parse(r.stdout.trim().split('\n').pop());
      assert.deepEqual(state.inventory, [], c.name);
      assert.equal(state.state, 'STATE_IDLE', c.name);
    }
  }
});

test('a run is cancelled by the next, and the page keeps running while the worker searches', async () => {
  // A level of far more states than a million (fourteen levers), then at
  // once a small one.
  const big = level((() => {
    const out = [];
    const pairs = 'abcdefghijklmn'.split('').map((c) => [c, c.toUpperCase()]);
    for (const [c, u] of pairs) {
      out.push('клетка', `символ ${c}`, 'действие рычаг', `изменить ${u}`, '-действие', '-клетка');
      out.push('клетка', `символ ${u}`, 'действие рычаг', `изменить ${c}`, '-действие', '-клетка');
    }
    return [...out, 'предмет рычаг', 'приобрести', '-предмет', 'карта', '################', '#abcdefghijklmn#',
      '#..............#', '################', '-карта', 'начало 1 2'];
  })());
  const small = level(['карта', '####', '#.E#', '####', '-карта', 'начало 1 1']);
  const outcome = await page.evaluate(async ({ bigFiles, smallFiles }) => {
    const toFiles = (f) => f.map(([p, b]) => [p, Uint8Array.from(atob(b), (c) => c.charCodeAt(0))]);
    let beats = 0;
    const timer = setInterval(() => ++beats, 10);
    // The beats of 300 ms with nothing searching, on this machine as busy as
    // it is now, against those of 300 ms while the worker searches.
    await new Promise((r) => setTimeout(r, 300));
    const beatsIdle = beats;
    beats = 0;
    const first = window.explorer.run({ files: toFiles(bigFiles), maxStates: 1000000, characters: [0], pinned: [] }, {});
    await new Promise((r) => setTimeout(r, 300));
    const beatsWhileSearching = beats;
    let second = null;
    const run = await window.explorer.run({ files: toFiles(smallFiles), maxStates: 200000, characters: [0], pinned: [] },
      { explored: (c, r) => { second = r; } });
    clearInterval(timer);
    return { first: await first, run, second, beatsIdle, beatsWhileSearching };
  }, { bigFiles: filesOf(big), smallFiles: filesOf(small) });
  assert.equal(outcome.first.cancelled, true);
  assert.equal(outcome.run.cancelled, false);
  assert.equal(outcome.second.stdout, nativeExplore(small, 'hero').stdout);
  // 300 ms of 10 ms beats: the page's thread was never held up for long,
  // searching or not.
  assert.ok(outcome.beatsWhileSearching >= outcome.beatsIdle / 2,
    `${outcome.beatsWhileSearching} timer beats in 300 ms of searching, ${outcome.beatsIdle} in 300 ms without`);
});

test('a pinned solution replays; broken by an edit it is reported at the move the native check names', async () => {
  const game = fs.mkdtempSync(path.join(os.tmpdir(), 'tirva-pinned-'));
  fs.cpSync(path.join(env.game, '..', 'template'), game, { recursive: true });
  const { results } = await runInPage(filesOf(game), { characters: [0] });
  const pinned = results[0].solution;
  assert.match(pinned, /# then: /);
  let { replays } = await runInPage(filesOf(game), { characters: [], pinned: [{ character: 0, script: pinned }] });
  assert.equal(replays[0].finishes, true);
  assert.equal(replays[0].keysInPlay, results[0].presses);

  // A wall on the start's row: the pinned way is cut at its first move.
  const levelFile = path.join(game, 'images/level.txt');
  const text = fs.readFileSync(levelFile, 'latin1');
  fs.writeFileSync(levelFile, text.replace('#..k..#..#', '##.k..#..#'), 'latin1');
  fs.writeFileSync(path.join(game, 'images/solution-hero.txt'), pinned);
  ({ replays } = await runInPage(filesOf(game), { characters: [], pinned: [{ character: 0, script: pinned }] }));
  assert.equal(replays[0].finishes, false);
  const check = spawnSync(env.tirva, ['--check'], { cwd: game, encoding: 'utf8' });
  const warning = check.stdout.split('\n').find((l) => l.startsWith('images/solution-hero.txt:'));
  assert.ok(warning, check.stdout);
  assert.equal(Number(warning.split(':')[1]), replays[0].line);
  assert.ok(warning.includes(`${replays[0].key} here now leaves the hero at ${replays[0].now}, where it was at ${replays[0].then}`), warning);
  assert.deepEqual(page.errors, []);
});
