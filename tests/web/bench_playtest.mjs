// The targets of testing a game while making it, measured in one run in
// headless Chromium (tests/web/run.sh BUILD --bench-playtest), each against
// a baseline of the same run:
//   - play from here on the demo: studio.playFrom to the preview playing
//     there, median of 21, against starting the preview at the level's
//     start (the "Start again" button);
//   - what the inspector adds to a tick: 2000 ticks of the demo's preview
//     with the inspector's reading and drawing (laid out) after each,
//     against the same ticks alone, in alternating rounds; the figure is
//     the difference per tick (medians of 9 rounds of 300);
//   - the overlay on the demo after an edit: from the edit (which settles at
//     once) to both characters' overlays on the map, the settle counted
//     too, median of 7 edits, against the native `tirva --explore` of the
//     same game (both characters);
//   - finding the breaking edit over 200 versions of the template, the
//     wall painted in the second and every version replayed (no verdict
//     taken from the history), against one native --explore of the
//     template.
// Prints a table; exits 1 when a target is missed.
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { env, serveSite, launchBrowser } from './lib.mjs';

const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
const server = await serveSite();
const browser = await launchBrowser();
const rows = [];
let failed = false;
const row = (what, value, unit, target, baseline, baselineWhat) => {
  const ok = value <= target;
  if (!ok) failed = true;
  rows.push([what, `${value.toFixed(2)} ${unit}`, `≤ ${target} ${unit}`,
    baseline === null ? '' : `${(value / baseline).toFixed(2)} × ${baselineWhat} (${baseline.toFixed(2)} ${unit})`, ok ? 'ok' : 'MISSED']);
};
const nativeMs = (args, cwd) => {
  const t0 = process.hrtime.bigint();
  const r = spawnSync(env.tirva, args, { cwd, encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`${args.join(' ')}: ${r.stderr}`);
  return Number(process.hrtime.bigint() - t0) / 1e6;
};

try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  await page.goto(new URL('studio.html', server.url).href);
  await page.evaluate(() => window.studio.ready);
  await page.evaluate(() => window.studio.newProject('demo'));
  await page.evaluate(() => window.studio.settled());

  // --- play from here ---------------------------------------------------------
  const start = await page.evaluate(async () => {
    const from = [], again = [];
    const s = window.studio.preview.state();
    for (let i = 0; i < 21; ++i) {
      let t0 = performance.now();
      await window.studio.playFrom({ character: 0, column: s.x + (i % 2), row: s.y, holding: [] });
      from.push(performance.now() - t0);
      t0 = performance.now();
      document.getElementById('restart').click();
      again.push(performance.now() - t0);
    }
    return { from, again };
  });
  row('play from here to the preview playing (demo)', median(start.from), 'ms', 250, median(start.again), 'a start at the start');

  // --- the inspector's cost per tick --------------------------------------------
  const ticks = await page.evaluate(() => {
    const p = window.studio.preview;
    p.pause();
    // Rounds of ticks alone and ticks each followed by the inspector's
    // reading and drawing (its lines laid out), one after the other, so
    // that both see the same warm-up and the same load.
    const n = 300, alone = [], inspected = [];
    for (let round = 0; round < 9; ++round) {
      let t0 = performance.now();
      for (let i = 0; i < n; ++i) {
        p.tick(1);
        void document.body.offsetHeight;
      }
      alone.push((performance.now() - t0) / n);
      t0 = performance.now();
      for (let i = 0; i < n; ++i) {
        p.tick(1);
        window.studio.inspector.show();
        void document.body.offsetHeight;
      }
      inspected.push((performance.now() - t0) / n);
    }
    const mid = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
    return { alone: mid(alone), inspected: mid(inspected) };
  });
  row('what the inspector adds to a tick (demo)', Math.max(0, ticks.inspected - ticks.alone), 'ms', 1, ticks.alone, 'a tick alone');

  // --- the overlay after an edit settles -------------------------------------------
  const overlay = await page.evaluate(async () => {
    const base = window.studio.text();
    const out = [];
    for (let i = 0; i < 7; ++i) {
      // From the edit (setText settles at once, without the typing delay)
      // to both overlays there: the settle itself is counted too.
      const t0 = performance.now();
      window.studio.setText(i % 2 ? base : `${base}\nзаметка ${i}`);
      await window.studio.overlay('hero');
      await window.studio.overlay('friend');
      out.push(performance.now() - t0);
    }
    return out;
  });
  const demo = env.game;
  const nativeExplore = [];
  for (let i = 0; i < 7; ++i) nativeExplore.push(nativeMs(['--explore', '--data', demo], demo));
  row('the overlay on the demo after an edit (its settle counted)', median(overlay), 'ms', 1000, median(nativeExplore), 'native --explore');

  // --- the breaking edit over 200 versions -----------------------------------------
  await page.evaluate(() => window.studio.newProject('template'));
  const found = await page.evaluate(async () => {
    const good = window.studio.text();
    let text = good.replace('#....sD.c#', '#....#D.c#');
    window.studio.setText(text);
    await window.studio.settled();
    for (let i = 0; i < 198; ++i) {
      text = `${text}\n// заметка ${i}`;
      window.studio.setText(text);
      await window.studio.settled();
    }
    await window.studio.explore();
    const versions = (await window.studio.history()).length;
    const t0 = performance.now();
    const answer = await window.studio.findBreakingEdit({ replayAll: true });
    return { ms: performance.now() - t0, versions, label: answer ? answer.label : null };
  });
  if (found.versions < 200 || found.label !== '1 line changed') throw new Error(`the breaking edit: ${JSON.stringify(found)}`);
  const template = path.join(path.dirname(env.game), 'template');
  const one = median([0, 1, 2].map(() => nativeMs(['--explore', '--data', template], template)));
  row(`the breaking edit over ${found.versions} versions of the template`, found.ms / 1000, 's', 10, one / 1000, 'one native --explore');
  await context.close();
} finally {
  await browser.close();
  server.stop();
}

const widths = [0, 1, 2, 3, 4].map((i) => Math.max(...[['what', 'figure', 'target', 'against the baseline', ''], ...rows].map((r) => r[i].length)));
for (const r of [['what', 'figure', 'target', 'against the baseline', ''], ...rows]) console.log(r.map((c, i) => c.padEnd(widths[i])).join('  '));
process.exit(failed ? 1 : 0);
