// The studio's page as a person meets it: the level coloured and completed
// in the editor, every control named for assistive technology (axe-core
// finds nothing serious), hostile text (NUL bytes, lone surrogates, a line
// of 100 000 characters) handled without the page hanging, the layout from
// 1280 x 720 up and stacked when narrow, and screenshots of it (the
// template, an error at its line, the game in play) for a look by eye,
// written to build-web/studio-shots/.
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { siteAndBrowser, env } from './lib.mjs';
import { openStudio, projectFiles, nativeCheck } from './studio_lib.mjs';

const shots = path.join(env.src, 'build-web/studio-shots');
const axePath = path.join(path.dirname(process.env.TIRVA_PLAYWRIGHT), '..', 'axe-core', 'axe.min.js');

const site = siteAndBrowser();
before(() => fs.mkdirSync(shots, { recursive: true }));

const SAMPLE = [
  'Пример: a comment line',
  'клетка',
  'символ .',
  'картинка .\\images\\meadow.bmp',
  'действие "попытка пройти"',
  'сказать "Привет."',
  'ждать 5',
  '-действие',
  '-клетка',
].join('\n');

test('the editor colours the level language and completes what fits at the cursor', async () => {
  const page = await openStudio(site.browser, site.url);
  await page.evaluate((t) => window.studio.setText(t), SAMPLE);
  await page.evaluate(() => window.studio.settled());
  // Each word's class, as the editor shows it.
  const classes = await page.evaluate(() => {
    const out = {};
    for (const span of document.querySelectorAll('.cm-content .cm-line span')) out[span.textContent] = span.className;
    return out;
  });
  const expected = {
    'Пример: a comment line': 'tok-comment', 'клетка': 'tok-block', 'символ': 'tok-keyword',
    'картинка': 'tok-keyword', '"попытка пройти"': 'tok-string', 'сказать': 'tok-command', '"Привет."': 'tok-string',
    '5': 'tok-number', '-действие': 'tok-block', '-клетка': 'tok-block',
  };
  for (const [word, cls] of Object.entries(expected)) {
    assert.ok((classes[word] ?? '').split(' ').includes(cls), `"${word}" has classes "${classes[word]}", not ${cls}`);
  }
  // The block's open and close lines fold and are matched at the cursor.
  assert.ok(await page.locator('.cm-foldGutter span[title]').count() >= 2, 'no fold markers');
  await page.locator('.cm-line', { hasText: /^клетка$/ }).click();
  assert.deepEqual(await page.locator('.cm-block-match').allTextContents(), ['клетка', '-клетка']);
  // Completion inside the action: script commands, then picture paths after картинка.
  await page.locator('.cm-line', { hasText: /^ждать 5$/ }).click();
  await page.keyboard.press('End');
  await page.keyboard.press('Enter');
  await page.keyboard.type('ска');
  await page.locator('.cm-tooltip-autocomplete').waitFor();
  const offered = await page.locator('.cm-tooltip-autocomplete li .cm-completionLabel').allTextContents();
  assert.ok(offered.includes('сказать'), offered.join(' '));
  assert.ok(!offered.includes('символ'), offered.join(' '));
  // The editor takes Enter for a completion only a moment after it shows.
  await page.waitForTimeout(200);
  await page.keyboard.press('Enter');
  const line = (await page.evaluate(() => window.studio.text())).split('\n')[7];
  assert.equal(line, 'сказать');
  await page.keyboard.press('Escape');
  await page.locator('.cm-line', { hasText: /^символ \.$/ }).click();
  await page.keyboard.press('End');
  await page.keyboard.press('Enter');
  await page.keyboard.type('картинка ');
  await page.keyboard.press('Control+Space');
  await page.locator('.cm-tooltip-autocomplete').waitFor();
  const pictures = await page.locator('.cm-tooltip-autocomplete li .cm-completionLabel').allTextContents();
  assert.ok(pictures.includes('.\\images\\wall.bmp'), pictures.join(' '));
  assert.ok(pictures.every((p) => /^\.\\images\\.*\.bmp$/i.test(p)), pictures.join(' '));
  await page.keyboard.press('Escape');
  // Search: Ctrl+F opens the editor's search panel, Enter finds the word.
  await page.keyboard.press('Control+f');
  await page.locator('.cm-search input[name=search]').waitFor();
  await page.keyboard.type('comment');  // keys with keyup, which the panel reads its query on
  await page.keyboard.press('Enter');
  await page.keyboard.press('Escape');  // closes the panel: the editor has the found word selected
  assert.equal(await page.evaluate(() => window.getSelection().toString()), 'comment');
  assert.deepEqual(page.errors, []);
});

test('every control has a name and axe-core finds no serious or critical violation', async () => {
  // Narrow (under 900 pixels) the panes stack; under 700 the studio gives
  // way to a notice (studio_tablet.test.mjs).
  for (const viewport of [{ width: 1280, height: 720 }, { width: 760, height: 900 }]) {
    const page = await openStudio(site.browser, site.url, { viewport });
    await page.evaluate(() => window.studio.settled());
    await page.addScriptTag({ path: axePath });
    for (const state of ['template', 'an error', 'the projects dialog']) {
      if (state === 'an error') {
        await page.evaluate(() => window.studio.setText(window.studio.text().replace('картинка', 'картика')));
        await page.evaluate(() => window.studio.settled());
      }
      if (state === 'the projects dialog') {
        await page.locator('#projects').click();
        await page.locator('#project-list li').first().waitFor();
      }
      const result = await page.evaluate(async () => {
        const r = await window.axe.run(document, { resultTypes: ['violations'] });
        return r.violations.map((v) => ({ id: v.id, impact: v.impact, nodes: v.nodes.map((n) => n.target.join(' ')).slice(0, 3) }));
      });
      const bad = result.filter((v) => v.impact === 'serious' || v.impact === 'critical');
      assert.deepEqual(bad, [], `${viewport.width} x ${viewport.height}, ${state}: ${JSON.stringify(bad)}`);
    }
    // Every button, input and the canvas has an accessible name.
    const unnamed = await page.evaluate(() => [...document.querySelectorAll('button, input, canvas, [role=button]')]
      .filter((e) => e.checkVisibility?.() !== false && e.offsetParent !== null)
      .filter((e) => !(e.getAttribute('aria-label') || e.textContent.trim() || e.labels?.length || e.title))
      .map((e) => e.outerHTML.slice(0, 80)));
    assert.deepEqual(unnamed, []);
    // Narrow, the editor and the game stack; wide, they sit side by side.
    const boxes = await page.evaluate(() => ['editor-pane', 'preview-pane'].map((id) => document.getElementById(id).getBoundingClientRect().toJSON()));
    if (viewport.width < 900) assert.ok(boxes[1].top >= boxes[0].bottom - 1, JSON.stringify(boxes));
    else assert.ok(Math.abs(boxes[1].top - boxes[0].top) < 2 && boxes[1].left >= boxes[0].right - 1, JSON.stringify(boxes));
    await page.context().close();
  }
});

test('hostile text: NUL bytes, lone surrogates and a line of 100 000 characters settle, and the checker says what it makes of them', async () => {
  const page = await openStudio(site.browser, site.url);
  await page.evaluate(() => window.studio.newProject('template'));
  const text = await page.evaluate(() => window.studio.text());
  const speech = text.split('\n').findIndex((l) => /^\s*сказать "/.test(l));
  const withLine = (line) => {
    const lines = text.split('\n');
    lines.splice(speech, 1, line);
    return lines.join('\n');
  };
  const cases = [
    { what: 'NUL bytes', text: withLine('сказать "a\0b"\0'), encodable: true },
    { what: 'a NUL line in the map', text: text.replace(/\n-карта/, '\n\0\0\0\n-карта'), encodable: true },
    { what: 'a line of 100 000 characters', text: withLine(`сказать "${'ж'.repeat(100000)}"`), encodable: true },
    { what: 'a word of 100 000 characters at the top', text: `${'x'.repeat(100000)}\n${text}`, encodable: true },
    { what: 'lone surrogates', text: withLine('сказать "\ud800 \udfff"'), encodable: false },
  ];
  for (const c of cases) {
    const t0 = Date.now();
    await page.evaluate((t) => window.studio.setText(t), c.text);
    await page.evaluate(() => window.studio.settled());
    const ms = Date.now() - t0;
    const diagnostics = await page.evaluate(() => window.studio.checkDiagnostics());
    if (c.encodable) {
      assert.deepEqual(diagnostics, nativeCheck(await projectFiles(page)).diagnostics, c.what);
    } else {
      assert.ok(diagnostics.length === 1 && diagnostics[0].line === speech + 1, `${c.what}: ${JSON.stringify(diagnostics)}`);
    }
    // The text is the editor's exactly, and the page still answers.
    assert.equal(await page.evaluate(() => window.studio.text()), c.text, c.what);
    assert.equal(await page.evaluate(() => 1 + 1), 2);
    console.log(`# ${c.what}: settled in ${ms} ms`);
  }
  // Typing into the long line is an edit like any other.
  await page.evaluate((t) => window.studio.setText(t), withLine(`сказать "${'ж'.repeat(100000)}"`));
  await page.evaluate(() => window.studio.settled());
  await page.locator('.cm-content').click();
  await page.keyboard.press('Control+Home');
  await page.keyboard.type('ab');
  await page.evaluate(() => window.studio.settled());
  assert.ok((await page.evaluate(() => window.studio.text())).startsWith('ab'));
  // Text pasted with CR LF line endings becomes lines, not lines ending in a
  // CR (the file's own line endings are the encoder's to write); a NUL in
  // it stays.
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.setData('text/plain', 'first\r\nsecond\0\r\nthird');
    document.querySelector('.cm-content').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  });
  const pasted = await page.evaluate(() => window.studio.text());
  assert.ok(pasted.startsWith('abfirst\nsecond\0\nthird'), JSON.stringify(pasted.slice(0, 30)));
  await page.evaluate(() => window.studio.settled());
  // A paste that would make the level larger than 64 MB is not taken, and
  // says so; setText refuses the same.
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.setData('text/plain', 'x'.repeat(64 * 1024 * 1024));
    document.querySelector('.cm-content').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  });
  assert.match(await page.locator('#message-text').textContent(), /at most 64 MB/);
  await page.locator('#message button').click();
  assert.equal(await page.evaluate(() => window.studio.text()), pasted);
  const refused = await page.evaluate(() => {
    try {
      window.studio.setText('y'.repeat(64 * 1024 * 1024 + 1));
      return null;
    } catch (e) {
      return e.message;
    }
  });
  assert.match(refused ?? '', /at most 64 MB/);
  assert.equal(await page.evaluate(() => window.studio.text()), pasted);
  assert.deepEqual(page.errors, []);
});

test('screenshots: the template, an error at its line, the game in play', async () => {
  const page = await openStudio(site.browser, site.url, { viewport: { width: 1280, height: 720 } });
  await page.evaluate(() => window.studio.newProject('template'));
  await page.evaluate(() => window.studio.preview.pause());
  await page.screenshot({ path: path.join(shots, 'studio-template.png') });
  const text = await page.evaluate(() => window.studio.text());
  await page.evaluate((t) => window.studio.setText(t.replace(/\nкартинка \.\\images\\wall\.bmp/, '\nкартика .\\images\\wall.bmp')), text);
  await page.evaluate(() => window.studio.settled());
  await page.locator('#problems button.error').first().click();
  await page.evaluate(() => window.studio.preview.tick(1));
  await page.screenshot({ path: path.join(shots, 'studio-error.png') });
  await page.evaluate((t) => window.studio.setText(t), text);
  await page.evaluate(() => window.studio.settled());
  await page.locator('#preview').click();
  for (const key of ['RIGHT', 'RIGHT', 'DOWN']) {
    await page.evaluate((k) => window.studio.preview.key(k), key);
    await page.evaluate(() => window.studio.preview.tick(8));
  }
  await page.screenshot({ path: path.join(shots, 'studio-play.png') });
  for (const name of ['studio-template', 'studio-error', 'studio-play']) {
    assert.ok(fs.statSync(path.join(shots, `${name}.png`)).size > 10000, name);
  }
});
