// Screenshots of the page for the README and for a look by eye, written to
// the folder given (tests/web/run.sh BUILD --screenshots DIR): the poster,
// play with a speech bubble, the touch layout, opening a game (the drop
// hint, then the game opened) and an error.
import fs from 'node:fs';
import path from 'node:path';
import { serveSite, launchBrowser, openPage, fixtureGame, zipOf, cp1251 } from './lib.mjs';

const out = process.argv[2];
fs.mkdirSync(out, { recursive: true });
const server = await serveSite();
const browser = await launchBrowser();
const shot = (page, name) => page.screenshot({ path: path.join(out, `web-${name}.png`) });
const keys = async (page, ...names) => {
  for (const n of names) await page.evaluate((k) => window.tirva.key(k), n);
};

try {
  let page = await openPage(browser, server.url);
  await page.mouse.move(300, 10);
  await page.waitForTimeout(300);
  await shot(page, 'poster');

  await page.evaluate(() => window.tirva.pause());
  await keys(page, 'ENTER', 'ENTER', 'LEFT');
  await page.evaluate(() => window.tirva.tick(10));
  await keys(page, 'LEFT');
  await page.evaluate(() => window.tirva.tick(2));
  await page.mouse.move(500, 400);
  await shot(page, 'speech');
  await page.context().close();

  page = await openPage(browser, server.url, { viewport: { width: 800, height: 450 }, hasTouch: true, isMobile: true });
  await page.tap('.touch-enter');
  await page.tap('.touch-enter');
  await page.tap('.touch-up');
  await page.waitForTimeout(800);
  await shot(page, 'touch');
  await page.context().close();

  page = await openPage(browser, server.url);
  const drop = await page.evaluateHandle(() => new DataTransfer());
  await page.dispatchEvent('#screen', 'dragover', { dataTransfer: drop });
  await shot(page, 'drop');
  await page.dispatchEvent('#screen', 'dragleave', { dataTransfer: drop });
  await page.evaluate(() => document.body.classList.remove('dropping'));
  await page.setInputFiles('#open-zip', { name: 'brick-room.zip', mimeType: 'application/zip', buffer: Buffer.from(zipOf(fixtureGame())) });
  await page.evaluate(() => window.tirvaPage.lastOpen());
  await page.evaluate(() => window.tirva.pause());
  await keys(page, 'ENTER', 'ENTER', 'UP');
  await page.evaluate(() => window.tirva.tick(2));
  await page.mouse.move(300, 10);
  await shot(page, 'opened');

  const broken = { ...fixtureGame(), 'images/level.txt': cp1251('клетка\r\nсимвол .\r\nкартинка .\\images\\grass.bmp\r\n') };
  await page.setInputFiles('#open-zip', { name: 'broken.zip', mimeType: 'application/zip', buffer: Buffer.from(zipOf(broken)) });
  await page.evaluate(() => window.tirvaPage.lastOpen());
  await shot(page, 'error');
  await page.context().close();
} finally {
  await browser.close();
  server.stop();
}
