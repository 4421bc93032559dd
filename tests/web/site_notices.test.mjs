// The site carries tirva's licence and the notices of what it holds from
// others: the font the glyph file is drawn from and every npm package the
// pages bundle (all but the lock file's development tools), each with the
// text of its own licence file. The files are fetched from the served site.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { env, serveSite } from './lib.mjs';

let server;
before(async () => { server = await serveSite(); });
after(() => server.stop());

async function fetchText(name) {
  const response = await fetch(new URL(name, server.url));
  assert.equal(response.status, 200, `${name}: HTTP ${response.status}`);
  return response.text();
}

test('the site serves LICENSE.txt, the source tree\'s LICENSE', async () => {
  assert.equal(await fetchText('LICENSE.txt'), fs.readFileSync(path.join(env.src, 'LICENSE'), 'utf8'));
});

test('THIRD-PARTY-NOTICES.txt holds the font\'s licence and each bundled package\'s own', async () => {
  const notices = await fetchText('THIRD-PARTY-NOTICES.txt');
  assert.match(notices, /DejaVu Sans/);
  assert.match(notices, /Copyright \(c\) 2003 by Bitstream, Inc\./);
  const npmDir = path.join(env.src, 'build-web/npm');
  const lock = JSON.parse(fs.readFileSync(path.join(npmDir, 'package-lock.json'), 'utf8'));
  const bundled = Object.entries(lock.packages).filter(([where, p]) => where !== '' && !p.dev);
  assert.ok(bundled.some(([where]) => where === 'node_modules/fflate'), 'fflate is bundled');
  for (const [where, p] of bundled) {
    const name = where.replace(/^.*node_modules\//, '');
    assert.ok(notices.includes(`${name} ${p.version} (npm)`), `no notice for ${name} ${p.version}`);
    const file = fs.readdirSync(path.join(npmDir, where)).find((f) => /^(licen[cs]e|copying)/i.test(f));
    assert.ok(file, `${name} has no licence file`);
    const text = fs.readFileSync(path.join(npmDir, where, file), 'utf8').trim();
    assert.ok(notices.includes(text), `the notices lack ${name}'s licence text`);
  }
});
