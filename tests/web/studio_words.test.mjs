// The words of the level language in the studio's editor: hovering a
// keyword or command shows the module's description, the one
// `tirva --explain` prints, in the studio's language; completion answers
// English words too and says beside each candidate what it does; a word
// typed in full gets no popup, so Enter after it makes a new line.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { siteAndBrowser, env } from './lib.mjs';
import { openStudio } from './studio_lib.mjs';

const site = siteAndBrowser();

/** `tirva --explain WORD` in English ('en') or Russian ('ru'). */
function explain(word, language) {
  const locale = { LANG: '', LC_MESSAGES: '', LC_ALL: language === 'ru' ? 'ru_RU.UTF-8' : 'C.UTF-8' };
  const r = spawnSync(env.tirva, ['--explain', word], { encoding: 'utf8', env: { ...process.env, ...locale } });
  assert.equal(r.status, 0, r.stderr);
  return r.stdout;
}

const SAMPLE = [
  'клетка',
  'символ .',
  'действие "попытка пройти"',
  'сказать "клетка и карта"',
  'ЖДАТЬ 5',
  '-действие',
  '-клетка',
  'карта',
  '..',
  '-карта',
].join('\n');

test('hover shows what --explain prints, in the studio’s language, where a word of the language stands', async () => {
  const page = await openStudio(site.browser, site.url);
  await page.evaluate((t) => window.studio.setText(t), SAMPLE);
  await page.evaluate(() => window.studio.settled());
  const cases = [
    { line: 1, column: 0, word: 'клетка' },
    { line: 1, column: 5, word: 'клетка' },
    { line: 2, column: 2, word: 'символ' },
    { line: 3, column: 12, word: 'попытка пройти' },  // the trigger after действие
    { line: 4, column: 1, word: 'сказать' },
    { line: 5, column: 0, word: 'ждать' },             // capitals, as the game reads them
    { line: 8, column: 0, word: 'карта' },
    { line: 4, column: 12, word: null },               // "клетка" inside speech is no keyword
    { line: 2, column: 7, word: null },                // a symbol
    { line: 9, column: 0, word: null },                // a map row
    { line: 1, column: 6, word: null },                // past the end of the line
    { line: 99, column: 0, word: null },
  ];
  for (const language of ['en', 'ru']) {
    await page.evaluate((l) => window.studio.setLanguage(l), language);
    for (const c of cases) {
      const shown = await page.evaluate(({ line, column }) => window.studio.hover(line, column), c);
      assert.equal(shown, c.word === null ? null : explain(c.word, language), `${language} ${JSON.stringify(c)}`);
    }
  }
  // The mouse over a word shows the same text in a tooltip.
  await page.evaluate(() => window.studio.setLanguage('en'));
  await page.locator('.cm-line', { hasText: /^символ \.$/ }).locator('span').first().hover();
  const tooltip = page.locator('.cm-tooltip-hover .cm-level-word');
  await tooltip.waitFor();
  assert.equal(await tooltip.textContent(), explain('символ', 'en'));
  assert.deepEqual(page.errors, []);
});

/** Types `text` at the end of line `n` (from 1) after a new line. */
async function typeOnNewLineAfter(page, n, text) {
  await page.locator('.cm-line').nth(n - 1).click();
  await page.keyboard.press('End');
  await page.keyboard.press('Enter');
  await page.keyboard.type(text);
}

const offered = (page) => page.locator('.cm-tooltip-autocomplete li .cm-completionLabel').allTextContents();

test('completion answers English words and says what each candidate does', async () => {
  const page = await openStudio(site.browser, site.url);
  await page.evaluate((t) => window.studio.setText(t), SAMPLE);
  await page.evaluate(() => window.studio.settled());
  const cases = [
    { after: 10, typed: 'cell', want: 'клетка', line: 11 },       // at the top level
    { after: 4, typed: 'say', want: 'сказать', line: 5 },        // in an action
    { after: 4, typed: 'Wai', want: 'ждать', line: 5 },
    { after: 2, typed: 'pict', want: 'картинка', line: 3 },      // in a cell block
  ];
  for (const c of cases) {
    await page.evaluate((t) => window.studio.setText(t), SAMPLE);
    await typeOnNewLineAfter(page, c.after, c.typed);
    await page.locator('.cm-tooltip-autocomplete').waitFor();
    const labels = await offered(page);
    assert.deepEqual(labels, [c.want], `${c.typed}: ${labels.join(' ')}`);
    // Beside the candidate: what it does, from the module's table.
    await page.locator('.cm-completionInfo').waitFor();
    const info = await page.locator('.cm-completionInfo').textContent();
    assert.equal(info, explain(c.want, 'en').split('\n')[1].trim(), c.typed);
    await page.waitForTimeout(200);
    await page.keyboard.press('Enter');
    assert.equal((await page.evaluate(() => window.studio.text())).split('\n')[c.line - 1], c.want, c.typed);
    await page.keyboard.press('Escape');
  }
  // In Russian the text beside is Russian.
  await page.evaluate(() => window.studio.setLanguage('ru'));
  await page.evaluate((t) => window.studio.setText(t), SAMPLE);
  await typeOnNewLineAfter(page, 4, 'ска');
  await page.locator('.cm-completionInfo').waitFor();
  assert.equal(await page.locator('.cm-completionInfo').textContent(), explain('сказать', 'ru').split('\n')[1].trim());
  assert.deepEqual(page.errors, []);
});

test('Enter after a word typed in full makes a new line; the popup opens on a word being typed', async () => {
  const page = await openStudio(site.browser, site.url);
  const cases = [
    { text: 'предмет', after: 10 },
    { text: 'клетка', after: 10 },
    { text: 'действие "попытка пройти"', after: 2 },
    { text: 'изменить', after: 4 },
  ];
  for (const c of cases) {
    await page.evaluate((t) => window.studio.setText(t), SAMPLE);
    await typeOnNewLineAfter(page, c.after, c.text);
    await page.waitForTimeout(300);
    assert.equal(await page.locator('.cm-tooltip-autocomplete').count(), 0, `a popup after “${c.text}”`);
    await page.keyboard.press('Enter');
    const lines = (await page.evaluate(() => window.studio.text())).split('\n');
    assert.equal(lines[c.after], c.text, c.text);
    assert.equal(lines[c.after + 1], '', `Enter after “${c.text}” makes a new line`);
  }
  // While the word is being typed the popup is there, and after a blank it is not.
  await page.evaluate((t) => window.studio.setText(t), SAMPLE);
  await typeOnNewLineAfter(page, 10, 'пре');
  await page.locator('.cm-tooltip-autocomplete').waitFor();
  assert.deepEqual(await offered(page), ['предмет']);
  await page.keyboard.type('дмет ');
  await page.waitForTimeout(300);
  assert.equal(await page.locator('.cm-tooltip-autocomplete').count(), 0);
  assert.deepEqual(page.errors, []);
});
