// The game's runner, one for the player page, a game shared as one file and
// the studio's preview, so that each shows the game exactly as the others do
// at the same size: the canvas in device pixels and the display scale
// (devicePixelRatio, or ?zoom=N), the frames the module hands over, the
// tick at a steady cadence, keys, the touch controls, gamepads, what a
// screen reader is told (the canvas's label and a live region, in the
// module's words), and the live game's calls of window.tirva.
import { virtualKeyOf, isGameKey } from './keys.js';
import { padKeys } from './gamepad.js';
import { mountTouch } from './touch.js';
import { nextDue } from './tick_clock.js';

/**
 * @typedef {object} RunnerOptions
 * @property {HTMLCanvasElement} canvas
 * @property {HTMLElement} stage  the canvas's box, which the touch controls share
 * @property {EventTarget} keys  where key-downs are taken from (the document, or the canvas alone)
 * @property {(event: KeyboardEvent) => boolean} [takesKey]  whether a key-down is the game's
 * @property {() => boolean} [onEscape]  Escape goes here first; true when it took it
 * @property {() => void} onOver  this run of the game is over (Escape passed on, a failed load)
 * @property {() => void} [onTick]  told after each tick (the studio's inspector follows them)
 * @property {() => string} [name]  the open game's name, for the canvas's label
 * @property {(key: string) => string} say  a text of the page's table (the module's) by its key
 */

const ZOOM = Math.max(0, Math.trunc(Number(new URLSearchParams(location.search).get('zoom'))) || 0);

/** @param {RunnerOptions} options */
export function createRunner(options) {
  const { canvas, stage } = options;
  const context = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d', { alpha: false }));
  let M = null;            // the module, once attached
  let running = false;     // a game is open and steps
  let paused = false;      // the tests stopped the timer
  let timer = null;
  let due = 0;             // when the pending tick is due
  let tickMs = 50;
  let scale = 1;
  let firstFrameMs = null;
  const say = (key) => options.say(key);

  // --- the picture -----------------------------------------------------------

  // The module's frame: the canvas's bytes (RGBA, width x height, on its
  // heap), of which the rectangle (x, y, w, h) changed since the last one.
  function showFrame(pointer, width, height, x = 0, y = 0, w = width, h = height) {
    if (!M || canvas.width !== width || canvas.height !== height) return;
    const bytes = new Uint8ClampedArray(M.HEAPU8.buffer, pointer, width * height * 4);
    context.putImageData(new ImageData(bytes, width, height), 0, 0, x, y, w, h);
    if (firstFrameMs === null) {
      firstFrameMs = performance.now();
      performance.mark('tirva-first-frame');
    }
  }
  // A canvas whose pixels the browser dropped (to save memory) is drawn whole again.
  canvas.addEventListener('contextrestored', () => {
    if (!M) return;
    M._tirva_invalidate();
    M._tirva_paint();
  });

  // The canvas covers its box in device pixels; the module draws the game at
  // that size divided by the display scale and shows each pixel as a square
  // of the scale, sharp. The layout's CSS size times the pixel ratio is the
  // estimate; the browser's device-pixel box, where it has one and agrees
  // within a pixel, says how that rounds exactly.
  let devicePixels = null;
  function fit(force = false) {
    const before = scale;
    const ratio = window.devicePixelRatio || 1;
    if (M) scale = M._tirva_scale(ratio, ZOOM);
    const rect = canvas.getBoundingClientRect();
    let width = Math.round(rect.width * ratio), height = Math.round(rect.height * ratio);
    if (devicePixels && Math.abs(devicePixels[0] - width) <= 1 && Math.abs(devicePixels[1] - height) <= 1) {
      [width, height] = devicePixels;
    }
    if (width < 1 || height < 1) return;
    if (!force && width === canvas.width && height === canvas.height && scale === before) return;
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
      fit();
    }).observe(canvas, { box: 'device-pixel-content-box' });
  } catch (e) {
    new ResizeObserver(() => fit()).observe(canvas);
  }
  // A change of the pixel ratio alone (another screen, the browser's zoom)
  // changes no CSS size.
  window.addEventListener('resize', () => fit());

  // The stage's shape: the touch controls go below the game when it is
  // taller than wide, beside it otherwise.
  new ResizeObserver(() => {
    const r = stage.getBoundingClientRect();
    stage.classList.toggle('portrait', r.height > r.width);
    stage.classList.toggle('landscape', r.height <= r.width);
  }).observe(stage);

  // --- what a screen reader follows ----------------------------------------------

  const live = document.createElement('div');
  live.className = 'live-region';
  live.setAttribute('aria-live', 'polite');
  live.setAttribute('role', 'log');
  stage.append(live);
  let serial = -1;
  let spoken = { speech: '', caption: '' };
  function announce() {
    if (!M || !running) return;
    const now = M._tirva_screen_serial();
    if (now === serial) return;
    serial = now;
    const screen = JSON.parse(M.ccall('tirva_screen', 'string', ['string'], [options.name?.() ?? '']));
    if (!screen) return;
    canvas.setAttribute('aria-label', screen.label);
    for (const what of /** @type {const} */ (['speech', 'caption'])) {
      if (screen[what] && screen[what] !== spoken[what]) {
        const line = document.createElement('p');
        line.textContent = screen[what];
        live.append(line);
        // What was said stays only as long as it is of use.
        while (live.childElementCount > 3) live.firstElementChild.remove();
      }
    }
    spoken = { speech: screen.speech, caption: screen.caption };
  }

  // --- the tick ---------------------------------------------------------------

  function arm() {
    if (paused || !running || timer !== null || !M) return;
    const now = performance.now();
    if (due === 0) due = now + tickMs;
    timer = setTimeout(step, Math.max(0, due - now));
  }

  function step() {
    timer = null;
    // The pads are read once a tick, before it, as the desktop reads them.
    for (const key of padKeys(M)) press(key);
    M._tirva_tick();
    announce();
    options.onTick?.();
    due = nextDue(due, performance.now(), tickMs);
    arm();
  }

  function stop() {
    clearTimeout(timer);
    timer = null;
    due = 0;
  }

  // --- keys -------------------------------------------------------------------

  /** Routes one key-down (a virtual-key code) to the live game. */
  function press(virtualKey) {
    if (!M || !running) return;
    if (virtualKey === 27 && options.onEscape?.()) return;
    if (!M._tirva_key(virtualKey)) options.onOver();
    announce();
  }

  options.keys.addEventListener('keydown', (e) => {
    const event = /** @type {KeyboardEvent} */ (e);
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    if (options.takesKey && !options.takesKey(event)) return;
    const virtualKey = virtualKeyOf(event.code);
    if (virtualKey === 0) return;
    if (isGameKey(virtualKey)) event.preventDefault();
    press(virtualKey);
  });

  // --- touch ------------------------------------------------------------------

  let touchShown = false;
  function showTouch() {
    if (touchShown) return;
    touchShown = true;
    stage.classList.add('touch');
    document.body.classList.add('touch');
    mountTouch(stage, press, say);
    const hint = document.createElement('p');
    hint.className = 'turn-hint';
    hint.textContent = say('touch.turn');
    stage.append(hint);
  }
  const coarse = window.matchMedia('(pointer: coarse)').matches;
  window.addEventListener('touchstart', showTouch, { once: true, passive: true });

  const live_ = () => {
    if (!M || !running) throw new Error('the game is not running yet');
  };

  return {
    showFrame,
    /**
     * The module is there: the canvas is sized for it and the page's texts
     * read from it.
     * @param {any} module
     */
    attach(module) {
      M = module;
      if (M._tirva_tick_ms) tickMs = M._tirva_tick_ms();
      scale = M._tirva_scale(window.devicePixelRatio || 1, ZOOM);
      fit(true);
      if (coarse) showTouch();
    },
    /** A game (or a run of it) started: the tick runs, the screen is said anew. */
    run() {
      running = true;
      serial = -1;
      spoken = { speech: '', caption: '' };
      M._tirva_paint();
      announce();
      arm();
    },
    /** The page's language changed: the controls' names and the canvas's label follow. */
    relabel() {
      for (const b of stage.querySelectorAll('[data-say]')) {
        b.setAttribute('aria-label', say(/** @type {HTMLElement} */ (b).dataset.say ?? ''));
      }
      const hint = stage.querySelector('.turn-hint');
      if (hint) hint.textContent = say('touch.turn');
      serial = -1;
      announce();
    },
    /** No game runs (the preview's level does not load, say). */
    halt() {
      running = false;
      stop();
    },
    press,
    firstFrameMs: () => firstFrameMs,
    /** The timer goes on after a pause. */
    resume() {
      paused = false;
      arm();
    },
    paused: () => paused,
    /** The live game's calls of window.tirva (and of the studio's preview). */
    api: {
      state() {
        live_();
        return JSON.parse(M.UTF8ToString(M._tirva_state()));
      },
      pause() {
        paused = true;
        stop();
      },
      key(name) {
        live_();
        const virtualKey = M.ccall('tirva_key_code', 'number', ['string'], [String(name)]);
        if (virtualKey < 0) throw new Error(`unknown key '${name}'`);
        press(virtualKey);
      },
      tick(n = 1) {
        live_();
        for (let i = 0; i < n; ++i) {
          M._tirva_tick();
          announce();
          options.onTick?.();
        }
      },
    },
  };
}
