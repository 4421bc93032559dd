// The studio in the system Chromium: it opens on the template with the
// native checker's verdict and the game in play beside the text; a change
// settles into the checker's lines at the right lines (listed, and a click
// goes there), a level that does not load shows its message on the play
// field, mending it brings play back; the hero/friend switch; the preview
// takes keys only while focused and Escape hands them back to the editor;
// the address ./play --studio prints.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { siteAndBrowser, serveSite, env } from './lib.mjs';
import { openStudio, projectFiles, nativeCheck } from './studio_lib.mjs';

const site = siteAndBrowser();

// The preview's canvas: how many sampled pixels are black, white-ish
// (text) and coloured.
async function canvasColours(page) {
  return page.evaluate(() => {
    const c = document.getElementById('preview');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const out = { black: 0, grey: 0, colour: 0 };
    for (let i = 0; i < d.length; i += 4 * 7) {
      const [r, g, b] = [d[i], d[i + 1], d[i + 2]];
      if (r + g + b === 0) out.black++;
      else if (Math.max(r, g, b) - Math.min(r, g, b) < 12) out.grey++;
      else out.colour++;
    }
    return out;
  });
}

test('the studio opens on the template: its check is the native one, the game is in play, the code is small', async () => {
  const bytes = {};
  const context = await site.browser.newContext({ viewport: { width: 1280, height: 720 } });
  context.on('response', async (r) => {
    bytes[new URL(r.url()).pathname] = (await r.body().catch(() => Buffer.alloc(0))).length;
  });
  const page = await openStudio(site.browser, site.url, { context });
  await page.evaluate(() => window.studio.settled());
  assert.deepEqual(page.errors, []);
  const project = await page.evaluate(() => window.studio.project());
  const paths = project.files.map((f) => f.path);
  assert.ok(paths.includes('images/level.txt'), paths.join(' '));
  assert.ok(paths.every((p) => p.startsWith('images/')), `files outside images/: ${paths.join(' ')}`);
  const files = await projectFiles(page);
  const native = nativeCheck(files);
  assert.equal(native.status, 0, native.stdout);
  assert.deepEqual(await page.evaluate(() => window.studio.checkDiagnostics()), native.diagnostics);
  const state = await page.evaluate(() => window.studio.preview.state());
  assert.ok(!['STATE_POSTER', 'STATE_CHOICE'].includes(state.state), state.state);
  assert.equal(state.character, 0);
  // The editor holds the level as text (its first line's words are there).
  const text = await page.evaluate(() => window.studio.text());
  assert.ok(text.split('\n').length > 10);
  assert.match(text, /начало/);

  // The explorer's module is its worker's alone (built for speed, not
  // size): held to a bound of its own, beside the page's code.
  const explorer = ['/tirva-explorer.js', '/tirva-explorer.wasm'];
  const sum = (/** @type {(p: string) => boolean} */ which) =>
    Object.entries(bytes).filter(([p]) => /\.(js|wasm)$/.test(p) && which(p)).reduce((n, [, b]) => n + b, 0);
  const code = sum((p) => !explorer.includes(p)), workerCode = sum((p) => explorer.includes(p));
  console.log(`# the studio loads ${code} bytes of .js and .wasm, and its explorer's worker ${workerCode}`);
  assert.ok(code <= 1024 * 1024, `the studio's code is ${code} bytes`);
  assert.ok(workerCode > 0 && workerCode <= 768 * 1024, `the explorer's module is ${workerCode} bytes`);
  await context.close();
});

test('a misspelt keyword is the checker\'s error at its line; a level that does not load shows why on the play field; mending it plays again', async () => {
  const page = await openStudio(site.browser, site.url);
  const good = await page.evaluate(() => window.studio.text());
  const lines = good.split('\n');
  // A picture line inside a cell block, misspelt: the game's loader stops there.
  const at = lines.findIndex((l) => /^\s*картинка /.test(l));
  assert.ok(at > 0, 'no picture line in the template');
  const bad = [...lines];
  bad[at] = bad[at].replace('картинка', 'картика');
  await page.evaluate((t) => window.studio.setText(t), bad.join('\n'));
  await page.evaluate(() => window.studio.settled());
  const diagnostics = await page.evaluate(() => window.studio.checkDiagnostics());
  const native = nativeCheck(await projectFiles(page));
  assert.equal(native.status, 1);
  assert.deepEqual(diagnostics, native.diagnostics);
  const error = diagnostics.find((d) => d.severity === 'error');
  assert.equal(error.line, at + 1);
  assert.match(error.message, /картика/);
  // The editor marks that line, and the list names it; a click on the
  // entry puts the cursor there.
  await page.waitForFunction(() => document.querySelectorAll('.cm-lint-marker-error').length > 0);
  const entry = page.locator('#problems button.error').first();
  assert.match(await entry.textContent(), new RegExp(`^images/level.txt:${at + 1}: error: `));
  await page.evaluate(() => window.studio.preview.pause());
  await entry.click();
  const cursorLine = await page.evaluate(() => {
    const active = document.querySelector('.cm-activeLineGutter');
    return active ? Number(active.textContent) : null;
  });
  assert.equal(cursorLine, at + 1);
  // The play field shows the message in white on black, no picture.
  await page.evaluate(() => window.studio.preview.tick(1));
  const failed = await canvasColours(page);
  assert.equal(failed.colour, 0, JSON.stringify(failed));
  assert.ok(failed.grey > 20, JSON.stringify(failed));

  await page.evaluate((t) => window.studio.setText(t), good);
  await page.evaluate(() => window.studio.settled());
  assert.deepEqual(await page.evaluate(() => window.studio.diagnostics()), []);
  await page.evaluate(() => window.studio.preview.tick(1));
  const playing = await canvasColours(page);
  assert.ok(playing.colour > 1000, JSON.stringify(playing));
  assert.ok(!['STATE_POSTER', 'STATE_CHOICE'].includes((await page.evaluate(() => window.studio.preview.state())).state));
  assert.deepEqual(page.errors, []);
});

test('the hero/friend switch starts play again as that character', async () => {
  const page = await openStudio(site.browser, site.url);
  await page.getByLabel('the friend').check();
  await page.waitForFunction(() => window.studio.preview.state().character === 1);
  const friend = await page.evaluate(() => window.studio.preview.state());
  assert.ok(!['STATE_POSTER', 'STATE_CHOICE'].includes(friend.state));
  // A settled change keeps the friend.
  await page.evaluate(() => window.studio.setText(window.studio.text() + '\n'));
  await page.evaluate(() => window.studio.settled());
  assert.equal((await page.evaluate(() => window.studio.preview.state())).character, 1);
  await page.getByLabel('the hero').check();
  await page.waitForFunction(() => window.studio.preview.state().character === 0);
});

test('the game takes keys only while it has the focus; Escape gives the focus back to the editor', async () => {
  const page = await openStudio(site.browser, site.url);
  await page.evaluate(() => window.studio.settled());
  await page.evaluate(() => window.studio.preview.pause());
  const start = await page.evaluate(() => window.studio.preview.state());
  // Typing in the editor moves nobody.
  await page.locator('.cm-content').click();
  await page.keyboard.press('End');
  for (const key of ['ArrowLeft', 'ArrowRight', 'ArrowDown', 'ArrowUp']) await page.keyboard.press(key);
  await page.evaluate(() => window.studio.preview.tick(20));
  const still = await page.evaluate(() => window.studio.preview.state());
  assert.deepEqual([still.x, still.y], [start.x, start.y]);
  // A click on the game gives it the keys: some arrow moves the character.
  await page.locator('#preview').click();
  let moved = false;
  for (const key of ['ArrowRight', 'ArrowLeft', 'ArrowDown', 'ArrowUp']) {
    const before = await page.evaluate(() => window.studio.preview.state());
    await page.keyboard.press(key);
    await page.evaluate(() => window.studio.preview.tick(20));
    const after = await page.evaluate(() => window.studio.preview.state());
    if (after.x !== before.x || after.y !== before.y) {
      moved = true;
      break;
    }
  }
  assert.ok(moved, 'no arrow moved the character while the game had the focus');
  const text = await page.evaluate(() => window.studio.text());
  await page.keyboard.press('Escape');
  assert.ok(await page.evaluate(() => document.activeElement.closest('.cm-editor') !== null), 'the editor has no focus after Escape');
  // The game is still in play (Escape did not end it), and typing now goes to the text.
  assert.ok(!['STATE_POSTER', 'STATE_CHOICE'].includes((await page.evaluate(() => window.studio.preview.state())).state));
  await page.keyboard.type('x');
  assert.notEqual(await page.evaluate(() => window.studio.text()), text);
  assert.deepEqual(page.errors, []);
});

test('the server prints the studio\'s address for ./play --studio, and ./play refuses a bad port before building', async () => {
  const studioServer = await serveSite({ page: 'studio.html' });
  try {
    assert.match(studioServer.url, /^http:\/\/127\.0\.0\.1:\d+\/studio\.html$/);
    const response = await fetch(studioServer.url);
    assert.equal(response.status, 200);
    assert.match(await response.text(), /<title>tirva studio<\/title>/);
  } finally {
    studioServer.stop();
  }
  for (const args of [['--studio', '--port', 'x'], ['--studio', '--port', '70000'], ['--studio', '--what']]) {
    const r = spawnSync(path.join(env.src, 'play'), args, { encoding: 'utf8' });
    assert.equal(r.status, 2, args.join(' '));
    assert.match(r.stderr, /--port|usage: \.\/play --studio/, args.join(' '));
  }
});

test('the preview draws at the display scale: each game pixel an s x s square (the pixel ratio, or ?zoom=N)', async () => {
  for (const { scale, deviceScaleFactor, query } of [
    { scale: 2, deviceScaleFactor: 2, query: '' },
    { scale: 3, deviceScaleFactor: 1, query: '?zoom=3' },
  ]) {
    const context = await site.browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor });
    const page = await context.newPage();
    await page.goto(new URL(`studio.html${query}`, site.url).href);
    await page.evaluate(() => window.studio.ready);
    await page.evaluate(() => window.studio.preview.pause());
    await page.evaluate(() => window.studio.preview.tick(1));
    const result = await page.evaluate((s) => {
      const c = document.getElementById('preview');
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let blocks = 0, uneven = 0, lit = 0;
      const w = Math.floor(c.width / s) * s, h = Math.floor(c.height / s) * s;
      for (let y = 0; y < h; y += s * 5) {
        for (let x = 0; x < w; x += s * 7) {
          const at = (xx, yy) => ((yy * c.width + xx) * 4);
          const first = at(x, y);
          if (d[first] + d[first + 1] + d[first + 2] > 0) ++lit;
          ++blocks;
          for (let dy = 0; dy < s; ++dy) {
            for (let dx = 0; dx < s; ++dx) {
              const i = at(x + dx, y + dy);
              if (d[i] !== d[first] || d[i + 1] !== d[first + 1] || d[i + 2] !== d[first + 2]) ++uneven;
            }
          }
        }
      }
      return { blocks, uneven, lit, width: c.width, css: c.getBoundingClientRect().width };
    }, scale);
    // The canvas is its box in device pixels, as the browser rounds a box
    // of fractional CSS size (within a pixel of the product).
    assert.ok(Math.abs(result.width - result.css * deviceScaleFactor) <= 1, JSON.stringify(result));
    assert.ok(result.lit > result.blocks / 4, JSON.stringify(result));
    assert.equal(result.uneven, 0, `scale ${scale}: ${JSON.stringify(result)}`);
    await context.close();
  }
});
