// New games in the studio: New asks for a name with the template's own
// offered; each example game of the New menu opens, checks clean as the
// native checker does, and is finished by the explorer; a game opened under
// a name a project already has is put where the author says: in its place,
// beside it under a numbered name, or nowhere.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { siteAndBrowser, env, fixtureGame, zipOf } from './lib.mjs';
import { openStudio, projectFiles, nativeCheck } from './studio_lib.mjs';

const site = siteAndBrowser();

// The names in the project list, the open one unmarked, sorted.
async function projectNames(page) {
  await page.locator('#projects').click();
  await page.locator('#project-list li span').first().waitFor();
  const names = (await page.locator('#project-list li span').allTextContents()).map((s) => s.split(' · ')[0]);
  await page.evaluate(() => document.getElementById('projects-dialog').close());
  return names.map((n) => n.replace(/ \((open|открыт)\)$/, '')).sort();
}

test('New asks for a name, the template’s own offered; cancelling makes nothing', async () => {
  const page = await openStudio(site.browser, site.url);
  await page.evaluate(() => window.studio.settled());
  assert.equal(await page.evaluate(() => window.studio.project().name), 'Ключ и клад', 'the first project is the template, under its name');
  await page.locator('#new-template').click();
  await page.locator('#name-dialog').waitFor();
  assert.equal(await page.locator('#name-input').inputValue(), 'Ключ и клад');
  await page.locator('#name-input').fill('Мой первый сад');
  await page.locator('#name-make').click();
  await page.waitForFunction(() => window.studio.project().name === 'Мой первый сад');
  await page.evaluate(() => window.studio.settled());
  // Cancelled (by the button, then by Escape): the same project stays, no new one is kept.
  for (const cancel of [() => page.locator('#name-cancel').click(), () => page.keyboard.press('Escape')]) {
    await page.locator('#new-demo').click();
    await page.locator('#name-dialog').waitFor();
    assert.equal(await page.locator('#name-input').inputValue(), 'Маяк на озере (copy)');
    await cancel();
    await page.locator('#name-dialog').waitFor({ state: 'hidden' });
  }
  assert.equal(await page.evaluate(() => window.studio.project().name), 'Мой первый сад');
  assert.deepEqual(await projectNames(page), ['Ключ и клад', 'Мой первый сад']);
  assert.deepEqual(page.errors, []);
});

test('the New menu’s examples open, check clean as natively, and can be finished', async () => {
  const page = await openStudio(site.browser, site.url);
  const examples = await page.evaluate(() => window.studio.examples());
  assert.deepEqual(examples.map((e) => e.id), ['speech', 'mechanism', 'two']);
  // The menu lists each, with what it shows.
  const options = await page.locator('#new-example option').allTextContents();
  assert.equal(options.length, 4, options.join(' | '));
  assert.ok(options.some((o) => o.includes('Говорящая дверь') && o.includes('a speech chain and a locked door')), options.join(' | '));
  for (const { id, name } of examples) {
    await page.evaluate((kind) => window.studio.newProject(kind), `example:${id}`);
    await page.evaluate(() => window.studio.settled());
    assert.equal(await page.evaluate(() => window.studio.project().name), name);
    const files = await projectFiles(page);
    const native = nativeCheck(files);
    assert.equal(native.status, 0, native.stdout);
    assert.deepEqual(native.diagnostics, [], `${id}: ${native.stdout}`);
    assert.deepEqual(await page.evaluate(() => window.studio.diagnostics()), []);
    // The example is the build's folder, byte for byte.
    const dir = path.join(path.dirname(env.game), 'examples', id, 'images');
    for (const file of fs.readdirSync(dir)) {
      assert.ok(files[`images/${file}`]?.equals(fs.readFileSync(path.join(dir, file))), `${id}: images/${file}`);
    }
    const explored = await page.evaluate(() => window.studio.explore());
    for (const who of ['hero', 'friend']) {
      assert.match(explored[who][0], new RegExp(`^${who}: the end is reachable in \\d+ key presses`), `${id}: ${explored[who]}`);
      assert.equal(explored[who].length, 1, `${id}: ${explored[who].join('\n')}`);
    }
  }
  // Picked from the menu, it asks for the name too.
  await page.locator('#new-example').selectOption('example:two');
  await page.locator('#name-dialog').waitFor();
  assert.equal(await page.locator('#name-input').inputValue(), 'Два пути');
  await page.locator('#name-make').click();
  await page.locator('#taken-dialog').waitFor();
  await page.locator('#taken-beside').click();
  await page.waitForFunction(() => window.studio.project().name === 'Два пути (2)');
  assert.deepEqual(page.errors, []);
});

test('a game opened under a name a project has: replace it, open it beside it numbered, or cancel', async () => {
  const page = await openStudio(site.browser, site.url);
  const game = fixtureGame();
  const zip = Buffer.from(zipOf(game, 'Сад/'));
  const open = () => page.setInputFiles('#open-zip', { name: 'Сад.zip', mimeType: 'application/zip', buffer: zip });
  await open();
  await page.waitForFunction(() => window.studio.project().name === 'Сад');
  await page.evaluate(() => window.studio.setText(window.studio.text() + '\nмоя правка'));
  await page.evaluate(() => window.studio.settled());

  // Beside: a numbered name, twice over; the edited project stays as it was.
  for (const numbered of ['Сад (2)', 'Сад (3)']) {
    await open();
    await page.locator('#taken-dialog').waitFor();
    assert.match(await page.locator('#taken-title').textContent(), /“Сад”/);
    assert.equal(await page.locator('#taken-beside').textContent(), `Open as “${numbered}”`);
    await page.locator('#taken-beside').click();
    await page.waitForFunction((n) => window.studio.project().name === n, numbered);
  }
  // Cancel: nothing is made, the open project stays.
  await open();
  await page.locator('#taken-dialog').waitFor();
  await page.locator('#taken-cancel').click();
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.studio.project().name), 'Сад (3)');
  assert.deepEqual(await projectNames(page), ['Ключ и клад', 'Сад', 'Сад (2)', 'Сад (3)']);
  // Replace: one project of that name, holding the game as opened.
  await open();
  await page.locator('#taken-dialog').waitFor();
  await page.locator('#taken-replace').click();
  await page.waitForFunction(() => window.studio.project().name === 'Сад');
  await page.evaluate(() => window.studio.settled());
  assert.ok(!(await page.evaluate(() => window.studio.text())).includes('моя правка'));
  assert.deepEqual(await projectNames(page), ['Ключ и клад', 'Сад', 'Сад (2)', 'Сад (3)']);
  const files = await projectFiles(page);
  assert.deepEqual(Object.keys(files).sort(), Object.keys(game).sort());
  assert.deepEqual(page.errors, []);
});
