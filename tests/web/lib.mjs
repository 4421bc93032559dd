// Shared parts of the browser tests: the site served on 127.0.0.1, the system
// Chromium through playwright-core, the native binary for comparison, 24-bit
// BMP reading, and small game folders made here as files and as zips.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { before, after } from 'node:test';

export const env = {
  site: need('TIRVA_SITE'),        // build-web/site
  tirva: need('TIRVA_BIN'),        // the native binary
  game: need('TIRVA_GAME'),        // the demo's game folder of the native build
  scripts: need('TIRVA_SCRIPTS'),  // the demo playthrough scripts (hero.script, friend.script)
  src: need('TIRVA_SRC'),
};

function need(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set; run the browser tests through tests/web/run.sh`);
  return value;
}

const { chromium } = await import(pathToFileURL(need('TIRVA_PLAYWRIGHT')).href);
export const fflate = await import(pathToFileURL(need('TIRVA_FFLATE')).href);

// The site (or another folder) on a free port; resolves to {url, stop()}.
// With `page`, the address printed (the url) is that page's, as ./play
// --studio prints it.
export function serveSite({ page, folder = env.site } = {}) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(env.src, 'tools/web/serve.mjs'), folder, '--port', '0',
      ...(page ? ['--page', page] : [])], { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.stdout.once('data', (data) => {
      resolve({ url: String(data).trim(), stop: () => server.kill() });
    });
  });
}

// The site served and the system Chromium for the tests of one file: started
// before them, stopped after them. `site.url` is the server's address and
// `site.browser` the browser once the file's first test runs (or once
// `site.ready` is kept, for the file's own set-up). Without
// `serve` there is no server, without `browse` no browser; `launch` is
// more options for the browser.
export function siteAndBrowser({ serve = true, browse = true, launch = {} } = {}) {
  let started;
  /** @type {{server: any, browser: any, readonly url: string, ready: Promise<void>}} */
  const site = {
    server: null,
    browser: null,
    get url() { return site.server.url; },
    // Kept once both run: a file's own set-up that needs them waits for it.
    ready: new Promise((resolve) => { started = resolve; }),
  };
  before(async () => {
    if (serve) site.server = await serveSite();
    if (browse) site.browser = await launchBrowser(launch);
    started();
  });
  after(async () => {
    await site.browser?.close();
    site.server?.stop();
  });
  return site;
}

export function launchBrowser(options = {}) {
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  return chromium.launch({ executablePath: process.env.TIRVA_CHROMIUM || '/usr/bin/chromium', args, ...options });
}

// A page of the site with its console errors and uncaught exceptions
// collected in page.errors.
export async function openPage(browser, url, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, ...options });
  const page = await context.newPage();
  page.errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') page.errors.push(`console: ${m.text()}`);
  });
  page.on('pageerror', (e) => page.errors.push(`exception: ${e.message}`));
  await page.goto(url);
  await page.evaluate(() => window.tirva.ready);
  return page;
}

// The native headless driver: {status, stdout, stderr} for a script.
export function runNative(script, gameFolder = env.game, cwd = os.tmpdir()) {
  const scriptFile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'tirva-web-')), 'script');
  fs.writeFileSync(scriptFile, script);
  const r = spawnSync(env.tirva, ['--headless', '--data', gameFolder, '--script', scriptFile],
    { cwd, encoding: 'utf8', maxBuffer: 64 << 20 });
  return { status: r.status, stdout: r.stdout, stderr: r.stderr };
}

// A 24-bit BMP as {width, height, rgb(x, y)} (0xRRGGBB), as `shot` writes it.
export function readBmp(file) {
  const b = fs.readFileSync(file);
  if (b.toString('latin1', 0, 2) !== 'BM' || b.readUInt16LE(28) !== 24) throw new Error(`${file}: not a 24-bit BMP`);
  const offset = b.readUInt32LE(10), width = b.readInt32LE(18), rawHeight = b.readInt32LE(22);
  const height = Math.abs(rawHeight), stride = (width * 3 + 3) & ~3;
  return {
    width, height,
    rgb(x, y) {
      const row = rawHeight > 0 ? height - 1 - y : y;
      const i = offset + row * stride + x * 3;
      return (b[i + 2] << 16) | (b[i + 1] << 8) | b[i];
    },
  };
}

// A solid-colour 24-bit BMP of w x h.
export function solidBmp(w, h, rgb) {
  const stride = (w * 3 + 3) & ~3, size = 54 + stride * h;
  const b = Buffer.alloc(size);
  b.write('BM', 0, 'latin1');
  b.writeUInt32LE(size, 2);
  b.writeUInt32LE(54, 10);
  b.writeUInt32LE(40, 14);
  b.writeInt32LE(w, 18);
  b.writeInt32LE(h, 22);
  b.writeUInt16LE(1, 26);
  b.writeUInt16LE(24, 28);
  for (let y = 0; y < h; ++y) {
    for (let x = 0; x < w; ++x) {
      const i = 54 + y * stride + x * 3;
      b[i] = rgb & 0xff;
      b[i + 1] = (rgb >> 8) & 0xff;
      b[i + 2] = (rgb >> 16) & 0xff;
    }
  }
  return new Uint8Array(b);
}

// Text as Windows-1251 bytes (ASCII and Russian letters), as levels are written.
export function cp1251(text) {
  const out = [];
  for (const ch of text) {
    const c = ch.codePointAt(0);
    if (c < 0x80) out.push(c);
    else if (c >= 0x410 && c <= 0x44f) out.push(c - 0x410 + 0xc0);
    else if (c === 0x401) out.push(0xa8);
    else if (c === 0x451) out.push(0xb8);
    else throw new Error(`no CP1251 byte for ${ch}`);
  }
  return new Uint8Array(out);
}

// The small fixture game: grass to walk on, a red wall that speaks, a door
// the key held from the start opens to the end, the hero's sprites borrowed from the demo. {relative path: bytes}.
export function fixtureGame() {
  const level = [
    'клетка', 'символ .', 'картинка .\\images\\grass.bmp', '-клетка',
    'клетка', 'символ W', 'картинка .\\images\\wall.bmp',
    'действие "попытка пройти"', 'сказать "Стена из кирпича."', 'ждать 5', '-действие', '-клетка',
    'клетка', 'символ D', 'картинка .\\images\\wall.bmp',
    'действие "попытка пройти"', 'сказать "Заперто."', 'ждать 5', '-действие',
    'действие ключ', 'конец', '-действие', '-клетка',
    'предмет ключ', 'картинка .\\images\\key.bmp', 'приобрести',
    'действие Повертеть', 'сказать "Ключ как ключ."', '-действие', '-предмет',
    'карта', 'WWWWW', 'W...D', 'W...W', 'WWWWW', '-карта',
    'начало 1 1', '',
  ].join('\r\n');
  const files = {
    'images/level.txt': cp1251(level),
    'images/grass.bmp': solidBmp(128, 96, 0x30a040),
    'images/wall.bmp': solidBmp(128, 96, 0xc03020),
    'images/key.bmp': solidBmp(64, 64, 0xe0c020),
  };
  for (const name of fs.readdirSync(path.join(env.game, 'images'))) {
    if (/^(tirva|podruga|toolbar|poster|choice|end)/.test(name)) {
      files[`images/${name}`] = new Uint8Array(fs.readFileSync(path.join(env.game, 'images', name)));
    }
  }
  return files;
}

// Writes {relative path: bytes} as a folder; returns its path.
export function writeFolder(files) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tirva-game-'));
  for (const [name, data] of Object.entries(files)) {
    fs.mkdirSync(path.dirname(path.join(dir, name)), { recursive: true });
    fs.writeFileSync(path.join(dir, name), data);
  }
  return dir;
}

export function zipOf(files, prefix = '') {
  const entries = {};
  for (const [name, data] of Object.entries(files)) entries[prefix + name] = data;
  return fflate.zipSync(entries, { level: 6 });
}
