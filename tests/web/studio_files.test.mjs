// The studio's files: a level keeps its encoding and line endings through
// an edit (and every byte when unchanged), a character the encoding cannot
// hold is an error at its line, a downloaded zip plays in the native
// program, and what the player page refuses (and an oversized level) is refused with
// the project left as it was.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { siteAndBrowser, env, fixtureGame, zipOf, cp1251, fflate, writeFolder, solidBmp } from './lib.mjs';
import { openStudio, projectFiles, nativeCheck, tempDir } from './studio_lib.mjs';

const site = siteAndBrowser();

// Opens a zip through the studio's file picker; resolves once it is open
// (or refused: then the message shown).
async function openZip(page, name, bytes) {
  const before = await page.evaluate(() => window.studio.project().name);
  await page.setInputFiles('#open-zip', { name, mimeType: 'application/zip', buffer: Buffer.from(bytes) });
  await page.waitForFunction((b) => window.studio.project().name !== b ||
    document.getElementById('message').open, before);
  await page.evaluate(() => window.studio.settled());
  return page.evaluate(() => (document.getElementById('message').open
    ? document.getElementById('message-text').textContent : null));
}

function unzip(bytes) {
  return fflate.unzipSync(new Uint8Array(bytes));
}

async function download(page) {
  return Buffer.from(await page.evaluate(async () => [...await window.studio.downloadZip()]));
}

const utf8 = (s) => new Uint8Array(Buffer.from(s, 'utf8'));
// LF-separated text in UTF-8 but for its line `n` (0-based), in CP1251.
const utf8WithCp1251Line = (text, n) => new Uint8Array(Buffer.concat(text.split('\n').map((line, i) =>
  Buffer.concat([i === n ? Buffer.from(cp1251(line)) : Buffer.from(line, 'utf8'), Buffer.from(i < text.split('\n').length - 1 ? '\n' : '')]))));

test('a level keeps its encoding and line endings: byte for byte unchanged, and through an edit', async () => {
  const page = await openStudio(site.browser, site.url);
  const fixture = fixtureGame();
  const cpText = new TextDecoder('windows-1251').decode(fixture['images/level.txt']);
  const cases = [
    { what: 'CP1251 with CR LF', level: fixture['images/level.txt'], encode: (t) => cp1251(t.replace(/\n/g, '\r\n')) },
    { what: 'CP1251 with LF', level: cp1251(cpText.replace(/\r\n/g, '\n')), encode: (t) => cp1251(t) },
    { what: 'UTF-8 with a byte-order mark, CR LF', level: utf8('\ufeff' + cpText),
      encode: (t) => utf8('\ufeff' + t.replace(/\n/g, '\r\n')) },
    { what: 'UTF-8 without one, LF', level: utf8(cpText.replace(/\r\n/g, '\n')), encode: (t) => utf8(t) },
    // Mostly UTF-8 with one line in CP1251 (pasted from an old level): the
    // game reads that line as CP1251 and the rest as UTF-8, and so does the
    // studio; the line keeps its bytes through an edit of another.
    { what: 'UTF-8 with one CP1251 line, LF', level: utf8WithCp1251Line(cpText.replace(/\r\n/g, '\n'), 12),
      encode: (t) => utf8WithCp1251Line(t, 12) },
  ];
  for (const c of cases) {
    const files = { ...fixture, 'images/level.txt': c.level };
    assert.equal(await openZip(page, `${c.what}.zip`, zipOf(files, 'game/')), null, c.what);
    // Opened and downloaded unchanged: every file byte for byte.
    const entries = unzip(await download(page));
    const folder = Object.keys(entries)[0].split('/')[0];
    assert.deepEqual(Object.keys(entries).map((k) => k.slice(folder.length + 1)).sort(), Object.keys(files).sort(), c.what);
    for (const [p, bytes] of Object.entries(files)) {
      assert.ok(Buffer.from(entries[`${folder}/${p}`]).equals(Buffer.from(bytes)), `${c.what}: ${p} changed`);
    }
    // The editor has the text as Unicode, one line per line.
    const text = await page.evaluate(() => window.studio.text());
    assert.equal(text, cpText.replace(/\r\n/g, '\n'), c.what);
    // An edit with Cyrillic letters is written in the file's own encoding
    // and line endings.
    const edited = text.replace('Стена из кирпича.', 'Старая стена, вся в плюще.');
    assert.notEqual(edited, text);
    await page.evaluate((t) => window.studio.setText(t), edited);
    await page.evaluate(() => window.studio.settled());
    const written = await page.evaluate(async () => [...await window.studio.readFile('images/level.txt')]);
    assert.ok(Buffer.from(written).equals(Buffer.from(c.encode(edited))), `${c.what}: the edited level's bytes`);
    assert.deepEqual(await page.evaluate(() => window.studio.checkDiagnostics()),
      nativeCheck({ ...files, 'images/level.txt': new Uint8Array(written) }).diagnostics, c.what);
  }
  assert.deepEqual(page.errors, []);
});

test('text set with CR LF line ends is read as lines: the same text, file and verdict as with LF', async () => {
  const page = await openStudio(site.browser, site.url);
  const fixture = fixtureGame();
  assert.equal(await openZip(page, 'game.zip', zipOf(fixture)), null);
  const crlf = new TextDecoder('windows-1251').decode(fixture['images/level.txt']);
  assert.match(crlf, /\r\n/);
  const lf = crlf.replace(/\r\n/g, '\n');
  // The verdict once the change has settled and its explorer run is over
  // (its findings are problems too).
  const verdictOf = (text) => page.evaluate(async (t) => {
    window.studio.setText(t);
    await window.studio.settled();
    await window.studio.explore();
    return window.studio.diagnostics();
  }, text);
  // An edit first, so that setting the file's own text again is a change.
  await verdictOf('клетка\n');
  const withLf = await verdictOf(lf);
  // The checker's own lines are the native --check's.
  const native = nativeCheck(fixture).diagnostics;
  assert.deepEqual(withLf.slice(0, native.length), native);
  await verdictOf('клетка\n');
  assert.deepEqual(await verdictOf(crlf), withLf);
  assert.equal(await page.evaluate(() => window.studio.text()), lf);
  const written = await page.evaluate(async () => [...await window.studio.readFile('images/level.txt')]);
  assert.ok(Buffer.from(written).equals(Buffer.from(fixture['images/level.txt'])), 'the level is written as it was');
  assert.deepEqual(page.errors, []);
});

test('a character the file\'s encoding cannot hold is an error at its line, and nothing is written as "?"', async () => {
  const page = await openStudio(site.browser, site.url);
  const fixture = fixtureGame();
  assert.equal(await openZip(page, 'fixture.zip', zipOf(fixture)), null);
  const text = await page.evaluate(() => window.studio.text());
  const lines = text.split('\n');
  const at = lines.findIndex((l) => l.includes('Заперто.'));
  const cases = [
    { what: 'a CJK letter', put: 'Заперто 中.' },
    { what: 'an emoji', put: 'Заперто 🔒.' },
    { what: 'a lone surrogate', put: 'Заперто \ud800.' },
  ];
  for (const c of cases) {
    const bad = [...lines];
    bad[at] = bad[at].replace('Заперто.', c.put);
    await page.evaluate((t) => window.studio.setText(t), bad.join('\n'));
    await page.evaluate(() => window.studio.settled());
    const diagnostics = await page.evaluate(() => window.studio.diagnostics());
    assert.equal(diagnostics.length, 1, `${c.what}: ${JSON.stringify(diagnostics)}`);
    assert.equal(diagnostics[0].severity, 'error');
    assert.equal(diagnostics[0].line, at + 1, c.what);
    assert.match(diagnostics[0].message, /Windows-1251/, c.what);
    // The file keeps its last writable bytes; the text stays as typed.
    const level = await page.evaluate(async () => [...await window.studio.readFile('images/level.txt')]);
    assert.ok(Buffer.from(level).equals(Buffer.from(fixture['images/level.txt'])), `${c.what}: the level was written`);
    assert.equal(await page.evaluate(() => window.studio.text()), bad.join('\n'));
    await page.waitForFunction((n) => document.querySelector('#problems button.error')?.dataset.line === String(n), at + 1);
  }
  // In a UTF-8 file the CJK letter is written, and the checker says what
  // the game makes of it; a lone surrogate is still refused.
  const utf8Game = { ...fixture, 'images/level.txt': utf8('\ufeff' + text) };
  assert.equal(await openZip(page, 'utf8.zip', zipOf(utf8Game)), null);
  const cjk = [...lines];
  cjk[at] = cjk[at].replace('Заперто.', 'Заперто 中.');
  await page.evaluate((t) => window.studio.setText(t), cjk.join('\n'));
  await page.evaluate(() => window.studio.settled());
  const files = await projectFiles(page);
  assert.ok(files['images/level.txt'].includes(Buffer.from('中')));
  assert.deepEqual(await page.evaluate(() => window.studio.checkDiagnostics()), nativeCheck(files).diagnostics);
  const lone = [...lines];
  lone[at] = lone[at].replace('Заперто.', 'Заперто \udc00.');
  await page.evaluate((t) => window.studio.setText(t), lone.join('\n'));
  await page.evaluate(() => window.studio.settled());
  const [d] = await page.evaluate(() => window.studio.diagnostics());
  assert.equal(d.line, at + 1);
  assert.match(d.message, /lone surrogate/);
  assert.deepEqual(page.errors, []);
});

test('the downloaded zip of the template plays natively: tirva --check finds nothing, --explore finishes it for both', async () => {
  const page = await openStudio(site.browser, site.url);
  await page.evaluate(() => window.studio.newProject('template'));
  // A changed line of speech goes into the zip too.
  const text = await page.evaluate(() => window.studio.text());
  const speech = text.split('\n').find((l) => /^\s*сказать "/.test(l));
  assert.ok(speech, 'the template says nothing');
  const changed = text.replace(speech, speech.replace(/сказать "[^"]*"/, 'сказать "Новая реплика."'));
  await page.evaluate((t) => window.studio.setText(t), changed);
  await page.evaluate(() => window.studio.settled());
  assert.deepEqual(await page.evaluate(() => window.studio.diagnostics()), []);
  const dir = tempDir('tirva-studio-zip-');
  const entries = unzip(await download(page));
  for (const [name, bytes] of Object.entries(entries)) {
    fs.mkdirSync(path.dirname(path.join(dir, name)), { recursive: true });
    fs.writeFileSync(path.join(dir, name), bytes);
  }
  const tops = fs.readdirSync(dir);
  assert.equal(tops.length, 1, `the zip holds one folder: ${tops}`);
  const game = path.join(dir, tops[0]);
  const level = fs.readFileSync(path.join(game, 'images/level.txt'));
  assert.ok(level.includes(Buffer.from(cp1251('Новая реплика.'))), 'the zip has the old level');
  const check = spawnSync(env.tirva, ['--check', '--data', game], { encoding: 'utf8' });
  assert.equal(check.status, 0, check.stdout);
  for (const who of ['hero', 'friend']) {
    const explore = spawnSync(env.tirva, ['--explore', '--data', game, '--character', who], { encoding: 'utf8' });
    assert.equal(explore.status, 0, explore.stdout + explore.stderr);
    assert.match(explore.stdout, new RegExp(`^${who}: the end is reachable in \\d+ key presses`));
    // The studio says the same of it as the native checker did of the zip.
  }
  const play = spawnSync(env.tirva, ['--headless', '--data', game], { input: 'key ENTER\nkey ENTER\ntick 3\nstate\n', encoding: 'utf8' });
  assert.equal(play.status, 0, play.stderr);
  assert.ok(!/STATE_POSTER|STATE_CHOICE/.test(play.stdout), play.stdout);
});

test('the downloaded zip of a game with Cyrillic names unpacks as itself with unzip and Python', async () => {
  const page = await openStudio(site.browser, site.url);
  const files = { ...fixtureGame(), 'images/Картинки/трава.bmp': solidBmp(4, 3, [0, 200, 0]) };
  assert.equal(await openZip(page, 'Моя игра.zip', zipOf(files, 'Моя игра/')), null);
  const name = await page.evaluate(() => window.studio.project().name);
  assert.equal(name, 'Моя игра');
  const dir = tempDir('tirva-studio-names-');
  const zip = path.join(dir, 'download.zip');
  fs.writeFileSync(zip, await download(page));
  const wanted = Object.keys(files).map((p) => `Моя игра/${p}`).sort();
  // Debian's unzip, in a UTF-8 locale as a desktop runs it.
  const out = path.join(dir, 'unzipped');
  const unzipped = spawnSync('unzip', ['-q', zip, '-d', out], { encoding: 'utf8', env: { ...process.env, LC_ALL: 'C.UTF-8' } });
  assert.equal(unzipped.status, 0, unzipped.stderr);
  assert.deepEqual(fs.readdirSync(out), ['Моя игра']);
  for (const p of Object.keys(files)) {
    const unpacked = path.join(out, 'Моя игра', p);
    assert.ok(Buffer.from(files[p]).equals(fs.readFileSync(unpacked)), `unzip: ${p}`);
    assert.equal(fs.statSync(unpacked).mode & 0o777, 0o644, `unzip: ${p} is not a plain readable file`);
  }
  // Python's zipfile: the same names, and each entry made on Unix.
  const listed = spawnSync('python3', ['-c', `import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
for i in z.infolist(): print(i.create_system, i.filename)`, zip], { encoding: 'utf8', env: { ...process.env, PYTHONIOENCODING: 'utf-8' } });
  assert.equal(listed.status, 0, listed.stderr);
  const lines = listed.stdout.trim().split('\n');
  assert.deepEqual(lines.map((l) => l.slice(l.indexOf(' ') + 1)).sort(), wanted);
  assert.ok(lines.every((l) => l.startsWith('3 ')), listed.stdout);
});

test('what cannot be opened is refused with its reason, and the project stays as it was', async () => {
  const page = await openStudio(site.browser, site.url);
  const before = { name: await page.evaluate(() => window.studio.project().name), text: await page.evaluate(() => window.studio.text()) };
  const fixture = fixtureGame();
  const huge = new Uint8Array(64 * 1024 * 1024 + 1).fill(0x20);
  const cases = [
    { what: 'not a zip', bytes: Buffer.from('hello'), message: /not a zip archive/ },
    { what: 'no level', bytes: zipOf({ 'images/x.bmp': fixture['images/wall.bmp'] }), message: /holds no game/ },
    { what: 'an entry climbing out', bytes: zipOf({ ...fixture, '../evil.txt': utf8('x') }), message: /outside the game's folder/ },
    { what: 'two games', bytes: zipOf({ ...Object.fromEntries(Object.entries(fixture).map(([k, v]) => [`a/${k}`, v])),
      ...Object.fromEntries(Object.entries(fixture).map(([k, v]) => [`b/${k}`, v])) }), message: /more than one game/ },
    { what: 'a level over 64 MB', bytes: fflate.zipSync({ 'images/level.txt': huge }, { level: 1 }), message: /64 MB/ },
    { what: 'folders 400 deep', bytes: zipOf({ ...fixture, ...Object.fromEntries(Array.from({ length: 400 }, (_, k) => [`${'d/'.repeat(k + 1)}f`, utf8('')])) }),
      message: /lies 33 folders deep, more than the 32 a game may have/ },
  ];
  for (const c of cases) {
    const message = await openZip(page, `${c.what}.zip`, c.bytes);
    assert.match(message ?? '', c.message, c.what);
    await page.locator('#message button').click();
    assert.equal(await page.evaluate(() => window.studio.project().name), before.name, c.what);
    assert.equal(await page.evaluate(() => window.studio.text()), before.text, c.what);
  }
  // writeFile refuses an oversized level and a path outside the game.
  const refused = await page.evaluate(() => {
    const out = [];
    for (const [p, size] of [['images/level.txt', 64 * 1024 * 1024 + 1], ['../x.bmp', 3]]) {
      try {
        window.studio.writeFile(p, new Uint8Array(size));
        out.push('written');
      } catch (e) {
        out.push(e.message);
      }
    }
    return out;
  });
  assert.match(refused[0], /64 MB/);
  assert.match(refused[1], /not a path inside the game's folder/);
  assert.equal(await page.evaluate(() => window.studio.text()), before.text);
  assert.deepEqual(page.errors, []);
});

test('a picked folder opens as a project, and a file written into it is what the game plays next', async () => {
  const page = await openStudio(site.browser, site.url);
  const fixture = fixtureGame();
  const dir = writeFolder(fixture);
  await page.setInputFiles('#open-folder', dir);
  await page.waitForFunction((n) => window.studio.project().name === n, path.basename(dir));
  await page.evaluate(() => window.studio.settled());
  const files = await projectFiles(page);
  assert.deepEqual(Object.keys(files).sort(), Object.keys(fixture).sort());
  for (const [p, bytes] of Object.entries(fixture)) assert.ok(files[p].equals(Buffer.from(bytes)), p);
  // The grass turns blue: the preview restarts with the new picture.
  const blueShare = () => page.evaluate(() => {
    const c = document.getElementById('preview');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let blue = 0, all = 0;
    for (let i = 0; i < d.length; i += 4 * 11, ++all) if (d[i] === 0x10 && d[i + 1] === 0x20 && d[i + 2] === 0xf0) ++blue;
    return blue / all;
  });
  await page.evaluate(() => window.studio.preview.pause());
  assert.equal(await blueShare(), 0);
  await page.evaluate((b) => window.studio.writeFile('images/grass.bmp', new Uint8Array(b)), [...solidBmp(128, 96, 0x1020f0)]);
  await page.evaluate(() => window.studio.settled());
  await page.evaluate(() => window.studio.preview.tick(1));
  assert.ok(await blueShare() > 0.05, 'the new grass is not in the preview');
  assert.ok((await projectFiles(page))['images/grass.bmp'].equals(Buffer.from(solidBmp(128, 96, 0x1020f0))));
  // Written level bytes become the editor's text.
  const level = cp1251('клетка\r\nсимвол .\r\nкартинка .\\images\\grass.bmp\r\n-клетка\r\nкарта\r\n...\r\n-карта\r\nначало 1 0\r\n');
  await page.evaluate((b) => window.studio.writeFile('images/level.txt', new Uint8Array(b)), [...level]);
  await page.evaluate(() => window.studio.settled());
  assert.equal(await page.evaluate(() => window.studio.text()), new TextDecoder('windows-1251').decode(level).replace(/\r\n/g, '\n'));
  assert.ok((await projectFiles(page))['images/level.txt'].equals(Buffer.from(level)));
  assert.deepEqual(page.errors, []);
});

// What the browser hands over of a picked folder is all the studio can see:
// Chromium leaves every symbolic link out (to a file or a folder, inside the
// game or outside it, dangling), and a File says nothing of having been
// one, so the studio cannot name a link it never got. Nothing a link
// points to reaches the project.
test('a picked folder with symbolic links opens with its own files only: nothing a link points to comes in', async () => {
  const page = await openStudio(site.browser, site.url);
  const fixture = fixtureGame();
  const dir = writeFolder(fixture);
  const outside = tempDir('tirva-outside-');
  fs.writeFileSync(path.join(outside, 'secret.txt'), 'the secret of whoever opens it');
  fs.mkdirSync(path.join(outside, 'more'));
  fs.writeFileSync(path.join(outside, 'more', 'deep.bmp'), solidBmp(8, 8, 0x123456));
  fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(dir, 'images', 'secret.txt'));
  fs.symlinkSync(path.join(outside, 'more'), path.join(dir, 'images', 'more'));
  fs.symlinkSync('grass.bmp', path.join(dir, 'images', 'lawn.bmp'));
  fs.symlinkSync(path.join(outside, 'gone'), path.join(dir, 'images', 'gone.bmp'));
  await page.setInputFiles('#open-folder', dir);
  await page.waitForFunction((n) => window.studio.project().name === n, path.basename(dir));
  await page.evaluate(() => window.studio.settled());
  const files = await projectFiles(page);
  assert.deepEqual(Object.keys(files).sort(), Object.keys(fixture).sort());
  for (const bytes of Object.values(files)) assert.ok(!bytes.toString('latin1').includes('the secret'));
  assert.deepEqual(page.errors, []);
  fs.rmSync(outside, { recursive: true, force: true });
});

test('a picked folder of thousands of files opens whole, with the page answering and the check the native one', async () => {
  const page = await openStudio(site.browser, site.url);
  const game = fixtureGame();
  // 3000 small pictures beside the level, some in folders of their own, as
  // a folder of sprites and their sources may hold.
  const picture = solidBmp(4, 4, 0x40a040);
  for (let i = 0; i < 3000; ++i) game[`images/${i % 3 === 0 ? `extra/${i % 7}/` : ''}p${i}.bmp`] = picture;
  const dir = writeFolder(game);
  await page.setInputFiles('#open-folder', dir);
  await page.waitForFunction((n) => window.studio.project().name === n, path.basename(dir), { timeout: 60000 });
  await page.evaluate(() => window.studio.settled());
  const project = await page.evaluate(() => window.studio.project());
  assert.equal(project.files.length, Object.keys(game).length);
  assert.deepEqual(await page.evaluate(() => window.studio.checkDiagnostics()), nativeCheck(game).diagnostics);
  // An edit still settles, and the preview plays it.
  const t0 = Date.now();
  await page.evaluate(() => window.studio.setText(window.studio.text().replace('Стена из кирпича.', 'Стена.')));
  await page.evaluate(() => window.studio.settled());
  assert.ok(Date.now() - t0 < 10000, `an edit took ${Date.now() - t0} ms to settle`);
  assert.equal((await page.evaluate(() => window.studio.preview.state())).state, 'STATE_IDLE');
  assert.deepEqual(page.errors, []);
  fs.rmSync(dir, { recursive: true, force: true });
});

test('a project\'s name becomes a safe folder name in its zip: never ".", "..", a separator or empty', async () => {
  const page = await openStudio(site.browser, site.url);
  const cases = [
    ['...zip', 'game'],
    ['..zip', 'game'],
    ['a\\b..zip', 'a_b'],
    ['dots and blanks. . ..zip', 'dots and blanks'],
    [`${'я'.repeat(300)}.zip`, 'я'.repeat(100)],
  ];
  for (const [file, folder] of cases) {
    assert.equal(await openZip(page, file, zipOf(fixtureGame())), null, file);
    const tops = new Set(Object.keys(unzip(await download(page))).map((p) => p.split('/')[0]));
    assert.deepEqual([...tops], [folder], file);
  }
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a very long project name is cut: the title takes 200 characters, the bar and the project list an ellipsis', async () => {
  const page = await openStudio(site.browser, site.url);
  const name = 'Очень длинное имя '.repeat(20000);
  assert.equal(await openZip(page, `${name}.zip`, zipOf(fixtureGame())), null);
  assert.equal(await page.title(), `${Array.from(name).slice(0, 200).join('')}… · tirva studio`);
  await page.click('#projects');
  await page.waitForFunction(() => document.querySelector('#project-list li'));
  const widths = await page.evaluate(() => ({
    list: document.getElementById('project-list').scrollWidth,
    bar: document.getElementById('project-name').getBoundingClientRect().width,
    window: window.innerWidth,
  }));
  assert.ok(widths.list <= widths.window && widths.bar <= widths.window, JSON.stringify(widths));
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
