// The explorer's worker: the explorer's module (tirva-explorer.wasm, the game
// built for speed with the explorer's calls) loaded in a Web Worker, so that a
// search of hundreds of thousands of states never holds up the page. The
// page sends the game's files and asks for --explore for a character, or
// for the replay of a pinned solution; each answer is the module's own.
// A search is cancelled by ending the worker (the page starts a fresh one).
//
// Messages in:  {type: 'init', module?: WebAssembly.Module}
//               {type: 'files', files: [[path, Uint8Array], ...], removed: [path, ...]}
//                 (the files new or changed since the last message, and the ones gone)
//               {type: 'explore', id, character: 0|1, maxStates}
//               {type: 'replay', id, script: Uint8Array}
// Messages out: {type: 'ready'} | {type: 'error', id?, message}
//               {type: 'progress', id, character, states} (now and then during a search)
//               {type: 'explored', id, character, result, ms}
//               {type: 'replayed', id, result, ms}

import { withBytes, writeTree, removeTree, cleanPath, errorMessage } from '../../ports/web/module_io.js';

const FOLDER = '/studio-game';

/** @type {any} */
let M = null;
/** @type {Promise<any> | null} */
let starting = null;
/** The search under way, for its progress messages. */
let searching = { id: 0, shown: 0 };

/**
 * @param {WebAssembly.Module | undefined} compiled
 * @returns {Promise<any>}
 */
function start(compiled) {
  // A classic worker: tirva-explorer.js defines createTirvaModule on the worker's global.
  /** @type {any} */
  const scope = self;
  scope.importScripts(new URL('tirva-explorer.js', self.location.href).href);
  /** @type {Record<string, any>} */
  const options = {
    print: () => {},
    printErr: () => {},
    // The module tells how many states the search has looked at; the page
    // hears it about ten times a second.
    tirvaExploreProgress: (/** @type {number} */ character, /** @type {number} */ states) => {
      const now = performance.now();
      if (now - searching.shown < 100) return;
      searching.shown = now;
      self.postMessage({ type: 'progress', id: searching.id, character, states });
    },
  };
  if (compiled) {
    options.instantiateWasm = (/** @type {any} */ imports, /** @type {(i: WebAssembly.Instance) => void} */ done) => {
      WebAssembly.instantiate(compiled, imports).then((instance) => done(instance));
      return {};
    };
  }
  return scope.createTirvaModule(options);
}

/**
 * @param {Array<[string, Uint8Array]>} files
 * @param {string[]} removed
 */
function writeFiles(files, removed) {
  for (const path of removed) {
    const parts = cleanPath(path);
    if (parts) removeTree(M.FS, `${FOLDER}/${parts.join('/')}`);
  }
  writeTree(M.FS, FOLDER, files.map(([path, data]) => ({ path, data })));
}

/** @param {MessageEvent} event */
async function handle(event) {
  const message = event.data;
  try {
    if (message.type === 'init') {
      starting ??= start(message.module);
      M = await starting;
      self.postMessage({ type: 'ready' });
      return;
    }
    if (!M) M = await (starting ??= start(undefined));
    // What the module says (the explorer's lines) is in the page's language.
    if (message.language) M.ccall('tirva_set_language', null, ['string'], [String(message.language)]);
    if (message.type === 'files') {
      writeFiles(message.files, message.removed ?? []);
    } else if (message.type === 'explore') {
      const begun = performance.now();
      searching = { id: message.id, shown: begun };
      M.ccall('tirva_explore', 'number', ['string', 'number', 'number'], [FOLDER, message.character, message.maxStates]);
      const result = JSON.parse(M.UTF8ToString(M._tirva_studio_text()));
      self.postMessage({ type: 'explored', id: message.id, character: message.character, result, ms: performance.now() - begun });
    } else if (message.type === 'replay') {
      const begun = performance.now();
      const folder = new TextEncoder().encode(`${FOLDER}\0`);
      const text = withBytes(M, folder, (folderPointer) =>
        withBytes(M, message.script, (pointer, length) => M.UTF8ToString(M._tirva_pinned_replay(folderPointer, pointer, length))));
      self.postMessage({ type: 'replayed', id: message.id, character: message.character, result: JSON.parse(text), ms: performance.now() - begun });
    }
  } catch (error) {
    self.postMessage({ type: 'error', id: message.id, message: errorMessage(error) });
  }
}

// Messages are handled one after another, in the order they came.
let queue = Promise.resolve();
self.onmessage = (event) => {
  queue = queue.then(() => handle(event));
};
