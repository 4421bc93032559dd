// The browser build's targets, measured in one run against the native build
// on the same machine:
//   - a tick with its frame (the headless driver's `tick`: CWorld::Tick, then
//     CWorld::Draw) at 1024x768 and 1920x1080, in Chromium and natively; the
//     per-tick time is the difference of two runs of different lengths, so
//     start-up and loading cancel out; each round times both builds back to
//     back, and the ratio is the median of the rounds' ratios (on a busy
//     machine the load drifts less within a round than across the run);
//   - the same ticks on the live page (tirva.tick: the frame also goes to
//     the canvas, only what changed), against the same native run, and
//     where its time over the module's own goes: the canvas's putImageData
//     (timed around each call) and the rest (the module bringing its copy
//     of the canvas up to date), each per tick;
//   - a slow phone: Chromium's CPU throttled 4x, a phone's screen (844 x 390
//     at pixel ratio 3) and the page's own timer for 10 s of play (walking
//     to and fro): how many ticks ran (20 a second is 200), and the tick with
//     its frame under the throttling against the tick's 50 ms;
//   - tirva.wasm + tirva.js, the bytes a first visit moves, and the time from
//     navigation to the first frame on the canvas (median of 7 loads).
// Prints a table; exits 1 when a target is missed.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { env, serveSite, launchBrowser } from './lib.mjs';

const SIZES = [[1024, 768], [1920, 1080]];
const SHORT = 20, LONG = 1020, ROUNDS = 9;
const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
const script = (w, h, n) => `size ${w} ${h}\nkey ENTER\nkey ENTER\ntick ${n}\n`;

function nativeSeconds(text) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'tirva-bench-')), 'script');
  fs.writeFileSync(file, text);
  const t0 = process.hrtime.bigint();
  const r = spawnSync(env.tirva, ['--headless', '--data', env.game, '--script', file]);
  const t1 = process.hrtime.bigint();
  if (r.status !== 0) throw new Error(`native run failed: ${r.stderr}`);
  return Number(t1 - t0) / 1e9;
}

const server = await serveSite();
const browser = await launchBrowser();
const rows = [];
let failed = false;
try {
  for (const [w, h] of SIZES) {
    const context = await browser.newContext({ viewport: { width: w, height: h } });
    // The page's putImageData calls, timed.
    await context.addInitScript(() => {
      const put = CanvasRenderingContext2D.prototype.putImageData;
      const spent = { ms: 0, calls: 0 };
      Object.defineProperty(window, 'tirvaBenchPut', { value: spent });
      CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        const t0 = performance.now();
        put.apply(this, args);
        spent.ms += performance.now() - t0;
        ++spent.calls;
      };
    });
    const page = await context.newPage();
    await page.goto(server.url);
    await page.evaluate(() => window.tirva.ready);
    await page.evaluate(() => window.tirva.pause());
    const native = [], web = [], live = [], put = [], puts = [];
    for (let round = 0; round < ROUNDS; ++round) {
      native.push((nativeSeconds(script(w, h, LONG)) - nativeSeconds(script(w, h, SHORT))) / (LONG - SHORT));
      web.push(await page.evaluate(async ([long, short]) => {
        const time = async (s) => {
          const t0 = performance.now();
          const r = await window.tirva.headless(s);
          if (r.status !== 0) throw new Error(r.stderr);
          return performance.now() - t0;
        };
        return ((await time(long)) - (await time(short))) / 1000;
      }, [script(w, h, LONG), script(w, h, SHORT)]) / (LONG - SHORT));
      const [tick, putTick, calls] = await page.evaluate((n) => {
        window.tirva.key('ESCAPE');
        window.tirva.key('ENTER');
        window.tirva.key('ENTER');
        const spent = /** @type {any} */ (window).tirvaBenchPut;
        spent.ms = spent.calls = 0;
        const t0 = performance.now();
        window.tirva.tick(n);
        return [(performance.now() - t0) / 1000 / n, spent.ms / 1000 / n, spent.calls];
      }, LONG - SHORT);
      live.push(tick);
      put.push(putTick);
      puts.push(calls);
    }
    const canvas = await page.evaluate(() => [document.getElementById('screen').width, document.getElementById('screen').height]);
    const ratio = median(web.map((t, i) => t / native[i]));
    const ok = ratio <= 1.5;
    failed ||= !ok;
    rows.push([`tick + frame ${w}x${h}`, `${(median(web) * 1e3).toFixed(2)} ms in Chromium, ${(median(native) * 1e3).toFixed(2)} ms native`,
      `${ratio.toFixed(2)}x`, '<= 1.5x', ok]);
    const liveRatio = median(live.map((t, i) => t / native[i]));
    const liveOk = liveRatio <= 1.5;
    failed ||= !liveOk;
    rows.push([`live page ${canvas[0]}x${canvas[1]} (with the canvas)`, `${(median(live) * 1e3).toFixed(2)} ms`,
      `${liveRatio.toFixed(2)}x`, '<= 1.5x', liveOk]);
    const over = median(live.map((t, i) => t - web[i] - put[i]));
    rows.push([`  of it putImageData, the rest`, `${(median(put) * 1e3).toFixed(3)} ms (${median(puts)} of ${LONG - SHORT} ticks), ` +
      `${(over * 1e3).toFixed(3)} ms`, '', '', true]);
    await context.close();
  }

  {
    const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    await page.goto(server.url);
    await page.evaluate(() => window.tirva.ready);
    await page.evaluate(() => { window.tirva.key('ENTER'); window.tirva.key('ENTER'); });
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const t0 = await page.evaluate(() => [performance.now(), window.tirva.state().tick]);
    // 10 s of play on the page's own timer: a step right and back each second.
    for (let i = 0; i < 10; ++i) {
      await page.evaluate((k) => window.tirva.key(k), i % 2 ? 'LEFT' : 'RIGHT');
      await page.waitForTimeout(1000);
    }
    const t1 = await page.evaluate(() => [performance.now(), window.tirva.state().tick]);
    const ticks = Math.round((t1[1] - t0[1]) * 10000 / (t1[0] - t0[0]));
    const okTicks = ticks >= 190;
    failed ||= !okTicks;
    const perTick = await page.evaluate(() => {
      window.tirva.pause();
      const n = 200, s = performance.now();
      window.tirva.tick(n);
      return (performance.now() - s) / n;
    });
    const size = await page.evaluate(() => `${document.getElementById('screen').width}x${document.getElementById('screen').height}`);
    rows.push([`CPU 4x slower, phone ${size}: ticks in 10 s`, `${ticks} ticks`, '', '>= 190', okTicks]);
    rows.push(['  its tick + frame, throttled', `${perTick.toFixed(2)} ms of the tick's 50 ms`, `${(perTick / 50 * 100).toFixed(1)}%`,
      '< 50 ms', perTick < 50]);
    failed ||= perTick >= 50;
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    await context.close();
  }

  const moduleBytes = fs.statSync(path.join(env.site, 'tirva.wasm')).size + fs.statSync(path.join(env.site, 'tirva.js')).size;
  rows.push(['tirva.wasm + tirva.js', `${moduleBytes} bytes`, `${(moduleBytes / 1024).toFixed(0)} KB`, '<= 440 KB', moduleBytes <= 440 * 1024]);
  failed ||= moduleBytes > 440 * 1024;

  const firsts = [];
  let visitBytes = 0;
  for (let i = 0; i < 7; ++i) {
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
    const page = await context.newPage();
    const sizes = [];
    page.on('response', async (r) => sizes.push((await r.body().catch(() => Buffer.alloc(0))).length));
    await page.goto(server.url);
    await page.evaluate(() => window.tirva.ready);
    await page.waitForFunction(() => window.tirvaPage.firstFrameMs() !== null);
    firsts.push(await page.evaluate(() => window.tirvaPage.firstFrameMs()));
    await page.waitForTimeout(200);
    visitBytes = sizes.reduce((a, b) => a + b, 0);
    await context.close();
  }
  rows.push(['first visit', `${visitBytes} bytes`, `${(visitBytes / 1024).toFixed(0)} KB`, '< 1 MB', visitBytes < 1024 * 1024]);
  failed ||= visitBytes >= 1024 * 1024;
  const first = median(firsts);
  rows.push(['first frame after navigation', `${first.toFixed(0)} ms (median of 7; ${Math.min(...firsts).toFixed(0)}-${Math.max(...firsts).toFixed(0)})`, '', '<= 500 ms', first <= 500]);
  failed ||= first > 500;
} finally {
  await browser.close();
  server.stop();
}

console.log(`cores: ${os.cpus().length}   ${new Date().toISOString().slice(0, 16).replace('T', ' ')} UTC   ${spawnSync('chromium', ['--version']).stdout}`.trim());
for (const [what, value, ratio, target, ok] of rows) {
  console.log(`${what.padEnd(42)} ${value.padEnd(46)} ${ratio.padEnd(7)} ${target.padEnd(10)} ${target ? (ok ? 'ok' : 'MISSED') : ''}`);
}
process.exit(failed ? 1 : 0);
