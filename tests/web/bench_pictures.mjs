// The studio's picture editor and map fill, measured in one run on this
// machine, each beside a baseline of the same run:
//   - a pointer stroke of 20 moves on a 640 x 480 cell picture, from its
//     release to the preview and the map showing it (settled(): encoded by the module,
//     stored, checked, the preview restarted, the map and thumbnails
//     loaded again); median of 15; the baseline is the native `tirva
//     --check` of the same game, whole process;
//   - each pointer move of a stroke while the pointer moves (the tool's
//     work, and a whole draw of the canvas as if each move had a frame of
//     its own); the baseline is a move sent to an element with an empty
//     handler;
//   - a flood fill of a whole 640 x 480 picture; median of 11;
//   - a fill of a 256 x 256 map of one kind (the module's rewrite and its
//     checking loads, the editor's undo step, the map drawn again); median
//     of 5, against one cell painted on the same map.
// Prints a table; exits 1 when a target is missed.
//   tests/web/run.sh NATIVE_BUILD --bench-pictures
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { env, serveSite, launchBrowser, solidBmp, writeFolder } from './lib.mjs';
import { openStudio, projectFiles } from './studio_lib.mjs';

const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
const server = await serveSite();
const browser = await launchBrowser();
const rows = [];
let failed = false;
try {
  const page = await openStudio(browser, server.url, { viewport: { width: 1400, height: 1000 } });
  await page.evaluate(() => window.studio.newProject('template'));
  await page.evaluate(() => window.studio.settled());
  await page.evaluate((b) => window.studio.writeFile('images/meadow.bmp', new Uint8Array(b)), [...solidBmp(640, 480, 0x3a7a2a)]);
  await page.evaluate(() => window.studio.settled());
  await page.evaluate(async () => {
    await window.studio.openPicture('images/meadow.bmp');
    window.studio.pictureEditor.zoom(1);
  });

  // Strokes, sent as pointer events to the editor's canvas.
  const stroke = await page.evaluate(async () => {
    const canvas = document.querySelector('.picture-canvas');
    canvas.scrollIntoView();
    const send = (type, x, y) => {
      const r = canvas.getBoundingClientRect();
      canvas.dispatchEvent(new PointerEvent(type, { clientX: r.left + x + 0.5, clientY: r.top + y + 0.5, pointerId: 1,
        bubbles: true, button: 0, buttons: type === 'pointerup' ? 0 : 1, isPrimary: true }));
    };
    const strokes = [], moves = [], empty = [];
    const sink = document.createElement('div');
    document.body.append(sink);
    sink.addEventListener('pointermove', () => {});
    for (let i = 0; i < 15; ++i) {
      window.studio.pictureEditor.colour(0x010101 * (i + 1));
      send('pointerdown', 20 + i * 30, 20);
      for (let k = 1; k <= 20; ++k) {
        const m = performance.now();
        send('pointermove', 20 + i * 30 + k, 20 + k * 20);
        // Each move counted with a whole draw of the canvas, as if every
        // move had a frame of its own.
        moves.push(performance.now() - m + window.studio.pictureEditor.renderMs());
        const e = performance.now();
        sink.dispatchEvent(new PointerEvent('pointermove', { bubbles: true }));
        empty.push(performance.now() - e);
      }
      const t = performance.now();
      send('pointerup', 20 + i * 30 + 20, 420);
      await window.studio.settled();
      strokes.push(performance.now() - t);
    }
    return { strokes, moves, empty, render: window.studio.pictureEditor.renderMs() };
  });
  const files = await projectFiles(page);
  const dir = writeFolder(files);
  const nativeMs = [];
  for (let i = 0; i < 7; ++i) {
    const t0 = process.hrtime.bigint();
    spawnSync(env.tirva, ['--check'], { cwd: dir });
    nativeMs.push(Number(process.hrtime.bigint() - t0) / 1e6);
  }
  fs.rmSync(dir, { recursive: true, force: true });
  const s = median(stroke.strokes);
  rows.push(['a stroke on a 640 x 480 picture, from its release to the preview and map showing it (median of 15)', `${s.toFixed(1)} ms`,
    `${median(nativeMs).toFixed(1)} ms (native --check)`, `${(s / median(nativeMs)).toFixed(2)}x`, '<= 100 ms', s <= 100]);
  failed ||= s > 100;
  const moves = [...stroke.moves].sort((a, b) => a - b);
  const m = median(moves), slow = moves[Math.floor(moves.length * 0.95)];
  rows.push(['a pointer move while drawing: the tool, and the canvas drawn whole (median, 95th of 300)',
    `${m.toFixed(2)} ms, ${slow.toFixed(2)} ms (a whole draw ${stroke.render.toFixed(1)} ms)`,
    `${median(stroke.empty).toFixed(3)} ms (an empty handler)`, '', '<= 8 ms', slow <= 8]);
  failed ||= slow > 8;

  const flood = await page.evaluate(() => {
    const out = [];
    for (let i = 0; i < 11; ++i) out.push(window.studio.pictureEditor.floodMs());
    return out;
  });
  rows.push(['a flood fill of a whole 640 x 480 picture (median of 11)', `${median(flood).toFixed(1)} ms`, '', '', '<= 50 ms', median(flood) <= 50]);
  failed ||= median(flood) > 50;

  // A 256 x 256 map, all grass but a wall in a corner.
  const big = await page.evaluate(async () => {
    const rowsOf = [];
    for (let r = 0; r < 256; ++r) rowsOf.push((r === 0 ? '#' : '.') + '.'.repeat(255));
    const text = window.studio.text().replace(/\nкарта\n[\s\S]*?\n-карта\n/, `\nкарта\n${rowsOf.join('\n')}\n-карта\n`);
    window.studio.setText(text);
    await window.studio.settled();
    const map = window.studio.map;
    const fills = [], paints = [];
    const kinds = ['k', '.'];
    for (let i = 0; i < 6; ++i) {
      map.select(kinds[i % 2]);
      const t = performance.now();
      const r = map.fill(5, 5);
      if (!r.ok) throw new Error(r.error);
      fills.push(performance.now() - t);
      const p = performance.now();
      const q = window.studio.paint(7, 7, kinds[(i + 1) % 2]);
      if (!q.ok) throw new Error(q.error);
      paints.push(performance.now() - p);
      await window.studio.settled();
    }
    return { fills, paints, columns: map.info().columns };
  });
  if (big.columns !== 256) throw new Error(`the map is ${big.columns} wide`);
  const f = median(big.fills);
  rows.push(['a fill of a 256 x 256 map (65 535 cells), to the map drawn again (median of 6)', `${f.toFixed(1)} ms`,
    `${median(big.paints).toFixed(1)} ms (one cell painted)`, `${(f / median(big.paints)).toFixed(2)}x`, '<= 100 ms', f <= 100]);
  failed ||= f > 100;
  await page.context().close();
} finally {
  await browser.close();
  server.stop();
}
console.log(`${new Date().toISOString().slice(0, 16).replace('T', ' ')} UTC, load ${fs.readFileSync('/proc/loadavg', 'utf8').split(' ')[0]}`);
console.log('| what | browser | baseline | ratio | target | met |');
console.log('|---|---|---|---|---|---|');
for (const r of rows) console.log(`| ${r.slice(0, 5).join(' | ')} | ${r[5] ? 'yes' : 'NO'} |`);
process.exit(failed ? 1 : 0);
