// The tutorial panel: its ten steps, from the template to a shared game,
// each ticked off by the studio as it is done (and not before), in English
// and in Russian.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { siteAndBrowser, solidBmp } from './lib.mjs';
import { openStudio } from './studio_lib.mjs';

const site = siteAndBrowser();

const doneSteps = async (page) => (await page.evaluate(() => window.studio.tutorial()))
  .filter((s) => s.done).map((s) => s.step);

test('each step of the tutorial is seen done as the author does it', async () => {
  const page = await openStudio(site.browser, site.url);
  // The studio opens on a template of its own: the tutorial's is another project.
  const before = await page.evaluate(() => window.studio.project().name);
  await page.locator('#tutorial-start').click();
  await page.waitForFunction((b) => window.studio.project().name !== b && window.studio.project().name.startsWith('Ключ и клад'), before);
  await page.evaluate(() => window.studio.settled());
  assert.deepEqual(await doneSteps(page), [], 'nothing is done in the template as it comes');
  assert.equal(await page.locator('#tutorial li').count(), 10);

  const edit = (from, to) => page.evaluate(([a, b]) => {
    const text = window.studio.text();
    if (!text.includes(a)) throw new Error(`no “${a}” in the text`);
    window.studio.setText(text.replace(a, b));
    return window.studio.settled();
  }, [from, to]);
  const want = [];
  const steps = [
    ['speech', () => edit('сказать "Ключ! Им отпирают дверь."', 'сказать "Нашёлся ключ!"')],
    ['item', () => edit('предмет ключ', 'предмет фонарь\nкартинка .\\images\\key.bmp\n-предмет\n\nпредмет ключ')],
    ['give', () => edit('приобрести ключ', 'приобрести ключ\nприобрести фонарь')],
    ['cell', () => edit('клетка\nсимвол o', 'клетка\nсимвол L\nкартинка .\\images\\lamp.bmp\nдействие фонарь Посветить\n' +
      'сказать "Светло!"\nждать 10\n-действие\n-клетка\n\nклетка\nсимвол o')],
    ['picture', () => page.evaluate((b) => {
      window.studio.writeFile('images/lamp.bmp', new Uint8Array(b));
      return window.studio.settled();
    }, [...solidBmp(128, 96, 0xf0e060)])],
    // Painted, the new cell is in the game, and no error is left.
    ['paint clean', async () => {
      await page.evaluate(() => window.studio.paint(2, 1, 'L'));
      await page.evaluate(() => window.studio.settled());
    }],
    // Played from a cell of the map (the keys into the game count too: below).
    ['play', () => page.evaluate(() => window.studio.playFrom({ character: 0, column: 1, row: 2 }))],
    ['pin', () => page.evaluate(() => {
      window.studio.writeFile('images/solution-hero.txt', new TextEncoder().encode('key ENTER\n'));
      return window.studio.settled();
    })],
    ['share', () => page.evaluate(() => window.studio.exportHtml())],
  ];
  for (const [step, act] of steps) {
    await act();
    want.push(...step.split(' '));
    assert.deepEqual(await doneSteps(page), want, `after the step “${step}”`);
  }
  // The panel shows it: every step struck through, and the count.
  assert.equal(await page.locator('#tutorial li.done').count(), 10);
  assert.match(await page.locator('[data-panel="tutorial"] .summary').textContent(), /^10 of 10 steps done$/);
  // In Russian the same steps, in Russian.
  await page.evaluate(() => window.studio.setLanguage('ru'));
  assert.equal(await page.locator('#tutorial li strong').first().textContent(), 'Измените реплику');
  assert.match(await page.locator('[data-panel="tutorial"] .summary').textContent(), /^Сделано шагов: 10 из 10$/);
  // An error undoes the clean step.
  await edit('-карта', '-карт');
  assert.ok(!(await doneSteps(page)).includes('clean'));
  // Another project starts over; there the keys given to the game count as playing it.
  await page.evaluate(() => window.studio.newProject('template'));
  await page.evaluate(() => window.studio.settled());
  assert.deepEqual(await doneSteps(page), []);
  await page.locator('#preview').click();
  await page.keyboard.press('ArrowRight');
  assert.deepEqual(await doneSteps(page), ['play']);
  assert.deepEqual(page.errors, []);
});
