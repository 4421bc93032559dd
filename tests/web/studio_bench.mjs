// The studio's targets, measured in one run on the demo in headless
// Chromium (tests/web/run.sh BUILD --bench-studio):
//   - a change to its diagnostics shown and the preview reloaded: setText
//     to settled() (setText skips the typing delay), median of 31 changes,
//     with the native `tirva --check` of the same game timed alongside as
//     the baseline (the studio's whole loop against the checker alone);
//     the same for the demo's map tiled to 1024 x 1024 cells, median of 7;
//   - a keystroke in the editor: from the key's keydown to its letter in the
//     editor's lines, with the layout done (the editor's own handling of
//     the key, the project's change and its storing started, the lines
//     redrawn),
//     median of 60 keys, against the same in a plain textarea on the same
//     page; the preview runs meanwhile, as it does for an author;
//   - the studio ready after navigation (window.studio.ready), median of 7
//     fresh loads, against the player page's first frame in the same run;
//   - the bytes of .js and .wasm the studio's page loads (its explorer's
//     module, the worker's alone, left out).
// Prints a table; exits 1 when a target is missed.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { env, serveSite, launchBrowser } from './lib.mjs';

// The demo's game folder with another level, for the native baseline.
function tempGame(level) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tirva-bench-'));
  fs.cpSync(env.game, dir, { recursive: true });
  fs.writeFileSync(path.join(dir, 'images', 'level.txt'), level);
  return dir;
}

const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
const server = await serveSite();
const browser = await launchBrowser();
const rows = [];
let failed = false;
const row = (what, value, unit, target, baseline, baselineWhat) => {
  const ok = value <= target;
  if (!ok) failed = true;
  rows.push([what, `${value.toFixed(unit === 'bytes' ? 0 : 1)} ${unit}`, `≤ ${target} ${unit}`,
    baseline === null ? '' : `${(value / baseline).toFixed(2)} × ${baselineWhat} (${baseline.toFixed(1)} ${unit})`, ok ? 'ok' : 'MISSED']);
};

try {
  // --- ready and bytes -----------------------------------------------------
  const ready = [], first = [];
  let bytes = 0;
  for (let i = 0; i < 7; ++i) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    const sizes = {};
    page.on('response', async (r) => {
      sizes[new URL(r.url()).pathname] = (await r.body().catch(() => Buffer.alloc(0))).length;
    });
    await page.goto(new URL('studio.html', server.url).href);
    ready.push(await page.evaluate(async () => {
      await window.studio.ready;
      return performance.now();
    }));
    await page.waitForTimeout(200);
    // The explorer's module is its worker's alone, counted apart (studio_live.test.mjs).
    bytes = Object.entries(sizes).filter(([p]) => /\.(js|wasm)$/.test(p) && !/^\/tirva-explorer\./.test(p))
      .reduce((n, [, b]) => n + b, 0);
    await page.goto(server.url);
    first.push(await page.evaluate(async () => {
      await window.tirva.ready;
      for (let k = 0; k < 100 && window.tirvaPage.firstFrameMs() === null; ++k) await new Promise((r) => setTimeout(r, 10));
      return window.tirvaPage.firstFrameMs();
    }));
    await context.close();
  }
  row('studio ready after navigation', median(ready), 'ms', 1500, median(first), 'the player\'s first frame');
  row('.js + .wasm the studio loads', bytes, 'bytes', 1024 * 1024, null);

  // --- a change settled ----------------------------------------------------------
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  await page.goto(new URL('studio.html', server.url).href);
  await page.evaluate(() => window.studio.ready);
  await page.evaluate(() => window.studio.newProject('demo'));
  const settle = await page.evaluate(async () => {
    const base = window.studio.text();
    const out = [];
    for (let i = 0; i < 31; ++i) {
      const t0 = performance.now();
      window.studio.setText(i % 2 ? base : `${base}\nзаметка ${i}`);
      await window.studio.settled();
      out.push(performance.now() - t0);
    }
    return out;
  });
  const native = [];
  for (let i = 0; i < 31; ++i) {
    const t0 = process.hrtime.bigint();
    const r = spawnSync(env.tirva, ['--check', '--data', env.game]);
    native.push(Number(process.hrtime.bigint() - t0) / 1e6);
    if (r.status !== 0) throw new Error(`the native check of the demo failed: ${r.stdout}`);
  }
  row('setText to settled() (demo)', median(settle), 'ms', 60, median(native), 'native tirva --check');

  // The same with the demo's map tiled to 1024 x 1024 cells (a 1 MB level).
  const big = await page.evaluate(async () => {
    const base = window.studio.text();
    const lines = base.split('\n');
    const open = lines.findIndex((l) => l.trim().toLowerCase() === 'карта');
    const close = lines.findIndex((l, i) => i > open && l.trim().toLowerCase() === '-карта');
    const rows = lines.slice(open + 1, close);
    const tiled = Array.from({ length: 1024 }, (_, y) => rows[y % rows.length].repeat(Math.ceil(1024 / rows[0].length)).slice(0, 1024));
    const text = [...lines.slice(0, open + 1), ...tiled, ...lines.slice(close)].join('\n');
    window.studio.setText(text);
    await window.studio.settled();
    const out = [];
    for (let i = 0; i < 7; ++i) {
      const t0 = performance.now();
      window.studio.setText(i % 2 ? text : `${text}\nзаметка ${i}`);
      await window.studio.settled();
      out.push(performance.now() - t0);
    }
    window.studio.setText(text);
    await window.studio.settled();
    const bytes = await window.studio.readFile('images/level.txt');
    return { out, level: btoa(Array.from(bytes, (b) => String.fromCharCode(b)).join('')) };
  });
  const bigGame = tempGame(Buffer.from(big.level, 'base64'));
  const bigNative = [];
  for (let i = 0; i < 7; ++i) {
    const t0 = process.hrtime.bigint();
    const r = spawnSync(env.tirva, ['--check', '--data', bigGame]);
    bigNative.push(Number(process.hrtime.bigint() - t0) / 1e6);
    if (r.status !== 0) throw new Error(`the native check of the 1024 x 1024 map failed: ${r.stdout}`);
  }
  row('setText to settled() (1024 x 1024 map)', median(big.out), 'ms', 150, median(bigNative), 'native tirva --check');
  await page.evaluate(() => window.studio.newProject('demo'));

  // --- a keystroke ---------------------------------------------------------------
  await page.evaluate(() => {
    const area = document.createElement('textarea');
    area.id = 'bench-area';
    area.setAttribute('aria-label', 'benchmark');
    document.body.append(area);
    window.benchKeys = [];
    let t0 = null;
    const done = () => {
      if (t0 === null) return;
      void document.body.offsetHeight;  // the layout the key causes
      window.benchKeys.push(performance.now() - t0);
      t0 = null;
    };
    window.addEventListener('keydown', () => { t0 = performance.now(); }, true);
    // The editor shows the key's letter by changing its lines (the change
    // is seen once its own handling is over); the textarea says so by its
    // input event.
    new MutationObserver(done).observe(document.querySelector('.cm-content'), { childList: true, subtree: true, characterData: true });
    area.addEventListener('input', () => queueMicrotask(done));
  });
  const typeInto = async (selector) => {
    await page.locator(selector).click();
    await page.keyboard.press('Control+End');
    await page.evaluate(() => { window.benchKeys = []; });
    // Keys that send keydown (the letters of a US layout); Cyrillic text
    // would be inserted without one.
    for (let i = 0; i < 60; ++i) await page.keyboard.type(i % 10 === 9 ? ' ' : 'a');
    return page.evaluate(() => window.benchKeys);
  };
  const editorKeys = await typeInto('.cm-content');
  const areaKeys = await typeInto('#bench-area');
  if (editorKeys.length < 50) throw new Error(`only ${editorKeys.length} keystrokes were seen in the editor`);
  row('a keystroke in the editor (demo)', median(editorKeys), 'ms', 16, median(areaKeys), 'a textarea');
  await context.close();
} finally {
  await browser.close();
  server.stop();
}

const widths = rows[0].map((_, i) => Math.max(...rows.map((r) => r[i].length)));
for (const r of rows) console.log(r.map((c, i) => c.padEnd(widths[i])).join('  '));
process.exit(failed ? 1 : 0);
