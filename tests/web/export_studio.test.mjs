// The studio's side of sharing: Export .html gives the same bytes as
// scripts/export-html.sh for the same game (the demo and a small fixture);
// the exported file, picked or dropped on the studio, opens the game again
// byte for byte; the share link of a changed template plays that game in a
// fresh profile; a game too large for a link, or whose level does not load,
// is refused with its reason.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { siteAndBrowser, env, runNative, fixtureGame, writeFolder, zipOf } from './lib.mjs';
import { openStudio, projectFiles, tempDir } from './studio_lib.mjs';
import { filesOfFolder } from './export_lib.mjs';

const site = siteAndBrowser();

// Gives a file to the studio as the author would: through its file
// picker, or dropped on the page. A game whose name a project has already
// replaces that project.
async function give(page, how, name, bytes, mimeType) {
  const before = await page.evaluate(() => window.studio.project().name);
  if (how === 'picked') {
    await page.setInputFiles('#open-zip', { name, mimeType, buffer: Buffer.from(bytes) });
  } else {
    const drop = await page.evaluateHandle(([b64, n, type]) => {
      const data = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const dt = new DataTransfer();
      dt.items.add(new File([data], n, { type }));
      return dt;
    }, [Buffer.from(bytes).toString('base64'), name, mimeType]);
    await page.dispatchEvent('#preview', 'drop', { dataTransfer: drop });
  }
  await page.waitForFunction((n) => window.studio.project().name !== n || document.getElementById('taken-dialog').open, before);
  if (await page.locator('#taken-dialog').isVisible()) await page.locator('#taken-replace').click();
  await page.waitForFunction((n) => window.studio.project().name !== n, before);
  await page.evaluate(() => window.studio.settled());
}

function scriptExport(dir, name) {
  const out = path.join(tempDir('tirva-export-'), 'game.html');
  const r = spawnSync(path.join(env.src, 'scripts/export-html.sh'), ['--name', name, dir, out], { encoding: 'utf8' });
  assert.equal(r.status, 0, r.stderr);
  return fs.readFileSync(out);
}

const asMap = (list) => Object.fromEntries(list.map((f) => [f.path, Buffer.from(f.data)]));

test('Export .html gives the script\'s bytes, and the exported file opens again as the same game', async () => {
  const page = await openStudio(site.browser, site.url);
  const demoFiles = filesOfFolder(env.game);
  const fixtureDir = writeFolder(fixtureGame());
  for (const game of [
    { name: 'Маяк на озере', dir: env.game, files: demoFiles, how: 'picked' },
    { name: 'fixture', dir: fixtureDir, files: filesOfFolder(fixtureDir), how: 'dropped' },
  ]) {
    const zip = zipOf(Object.fromEntries(game.files.map((f) => [f.path, f.data])), `${game.name}/`);
    await give(page, 'picked', `${game.name}.zip`, zip, 'application/zip');
    assert.equal(await page.evaluate(() => window.studio.project().name), game.name);

    const html = Buffer.from(await page.evaluate(() => window.studio.exportHtml()), 'utf8');
    const fromScript = scriptExport(game.dir, game.name);
    assert.ok(html.equals(fromScript), `${game.name}: the studio's file (${html.length} bytes) is not the script's (${fromScript.length})`);

    // Back in: a fresh project of the same name and the same bytes.
    await page.evaluate(() => window.studio.newProject('template'));
    await give(page, game.how, `${game.name}.html`, html, 'text/html');
    assert.equal(await page.evaluate(() => window.studio.project().name), game.name);
    assert.deepEqual(await projectFiles(page), asMap(game.files), `${game.name}: the game ${game.how} back differs`);
  }

  // A page that is no exported game is refused with its name; the project stays.
  await page.setInputFiles('#open-zip', { name: 'notes.html', mimeType: 'text/html', buffer: Buffer.from('<!doctype html><p>hello') });
  await page.waitForFunction(() => document.getElementById('message').open);
  assert.match(await page.textContent('#message-text'), /“notes\.html” is not a game exported as one \.html file/);
  assert.equal(await page.evaluate(() => window.studio.project().name), 'fixture');
  await page.click('#message button');
  // An exported file whose game lost a bit on its way is said to be damaged.
  const exported = Buffer.from(scriptExport(fixtureDir, 'fixture')).toString('latin1')
    .replace(/(id="tirva-game"[^>]*>)([^<]*)/, (_, open, b64) => {
      const bytes = Buffer.from(b64, 'base64');
      bytes[bytes.length >> 1] ^= 0x01;
      return open + bytes.toString('base64');
    });
  await page.setInputFiles('#open-zip', { name: 'flipped.html', mimeType: 'text/html', buffer: Buffer.from(exported, 'latin1') });
  await page.waitForFunction(() => document.getElementById('message').open);
  assert.match(await page.textContent('#message-text'), /The file is damaged: its game is not what was put in it \(its checksum differs\)/);
  assert.equal(await page.evaluate(() => window.studio.project().name), 'fixture');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the share link of a changed template plays it in a fresh profile; too large or not loading, it is refused', async () => {
  const page = await openStudio(site.browser, site.url);
  await page.evaluate(() => window.studio.newProject('template'));
  const text = await page.evaluate(() => window.studio.text());
  assert.ok(text.includes('Стена. Тут не пройти.'));
  await page.evaluate((t) => window.studio.setText(t), text.replace('Стена. Тут не пройти.', 'Стена из ссылки.'));
  await page.evaluate(() => window.studio.settled());

  const url = await page.evaluate(() => window.studio.shareLink());
  assert.ok(url.startsWith(`${site.url}index.html#game=`), url);
  const files = await projectFiles(page);
  const name = await page.evaluate(() => window.studio.project().name);

  const context = await site.browser.newContext({ viewport: { width: 1024, height: 768 } });
  const player = await context.newPage();
  await player.goto(url);
  await player.evaluate(() => window.tirva.ready);
  assert.equal(await player.title(), `${name} · tirva`);
  const script = 'key ENTER\nkey ENTER\ndump\nkey LEFT\ntick 3\nstate\n';
  const native = runNative(script, writeFolder(files));
  assert.equal(native.status, 0, native.stderr);
  assert.match(native.stdout, /Стена из ссылки\./);
  assert.equal((await player.evaluate((s) => window.tirva.headless(s), script)).stdout, native.stdout);
  await context.close();

  // A picture that does not compress makes the game too large for a link.
  let seed = 7;
  const noise = Array.from({ length: 80 * 1024 }, () => (seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) >>> 24);
  await page.evaluate((bytes) => window.studio.writeFile('images/noise.bmp', new Uint8Array(bytes)), noise);
  await assert.rejects(page.evaluate(() => window.studio.shareLink()), /share it as an \.html file instead/);

  // A level that does not load is not shared at all.
  await page.evaluate(() => window.studio.setText('клетка\n'));
  await page.evaluate(() => window.studio.settled());
  await assert.rejects(page.evaluate(() => window.studio.exportHtml()), /level does not load/);
  await assert.rejects(page.evaluate(() => window.studio.shareLink()), /level does not load/);
  await page.context().close();
});
