// The game on a page: the canvas that fills the window, the 50 ms tick
// re-armed after each tick, keys and touch buttons, the bar's full-screen
// button, gamepads, the display scale (devicePixelRatio, or ?zoom=N), the
// message dialog, opening a game's files in the module, and window.tirva
// for tests. Both the site's page (page.js) and a game shared
// as one file (file_page.js) are this player plus their own way of finding
// the game.
import { virtualKeyOf, isGameKey } from './keys.js';
import { GameFileError, writeGame, removeTree } from './game_files.js';
import { padKeys } from './gamepad.js';
import { PageLanguage } from './page_language.js';
import { shortTitle } from './names.js';

const TICK_MS = 50;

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
  const context = canvas.getContext('2d', { alpha: false });
  const dialog = /** @type {HTMLDialogElement} */ (document.getElementById('message'));

  let M = null;            // the WebAssembly module
  let timer = null;        // the pending tick, null while paused
  let paused = false;
  let gameFolder = null;   // the in-memory folder of the open game
  let gameName = null;
  let gameCount = 0;
  let firstFrameMs = null;
  /** @type {PageLanguage | null} the page's language, once the module can give its texts */
  let language = null;
  // A text of the module's table; the English given here only until the
  // module is in (a page whose module does not start says so in English).
  const say = (key, english, ...args) => (language?.has(key) ? language.t(key, ...args) : english);

  // --- the picture -------------------------------------------------------

  // Called by the module with each finished frame: the canvas's bytes
  // (RGBA, width x height, on its heap), of which the rectangle (x, y, w, h)
  // changed since the last frame.
  function showFrame(pointer, width, height, x, y, w, h) {
    if (canvas.width !== width || canvas.height !== height) return;
    const bytes = new Uint8ClampedArray(M.HEAPU8.buffer, pointer, width * height * 4);
    context.putImageData(new ImageData(bytes, width, height), 0, 0, x, y, w, h);
    if (firstFrameMs === null) {
      firstFrameMs = performance.now();
      performance.mark('tirva-first-frame');
    }
  }
  // A canvas whose pixels the browser dropped (to save memory) gets the
  // whole frame again.
  canvas.addEventListener('contextrestored', () => {
    if (!M) return;
    M._tirva_invalidate();
    M._tirva_paint();
  });

  // ?zoom=N shows each pixel of the game as an N x N square; without it
  // (0) the module takes the scale from the pixel ratio. It checks the number.
  const zoom = Math.max(0, Math.trunc(Number(new URLSearchParams(location.search).get('zoom'))) || 0);
  let scale = 1;

  // The canvas covers the window in device pixels; the module draws the
  // game at that size divided by the display scale and shows each pixel as
  // a square of the scale, sharp. The layout's CSS size times the pixel
  // ratio is the estimate; the browser's device-pixel box, where it has one
  // and agrees within a pixel, says how that rounds exactly.
  let devicePixels = null;
  function fitCanvas() {
    const before = scale;
    if (M) scale = M._tirva_scale(window.devicePixelRatio || 1, zoom);
    const rect = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    let width = Math.round(rect.width * ratio), height = Math.round(rect.height * ratio);
    if (devicePixels && Math.abs(devicePixels[0] - width) <= 1 && Math.abs(devicePixels[1] - height) <= 1) {
      [width, height] = devicePixels;
    }
    if (width < 1 || height < 1 || (width === canvas.width && height === canvas.height && scale === before)) return;
    canvas.width = width;
    canvas.height = height;
    if (M) {
      M._tirva_resize(width, height);
      M._tirva_paint();
    }
  }
  try {
    new ResizeObserver((entries) => {
      const box = entries[0].devicePixelContentBoxSize;
      devicePixels = box ? [box[0].inlineSize, box[0].blockSize] : null;
      fitCanvas();
    }).observe(canvas, { box: 'device-pixel-content-box' });
  } catch (e) {
    new ResizeObserver(() => fitCanvas()).observe(canvas);
  }
  // A change of the pixel ratio alone (moving to another screen, zooming)
  // changes no CSS size.
  window.addEventListener('resize', fitCanvas);

  // --- the timer and the keys ----------------------------------------------

  function arm() {
    if (!paused && timer === null && M) timer = setTimeout(step, TICK_MS);
  }

  function step() {
    timer = null;
    // The pads are read once a tick, before it, as the desktop reads them.
    if (gameFolder !== null) for (const key of padKeys(M)) routeKey(key);
    M._tirva_tick();
    arm();
  }

  // A game run is over (Escape, or a level that failed to load during play):
  // its message, if any, is shown, and the game starts again on the poster.
  function restartAfter() {
    const failure = M.UTF8ToString(M._tirva_load_failure());
    if (failure) showMessage(say('page.level-fails', 'The level cannot be loaded'), failure);
    M._tirva_restart();
    M._tirva_paint();
  }

  function routeKey(virtualKey) {
    if (!M || gameFolder === null) return;
    if (!M._tirva_key(virtualKey)) restartAfter();
  }

  document.addEventListener('keydown', (event) => {
    if (dialog.open || event.altKey || event.ctrlKey || event.metaKey) return;
    // A focused button of the bar takes its own Enter and Space.
    if (event.target instanceof HTMLInputElement ||
        (event.target instanceof HTMLButtonElement && (event.code === 'Enter' || event.code === 'Space'))) return;
    const virtualKey = virtualKeyOf(event.code);
    if (virtualKey === 0) return;
    if (isGameKey(virtualKey)) event.preventDefault();
    routeKey(virtualKey);
  });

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

  // --- touch buttons ---------------------------------------------------------

  const touch = document.getElementById('touch');
  function showTouch() {
    document.body.classList.add('touch');
  }
  if (window.matchMedia('(pointer: coarse)').matches) showTouch();
  window.addEventListener('touchstart', showTouch, { once: true, passive: true });
  for (const button of touch.querySelectorAll('button[data-key]')) {
    const virtualKey = Number(/** @type {HTMLElement} */ (button).dataset.key);
    let repeat = null;
    const stop = () => {
      clearTimeout(repeat);
      repeat = null;
      button.classList.remove('down');
    };
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      button.classList.add('down');
      routeKey(virtualKey);
      // Held down, a button repeats like a held key.
      const again = (delay) => {
        repeat = setTimeout(() => {
          routeKey(virtualKey);
          again(100);
        }, delay);
      };
      again(400);
    });
    for (const type of ['pointerup', 'pointercancel', 'pointerleave']) button.addEventListener(type, stop);
    button.addEventListener('contextmenu', (event) => event.preventDefault());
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
    M._tirva_paint();
    arm();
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
      showMessage(say('page.cannot-open', `“${shortTitle(name)}” cannot be opened`, shortTitle(name)), e instanceof GameFileError ? e.message : String(e.message || e));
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
    const moduleReady = globalThis.createTirvaModule({ ...options.moduleOptions, tirvaShowFrame: showFrame });
    const glyphs = await options.glyphs;
    M = await moduleReady;
    performance.mark('tirva-module-ready');
    const module = M;
    language = new PageLanguage((code) => module.ccall('tirva_messages', 'string', ['string'], [code]),
      (code) => module.ccall('tirva_set_language', null, ['string'], [code]));
    language.start();
    const languageSwitch = document.getElementById('language');
    if (languageSwitch) language.bindSwitch(/** @type {HTMLSelectElement} */ (languageSwitch));
    M.FS.mkdirTree('/tirva');
    M.FS.mkdirTree('/shots');
    M.FS.writeFile('/tirva/tirva.glyphs', glyphs);
    showIcon();
    scale = M._tirva_scale(window.devicePixelRatio || 1, zoom);
    fitCanvas();
    M._tirva_resize(canvas.width, canvas.height);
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
        showMessage(say('page.cannot-start', 'The game cannot start'), `${e.message || e}\n\nThis page needs a browser with WebAssembly ` +
          'SIMD and bulk memory: a recent Chrome, Edge, Firefox or Safari.');
      }
    });

    /** @type {any} */ (window).tirva = {
      ready,
      /** The page's language ('en' or 'ru'), and a switch to another, as the bar's. */
      language: () => language?.code ?? null,
      setLanguage(code) {
        if (!language) throw new Error('the page has no texts yet');
        language.use(String(code));
      },
      state() {
        live();
        return JSON.parse(M.UTF8ToString(M._tirva_state()));
      },
      pause() {
        paused = true;
        clearTimeout(timer);
        timer = null;
      },
      key(name) {
        live();
        const virtualKey = M.ccall('tirva_key_code', 'number', ['string'], [String(name)]);
        if (virtualKey < 0) throw new Error(`unknown key '${name}'`);
        routeKey(virtualKey);
      },
      tick(n = 1) {
        live();
        for (let i = 0; i < n; ++i) M._tirva_tick();
      },
      async headless(script) {
        live();
        const bytes = new TextEncoder().encode(String(script));
        const pointer = M._malloc(bytes.length + 1);
        M.HEAPU8.set(bytes, pointer);
        const status = M._tirva_headless(pointer, bytes.length);
        M._free(pointer);
        const text = (stream) => new TextDecoder().decode(
          M.HEAPU8.slice(M._tirva_output(stream), M._tirva_output(stream) + M._tirva_output_size(stream)));
        return { status, stdout: text(1), stderr: text(2) };
      },
    };

    /** @type {any} */ (window).tirvaPage = {
      // Milliseconds from the navigation to the first frame on the canvas.
      firstFrameMs: () => firstFrameMs,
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
