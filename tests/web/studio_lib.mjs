// Shared parts of the studio's browser tests: opening the studio in a fresh
// browser profile, the native checker's lines for comparison, and reading
// what the editor shows.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';
import { env, writeFolder } from './lib.mjs';

// A page of the studio in a context of its own (its own IndexedDB), with
// console errors and uncaught exceptions in page.errors. `init` runs in the
// page before its scripts (to break the storage, say).
export async function openStudio(browser, url, { context, init, viewport } = {}) {
  const ctx = context ?? await browser.newContext({ viewport: viewport ?? { width: 1280, height: 800 } });
  const page = await ctx.newPage();
  page.errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') page.errors.push(`console: ${m.text()}`);
  });
  page.on('pageerror', (e) => page.errors.push(`exception: ${e.message}`));
  if (init) await page.addInitScript(init);
  await page.goto(new URL('studio.html', url).href);
  await page.evaluate(() => window.studio.ready);
  return page;
}

// The files of the open project as {path: Buffer}.
export async function projectFiles(page) {
  const list = await page.evaluate(async () => {
    const out = {};
    for (const { path } of window.studio.project().files) {
      const bytes = await window.studio.readFile(path);
      let s = '';
      for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      out[path] = btoa(s);
    }
    return out;
  });
  return Object.fromEntries(Object.entries(list).map(([p, b]) => [p, Buffer.from(b, 'base64')]));
}

// Bytes into the page as a Uint8Array argument.
export function toPage(bytes) {
  return [...bytes];
}

// `tirva --check` on a folder of files ({path: bytes}), run from inside the
// folder so that the level is named images/level.txt: its lines without
// the summary, as {file, line, severity, message}, and its status; in
// English, or in Russian with `language` "ru", whatever the locale of the run.
export function nativeCheck(files, language = 'en') {
  const dir = writeFolder(files);
  const locale = { LANG: '', LC_MESSAGES: '', LC_ALL: language === 'ru' ? 'ru_RU.UTF-8' : 'C.UTF-8' };
  const r = spawnSync(env.tirva, ['--check'], { cwd: dir, encoding: 'utf8', env: { ...process.env, ...locale } });
  const lines = r.stdout.split('\n').filter((l) => l !== '');
  lines.pop();  // the summary
  const diagnostics = lines.map((l) => {
    const m = /^(.*?)(?::(\d+))?: (error|warning): (.*)$/.exec(l);
    if (!m) throw new Error(`not a check line: ${l}`);
    return { file: m[1], line: m[2] ? Number(m[2]) : 0, severity: m[3], message: m[4] };
  });
  fs.rmSync(dir, { recursive: true, force: true });
  return { status: r.status, diagnostics, stdout: r.stdout };
}

// A temporary folder of its own.
export function tempDir(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// The studio's module of the built site, loaded here in Node, and its rules
// set for the studio's own modules (model/rules.js) as the page sets them:
// {M, rules}. The studio's modules are imported from the sources, so the
// rules module is the one they import.
export async function studioModuleInNode() {
  const create = createRequire(import.meta.url)(path.join(env.site, 'tirva-studio.js'));
  const wasmBinary = fs.readFileSync(path.join(env.site, 'tirva-studio.wasm'));
  const M = await create({ print: () => {}, printErr: () => {}, wasmBinary });
  const { Engine } = await import(pathToFileURL(path.join(env.src, 'src/studio/bridge/engine.js')).href);
  const { setRules } = await import(pathToFileURL(path.join(env.src, 'src/studio/model/rules.js')).href);
  const rules = new Engine(M).rules();
  setRules(rules);
  return { M, rules };
}
