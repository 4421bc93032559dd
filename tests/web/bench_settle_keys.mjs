// Keys in the studio while a large map settles (tests/web/run.sh BUILD
// --bench-settle-keys): the template with its map grown to 1000 × 1000
// cells; a change is made, and while it settles (checked, the preview and
// the panels reloaded) keys are pressed in the editor; each key's time is
// from its event to the end of the task that took it. The 95th percentile
// of 200 keys during settles, against the same keys with nothing settling
// in the same run (the baseline). Target: at most 50 ms. Prints a table;
// exits 1 when the target is missed.
import { serveSite, launchBrowser } from './lib.mjs';
import { openStudio } from './studio_lib.mjs';

const TARGET_MS = 50;
const percentile = (a, p) => [...a].sort((x, y) => x - y)[Math.min(a.length - 1, Math.floor(a.length * p))];
const server = await serveSite();
const browser = await launchBrowser();
let failed = false;
try {
  const page = await openStudio(browser, server.url);
  await page.evaluate(() => window.studio.settled());
  const cells = await page.evaluate(async () => {
    const lines = window.studio.text().split('\n');
    const i = lines.findIndex((l) => l.trim() === 'карта');
    const j = lines.findIndex((l, k) => k > i && l.trim() === '-карта');
    const rows = lines.slice(i + 1, j).map((r) => r.trim());
    const fill = rows[1][1];
    const big = Array.from({ length: 1000 }, (_, y) => (rows[y] ?? rows[rows.length - 1]).padEnd(1000, fill));
    window.studio.setText([...lines.slice(0, i + 1), ...big, ...lines.slice(j)].join('\n'));
    await window.studio.settled();
    // Each key's time: from its event to the end of the task that took it.
    window.keyTimes = [];
    document.addEventListener('keydown', (event) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => window.keyTimes.push(performance.now() - event.timeStamp);
      channel.port2.postMessage(null);
    }, true);
    return big.length * big[0].length;
  });
  await page.click('.cm-content');
  const keys = async (n) => {
    for (let k = 0; k < n; ++k) await page.keyboard.press(k % 2 ? 'ArrowUp' : 'ArrowDown');
  };
  const measure = async (settling) => {
    await page.evaluate(() => { window.keyTimes = []; });
    for (let round = 0; round < 20; ++round) {
      if (settling) await page.evaluate((r) => window.studio.setText(`${window.studio.text()}\n# ${r}`), round);
      await keys(10);
      await page.evaluate(() => window.studio.settled());
    }
    return page.evaluate(() => window.keyTimes);
  };
  const quiet = await measure(false);
  const busy = await measure(true);
  const p95 = percentile(busy, 0.95), base = percentile(quiet, 0.95);
  const ok = p95 <= TARGET_MS;
  failed = !ok;
  console.log(`map: ${cells} cells; keys: ${busy.length} during settles, ${quiet.length} with nothing settling`);
  console.log('what                                   | p95      | target   | baseline (nothing settling)');
  console.log(`a key during a settle of the large map | ${p95.toFixed(1)} ms | ≤ ${TARGET_MS} ms  | ${(p95 / base).toFixed(2)} × (${base.toFixed(1)} ms) ${ok ? 'ok' : 'MISSED'}`);
  console.log(`  (median ${percentile(busy, 0.5).toFixed(1)} ms, worst ${Math.max(...busy).toFixed(1)} ms)`);
} finally {
  await browser.close();
  server.stop();
}
process.exit(failed ? 1 : 0);
