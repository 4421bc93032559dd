// The studio's map and explorer, measured in one run on this machine:
//   - the explorer in its Web Worker for the demo, both characters, against
//     the native `tirva --explore --character C --max-states 200000` in the
//     same round (the native figure is the whole process: start, load,
//     search; the worker's is its calls: load, search, report); the ratio is
//     the median of the rounds' ratios; the same worker's calls against the
//     same work done natively inside one process (explore_bench's
//     BM_ExploreDemoAsTheStudio, beside the native binary, in the same
//     round); and the page's time from the request to the last answer (the
//     files posted to the worker included);
//   - a paint stroke on the demo's map to the preview reloaded (window.studio
//     .paint, then settled(): stored, checked, the map redrawn, the game
//     started again), median of the strokes;
//   - a 256 x 256 map: drawing the map panel's view at each zoom and while
//     scrolled, and a paint stroke to the map drawn again; the slowest of each.
// Prints a table; exits 1 when a target is missed.
//   tests/web/run.sh NATIVE_BUILD --bench-map
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { env, serveSite, launchBrowser } from './lib.mjs';
import { openStudio } from './studio_lib.mjs';

const ROUNDS = 7;
const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];

function nativeExploreMs(who) {
  const t0 = process.hrtime.bigint();
  const r = spawnSync(env.tirva, ['--explore', '--character', who, '--max-states', '200000'], { cwd: env.game });
  const t1 = process.hrtime.bigint();
  if (r.status !== 0) throw new Error(`native --explore failed: ${r.stderr}`);
  return Number(t1 - t0) / 1e6;
}

// The worker's work natively in one process: load, search, report and the
// pinned solution for both characters (bench/explore_bench.cpp).
function nativeInProcessMs() {
  const bench = path.join(path.dirname(env.tirva), 'bench', 'explore_bench');
  const r = spawnSync(bench, ['--benchmark_filter=^BM_ExploreDemoAsTheStudio', '--benchmark_format=json'],
    { encoding: 'utf8', maxBuffer: 16 << 20 });
  if (r.status !== 0) throw new Error(`${bench} failed: ${r.stderr}`);
  const row = JSON.parse(r.stdout).benchmarks.find((b) => b.name.startsWith('BM_ExploreDemoAsTheStudio'));
  if (!row) throw new Error(`${bench} reported no BM_ExploreDemoAsTheStudio row`);
  return row.studio_ms;
}

const server = await serveSite();
const browser = await launchBrowser();
const rows = [];
let failed = false;
try {
  const page = await openStudio(browser, server.url, { viewport: { width: 1280, height: 1000 } });
  await page.evaluate(() => window.studio.newProject('demo'));
  await page.evaluate(() => window.studio.explore());

  // The explorer: a fresh run per round, as a settled change starts one.
  const ratios = [], workerMs = [], pageMs = [], nativeMs = [], inProcessRatios = [], inProcessMs = [];
  for (let round = 0; round < ROUNDS; ++round) {
    const { inWorker, fromPage } = await page.evaluate(async () => {
      // Both characters: the worker's own time for each call (load, search,
      // report) and the page's from the request to the last answer (a run
      // of its own; the bound does not matter for the demo).
      const t = performance.now();
      await window.studio.explorer.further();
      const fromPage = performance.now() - t;
      const [hero, friend] = window.studio.explorer.timings();
      return { inWorker: hero + friend, fromPage };
    });
    const native = nativeExploreMs('hero') + nativeExploreMs('friend');
    workerMs.push(inWorker);
    pageMs.push(fromPage);
    nativeMs.push(native);
    ratios.push(inWorker / native);
    const inProcess = nativeInProcessMs();
    inProcessMs.push(inProcess);
    inProcessRatios.push(inWorker / inProcess);
  }
  const ratio = median(ratios), worst = Math.max(...pageMs);
  rows.push(['explorer, the demo, both characters: the worker\'s calls', `${median(workerMs).toFixed(1)} ms`,
    `${median(nativeMs).toFixed(1)} ms`, `${ratio.toFixed(2)}x`, '<= 1.5x', ratio <= 1.5]);
  const inProcessRatio = median(inProcessRatios);
  rows.push(['explorer, the demo, both characters: the worker\'s calls, against the same calls natively in one process',
    `${median(workerMs).toFixed(1)} ms`, `${median(inProcessMs).toFixed(1)} ms`, `${inProcessRatio.toFixed(2)}x`, '<= 1.2x',
    inProcessRatio <= 1.2]);
  failed ||= !(inProcessRatio <= 1.2);
  rows.push(['explorer, the demo, both characters: request to answer in the page', `${median(pageMs).toFixed(1)} ms (slowest ${worst.toFixed(1)})`,
    '', '', '<= 1 s', worst <= 1000]);
  failed ||= !(ratio <= 1.5 && worst <= 1000);

  // A paint stroke to the preview reloaded, back and forth on one cell.
  const paint = await page.evaluate(async () => {
    const times = [];
    for (let i = 0; i < 15; ++i) {
      const t = performance.now();
      const r = window.studio.paint(9, 7, i % 2 ? ':' : '.');
      if (!r.ok) throw new Error(r.error);
      await window.studio.settled();
      times.push(performance.now() - t);
    }
    return times;
  });
  rows.push(['paint stroke to the preview reloaded, the demo (median of 15)', `${median(paint).toFixed(1)} ms`, '', '', '<= 250 ms', median(paint) <= 250]);
  failed ||= median(paint) > 250;

  // A 256 x 256 map of two kinds.
  const big = await page.evaluate(async () => {
    const rows = [];
    for (let r = 0; r < 256; ++r) {
      let row = '';
      for (let c = 0; c < 256; ++c) row += (r * 7 + c * 3) % 11 === 0 ? '#' : '.';
      rows.push(row);
    }
    const text = window.studio.text().replace(/\nкарта\n[\s\S]*?\n-карта\n/, `\nкарта\n${rows.join('\n')}\n-карта\n`);
    window.studio.setText(text);
    await window.studio.settled();
    const map = window.studio.map;
    const draws = [];
    for (const scale of [32, 16, 8, 4, 2, 1]) {
      map.zoom(scale);
      draws.push(map.drawMs());
    }
    const scroller = document.querySelector('[data-panel="map"] .map-scroll');
    map.zoom(4);
    for (let i = 0; i < 20; ++i) {
      scroller.scrollLeft = i * 311;
      scroller.scrollTop = i * 173;
      draws.push(map.drawMs());
    }
    const strokes = [];
    for (let i = 0; i < 10; ++i) {
      const t = performance.now();
      const r = window.studio.paint(100 + i, 120, '#');
      if (!r.ok) throw new Error(r.error);
      strokes.push(performance.now() - t);
    }
    await window.studio.settled();
    strokes.sort((a, b) => a - b);
    return { columns: map.info().columns, rows: map.info().rowCount, draw: Math.max(...draws), stroke: strokes[strokes.length - 1],
      strokeMedian: strokes[Math.floor(strokes.length / 2)] };
  });
  if (big.columns !== 256 || big.rows !== 256) throw new Error(`the map is ${big.columns} x ${big.rows}`);
  rows.push(['256 x 256 map: the slowest view drawn (6 zooms, 20 scrolls)', `${big.draw.toFixed(1)} ms`, '', '', '<= 50 ms', big.draw <= 50]);
  rows.push(['256 x 256 map: a stroke to the map drawn again (10; median, slowest)',
    `${big.strokeMedian.toFixed(1)} ms, ${big.stroke.toFixed(1)} ms`, '', '', '<= 50 ms', big.stroke <= 50]);
  failed ||= big.draw > 50 || big.stroke > 50;
  await page.context().close();
} finally {
  await browser.close();
  server.stop();
}
console.log('| what | browser | native | ratio | target | met |');
console.log('|---|---|---|---|---|---|');
for (const r of rows) console.log(`| ${r.slice(0, 5).join(' | ')} | ${r[5] ? 'yes' : 'NO'} |`);
process.exit(failed ? 1 : 0);
