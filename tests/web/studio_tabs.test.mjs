// The studio's tabs of one browser: a read-only tab cannot rename or delete
// the project another tab has open (its controls say why); a tab whose
// project is deleted elsewhere keeps its text as a new project and says
// so; without Web Locks the second tab is read-only all the same.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { siteAndBrowser } from './lib.mjs';
import { openStudio } from './studio_lib.mjs';

const site = siteAndBrowser();

const newContext = () => site.browser.newContext({ viewport: { width: 1280, height: 800 } });

// The project list's Rename and Delete of the open project: {disabled, title}.
async function controlsOfOpen(page) {
  await page.click('#projects');
  await page.waitForFunction(() => document.getElementById('projects-dialog').open && document.querySelector('#project-list li'));
  const controls = await page.evaluate(() => {
    const item = [...document.querySelectorAll('#project-list li')].find((li) => /\(open\)/.test(li.textContent));
    return ['Rename', 'Delete'].map((word) => {
      const b = [...item.querySelectorAll('button')].find((x) => x.textContent === word);
      return { word, disabled: b.disabled, title: b.title };
    });
  });
  await page.evaluate(() => document.getElementById('projects-dialog').close());
  return controls;
}

test('a read-only tab cannot rename or delete the project the other tab has open, and says why', async () => {
  const context = await newContext();
  const first = await openStudio(site.browser, site.url, { context });
  await first.evaluate(() => window.studio.settled());
  const second = await openStudio(site.browser, site.url, { context });
  await second.evaluate(() => window.studio.settled());
  assert.ok(await second.locator('#notice').isVisible());
  for (const c of await controlsOfOpen(second)) {
    assert.equal(c.disabled, true, `${c.word} is not refused in the read-only tab`);
    assert.match(c.title, /open in another tab: rename or delete it there/, c.word);
  }
  // In the tab that has it open they work.
  for (const c of await controlsOfOpen(first)) assert.equal(c.disabled, false, c.word);
  await context.close();
});

test('a tab whose project is deleted elsewhere keeps its text as a new project, and says so', async () => {
  const context = await newContext();
  const page = await openStudio(site.browser, site.url, { context });
  await page.evaluate(() => window.studio.setText(`${window.studio.text()}\n# mine`));
  await page.evaluate(() => window.studio.settled());
  const name = await page.evaluate(() => window.studio.project().name);
  // Another page of the site removes the project's record behind its back.
  const other = await context.newPage();
  await other.goto(new URL('LICENSE.txt', site.url).href);
  await other.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('tirva-studio');
    request.onsuccess = () => {
      const db = request.result;
      const tx = db.transaction('projects', 'readwrite');
      tx.objectStore('projects').clear();
      tx.oncomplete = () => { db.close(); resolve(undefined); };
      tx.onerror = () => reject(tx.error);
    };
  }));
  await page.evaluate(() => window.studio.setText(`${window.studio.text()}\n# and more`));
  await page.evaluate(() => window.studio.settled());
  await page.waitForFunction(() => document.getElementById('message').open, undefined, { timeout: 60000 });
  assert.equal(await page.textContent('#message-title'), 'The project was deleted in another tab');
  assert.match(await page.textContent('#message-text'), new RegExp(`was deleted in another tab. This tab keeps its text as a new project, “${name} \\(kept\\)”`));
  await page.waitForFunction((n) => window.studio.project().name === n, `${name} (kept)`);
  await page.evaluate(() => window.studio.settled());
  await page.reload();
  await page.evaluate(() => window.studio.ready);
  assert.equal(await page.evaluate(() => window.studio.project().name), `${name} (kept)`);
  assert.ok((await page.evaluate(() => window.studio.text())).endsWith('# mine\n# and more'));
  await context.close();
});

test('without Web Locks the second tab is read-only all the same', async () => {
  const context = await newContext();
  const init = () => Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined, configurable: true });
  const first = await openStudio(site.browser, site.url, { context, init });
  await first.evaluate(() => window.studio.settled());
  assert.equal(await first.evaluate(() => navigator.locks), undefined);
  const second = await openStudio(site.browser, site.url, { context, init });
  await second.evaluate(() => window.studio.settled());
  assert.ok(await first.locator('#notice').isHidden(), 'the first tab is read-only');
  assert.ok(await second.locator('#notice').isVisible(), 'the second tab can write too');
  assert.equal(await second.locator('.cm-content').getAttribute('contenteditable'), 'false');
  for (const c of await controlsOfOpen(second)) assert.equal(c.disabled, true, c.word);
  // The first tab goes on writing; once it is closed, a tab opened again may write.
  await first.evaluate(() => window.studio.setText(`${window.studio.text()}\n# first`));
  await first.evaluate(() => window.studio.settled());
  await first.close();
  await second.close();
  const third = await openStudio(site.browser, site.url, { context, init });
  await third.evaluate(() => window.studio.settled());
  assert.ok(await third.locator('#notice').isHidden());
  assert.ok((await third.evaluate(() => window.studio.text())).endsWith('# first'));
  await context.close();
});

test('a stored project with folders 400 deep is not opened again at start: it is said, and the template opens', async () => {
  const context = await newContext();
  const page = await openStudio(site.browser, site.url, { context });
  await page.evaluate(() => window.studio.settled());
  // A project stored as an older studio stored it: its files as they came.
  await page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('tirva-studio');
    request.onsuccess = () => {
      const db = request.result;
      const tx = db.transaction(['projects', 'files', 'meta'], 'readwrite');
      const now = Date.now();
      tx.objectStore('projects').put({ id: 'deep', name: 'Deep', created: now, updated: now });
      tx.objectStore('files').put({ id: 'deep', path: 'images/level.txt', bytes: new TextEncoder().encode('карта\n-карта\n') });
      for (let k = 1; k <= 400; ++k) tx.objectStore('files').put({ id: 'deep', path: `${'d/'.repeat(k)}f`, bytes: new Uint8Array(0) });
      tx.objectStore('meta').put('deep', 'last');
      tx.oncomplete = () => { db.close(); resolve(undefined); };
      tx.onerror = () => reject(tx.error);
    };
  }));
  const started = Date.now();
  await page.reload();
  await page.evaluate(() => window.studio.ready);
  const took = Date.now() - started;
  assert.ok(await page.locator('#message').isVisible());
  assert.match(await page.textContent('#message-text'), /“Deep” is refused: its file “d\/d\/d\/…\/f” lies \d+ folders deep, more than the 32 a game may have/);
  assert.notEqual(await page.evaluate(() => window.studio.project().name), 'Deep');
  console.log(`# the studio started in ${took} ms, refusing the deep project`);
  await context.close();
});
