// The page's side of the explorer worker: one run per settled change, each
// character's --explore and the pinned solutions' replays in a Web Worker,
// the answers handed over as they come. A new run cancels the one before by
// ending its worker; the module is compiled once and handed to each worker.

/**
 * @typedef {object} ExploreWarning
 * @property {string} file   the file it is about, relative to the game folder
 * @property {number} line   the level line the warning is at (0: the file)
 * @property {string} message the warning's text, as printed after "warning: "
 * @property {string[]} keys the keys from the start of play it is about
 * @property {string} play   those moves as headless lines (key and tick)
 *
 * @typedef {object} ExploreResult
 * @property {string} stdout what `tirva --explore --character C --max-states N` prints
 * @property {ExploreWarning[]} warnings one per warning line, in order
 * @property {boolean} reachable
 * @property {boolean} stopped the search stopped at its bound
 * @property {number} states
 * @property {number} [presses] key presses of the shortest solution
 * @property {string[]} keys the shortest solution's keys
 * @property {string} play   the shortest solution as headless lines from the start of play
 * @property {string} solution the pinned script of the shortest solution ('' when none)
 * @property {{reachable: Array<[number, number]>, deadEnds: Array<{column: number, row: number, keys: string[], play: string}>}} overlay
 *   the cells the character reaches and where ways into dead ends begin
 * @property {{line: number, message: string} | null} unfinishable the error of a game the character cannot finish
 *
 * @typedef {object} ReplayResult
 * @property {boolean} finishes
 * @property {number} keysInPlay
 * @property {number} line  the pinned file's line of the move that goes elsewhere
 * @property {string} key
 * @property {string} now   where that move leaves the character now
 * @property {string} then  where it left the character when pinned
 * @property {string} problem a pinned file the replay cannot run: why
 *
 * @typedef {object} RunRequest
 * @property {Array<[string, Uint8Array]>} files the game folder's files (path under the folder, bytes)
 * @property {number} maxStates per character
 * @property {Array<0|1>} characters
 * @property {Array<{character: 0|1, script: Uint8Array}>} pinned the pinned solutions to replay
 *
 * @typedef {object} RunCallbacks
 * @property {(character: 0|1, result: ExploreResult, ms: number) => void} [explored]
 * @property {(character: 0|1, result: ReplayResult, ms: number) => void} [replayed]
 * @property {(message: string) => void} [failed]
 * @property {(character: 0|1, states: number) => void} [progress]
 */

export class ExplorerClient {
  /** @param {string} [base] the site's folder (where tirva-explorer.js and explore-worker.js are) */
  constructor(base = '') {
    this.base = base;
    /** @type {Promise<WebAssembly.Module | undefined> | null} */
    this.compiled = null;
    /** @type {Worker | null} */
    this.worker = null;
    /** @type {Promise<void> | null} */
    this.workerReady = null;
    this.runs = 0;
    /** @type {(() => void) | null} */
    this.finishRun = null;
    /** @type {Map<string, Uint8Array>} the files the worker holds */
    this.sent = new Map();
  }

  /** @returns {Promise<WebAssembly.Module | undefined>} */
  compile() {
    this.compiled ??= fetch(`${this.base}tirva-explorer.wasm`)
      .then((r) => r.arrayBuffer())
      .then((bytes) => WebAssembly.compile(bytes))
      .catch(() => undefined);
    return this.compiled;
  }

  /** A worker with the module loaded, made at once so that the next run need not wait for it. */
  spare() {
    if (this.worker) return;
    const worker = new Worker(`${this.base}explore-worker.js`);
    this.worker = worker;
    this.sent = new Map();
    this.workerReady = this.compile().then(
      (module) =>
        new Promise((resolve, reject) => {
          worker.addEventListener('message', function ready(event) {
            if (event.data.type === 'ready') {
              worker.removeEventListener('message', ready);
              resolve(undefined);
            } else if (event.data.type === 'error') {
              reject(new Error(event.data.message));
            }
          });
          worker.postMessage({ type: 'init', module });
        }),
    );
  }

  /** Ends the run under way, if any: its worker goes, and a fresh one is made. */
  cancel() {
    if (!this.finishRun) return;
    this.worker?.terminate();
    this.worker = null;
    const finish = this.finishRun;
    this.finishRun = null;
    finish();
    this.spare();
  }

  /**
   * Runs the explorer (and the pinned replays) on a game. Resolves when all
   * answers came, or when the run is cancelled (`cancelled` true).
   * @param {RunRequest} request
   * @param {RunCallbacks} callbacks
   * @returns {Promise<{cancelled: boolean}>}
   */
  async run(request, callbacks) {
    this.cancel();
    this.spare();
    const id = ++this.runs;
    const worker = /** @type {Worker} */ (this.worker);
    return new Promise((resolve) => {
      let pending = request.characters.length + request.pinned.length;
      let cancelled = true;
      this.finishRun = () => resolve({ cancelled });
      const done = () => {
        if (--pending > 0) return;
        cancelled = false;
        worker.removeEventListener('message', listen);
        this.finishRun = null;
        resolve({ cancelled: false });
      };
      /** @param {MessageEvent} event */
      const listen = (event) => {
        const m = event.data;
        if (m.id !== undefined && m.id !== id) return;
        if (m.type === 'explored') {
          callbacks.explored?.(m.character, m.result, m.ms);
          done();
        } else if (m.type === 'replayed') {
          callbacks.replayed?.(m.character, m.result, m.ms);
          done();
        } else if (m.type === 'progress') {
          callbacks.progress?.(m.character, m.states);
        } else if (m.type === 'error') {
          callbacks.failed?.(m.message);
          done();
        }
      };
      worker.addEventListener('message', listen);
      if (pending === 0) {
        done();
        return;
      }
      // The files the worker lacks or holds in another version are copied to
      // it (the page keeps its own); the ones gone are named.
      const files = request.files.filter(([path, bytes]) => this.sent.get(path) !== bytes);
      const removed = [...this.sent.keys()].filter((path) => !request.files.some(([p]) => p === path));
      this.sent = new Map(request.files);
      worker.postMessage({ type: 'files', files, removed });
      // The language the page speaks (PageLanguage keeps it on <html lang>).
      const language = globalThis.document?.documentElement.lang || 'en';
      for (const character of request.characters)
        worker.postMessage({ type: 'explore', id, character, maxStates: request.maxStates, language });
      for (const p of request.pinned) {
        worker.postMessage({ type: 'replay', id, character: p.character, script: p.script, language });
      }
    });
  }
}
