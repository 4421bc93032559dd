// The player site's service worker: it keeps the page, the module, the
// glyphs and the games it served (the demo, the template, a game named in
// the address) in a cache, so that the site plays offline once visited.
// While online every request goes to the network first and the cache is
// brought up to date with the answer, so a new version of the site is what
// the next visit gets; the cache answers only when the network does not.
// Each build names its own cache (its version and a digest of its files),
// and a new worker removes the caches of the ones before it.
const CACHE = 'tirva-@TIRVA_SITE_STAMP@';
// The worker's global scope (the page's types know only a window's).
const worker = /** @type {any} */ (self);
// What a first visit stores even before the page asks for it.
const FILES = ['./', 'index.html', 'page.css', 'page.js', 'tirva.js', 'tirva.wasm', 'tirva.glyphs', 'demo.zip',
  'template.zip', 'manifest.webmanifest'];

worker.addEventListener('install', (/** @type {any} */ event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })));
    await worker.skipWaiting();
  })());
});

worker.addEventListener('activate', (/** @type {any} */ event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name !== CACHE && name.startsWith('tirva-')) await caches.delete(name);
    }
    await worker.clients.claim();
  })());
});

worker.addEventListener('fetch', (/** @type {any} */ event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== worker.location.origin) return;
  event.respondWith((async () => {
    try {
      const response = await fetch(request, { cache: 'no-cache' });
      // Kept only while this worker's cache is the one in use: a worker that
      // a newer one replaced (its cache removed) does not make it again.
      if (response.ok && (await caches.has(CACHE))) await (await caches.open(CACHE)).put(request, response.clone());
      return response;
    } catch (e) {
      // A page's address with a query (?game=..., ?zoom=...) is the same page.
      const kept = await caches.match(request, { cacheName: CACHE, ignoreSearch: request.mode === 'navigate' });
      if (kept) return kept;
      throw e;
    }
  })());
});
