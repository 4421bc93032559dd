import { serveSite, launchBrowser } from './lib.mjs';
const server = await serveSite();
const browser = await launchBrowser();
for (const [w, h] of [[1024, 768], [600, 900]]) {
  const context = await browser.newContext({ viewport: { width: w, height: h }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await page.goto(server.url + 'studio.html');
  await page.evaluate(() => window.studio.ready).catch((e) => console.log('ready failed', e.message));
  await page.waitForTimeout(1500);
  await page.screenshot({ path: `/tmp/player/studio-${w}.png`, fullPage: true });
  console.log(w, await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]));
  await context.close();
}
await browser.close(); server.stop();
