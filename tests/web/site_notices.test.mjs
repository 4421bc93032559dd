// The site carries tirva's licence and the notices of what it holds from
// others: zlib (in the module), the font the glyph file is drawn from and every npm package the
// pages bundle (as the bundler's metafiles in build-web/meta/ list them), each
// with the text of its own licence file. The files are fetched from the served site.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { env, siteAndBrowser } from './lib.mjs';

const site = siteAndBrowser({ browse: false });

async function fetchText(name) {
  const response = await fetch(new URL(name, site.url));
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
  assert.match(notices, /Jean-loup Gailly and Mark Adler/);
  // The packages whose files the site's bundles took in, by the bundler's own account.
  const metaDir = path.join(env.src, 'build-web/meta');
  const folders = new Set();
  for (const meta of fs.readdirSync(metaDir)) {
    const { inputs } = JSON.parse(fs.readFileSync(path.join(metaDir, meta), 'utf8'));
    for (const input of Object.keys(inputs)) {
      const m = input.match(/^(.*?node_modules\/(?:@[^/]+\/)?[^/]+)\//);
      if (m) folders.add(path.resolve(env.src, m[1]));
    }
  }
  assert.ok([...folders].some((f) => f.endsWith('/node_modules/fflate')), 'the pages bundle fflate');
  for (const folder of folders) {
    const { name, version } = JSON.parse(fs.readFileSync(path.join(folder, 'package.json'), 'utf8'));
    assert.ok(notices.includes(`${name} ${version} (npm)`), `no notice for ${name} ${version}`);
    const file = fs.readdirSync(folder).find((f) => /^(licen[cs]e|copying)/i.test(f));
    assert.ok(file, `${name} has no licence file`);
    const text = fs.readFileSync(path.join(folder, file), 'utf8').trim();
    assert.ok(notices.includes(text), `the notices lack ${name}'s licence text`);
  }
});
