// A small static file server for the built site, on 127.0.0.1 only:
//   node serve.mjs FOLDER [--port N] [--page FILE]   (port 0 picks a free one)
// Prints the page's URL once it listens (FILE's, e.g. studio.html, when given).
// Any page the browser has open can send it requests, so each is read, not
// trusted: it answers GET and HEAD only (405 otherwise), with the regular
// files of FOLDER and nothing else (real paths checked, so a link leading
// out of it is not followed; no file or folder whose name starts with a
// dot); a path with a control character is 400; whatever goes wrong in one
// request is that request's 500, and the server goes on. Exit status 1 when
// it cannot listen (the port in use, said in one line), 2 for usage.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.zip': 'application/zip', '.png': 'image/png',
  '.json': 'application/json', '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
};

const args = process.argv.slice(2);
const portIndex = args.indexOf('--port');
const port = portIndex >= 0 ? Number(args[portIndex + 1]) : 8080;
const pageIndex = args.indexOf('--page');
const page = pageIndex >= 0 ? String(args[pageIndex + 1] || '') : '';
if (!/^[\w.-]*$/.test(page)) {
  console.error('serve: --page takes a file name of the site');
  process.exit(2);
}
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error('serve: --port takes a number from 0 to 65535');
  process.exit(2);
}
let root;
try {
  root = fs.realpathSync(path.resolve(args[0] || '.'));
  if (!fs.statSync(root).isDirectory()) throw new Error('not a folder');
} catch (e) {
  console.error(`serve: ${args[0] || '.'} is not a folder that can be served`);
  process.exit(2);
}

const inside = (real) => real === root || real.startsWith(root + path.sep);

class Answer extends Error {
  constructor(status, text) {
    super(text);
    this.status = status;
  }
}

// The real path of the regular file a request's path names, or an Answer.
async function fileOf(urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch (e) {
    throw new Answer(400, 'bad request: the path is not percent-encoded UTF-8');
  }
  // eslint-disable-next-line no-control-regex
  if (/[\u0000-\u001f\u007f]/.test(decoded)) throw new Answer(400, 'bad request: the path holds a control character');
  const parts = decoded.split('/').filter((p) => p !== '');
  if (parts.some((p) => p.startsWith('.'))) throw new Answer(404, 'not found');
  let real;
  try {
    real = await fs.promises.realpath(path.join(root, ...parts));
    if ((await fs.promises.stat(real)).isDirectory()) real = await fs.promises.realpath(path.join(real, 'index.html'));
  } catch (e) {
    throw new Answer(404, 'not found');
  }
  if (!inside(real)) throw new Answer(404, 'not found');
  return real;
}

async function answer(request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    throw new Answer(405, `${request.method} is not served here: only GET and HEAD`);
  }
  const url = new URL(request.url || '/', 'http://127.0.0.1');
  const file = await fileOf(url.pathname);
  const handle = await fs.promises.open(file, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK);
  try {
    const stat = await handle.stat();
    if (!stat.isFile()) throw new Answer(404, 'not found');
    const data = await handle.readFile();
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream',
      'Content-Length': data.length,
      'Cache-Control': 'no-cache',
    });
    response.end(request.method === 'HEAD' ? undefined : data);
  } finally {
    await handle.close();
  }
}

const server = http.createServer((request, response) => {
  answer(request, response).catch((e) => {
    const status = e instanceof Answer ? e.status : 500;
    if (!(e instanceof Answer)) console.error(`serve: ${request.method} ${JSON.stringify(request.url)}: ${e.message || e}`);
    if (response.headersSent) {
      response.destroy();
      return;
    }
    const headers = { 'Content-Type': 'text/plain; charset=utf-8' };
    if (status === 405) headers.Allow = 'GET, HEAD';
    response.writeHead(status, headers).end(request.method === 'HEAD' ? undefined : `${e instanceof Answer ? e.message : 'the server failed to answer'}\n`);
  });
});
// A request the parser cannot read is answered 400 and its connection closed.
server.on('clientError', (error, socket) => {
  if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
  else socket.destroy();
});
server.on('error', (e) => {
  if (e.code === 'EADDRINUSE') {
    console.error(`serve: port ${port} on 127.0.0.1 is in use; choose another with --port N (0 picks a free one)`);
  } else {
    console.error(`serve: cannot listen on 127.0.0.1 port ${port} (${e.code || e.message})`);
  }
  process.exit(1);
});

server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/${page}`);
});
