// The pages in English and in Russian: the browser's language chooses, the
// bar's switch changes it and the choice is remembered (a language the
// pages do not have is English, a damaged remembered choice is ignored);
// every text a page shows from the table is there in both languages; the
// studio's checker speaks the chosen language as the native one does;
// axe-core finds nothing serious in either.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { siteAndBrowser, openPage, fixtureGame, zipOf, cp1251 } from './lib.mjs';
import { openStudio, projectFiles, nativeCheck } from './studio_lib.mjs';

const axePath = path.join(path.dirname(process.env.TIRVA_PLAYWRIGHT), '..', 'axe-core', 'axe.min.js');

const site = siteAndBrowser();

// Every text the page took from the table: {key, where, shown}.
function shownTexts(page) {
  return page.evaluate(() => {
    const out = [];
    for (const [attribute, where] of [['data-msg', 'text'], ['data-msg-title', 'title'], ['data-msg-label', 'aria-label']]) {
      for (const e of document.querySelectorAll(`[${attribute}]`)) {
        out.push({ key: e.getAttribute(attribute), where, shown: where === 'text' ? e.textContent : e.getAttribute(where) });
      }
    }
    return out;
  });
}

// Each text shown is the table's for `code`, and the key has both texts.
function assertFromTable(shown, tables, code) {
  assert.ok(shown.length >= 10, `only ${shown.length} texts from the table`);
  for (const { key, where, shown: text } of shown) {
    assert.ok(key in tables.en && key in tables.ru, `key ${key} (${where}) is not in both tables`);
    assert.equal(text, tables[code][key], `${key} (${where})`);
  }
}

test('the studio speaks the browser’s language, switches, remembers, and checks in that language', async () => {
  const context = await site.browser.newContext({ locale: 'ru-RU', viewport: { width: 1280, height: 800 } });
  const page = await openStudio(site.browser, site.url, { context });
  await page.evaluate(() => window.studio.settled());
  const tables = await page.evaluate(() => ({ en: window.studio.messages('en'), ru: window.studio.messages('ru') }));
  // Every key has two different texts, but for those that hold no word at all ("{1} ({2})").
  const same = Object.keys(tables.en).filter((k) => tables.en[k] === tables.ru[k]);
  assert.deepEqual(same.filter((k) => /\p{L}/u.test(tables.en[k].replace(/\{\d\}/g, ''))), []);
  assert.deepEqual(Object.keys(tables.ru).sort(), Object.keys(tables.en).sort());

  assert.equal(await page.evaluate(() => window.studio.language()), 'ru');
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'ru');
  assertFromTable(await shownTexts(page), tables, 'ru');
  assert.equal(await page.locator('#new-template').textContent(), 'Новая по шаблону');

  // The checker speaks Russian, as the native one does in a Russian locale.
  await page.evaluate(() => window.studio.setText(window.studio.text().replace('картинка', 'картика')));
  await page.evaluate(() => window.studio.settled());
  const files = await projectFiles(page);
  const ruCheck = nativeCheck(files, 'ru');
  assert.deepEqual(await page.evaluate(() => window.studio.diagnostics()), ruCheck.diagnostics);
  assert.ok(ruCheck.diagnostics.length > 0);
  assert.notDeepEqual(ruCheck.diagnostics, nativeCheck(files, 'en').diagnostics);

  // The bar's switch: English, checked again in English, and remembered.
  await page.locator('#language').selectOption('en');
  await page.evaluate(() => window.studio.settled());
  assertFromTable(await shownTexts(page), tables, 'en');
  assert.deepEqual(await page.evaluate(() => window.studio.diagnostics()), nativeCheck(files, 'en').diagnostics);
  await page.reload();
  await page.evaluate(() => window.studio.ready);
  assert.equal(await page.evaluate(() => window.studio.language()), 'en', 'the choice outlives a reload');
  assert.equal(await page.locator('#language').inputValue(), 'en');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a language the pages do not have is English; a damaged remembered choice is ignored', async () => {
  const cases = [
    { locale: 'de-DE', kept: null, want: 'en' },
    { locale: 'ru-RU', kept: 'xx', want: 'ru' },
    { locale: 'en-US', kept: '{"ru"', want: 'en' },
    { locale: 'en-US', kept: 'ru', want: 'ru' },
  ];
  for (const c of cases) {
    const context = await site.browser.newContext({ locale: c.locale });
    if (c.kept !== null) await context.addInitScript((kept) => localStorage.setItem('tirva.language', kept), c.kept);
    const page = await openStudio(site.browser, site.url, { context });
    assert.equal(await page.evaluate(() => window.studio.language()), c.want, JSON.stringify(c));
    assert.deepEqual(page.errors, [], JSON.stringify(c));
    await context.close();
  }
});

test('the player page speaks both languages; its dialogs too', async () => {
  const page = await openPage(site.browser, site.url, { locale: 'ru-RU' });
  assert.equal(await page.evaluate(() => window.tirva.language()), 'ru');
  const tables = {};
  for (const code of ['en', 'ru']) {
    await page.evaluate((c) => window.tirva.setLanguage(c), code);
    const shown = await shownTexts(page);
    tables[code] = Object.fromEntries(shown.map((s) => [s.key, s.shown]));
  }
  // The same keys, and not one text the same in both languages.
  assert.deepEqual(Object.keys(tables.ru).sort(), Object.keys(tables.en).sort());
  for (const key of Object.keys(tables.en)) assert.notEqual(tables.en[key], tables.ru[key], key);
  assert.equal(await page.locator('#fullscreen').textContent(), 'Во весь экран');
  // A level that does not load: the dialog's title in Russian.
  const game = fixtureGame();
  game['images/level.txt'] = cp1251('клетка\r\nсимвол a\r\n');
  await page.setInputFiles('#open-zip', { name: 'broken.zip', mimeType: 'application/zip', buffer: Buffer.from(zipOf(game)) });
  await page.locator('#message').waitFor({ state: 'visible' });
  assert.equal(await page.locator('#message-title').textContent(), 'В «broken» не сыграть');
  await page.locator('#message button').click();
  // Remembered across a reload.
  await page.reload();
  await page.evaluate(() => window.tirva.ready);
  assert.equal(await page.evaluate(() => window.tirva.language()), 'ru');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('axe-core finds nothing serious in either language', async () => {
  for (const code of ['en', 'ru']) {
    const studio = await openStudio(site.browser, site.url);
    await studio.evaluate((c) => window.studio.setLanguage(c), code);
    const player = await openPage(site.browser, site.url);
    await player.evaluate((c) => window.tirva.setLanguage(c), code);
    // The player's bar fades while the mouse rests; a reader who reaches it sees it whole.
    await player.locator('#fullscreen').focus();
    for (const [name, page] of [['studio', studio], ['player', player]]) {
      await page.addScriptTag({ path: axePath });
      const bad = await page.evaluate(async () => {
        const r = await window.axe.run(document, { resultTypes: ['violations'] });
        return r.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
          .map((v) => ({ id: v.id, nodes: v.nodes.map((n) => n.target.join(' ')).slice(0, 3) }));
      });
      assert.deepEqual(bad, [], `${name} in ${code}: ${JSON.stringify(bad)}`);
    }
    await studio.context().close();
    await player.context().close();
  }
});
