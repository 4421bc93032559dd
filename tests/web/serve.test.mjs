// The site's file server (tools/web/serve.mjs), which any page the browser
// has open can send requests to: it answers GET and HEAD with the regular
// files of its folder only, refuses what else a request may try with a
// status, goes on after each, and says in one line when its port is taken.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { env } from './lib.mjs';

const serveScript = path.join(env.src, 'tools/web/serve.mjs');
const tmp = (prefix) => fs.mkdtempSync(path.join(os.tmpdir(), prefix));

let site, outside, server, port;
before(async () => {
  site = tmp('tirva-serve-site-');
  outside = tmp('tirva-serve-outside-');
  fs.writeFileSync(path.join(outside, 'secret.txt'), 'the secret');
  fs.writeFileSync(path.join(site, 'index.html'), '<p>the page</p>');
  fs.writeFileSync(path.join(site, 'game.zip'), 'PK');
  fs.mkdirSync(path.join(site, '.git'));
  fs.writeFileSync(path.join(site, '.git', 'config'), '[core]');
  fs.writeFileSync(path.join(site, '.env'), 'TOKEN=1');
  fs.symlinkSync(outside, path.join(site, 'out-link'));
  fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(site, 'secret-link.txt'));
  fs.symlinkSync('game.zip', path.join(site, 'again.zip'));
  spawnSync('mkfifo', [path.join(site, 'pipe.txt')]);
  server = spawn(process.execPath, [serveScript, site, '--port', '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
  server.stderrText = '';
  server.stderr.on('data', (d) => { server.stderrText += d; });
  const url = await new Promise((resolve, reject) => {
    server.on('error', reject);
    server.stdout.once('data', (d) => resolve(String(d).trim()));
  });
  port = Number(new URL(url).port);
});
after(() => server?.kill());

// One raw request, the path sent exactly as given; resolves to {status, body}.
function request(method, target) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1', () => {
      socket.write(`${method} ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`);
    });
    let text = '';
    socket.setEncoding('latin1');
    socket.on('data', (d) => { text += d; });
    socket.on('end', () => {
      const m = /^HTTP\/1\.1 (\d+)/.exec(text);
      resolve({ status: m ? Number(m[1]) : 0, body: text.slice(text.indexOf('\r\n\r\n') + 4), head: text.slice(0, text.indexOf('\r\n\r\n')) });
    });
    socket.on('error', reject);
    socket.setTimeout(60000, () => reject(new Error(`${method} ${target}: no answer in 60 s`)));
  });
}

test('it serves the folder\'s regular files and refuses everything else with a status, going on after each', async () => {
  const cases = [
    ['GET', '/', 200, '<p>the page</p>'],
    ['GET', '/game.zip', 200, 'PK'],
    ['GET', '/again.zip', 200, 'PK'],
    ['HEAD', '/game.zip', 200, ''],
    ['GET', '/%00', 400],
    ['GET', '/index.html%00.txt', 400],
    ['GET', '/index.html%0d%0aX:%20y', 400],
    ['GET', '/%ff', 400],
    ['GET', '/.git/config', 404],
    ['GET', '/.env', 404],
    ['GET', '/%2e%2e/%2e%2e/etc/passwd', 404],
    ['GET', '/out-link/secret.txt', 404],
    ['GET', '/secret-link.txt', 404],
    ['GET', '/pipe.txt', 404],
    ['GET', '/nothing.txt', 404],
    ['POST', '/index.html', 405],
    ['PUT', '/index.html', 405],
    ['DELETE', '/index.html', 405],
    ['TRACE', '/index.html', 405],
    ['OPTIONS', '/index.html', 405],
  ];
  for (const [method, target, status, body] of cases) {
    const r = await request(method, target);
    assert.equal(r.status, status, `${method} ${target}: ${r.head}`);
    if (body !== undefined) assert.equal(r.body, body, `${method} ${target}`);
    if (status !== 200) assert.ok(!r.body.includes('the secret') && !r.body.includes('[core]') && !r.body.includes('TOKEN'), `${method} ${target}`);
    if (status === 405) assert.match(r.head, /\r\nAllow: GET, HEAD/i, `${method} ${target}`);
  }
  // Still there after all of them.
  assert.equal(server.exitCode, null, server.stderrText);
  assert.equal((await request('GET', '/index.html')).status, 200);
});

test('a port in use is one line naming it and how to choose another, exit status 1', async () => {
  const r = spawnSync(process.execPath, [serveScript, site, '--port', String(port)], { encoding: 'utf8', timeout: 60000 });
  assert.equal(r.status, 1, r.stderr);
  assert.equal(r.stdout, '');
  assert.match(r.stderr, new RegExp(`^serve: port ${port} on 127\\.0\\.0\\.1 is in use; choose another with --port N \\(0 picks a free one\\)\\n$`));
});
