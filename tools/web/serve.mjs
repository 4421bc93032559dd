// A small static file server for the built site, on 127.0.0.1 only:
//   node serve.mjs FOLDER [--port N] [--page FILE]   (port 0 picks a free one)
// Prints the page's URL once it listens (FILE's, e.g. studio.html, when given).
// Serves files of FOLDER and nothing
// above it.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.zip': 'application/zip', '.png': 'image/png',
  '.json': 'application/json', '.txt': 'text/plain; charset=utf-8',
};

const args = process.argv.slice(2);
const root = path.resolve(args[0] || '.');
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

const server = http.createServer((request, response) => {
  let file;
  try {
    const url = new URL(request.url, 'http://127.0.0.1');
    file = path.join(root, decodeURIComponent(url.pathname));
  } catch (e) {
    response.writeHead(400).end();
    return;
  }
  if (file !== root && !file.startsWith(root + path.sep)) {
    response.writeHead(403).end();
    return;
  }
  fs.stat(file, (error, stat) => {
    if (!error && stat.isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (readError, data) => {
      if (readError) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream',
        'Content-Length': data.length,
        'Cache-Control': 'no-cache',
      });
      response.end(request.method === 'HEAD' ? undefined : data);
    });
  });
});

server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/${page}`);
});
