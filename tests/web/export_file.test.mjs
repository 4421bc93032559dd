// A game shared as one .html file, made by scripts/export-html.sh: opened
// from disk with every request refused, it plays as the site's page does
// (its headless driver prints what the native one prints, real keys and
// touch buttons move the character, full screen, its title), carries the
// game's own files byte for byte, stays within its size bound, and its
// content security policy is in force. The script's refusals, and the same
// bytes from the same game whatever the clock or the time zone.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { env, siteAndBrowser, runNative, fixtureGame, writeFolder, zipOf, fflate, cp1251 } from './lib.mjs';

const DEMO_NAME = 'Маяк на озере';
const exporter = path.join(env.src, 'scripts/export-html.sh');

const site = siteAndBrowser({ serve: false });

const tmp = (prefix) => fs.mkdtempSync(path.join(os.tmpdir(), prefix));

// Runs the script; {status, stdout, stderr}.
function exportHtml(args, options = {}) {
  const r = spawnSync(exporter, args, { encoding: 'utf8', ...options, env: { ...process.env, ...options.env } });
  return { status: r.status, stdout: r.stdout, stderr: r.stderr };
}

function exported(gameDir, name) {
  const out = path.join(tmp('tirva-export-'), 'game.html');
  const r = exportHtml(name ? ['--name', name, gameDir, out] : [gameDir, out]);
  assert.equal(r.status, 0, r.stderr);
  return out;
}

// The game's files a shared file carries: {path: bytes}.
function carriedFiles(html) {
  const m = /<script type="application\/zip" id="tirva-game" data-name="[^"]*"[^>]*>([^<]*)<\/script>/.exec(html);
  assert.ok(m, 'no game data block');
  const files = fflate.unzipSync(new Uint8Array(Buffer.from(m[1], 'base64')));
  return Object.fromEntries(Object.entries(files).map(([k, v]) => [k, Buffer.from(v)]));
}

function folderFiles(dir, prefix = '') {
  const out = {};
  for (const name of fs.readdirSync(dir).sort()) {
    const full = path.join(dir, name);
    if (fs.statSync(full).isDirectory()) Object.assign(out, folderFiles(full, `${prefix}${name}/`));
    else out[prefix + name] = fs.readFileSync(full);
  }
  return out;
}

// The file opened from disk in a fresh context that refuses every request
// after the file itself; page.requests lists what the page asked for,
// page.errors its console errors and exceptions (a refused inline script
// or style is a console error).
async function openFile(file, options = {}) {
  const context = await site.browser.newContext({ viewport: { width: 1024, height: 768 }, ...options });
  const url = pathToFileURL(file).href;
  const page = await context.newPage();
  page.requests = [];
  page.errors = [];
  await context.route('**/*', (route) => {
    if (route.request().url() === url) return route.continue();
    page.requests.push(route.request().url());
    return route.abort();
  });
  await context.setOffline(true);
  page.on('request', (r) => r.url() !== url && !r.url().startsWith('data:') && page.requests.push(r.url()));
  page.on('console', (m) => m.type() === 'error' && page.errors.push(`console: ${m.text()}`));
  page.on('pageerror', (e) => page.errors.push(`exception: ${e.message}`));
  await page.goto(url);
  return page;
}

const state = (page) => page.evaluate(() => window.tirva.state());

test('the demo as one file plays from disk with no request: the native driver\'s output, keys, full screen', async () => {
  const file = exported(env.game, DEMO_NAME);
  const html = fs.readFileSync(file, 'utf8');

  // It carries the game's own files, byte for byte, and nothing else.
  assert.deepEqual(carriedFiles(html), folderFiles(env.game));
  // The licences of what it carries, as the site has them beside its pages.
  const notices = /<script type="text\/plain" id="tirva-notices">([^<]*)<\/script>/.exec(html)?.[1] ?? '';
  for (const file of ['LICENSE.txt', 'file-page-notices.txt']) {
    assert.ok(notices.includes(fs.readFileSync(path.join(env.site, file), 'utf8').trim()), `${file} is not in the file`);
  }
  assert.match(notices, /DejaVu Sans[\s\S]*fflate 0\.8\.4 \(npm\)/);
  assert.doesNotMatch(notices, /@codemirror/);  // the studio's, not in this file
  // No bar for opening other games, no drop hint.
  assert.doesNotMatch(html, /id="(open-zip|open-folder|demo|drop)"/);

  const page = await openFile(file);
  await page.evaluate(() => window.tirva.ready);
  assert.equal(await page.title(), DEMO_NAME);
  assert.equal((await state(page)).state, 'STATE_POSTER');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');

  for (const who of ['hero', 'friend']) {
    const script = fs.readFileSync(path.join(env.scripts, `${who}.script`), 'utf8');
    const web = await page.evaluate((s) => window.tirva.headless(s), script);
    const native = runNative(script, env.game, tmp('tirva-shots-'));
    assert.equal(web.status, native.status, `${who}: exit status`);
    assert.ok(native.stdout.includes('STATE_END'), `${who}: the native run does not reach the end`);
    assert.ok(Buffer.from(web.stdout).equals(Buffer.from(native.stdout)), `${who}: stdout differs`);
    assert.ok(Buffer.from(web.stderr).equals(Buffer.from(native.stderr)), `${who}: stderr differs`);
  }

  // Real keys, from the poster into play: the hero walks up.
  await page.keyboard.press('KeyQ');
  assert.equal((await state(page)).state, 'STATE_CHOICE');
  await page.keyboard.press('Enter');
  const start = await state(page);
  assert.equal(start.state, 'STATE_IDLE');
  assert.equal(start.character, 0);
  await page.keyboard.press('ArrowUp');
  await page.waitForFunction((y) => window.tirva.state().y === y - 1 && window.tirva.state().state === 'STATE_IDLE', start.y);

  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement === null);

  assert.deepEqual(page.requests, []);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the fixture as one file: touch buttons play it, and its content security policy is in force', async () => {
  // Its key's picture under a Cyrillic name: the zip inside keeps the name.
  const fixture = fixtureGame();
  fixture['images/ключ.bmp'] = fixture['images/key.bmp'];
  delete fixture['images/key.bmp'];
  fixture['images/level.txt'] = new Uint8Array(Buffer.from(Buffer.from(fixture['images/level.txt']).toString('latin1')
    .replace('key.bmp', Buffer.from(cp1251('ключ.bmp')).toString('latin1')), 'latin1'));
  const dir = writeFolder(fixture);
  const file = exported(dir);
  const page = await openFile(file, { viewport: { width: 800, height: 600 }, hasTouch: true, isMobile: true });
  await page.evaluate(() => window.tirva.ready);
  // Without --name, the folder's name.
  assert.equal(await page.title(), path.basename(dir));

  const script = ['key ENTER', 'key ENTER', 'key RIGHT', 'tick 10', 'state', 'key ENTER', 'tick 2', 'state', 'dump'].join('\n');
  const web = await page.evaluate((s) => window.tirva.headless(s), script);
  const native = runNative(script, dir);
  assert.equal(native.status, 0, native.stderr);
  assert.match(native.stdout, /"name":"ключ","picture":true/);
  assert.equal(web.stdout, native.stdout);

  await page.tap('.touch-enter');
  await page.tap('.touch-enter');
  const start = await state(page);
  assert.equal(start.state, 'STATE_IDLE');
  await page.tap('.touch-right');
  await page.waitForFunction((x) => window.tirva.state().x === x + 1, start.x);

  // What the page may not do is refused and reported: a request, a script
  // that was not in the file, an inline event handler.
  const refused = await page.evaluate(async () => {
    const seen = [];
    document.addEventListener('securitypolicyviolation', (e) => seen.push(e.effectiveDirective));
    await fetch('data:text/plain,x').catch(() => {});
    const script = document.createElement('script');
    script.textContent = 'window.injected = true;';
    document.body.append(script);
    const button = document.createElement('button');
    button.setAttribute('onclick', 'window.injected = true;');
    document.body.append(button);
    button.click();
    // The reports come as events a moment later; each of the three is
    // waited for (a missing one fails the comparison below).
    for (let i = 0; i < 300 && seen.length < 3; ++i) await new Promise((resolve) => setTimeout(resolve, 100));
    return { seen: seen.sort(), injected: window.injected === true };
  });
  assert.equal(refused.injected, false);
  assert.deepEqual(refused.seen, ['connect-src', 'script-src-attr', 'script-src-elem']);
  assert.deepEqual(page.requests, []);
  // The three refusals above are reported on the console; nothing else.
  assert.equal(page.errors.filter((e) => !/Content Security Policy/.test(e)).length, 0, page.errors.join('\n'));
  await page.context().close();
});

test('a shared file damaged after it was made says what is wrong', async () => {
  const name = 'Cut <short> & "sweet"';
  const html = fs.readFileSync(exported(writeFolder(fixtureGame()), name), 'utf8');
  const broken = zipOf({ ...fixtureGame(), 'images/level.txt': cp1251('клетка\r\nсимвол .\r\n') });
  // A block's text replaced, with the checksum of what it now holds, as a
  // file made that way would be: what the page does after the checksum.
  const sumOf = (b64) => createHash('sha256').update(Buffer.from(b64, 'base64')).digest('base64');
  const block = (id, text) => (h) => h.replace(new RegExp(`(<script type="[^"]*" id="${id}"[^>]*)data-sha256="[^"]*"([^>]*>)[^<]*`),
    (_, open, close) => `${open}data-sha256="${sumOf(text)}"${close}${text}`);
  // One bit of a block's bytes flipped, its checksum left as it was.
  const flip = (id, where) => (h) => h.replace(new RegExp(`(id="${id}"[^>]*>)([^<]*)`), (_, open, b64) => {
    const bytes = Buffer.from(b64, 'base64');
    bytes[Math.floor(bytes.length * where)] ^= 0x10;
    return open + bytes.toString('base64');
  });
  const cases = [
    ...[['tirva-wasm', 'The game cannot start'], ['tirva-glyphs', 'The game cannot start'], ['tirva-game', `“${name}” cannot be opened`]]
      .flatMap(([id, title]) => [0, 0.5, 0.999].map((where) => ({
        what: `a bit of ${id} flipped at ${where}`, edit: flip(id, where), title,
        message: new RegExp(`part “${id}” is not what was put in it \\(its checksum differs\\)`),
      }))),
    { what: 'its level cut short', edit: block('tirva-game', Buffer.from(broken).toString('base64')),
      title: `“${name}” cannot be played`, message: /images\/level\.txt:\d+: error:/ },
    { what: 'its game no longer base64', edit: block('tirva-game', 'UEsDBA=='.slice(0, 6)),
      title: `“${name}” cannot be opened`, message: /part “tirva-game” is missing or is not base64/ },
    { what: 'its module gone', edit: block('tirva-wasm', ''),
      title: 'The game cannot start', message: /part “tirva-wasm” is missing or is not base64/ },
    { what: 'its glyphs cut short', edit: (h) => block('tirva-glyphs', /id="tirva-glyphs"[^>]*>([^<]*)/.exec(h)[1].slice(0, 400))(h),
      title: 'The game cannot start', message: /part “tirva-glyphs” does not inflate/ },
  ];
  for (const c of cases) {
    const file = path.join(tmp('tirva-damaged-'), 'game.html');
    fs.writeFileSync(file, c.edit(html));
    const page = await openFile(file);
    await assert.rejects(page.evaluate(() => window.tirva.ready), undefined, c.what);
    await page.waitForFunction(() => document.getElementById('message').open);
    assert.equal(await page.textContent('#message-title'), c.title, c.what);
    assert.match(await page.textContent('#message-text'), c.message, c.what);
    // The name, with characters HTML gives meaning to, as it was given.
    assert.equal(await page.title(), name);
    // The dialog's form closes it under the file's policy (form-action 'none').
    await page.click('#message button');
    await page.waitForFunction(() => !document.getElementById('message').open);
    assert.deepEqual(page.requests, [], c.what);
    assert.deepEqual(page.errors, [], c.what);
    await page.context().close();
  }
});

test('the same game gives the same bytes, whatever the time zone; the size stays within 1.4 × its zip + 700 KB', () => {
  const name = 'Одна и та же';
  const out = (dir, tz) => {
    const file = path.join(tmp('tirva-export-'), 'game.html');
    const r = exportHtml(['--name', name, dir, file], { env: { TZ: tz } });
    assert.equal(r.status, 0, r.stderr);
    return fs.readFileSync(file);
  };
  for (const [what, dir] of [['the demo', env.game], ['the fixture', writeFolder(fixtureGame())]]) {
    const utc = out(dir, 'UTC');
    assert.ok(utc.equals(out(dir, 'Pacific/Kiritimati')), `${what}: the bytes depend on the time zone`);
    // Files touched since carry another date on disk, but the same bytes.
    for (const f of Object.keys(folderFiles(dir))) fs.utimesSync(path.join(dir, f), new Date(), new Date(2001, 1, 2));
    assert.ok(utc.equals(out(dir, 'UTC')), `${what}: the bytes depend on the files' dates`);

    const zipSize = zipOf(Object.fromEntries(Object.entries(folderFiles(dir)).map(([k, v]) => [k, new Uint8Array(v)]))).length;
    const bound = 1.4 * zipSize + 700 * 1024;
    console.log(`# ${what}: ${utc.length} bytes as one file; its zip ${zipSize} bytes; the bound ${Math.floor(bound)}`);
    assert.ok(utc.length <= bound, `${what}: ${utc.length} bytes, over ${bound}`);
  }
});

test('the script refuses a folder with no game, a level that does not load, an output inside the game', () => {
  const game = writeFolder(fixtureGame());
  const broken = writeFolder({ ...fixtureGame(), 'images/level.txt': cp1251('клетка\r\nсимвол .\r\n') });
  const empty = tmp('tirva-empty-');
  fs.mkdirSync(path.join(empty, 'images'));
  const elsewhere = tmp('tirva-out-');
  const link = path.join(elsewhere, 'link-to-game');
  fs.symlinkSync(game, link);
  const cases = [
    { what: 'a folder with no images/level.txt', args: [empty, path.join(elsewhere, 'a.html')], status: 1, stderr: /no images\/level\.txt/ },
    { what: 'a folder that does not exist', args: [path.join(empty, 'nothing'), path.join(elsewhere, 'b.html')], status: 1, stderr: /is not a folder/ },
    { what: 'a level that does not load', args: [broken, path.join(elsewhere, 'c.html')], status: 1,
      stderr: /images\/level\.txt:1: error: [^\n]+\n[\s\S]*the level does not load/ },
    { what: 'an output inside the game folder', args: [game, path.join(game, 'game.html')], status: 1, stderr: /inside the game folder/ },
    { what: 'an output deep inside it', args: [game, path.join(game, 'images', 'game.html')], status: 1, stderr: /inside the game folder/ },
    { what: 'an output inside it through a link', args: [game, path.join(link, 'game.html')], status: 1, stderr: /inside the game folder/ },
    { what: 'an output in a folder that does not exist', args: [game, path.join(elsewhere, 'no', 'd.html')], status: 1, stderr: /does not exist/ },
    { what: 'no output named', args: [game], status: 2, stderr: /^usage:/ },
    { what: 'an unknown option', args: ['--zip', game, path.join(elsewhere, 'e.html')], status: 2, stderr: /^usage:/ },
  ];
  for (const c of cases) {
    const r = exportHtml(c.args);
    assert.equal(r.status, c.status, `${c.what}: exit status ${r.status}\n${r.stderr}`);
    assert.match(r.stderr, c.stderr, c.what);
  }
  // Nothing was written by any of them.
  assert.deepEqual(fs.readdirSync(elsewhere), ['link-to-game']);
  assert.deepEqual(Object.keys(folderFiles(game)).sort(), Object.keys(fixtureGame()).sort());
  // A folder made on Windows may spell the level's path in capitals: the
  // game finds it, and so does the script.
  const capitals = writeFolder(Object.fromEntries(Object.entries(fixtureGame()).map(([p, d]) => [p.replace('images/level.txt', 'Images/Level.TXT').replace(/^images\//, 'Images/'), d])));
  const capitalsOut = path.join(tmp('tirva-out-'), 'capitals.html');
  assert.equal(exportHtml([capitals, capitalsOut]).status, 0);
  assert.ok(Object.keys(carriedFiles(fs.readFileSync(capitalsOut, 'utf8'))).includes('Images/Level.TXT'));
  // The checker's lines are those of tirva --check.
  const check = spawnSync(env.tirva, ['--check', '--data', broken], { encoding: 'utf8' });
  const r = exportHtml([broken, path.join(elsewhere, 'c.html')]);
  assert.ok(r.stderr.startsWith(check.stdout), r.stderr);
});

test('the script takes only the game folder\'s own regular files: links out, folder links and control characters refuse it', () => {
  const secret = 'root:x:0:0:the-secret-of-whoever-exports';
  const outside = tmp('tirva-outside-');
  fs.writeFileSync(path.join(outside, 'passwd'), secret);
  fs.mkdirSync(path.join(outside, 'images'));
  for (const [p, d] of Object.entries(fixtureGame())) fs.writeFileSync(path.join(outside, p), d);
  const game = (edit) => {
    const dir = writeFolder(fixtureGame());
    edit(dir);
    return dir;
  };
  const cases = [
    { what: 'a link to a file outside', dir: game((d) => fs.symlinkSync(path.join(outside, 'passwd'), path.join(d, 'passwd'))),
      stderr: /\/passwd is a link to [^\n]*outside the game folder/ },
    { what: 'a link to the exporter\'s environment', dir: game((d) => fs.symlinkSync('/proc/self/environ', path.join(d, 'images/environ.txt'))),
      stderr: /images\/environ\.txt is a link to [^\n]*outside the game folder/ },
    { what: 'a relative link climbing out', dir: game((d) => fs.symlinkSync(path.relative(path.join(d, 'images'), path.join(outside, 'passwd')), path.join(d, 'images/p.txt'))),
      stderr: /images\/p\.txt is a link to [^\n]*outside the game folder/ },
    { what: 'images/ as a link to a folder', dir: game((d) => {
      fs.rmSync(path.join(d, 'images'), { recursive: true });
      fs.symlinkSync(path.join(outside, 'images'), path.join(d, 'images'));
    }), stderr: /\/images is a link to [^\n]*outside the game folder/ },
    { what: 'a link to a folder inside it', dir: game((d) => fs.symlinkSync(path.join(d, 'images'), path.join(d, 'again'))),
      stderr: /\/again is a link to a folder/ },
    { what: 'a name with a carriage return', dir: game((d) => fs.writeFileSync(path.join(d, 'Icon\r'), '')),
      stderr: /\/Icon\\r has a control character in its name/ },
    { what: 'a named pipe', dir: game((d) => spawnSync('mkfifo', [path.join(d, 'images/pipe')])),
      stderr: /images\/pipe is not a regular file/ },
  ];
  const elsewhere = tmp('tirva-out-');
  for (const [i, c] of cases.entries()) {
    const r = exportHtml([c.dir, path.join(elsewhere, `${i}.html`)]);
    assert.equal(r.status, 1, `${c.what}: exit status ${r.status}\n${r.stderr}`);
    assert.match(r.stderr, c.stderr, c.what);
    assert.ok(!r.stderr.includes('\r') && !r.stderr.includes(secret), `${c.what}: ${JSON.stringify(r.stderr)}`);
  }
  assert.deepEqual(fs.readdirSync(elsewhere), [], 'a refused export wrote something');

  // A link to a file inside the folder is that file.
  const linked = game((d) => fs.symlinkSync('key.bmp', path.join(d, 'images/key-again.bmp')));
  const out = path.join(elsewhere, 'linked.html');
  const r = exportHtml([linked, out]);
  assert.equal(r.status, 0, r.stderr);
  const carried = carriedFiles(fs.readFileSync(out, 'utf8'));
  assert.ok(carried['images/key-again.bmp'].equals(fs.readFileSync(path.join(linked, 'images/key.bmp'))));
});

test('the script writes a new file of its own and renames it into place: a link planted where it writes is left alone', () => {
  const game = writeFolder(fixtureGame());
  const dir = tmp('tirva-out-');
  const victim = path.join(tmp('tirva-victim-'), 'precious.txt');
  fs.writeFileSync(victim, 'precious');
  const out = path.join(dir, 'game.html');
  // The shell's process id is the exporter's: the script and the shell exec it.
  const r = spawnSync('bash', ['-c', 'ln -s "$1" "$3.$$.part" && exec "$0" "$2" "$3"', exporter, victim, game, out], { encoding: 'utf8' });
  assert.equal(r.status, 0, r.stderr);
  assert.equal(fs.readFileSync(victim, 'utf8'), 'precious');
  assert.ok(fs.lstatSync(out).isFile());
  assert.ok(carriedFiles(fs.readFileSync(out, 'utf8'))['images/level.txt']);
  // Only the output and the planted link are there: no part file is left.
  assert.deepEqual(fs.readdirSync(dir).filter((n) => n !== 'game.html' && !fs.lstatSync(path.join(dir, n)).isSymbolicLink()), []);
});
