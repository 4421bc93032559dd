// The game on a page: the runner (runner.js: canvas, tick, keys, touch,
// pads, what a screen reader hears) on the page's stage, with the bar's
// full-screen button, the message dialog, opening a game's files in the
// module, and window.tirva for tests. Both the site's page (page.js) and a
// game shared as one file (file_page.js) are this player plus their own
// way of finding the game.
import { GameFileError, writeGame } from './game_files.js';
import { removeTree, withBytes, errorMessage } from './module_io.js';
import { createRunner } from './runner.js';
import { PageLanguage } from './page_language.js';
import { shortTitle } from './names.js';

/**
 * @typedef {{parts: string[], data: Uint8Array}} GameFile
 * @typedef {object} PlayerOptions
 * @property {object} [moduleOptions]  more options for createTirvaModule (the module's bytes, for one)
 * @property {Promise<Uint8Array>} glyphs  the glyph file's bytes
 * @property {(name: string) => string} titleOf  the document's title for a game's name
 * @property {boolean} showWarnings  whether a game that opens with warnings says so
 * @property {Error} [failure]  why the page cannot start at all (the module is not started then)
 */

/** @param {PlayerOptions} options */
export function startPlayer(options) {
  const canvas = /** @type {HTMLCanvasElement} */ (document.getElementById('screen'));
  const dialog = /** @type {HTMLDialogElement} */ (document.getElementById('message'));

  let M = null;            // the WebAssembly module
  let gameFolder = null;   // the in-memory folder of the open game
  let gameName = null;
  let gameCount = 0;
  /** @type {PageLanguage | null} the page's language, once the module can give its texts */
  let language = null;
  // A text of the module's table; the English given here only until the
  // module is in (a page whose module does not start says so in English).
  const say = (key, english, ...args) => (language?.has(key) ? language.t(key, ...args) : english);

  const runner = createRunner({
    canvas,
    stage: /** @type {HTMLElement} */ (document.getElementById('stage')),
    keys: document,
    // The dialog takes the keys while it is open, a focused button of the
    // bar its own Enter and Space.
    takesKey: (event) => !dialog.open && !(event.target instanceof HTMLInputElement) &&
      !(event.target instanceof HTMLButtonElement && (event.code === 'Enter' || event.code === 'Space')),
    onOver: restartAfter,
    name: () => gameName ?? '',
    say: (key) => say(key, key),
  });

  // A game run is over (Escape, or a level that failed to load during play):
  // its message, if any, is shown, and the game starts again on the poster.
  function restartAfter() {
    const failure = M.UTF8ToString(M._tirva_load_failure());
    if (failure) showMessage(say('page.level-fails', 'The level cannot be loaded'), failure);
    M._tirva_restart();
    runner.run();
  }

  // --- the bar ---------------------------------------------------------------

  // The bar fades out when the mouse rests for a while.
  let idleTimer = null;
  function wake() {
    document.body.classList.remove('idle');
    clearTimeout(idleTimer);
    idleTimer = setTimeout(() => document.body.classList.add('idle'), 4000);
  }
  window.addEventListener('mousemove', wake);
  wake();

  document.getElementById('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
    canvas.focus();
  });
  // A click on the bar gives the keys back to the game.
  for (const button of document.querySelectorAll('#bar button, #bar label')) {
    button.addEventListener('mouseup', () => setTimeout(() => canvas.focus(), 0));
  }

  function setStatus(text) {
    document.getElementById('status').textContent = text;
  }

  // --- messages --------------------------------------------------------------

  function showMessage(title, text) {
    document.getElementById('message-title').textContent = title;
    document.getElementById('message-text').textContent = text;
    if (!dialog.open) dialog.showModal();
  }
  dialog.addEventListener('close', () => canvas.focus());

  // --- opening games ---------------------------------------------------------

  // Writes the files into a new in-memory folder and asks the game to open
  // it; the game that was open stays when this one does not load. True on
  // success.
  function openFiles(files, name, check) {
    performance.mark('tirva-files-read');
    const folder = `/games/${++gameCount}`;
    writeGame(M.FS, folder, files);
    performance.mark('tirva-files-written');
    const failed = M.ccall('tirva_open', 'number', ['string', 'number'], [folder, check ? 1 : 0]) !== 0;
    performance.mark('tirva-game-opened');
    const report = M.UTF8ToString(M._tirva_message());
    if (failed) {
      removeTree(M.FS, folder);
      showMessage(say('page.cannot-play', `“${shortTitle(name)}” cannot be played`, shortTitle(name)), report +
        (gameFolder ? '\nThe game that was open goes on.' : ''));
      return false;
    }
    if (gameFolder !== null) removeTree(M.FS, gameFolder);
    gameFolder = folder;
    gameName = shortTitle(name);
    document.title = options.titleOf(gameName);
    setStatus(gameName);
    if (report && options.showWarnings) showMessage(say('page.warnings', `“${gameName}” opened, with warnings`, gameName), report);
    runner.run();
    return true;
  }

  // The last opening under way, for the tests (resolves to its success).
  let lastOpen = Promise.resolve(false);
  let opens = 0;

  /**
   * Opens the game whose files `load` gives, with or without checking its
   * level first; resolves to whether it opened. What goes wrong is shown.
   * @param {() => Promise<GameFile[]> | GameFile[]} load
   * @param {string} name
   * @param {boolean} [check]
   */
  function openGame(load, name, check = true) {
    ++opens;
    lastOpen = openGameNow(load, name, check);
    return lastOpen;
  }

  async function openGameNow(load, name, check) {
    setStatus(`opening ${shortTitle(name)}…`);
    try {
      return openFiles(await load(), name, check);
    } catch (e) {
      if (!(e instanceof GameFileError)) console.warn(e);
      showMessage(say('page.cannot-open', `“${shortTitle(name)}” cannot be opened`, shortTitle(name)), errorMessage(e));
      return false;
    } finally {
      if (gameName !== null) setStatus(gameName);
    }
  }

  // --- start-up --------------------------------------------------------------

  // The tab's icon: the program's own, drawn by the module.
  function showIcon() {
    const side = 32;
    const icon = document.createElement('canvas');
    icon.width = icon.height = side;
    const bytes = new Uint8ClampedArray(M.HEAPU8.buffer, M._tirva_icon(side), side * side * 4);
    icon.getContext('2d').putImageData(new ImageData(bytes, side, side), 0, 0);
    /** @type {HTMLLinkElement} */ (document.querySelector('link[rel=icon]')).href = icon.toDataURL('image/png');
  }

  // The module and the glyph file arrive side by side; the game is opened
  // by the page once both are in.
  const started = (async () => {
    if (options.failure) throw options.failure;
    if (typeof globalThis.createTirvaModule !== 'function') throw new Error('tirva.js did not load');
    const moduleReady = globalThis.createTirvaModule({ ...options.moduleOptions, tirvaShowFrame: runner.showFrame });
    const glyphs = await options.glyphs;
    M = await moduleReady;
    performance.mark('tirva-module-ready');
    const module = M;
    language = new PageLanguage((code) => module.ccall('tirva_messages', 'string', ['string'], [code]),
      (code) => module.ccall('tirva_set_language', null, ['string'], [code]));
    language.start();
    // The runner's texts (the touch controls', the canvas's label) follow.
    language.addEventListener('change', () => runner.relabel());
    const languageSwitch = document.getElementById('language');
    if (languageSwitch) language.bindSwitch(/** @type {HTMLSelectElement} */ (languageSwitch));
    M.FS.mkdirTree('/tirva');
    M.FS.mkdirTree('/shots');
    M.FS.writeFile('/tirva/tirva.glyphs', glyphs);
    showIcon();
    runner.attach(M);
  })();

  function live() {
    if (!M || gameFolder === null) throw new Error('the game is not running yet');
  }

  // Makes window.tirva (and window.tirvaPage, what the tests and the
  // benchmark look at besides) with `ready`, the page's promise that the
  // game runs. A page that cannot start says why, unless it already has.
  function expose(ready) {
    ready.catch((e) => {
      setStatus('cannot start');
      if (dialog.open) return;
      if (e instanceof GameFileError) showMessage(say('page.cannot-start', 'The game cannot start'), e.message);
      else {
        showMessage(say('page.cannot-start', 'The game cannot start'), `${errorMessage(e)}\n\nThis page needs a browser with WebAssembly ` +
          'SIMD and bulk memory: a recent Chrome, Edge, Firefox or Safari.');
      }
    });

    /** @type {any} */ (window).tirva = {
      ready,
      ...runner.api,
      /** The page's language ('en' or 'ru'), and a switch to another, as the bar's. */
      language: () => language?.code ?? null,
      setLanguage(code) {
        if (!language) throw new Error('the page has no texts yet');
        language.use(String(code));
      },
      async headless(script) {
        live();
        const bytes = new TextEncoder().encode(String(script));
        const status = withBytes(M, bytes, (pointer, length) => M._tirva_headless(pointer, length));
        const text = (stream) => new TextDecoder().decode(
          M.HEAPU8.slice(M._tirva_output(stream), M._tirva_output(stream) + M._tirva_output_size(stream)));
        return { status, stdout: text(1), stderr: text(2) };
      },
    };

    /** @type {any} */ (window).tirvaPage = {
      // Milliseconds from the navigation to the first frame on the canvas.
      firstFrameMs: runner.firstFrameMs,
      files() {
        const out = [];
        const walk = (path) => {
          for (const name of M.FS.readdir(path)) {
            if (name === '.' || name === '..') continue;
            const child = path === '/' ? `/${name}` : `${path}/${name}`;
            if (['/dev', '/proc', '/tmp', '/home'].includes(child)) continue;
            out.push(child);
            if (M.FS.isDir(M.FS.lstat(child).mode)) walk(child);
          }
        };
        walk('/');
        return out;
      },
      fileSize: (path) => M.FS.stat(path).size,
      // Replaces a file of the open game (a path inside its folder), as an
      // author changing the opened folder's file would.
      writeGameFile: (path, bytes) => M.FS.writeFile(`${gameFolder}/${path}`, bytes),
      opens: () => opens,
      lastOpen: () => lastOpen,
      message: () => (dialog.open ? document.getElementById('message-text').textContent : null),
    };
  }

  // What the module opens at most, for a page to refuse more before it
  // unpacks it (the module refuses it in any case); once `started`.
  const limits = () => ({ maxLevelBytes: M._tirva_max_level_bytes() });

  return {
    started, language: () => language, say, openGame, showMessage, setStatus, expose, canvas, limits,
    hasGame: () => gameFolder !== null,
  };
}
