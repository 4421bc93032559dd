// The studio in Russian throughout: every panel's visible text, names
// (aria-label), titles, placeholders and choices hold no English sentence
// of the studio's table and no English words at all, but for what stays as
// it is in any language (file names, the level language's words, the
// product's name); the bar's switch changes every panel at once and is
// remembered; a game exported from the studio speaks Russian when the
// browser does.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { siteAndBrowser } from './lib.mjs';
import { openStudio } from './studio_lib.mjs';

const site = siteAndBrowser();

// Everything a person reads on the page, as [where, text]: the visible text
// of each element (the level text in the editor aside: it is the author's),
// and the names, titles, placeholders and choices of every element.
function readable(page) {
  return page.evaluate(() => {
    const out = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const parent = node.parentElement;
      const text = node.textContent.trim();
      if (!text || !parent || parent.closest('.cm-content, script, style')) continue;
      if (!parent.checkVisibility({ visibilityProperty: true }) && parent.tagName !== 'OPTION') continue;
      out.push([parent.closest('[data-panel]')?.dataset.panel ?? parent.tagName.toLowerCase(), text]);
    }
    for (const e of document.querySelectorAll('[aria-label], [title], [placeholder]')) {
      if (e.closest('.cm-content')) continue;
      for (const a of ['aria-label', 'title', 'placeholder']) {
        const v = e.getAttribute(a);
        if (v) out.push([`${e.closest('[data-panel]')?.dataset.panel ?? e.tagName.toLowerCase()} @${a}`, v]);
      }
    }
    return out;
  });
}

// What stays as it is in either language: paths and file names, the
// product's name and version, the language switch's own names, keys and
// formats (PNG, Ctrl+V, 4×, 8 px), the checker's "error:" and "warning:",
// which it prints as compilers do, and the character ids that start the
// explorer's summary lines ("hero: ...", as --explore and --character
// write them).
const KEPT = [/^(hero|friend): /,
  /(\.\\|\.\/)?[\w.\\/-]*\.(bmp|txt|zip|html|png)\b/gi, /\bimages\/[\w./-]*/g, /\btirva( studio)?\b/g, /\bEnglish\b/g,
  /\b(PNG|JPEG|GIF|WebP|BMP|Ctrl|Esc|Escape|Enter|Space|ENTER|LEFT|RIGHT|UP|DOWN)\b/g, /--map\b/g, /#[0-9a-f]{6}\b/g,
  /\b\d+(\.\d+)*(-[\w.]+)?\b/g, /\b(error|warning):/g, /\bpx\b/g,
];

// The English sentences of the table as patterns, places matching anything.
function englishPatterns(en, ru) {
  const out = [];
  for (const [key, text] of Object.entries(en)) {
    // Only what holds an English word of three letters or more, and differs in Russian.
    const words = text.replace(/\{\d\}/g, '').match(/[A-Za-z]{3,}/g);
    if (!words || ru[key] === text) continue;
    const source = text.split(/\{\d\}/).map((part) => part.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')).join('.*?');
    out.push({ key, pattern: new RegExp(`(^|[^A-Za-z])${source}([^A-Za-z]|$)`) });
  }
  return out;
}

/**
 * Nothing on the page is an English text of the table, and no English word
 * is left once what is kept is taken out.
 */
async function assertNoEnglish(page, what) {
  const tables = await page.evaluate(() => ({ en: window.studio.messages('en'), ru: window.studio.messages('ru') }));
  const patterns = englishPatterns(tables.en, tables.ru);
  const shown = await readable(page);
  assert.ok(shown.length > 150, `${what}: only ${shown.length} texts read`);
  const english = [];
  for (const [where, text] of shown) {
    let rest = text;
    for (const k of KEPT) rest = rest.replace(k, ' ');
    const hit = patterns.find((p) => p.pattern.test(rest));
    if (hit) {
      english.push(`${where}: “${text}” is the English of ${hit.key}`);
      continue;
    }
    const words = rest.match(/[A-Za-z]{2,}/g);
    if (words) english.push(`${where}: “${text}” (${words.join(' ')})`);
  }
  assert.deepEqual(english, [], `${what}: English left:\n${english.join('\n')}`);
}

// Every panel with something in it: the explorer's lines and a pinned
// solution, the picture editor open on an animated cell's frame, a problem
// with its picture to draw, play from a cell, the history's search.
async function fillPanels(page) {
  await page.evaluate(async () => {
    await window.studio.settled();
    await window.studio.explore();
    window.studio.explorer.pin(0);
    await window.studio.settled();
    await window.studio.explore();
    await window.studio.openPicture('images/key.bmp');
    await window.studio.playFrom({ character: 0, column: 1, row: 2 });
  });
  await page.locator('#find-breaking-edit').click();
  await page.locator('[data-panel="history"] .breaking-edit').filter({ hasText: /\S/ }).waitFor();
  // A cell whose picture is missing: a problem with its button to draw it.
  await page.evaluate(() => {
    window.studio.setText(window.studio.text().replace('клетка', 'клетка\nсимвол Z\nкартинка .\\images\\lamp.bmp\n-клетка\n\nклетка'));
    return window.studio.settled();
  });
  await page.locator('.draw-missing').first().waitFor();
  await page.locator('.picture-missing li').first().waitFor();
}

test('the studio in Russian: no panel says a word of English; the bar switches every panel at once and remembers', async () => {
  const context = await site.browser.newContext({ locale: 'en-US', viewport: { width: 1400, height: 1000 } });
  const page = await openStudio(site.browser, site.url, { context });
  assert.equal(await page.evaluate(() => window.studio.language()), 'en');
  // The module keeps the studio's Russian packed: it comes back whole, the
  // first and last letters of the alphabet, ё and signs the packing leaves be among them.
  const ru = await page.evaluate(() => window.studio.messages('ru'));
  for (const [key, text] of [
    ['map.dead-end', '▶ тупик: столбец {1}, строка {2}'],
    ['map.remove.top', '− строка сверху'],
    ['history.find-breaking', 'Найти правку, которая всё сломала'],
    ['pictures.not-plain', '«{1}» — не простой путь внутри папки игры (вроде images/key.bmp)'],
    ['picture.pasted-image', 'Вставленная картинка'],
    ['history.nothing-broken', 'Ничего не сломано: конец достижим, а закреплённые решения доходят до конца.'],
    ['picture.bad-path', '{1} — не путь к файлу BMP внутри папки игры (images/ИМЯ.bmp).'],
  ]) assert.equal(ru[key], text, key);
  await fillPanels(page);
  // In English the same walk finds English: the check can fail.
  const tables = await page.evaluate(() => ({ en: window.studio.messages('en'), ru: window.studio.messages('ru') }));
  const before = await readable(page);
  assert.ok(englishPatterns(tables.en, tables.ru).filter((p) => before.some(([, t]) => p.pattern.test(t))).length > 50);

  // The bar's switch: every panel speaks Russian at once, without a reload.
  await page.locator('#language').selectOption('ru');
  await page.evaluate(() => window.studio.settled());
  await page.evaluate(() => window.studio.explore());
  await assertNoEnglish(page, 'after the switch');
  assert.equal(await page.locator('[data-panel="map"] h2').textContent(), 'Карта');
  assert.equal(await page.locator('#find-breaking-edit').textContent(), 'Найти правку, которая всё сломала');

  // Remembered: a reload opens in Russian, the panels filled again.
  await page.reload();
  await page.evaluate(() => window.studio.ready);
  assert.equal(await page.evaluate(() => window.studio.language()), 'ru');
  await fillPanels(page);
  await assertNoEnglish(page, 'after a reload');
  assert.deepEqual(page.errors, []);
  await context.close();
});

const doneSteps = async (page) => (await page.evaluate(() => window.studio.tutorial())).filter((s) => s.done).map((s) => s.step);

// Types lines into the editor at the cursor, each ended by Enter; Escape
// first closes what completion offers, so Enter makes the new line.
async function typeLines(page, lines) {
  for (const line of lines) {
    await page.keyboard.insertText(line);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Enter');
  }
}

/**
 * Puts the cursor at the end (or the start) of the editor's line that holds
 * `text`, found with the editor's search (Ctrl+F, Enter, Escape).
 */
async function toLine(page, text, where = 'End') {
  await page.locator('.cm-content').click({ position: { x: 5, y: 5 } });
  await page.keyboard.press('Control+f');
  const field = page.locator('.cm-search input[name="search"]');
  await field.pressSequentially(text);
  await field.press('Enter');
  await field.press('Escape');
  await page.keyboard.press(where);
}

/** Clicks the middle of a cell of the map panel's canvas. */
async function clickCell(page, column, row) {
  const [w, h] = await page.evaluate(() => window.studio.map.cellSize());
  await page.locator('.map-canvas').click({ position: { x: (column + 0.5) * w, y: (row + 0.5) * h } });
}

for (const code of ['en', 'ru']) {
  test(`the tutorial done through the studio's own buttons, keys and clicks, in ${code === 'en' ? 'English' : 'Russian'}; the file it shares speaks the browser's language`, async () => {
    const context = await site.browser.newContext({ locale: code === 'en' ? 'en-GB' : 'ru-RU', viewport: { width: 1400, height: 1000 } });
    const page = await openStudio(site.browser, site.url, { context });
    assert.equal(await page.evaluate(() => window.studio.language()), code);
    const table = await page.evaluate((c) => window.studio.messages(c), code);
    const t = (key, ...args) => table[key].replace(/\{(\d)\}/g, (_, n) => String(args[n - 1]));
    const escape = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    // Its steps, in the language spoken.
    assert.deepEqual(await page.locator('#tutorial li strong').allTextContents(),
      ['speech', 'item', 'give', 'cell', 'picture', 'paint', 'clean', 'play', 'pin', 'share'].map((s) => t(`tutorial.${s}`)));
    // The studio opens on a template of its own: the tutorial's is another project.
    const before = await page.evaluate(() => window.studio.project().name);
    await page.getByRole('button', { name: t('tutorial.start'), exact: true }).click();
    await page.waitForFunction((b) => window.studio.project().name !== b && window.studio.project().name.startsWith('Ключ и клад'), before);
    await page.evaluate(() => window.studio.settled());
    assert.deepEqual(await doneSteps(page), []);

    const want = [];
    const steps = [
      ['speech', async () => {
        await toLine(page, 'сказать "Ключ! Им отпирают дверь."');
        await page.keyboard.press('ArrowLeft');
        await page.keyboard.type(' Ура!');
      }],
      ['item', async () => {
        await toLine(page, 'предмет ключ', 'Home');
        await typeLines(page, ['предмет фонарь', 'картинка .\\images\\key.bmp', '-предмет', '']);
      }],
      ['give', async () => {
        await toLine(page, 'приобрести ключ');
        await page.keyboard.press('Enter');
        await page.keyboard.insertText('приобрести фонарь');
      }],
      ['cell', async () => {
        await toLine(page, 'символ o', 'Home');
        await page.keyboard.press('ArrowUp');
        await page.keyboard.press('Home');
        await typeLines(page, ['клетка', 'символ L', 'картинка .\\images\\lamp.bmp', 'действие фонарь Посветить',
          'сказать "Светло!"', 'ждать 10', '-действие', '-клетка', '']);
      }],
      // The missing picture's button in the problems, then a stroke of the pencil.
      ['picture', async () => {
        await page.getByRole('button', { name: t('problems.draw.label', 'images/lamp.bmp') }).click();
        await page.getByRole('button', { name: t('picture.tool.pencil'), exact: true }).click();
        await page.locator('.picture-canvas').click({ position: { x: 20, y: 20 } });
      }],
      // The new kind from the palette, painted on the map: no error is left.
      ['paint clean', async () => {
        await page.getByRole('button', { name: new RegExp(`^${escape(t('map.paint', 'L', 'XX')).replace('XX', '\\d+')}$`) }).click();
        await clickCell(page, 2, 1);
      }],
      ['play', async () => {
        await page.getByRole('button', { name: t('map.pick-place'), exact: true }).click();
        await clickCell(page, 1, 2);
      }],
      ['pin', async () => {
        await page.evaluate(() => window.studio.explore());
        await page.getByRole('button', { name: t('explorer.pin.0', 'images/solution-hero.txt'), exact: true }).click();
      }],
      ['share', async () => {
        const download = page.waitForEvent('download');
        await page.getByRole('button', { name: t('export.html'), exact: true }).click();
        page.shared = await (await download).path();
      }],
    ];
    for (const [step, act] of steps) {
      await act();
      await page.evaluate(() => window.studio.settled());
      want.push(...step.split(' '));
      assert.deepEqual(await doneSteps(page), want, `after the step “${step}”`);
      // The panel ticks it off too.
      assert.equal(await page.locator('#tutorial li.done').count(), want.length, `the panel after “${step}”`);
    }
    assert.equal(await page.locator('[data-panel="tutorial"] .summary').textContent(), t('tutorial.progress', 10, 10));

    // The file shared opens in the browser's language.
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'tirva-shared-')), 'game.html');
    fs.copyFileSync(page.shared, file);
    const player = await context.newPage();
    player.errors = [];
    player.on('pageerror', (e) => player.errors.push(e.message));
    await player.goto(pathToFileURL(file).href);
    await player.waitForFunction(() => window.tirva?.language?.() != null);
    assert.equal(await player.evaluate(() => window.tirva.language()), code);
    assert.equal(await player.evaluate(() => document.documentElement.lang), code);
    const playerTable = await player.evaluate(() => {
      const out = {};
      for (const e of document.querySelectorAll('[data-msg]')) out[e.dataset.msg] = e.textContent;
      return out;
    });
    assert.ok(Object.keys(playerTable).length > 0);
    for (const [key, text] of Object.entries(playerTable)) assert.equal(text, table[key], key);
    if (code === 'ru') {
      const english = (await readable(player)).filter(([, text]) => {
        let rest = text;
        for (const k of KEPT) rest = rest.replace(k, ' ');
        return /[A-Za-z]{2,}/.test(rest);
      });
      assert.deepEqual(english, []);
    }
    assert.deepEqual(player.errors, []);
    fs.rmSync(path.dirname(file), { recursive: true, force: true });
    assert.deepEqual(page.errors, []);
    await context.close();
  });
}
