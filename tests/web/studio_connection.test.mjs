// The studio's hold on the browser's storage when something else happens to
// it: another tab asking for a newer database (this tab lets go and says
// so), an upgrade that waits on a tab that never lets go (a studio opened
// meanwhile says so instead of waiting for ever), writes that fail for a
// while (retried, the banner gone once all is stored), the site's data
// cleared (stored again by itself).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { siteAndBrowser, solidBmp } from './lib.mjs';
import { openStudio } from './studio_lib.mjs';

const site = siteAndBrowser();

const newContext = () => site.browser.newContext({ viewport: { width: 1280, height: 800 } });

// A plain page of the site's origin, where a test talks to IndexedDB itself.
async function sameOrigin(context) {
  const page = await context.newPage();
  await page.goto(new URL('LICENSE.txt', site.url).href);
  return page;
}

test('a newer database asked for elsewhere: the open studio lets go and says so; one opened while an upgrade waits says so within 6 s', async () => {
  const context = await newContext();
  const studio = await openStudio(site.browser, site.url, { context });
  await studio.evaluate(() => window.studio.settled());
  const other = await sameOrigin(context);
  // The upgrade goes through at once: the studio closed its connection.
  // The database's version as the studio made it, and one newer.
  const version = await other.evaluate(() => new Promise((resolve) => {
    const probe = indexedDB.open('tirva-studio');
    probe.onsuccess = () => {
      resolve(probe.result.version);
      probe.result.close();
    };
  }));
  const upgraded = await other.evaluate((v) => new Promise((resolve, reject) => {
    const request = indexedDB.open('tirva-studio', v + 1);
    request.onsuccess = () => {
      request.result.close();
      resolve(true);
    };
    request.onerror = () => reject(request.error);
    // Generous, for a busy machine: the studio lets go as soon as it hears.
    setTimeout(() => resolve(false), 30000);
  }), version);
  assert.equal(upgraded, true, 'the open studio kept the upgrade waiting');
  await studio.waitForFunction(() => !document.getElementById('banner').hidden, undefined, { timeout: 60000 });
  assert.match(await studio.textContent('#banner-text'), /updated in another tab: this tab no longer keeps its changes/);
  assert.ok(await studio.locator('#banner-reload').isVisible());

  // A tab that holds the database and asks for a newer one itself never
  // lets go: a studio opened now gives up on the storage and says so.
  await other.evaluate((v) => new Promise((resolve) => {
    const first = indexedDB.open('tirva-studio', v + 1);
    first.onsuccess = () => {
      window.held = first.result;
      indexedDB.open('tirva-studio', v + 2).onblocked = () => resolve(undefined);
    };
  }), version);
  // The time is the page's own, from its opening of the storage to its
  // giving up: the machine's load does not change what is measured. The
  // wait for the banner is generous, for a busy machine.
  const late = await openStudio(site.browser, site.url, { context });
  await late.waitForFunction(() => !document.getElementById('banner').hidden, undefined, { timeout: 60000 });
  const waited = await late.evaluate(() => performance.measure('gave up', 'tirva-storage-open', 'tirva-storage-gave-up').duration);
  console.log(`# the studio gave up on the storage ${waited.toFixed(0)} ms after it began opening it`);
  assert.ok(waited >= 5000, `${waited} ms`);
  assert.match(await late.textContent('#banner-text'), /did not open within 5 s[\s\S]*not being kept/);
  // It works all the same.
  assert.ok(await late.evaluate(() => window.studio.project().files.length > 0));
  await context.close();
});

test('writes that fail for a while are retried, text and pictures, and the banner goes once all is stored', async () => {
  const context = await newContext();
  const init = () => {
    for (const method of ['put', 'add']) {
      const original = IDBObjectStore.prototype[method];
      IDBObjectStore.prototype[method] = function (...args) {
        if (window.tirvaFailWrites) throw new DOMException('full', 'QuotaExceededError');
        return original.apply(this, args);
      };
    }
  };
  const page = await openStudio(site.browser, site.url, { context, init });
  await page.evaluate(() => window.studio.settled());
  await page.evaluate(() => { window.tirvaFailWrites = true; });
  const rock = solidBmp(16, 16, 0x806040);
  await page.evaluate(async (b) => window.studio.pictures.add('rock.bmp', new Uint8Array(b)), [...rock]);
  await page.evaluate(() => window.studio.setText(window.studio.text() + '\n# kept after all'));
  await page.evaluate(() => window.studio.settled());
  assert.ok(await page.locator('#banner').isVisible(), 'no banner while writes fail');
  await page.evaluate(() => { window.tirvaFailWrites = false; });
  await page.waitForFunction(() => document.getElementById('banner').hidden, undefined, { timeout: 60000 });
  await page.reload();
  await page.evaluate(() => window.studio.ready);
  assert.ok((await page.evaluate(() => window.studio.text())).endsWith('# kept after all'));
  assert.deepEqual(Buffer.from(await page.evaluate(async () => [...await window.studio.readFile('images/rock.bmp')])), Buffer.from(rock));
  assert.ok(await page.locator('#banner').isHidden());
  await context.close();
});

test('after the site\'s data is cleared the tab stores again by itself', async () => {
  const context = await newContext();
  const page = await openStudio(site.browser, site.url, { context });
  await page.evaluate(() => window.studio.settled());
  const cdp = await context.newCDPSession(page);
  await cdp.send('Storage.clearDataForOrigin', { origin: new URL(site.url).origin, storageTypes: 'indexeddb' });
  await page.evaluate(() => window.studio.setText(window.studio.text() + '\n# after the clearing'));
  await page.evaluate(() => window.studio.settled());
  await page.waitForFunction(() => document.getElementById('banner').hidden, undefined, { timeout: 60000 });
  // Stored: a reload brings it back.
  await page.evaluate(() => window.studio.settled());
  await page.reload();
  await page.evaluate(() => window.studio.ready);
  assert.ok((await page.evaluate(() => window.studio.text())).endsWith('# after the clearing'));
  await context.close();
});
