// Projects kept in the browser: the last project comes back after a reload
// exactly, even one reloaded in the middle of typing; a browser that will
// not store shows the banner with the download; a second tab on the same
// project is read-only with a notice; the history restores any version and
// the last one without errors; the project list opens, duplicates, renames
// and deletes (after asking).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { siteAndBrowser } from './lib.mjs';
import { openStudio, projectFiles } from './studio_lib.mjs';

const site = siteAndBrowser();

const newContext = () => site.browser.newContext({ viewport: { width: 1280, height: 800 } });

test('a reload brings back the last project exactly, and one in the middle of typing loses at most the last change', async () => {
  const context = await newContext();
  const page = await openStudio(site.browser, site.url, { context });
  await page.evaluate(() => window.studio.newProject('demo'));
  const edited = (await page.evaluate(() => window.studio.text())).replace(/сказать "/, 'сказать "Ну вот. ');
  await page.evaluate((t) => window.studio.setText(t), edited);
  await page.evaluate(() => window.studio.settled());
  const files = await projectFiles(page);
  const name = await page.evaluate(() => window.studio.project().name);
  await page.reload();
  await page.evaluate(() => window.studio.ready);
  await page.evaluate(() => window.studio.settled());
  assert.equal(await page.evaluate(() => window.studio.project().name), name);
  assert.equal(await page.evaluate(() => window.studio.text()), edited);
  const again = await projectFiles(page);
  assert.deepEqual(Object.keys(again).sort(), Object.keys(files).sort());
  for (const p of Object.keys(files)) assert.ok(again[p].equals(files[p]), `${p} differs after the reload`);

  // Typing, then a reload at once: the keys typed come back, save perhaps
  // the very last one.
  await page.locator('.cm-content').click();
  await page.keyboard.press('Control+End');
  const typed = ' и ещё строка';
  await page.keyboard.type(typed, { delay: 5 });
  const full = await page.evaluate(() => window.studio.text());
  assert.ok(full.endsWith(typed));
  await page.reload();
  await page.evaluate(() => window.studio.ready);
  const back = await page.evaluate(() => window.studio.text());
  assert.ok(back === full || back === full.slice(0, -1),
    `after the reload the text ends in ${JSON.stringify(back.slice(-20))}, typed ${JSON.stringify(full.slice(-20))}`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a browser that will not store shows the banner with the download, and the studio still works', async () => {
  const cases = [
    { what: 'no IndexedDB at all', init: () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); } },
    { what: 'IndexedDB that throws on open', init: () => { IDBFactory.prototype.open = () => { throw new DOMException('denied', 'SecurityError'); }; } },
    { what: 'a full quota', init: () => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (this.name === 'drafts') throw new DOMException('full', 'QuotaExceededError');
        return put.apply(this, args);
      };
    } },
  ];
  for (const c of cases) {
    const context = await newContext();
    const page = await openStudio(site.browser, site.url, { context, init: c.init });
    await page.evaluate(() => window.studio.setText(window.studio.text() + '\nкомментарий'));
    await page.evaluate(() => window.studio.settled());
    const banner = page.locator('#banner');
    assert.ok(await banner.isVisible(), `${c.what}: no banner`);
    assert.match(await banner.textContent(), /not being kept/, c.what);
    if (c.what === 'a full quota') assert.match(await banner.textContent(), /full/);
    // The banner's download gives the game as it is now.
    const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#banner-download').click()]);
    assert.match(download.suggestedFilename(), /\.zip$/, c.what);
    // Still checked and played.
    assert.ok(!['STATE_POSTER', 'STATE_CHOICE'].includes((await page.evaluate(() => window.studio.preview.state())).state));
    await context.close();
  }
});

test('a project open in a second tab is read-only there, with a notice', async () => {
  const context = await newContext();
  const first = await openStudio(site.browser, site.url, { context });
  await first.evaluate(() => window.studio.settled());
  assert.ok(await first.locator('#notice').isHidden());
  const second = await openStudio(site.browser, site.url, { context });
  await second.evaluate(() => window.studio.settled());
  assert.ok(await second.locator('#notice').isVisible(), 'no notice in the second tab');
  assert.equal(await second.locator('.cm-content').getAttribute('contenteditable'), 'false');
  const text = await second.evaluate(() => window.studio.text());
  const refused = await second.evaluate(() => {
    try {
      window.studio.setText('x');
      return null;
    } catch (e) {
      return e.message;
    }
  });
  assert.match(refused ?? '', /read-only/);
  assert.equal(await second.evaluate(() => window.studio.text()), text);
  // The first tab writes on.
  await first.evaluate(() => window.studio.setText(window.studio.text() + '\nещё'));
  await first.evaluate(() => window.studio.settled());
  assert.ok((await first.evaluate(() => window.studio.text())).endsWith('ещё'));
  await context.close();
});

test('the history lists each settled version with its verdict; any can be restored, and the last that can be finished', async () => {
  const context = await newContext();
  const page = await openStudio(site.browser, site.url, { context });
  await page.evaluate(() => window.studio.newProject('template'));
  const good = await page.evaluate(() => window.studio.text());
  const better = good + '\nпримечание в конце';
  const broken = better.replace(/картинка/, 'картика');
  for (const t of [better, broken, broken + '\nи ещё']) {
    await page.evaluate((x) => window.studio.setText(x), t);
    await page.evaluate(() => window.studio.settled());
  }
  await page.waitForFunction(() => document.querySelectorAll('#history li').length >= 4);
  const items = await page.locator('#history li span').allTextContents();
  assert.match(items[0], /1 error/);
  assert.match(items[1], /1 error/);
  assert.match(items[2], /no problems/);
  await page.locator('#restore-last-good').click();
  await page.waitForFunction((t) => window.studio.text() === t, better);
  await page.evaluate(() => window.studio.settled());
  assert.equal(await page.evaluate(() => window.studio.text()), better);
  assert.deepEqual(await page.evaluate(() => window.studio.diagnostics()), []);
  // Restoring is an edit: undo brings back the broken text.
  await page.locator('.cm-content').click();
  await page.keyboard.press('Control+z');
  await page.evaluate(() => window.studio.settled());
  assert.equal(await page.evaluate(() => window.studio.text()), broken + '\nи ещё');
  // Any listed version: the oldest is the template as it came.
  await page.waitForFunction(() => document.querySelectorAll('#history li').length >= 5);
  const oldest = page.locator('#history li button').last();
  await oldest.click();
  await page.evaluate(() => window.studio.settled());
  assert.equal(await page.evaluate(() => window.studio.text()), good);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the project list opens, duplicates, renames and deletes projects, asking before it deletes', async () => {
  const context = await newContext();
  const page = await openStudio(site.browser, site.url, { context });
  await page.evaluate(() => window.studio.newProject('demo'));
  const demoName = await page.evaluate(() => window.studio.project().name);
  await page.evaluate(() => window.studio.newProject('template'));
  await page.locator('#projects').click();
  const row = (name) => page.locator('#project-list li', { hasText: name });
  await row(demoName).first().waitFor();
  // Duplicate the demo's copy, rename the duplicate, open it.
  await row(demoName).first().getByRole('button', { name: /^Duplicate/ }).click();
  await row(`${demoName} (copy)`).waitFor();
  page.once('dialog', (d) => d.accept('Мой маяк'));
  await row(`${demoName} (copy)`).getByRole('button', { name: /^Rename/ }).click();
  await row('Мой маяк').waitFor();
  await row('Мой маяк').getByRole('button', { name: /^Open/ }).click();
  await page.waitForFunction(() => window.studio.project().name === 'Мой маяк');
  await page.evaluate(() => window.studio.settled());
  assert.match(await page.evaluate(() => window.studio.text()), /маяк/i);
  // Delete asks; said no, the project stays; said yes, it goes.
  await page.locator('#projects').click();
  page.once('dialog', (d) => d.dismiss());
  await row(demoName).first().getByRole('button', { name: /^Delete/ }).click();
  await page.waitForTimeout(100);
  assert.equal(await row(demoName).count(), 1);
  page.once('dialog', (d) => {
    assert.match(d.message(), /Delete the project/);
    d.accept();
  });
  await row(demoName).getByRole('button', { name: /^Delete/ }).click();
  await page.waitForFunction((n) => ![...document.querySelectorAll('#project-list li span')].some((s) => s.textContent.startsWith(n)), demoName);
  // The others stay, and the open one still opens after a reload.
  assert.equal(await row('Мой маяк').count(), 1);
  await page.reload();
  await page.evaluate(() => window.studio.ready);
  assert.equal(await page.evaluate(() => window.studio.project().name), 'Мой маяк');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the history keeps the last 200 versions, the oldest dropped first', async () => {
  const context = await newContext();
  const page = await openStudio(site.browser, site.url, { context });
  await page.evaluate(() => window.studio.newProject('template'));
  const base = await page.evaluate(() => window.studio.text());
  // The template as opened is the first version; 204 more follow.
  await page.evaluate(async (text) => {
    for (let i = 1; i <= 204; ++i) {
      window.studio.setText(`${text}\nверсия ${i}`);
      await window.studio.settled();
    }
  }, base);
  await page.waitForFunction(() => document.querySelectorAll('#history li').length === 200 &&
    document.querySelector('#history li button:not([disabled])') !== null);
  // The oldest kept is the sixth: versions 0 to 4 went.
  await page.locator('#history li button').last().click();
  await page.evaluate(() => window.studio.settled());
  assert.equal(await page.evaluate(() => window.studio.text()), `${base}\nверсия 5`);
  assert.deepEqual(page.errors, []);
  await context.close();
});
