// The running game beside the text: its canvas, the 50 ms tick re-armed
// after each tick, and the keys, which it takes only while it has the focus
// (a click on it). Escape there hands the focus back to the editor instead
// of ending the game. The character it starts as is the hero/friend switch.
import { virtualKeyOf, isGameKey } from '../../ports/web/keys.js';

const TICK_MS = 50;

/**
 * @typedef {import('../bridge/engine.js').Engine} Engine
 */

export class Preview {
  /**
   * @param {HTMLCanvasElement} canvas
   * @param {() => void} onEscape gives the focus back (to the editor)
   */
  constructor(canvas, onEscape) {
    this.canvas = canvas;
    this.context = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d', { alpha: false }));
    /** @type {Engine | null} */
    this.engine = null;
    /** @type {ReturnType<typeof setTimeout> | null} */
    this.timer = null;
    this.paused = false;
    /** 0 the hero, 1 the friend. */
    this.character = 0;
    /** Whether the last start loaded the level. */
    this.loaded = false;
    canvas.addEventListener('keydown', (event) => {
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      if (event.code === 'Escape') {
        event.preventDefault();
        onEscape();
        return;
      }
      const virtualKey = virtualKeyOf(event.code);
      if (virtualKey === 0) return;
      if (isGameKey(virtualKey)) event.preventDefault();
      this.route(virtualKey);
    });
    canvas.addEventListener('pointerdown', () => canvas.focus());
    // ?zoom=N shows each pixel of the game as an N x N square; without it
    // (0) the module takes the display scale from the pixel ratio, as on
    // the player page.
    this.zoom = Math.max(0, Math.trunc(Number(new URLSearchParams(location.search).get('zoom'))) || 0);
    this.scale = 1;
    new ResizeObserver(() => this.fit()).observe(canvas);
    // A change of the pixel ratio alone changes no CSS size.
    window.addEventListener('resize', () => this.fit());
  }

  /**
   * Called by the module with each finished frame (RGBA bytes on its heap).
   * @param {number} pointer
   * @param {number} width
   * @param {number} height
   */
  show(pointer, width, height) {
    if (!this.engine || this.canvas.width !== width || this.canvas.height !== height) return;
    const heap = /** @type {ArrayBuffer} */ (this.engine.M.HEAPU8.buffer);
    const bytes = new Uint8ClampedArray(heap, pointer, width * height * 4);
    this.context.putImageData(new ImageData(bytes, width, height), 0, 0);
  }

  /** @param {Engine} engine */
  attach(engine) {
    this.engine = engine;
    this.fit(true);
  }

  /**
   * The canvas in device pixels; the game draws at that size divided by the
   * display scale, each of its pixels a square of the scale.
   */
  fit(force = false) {
    const before = this.scale;
    if (this.engine) this.scale = this.engine.M._tirva_scale(window.devicePixelRatio || 1, this.zoom);
    const rect = this.canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(rect.width * ratio));
    const height = Math.max(1, Math.round(rect.height * ratio));
    if (!force && width === this.canvas.width && height === this.canvas.height && this.scale === before) return;
    this.canvas.width = width;
    this.canvas.height = height;
    if (this.engine) {
      this.engine.M._tirva_resize(width, height);
      this.engine.M._tirva_paint();
    }
  }

  /**
   * Starts the game again in play at the start for the chosen character.
   * @returns {boolean} whether the level loaded
   */
  restart() {
    if (!this.engine) return false;
    this.loaded = this.engine.play(this.character);
    this.arm();
    return this.loaded;
  }

  arm() {
    if (!this.paused && this.timer === null && this.engine) this.timer = setTimeout(() => this.step(), TICK_MS);
  }

  step() {
    this.timer = null;
    this.engine?.M._tirva_tick();
    this.arm();
  }

  /** @param {number} virtualKey */
  route(virtualKey) {
    if (!this.engine) return;
    // The run is over (Escape passed on, or the game ended): play again.
    if (!this.engine.M._tirva_key(virtualKey)) this.restart();
  }

  /** What window.studio.preview offers, as window.tirva's. */
  api() {
    const live = () => {
      if (!this.engine) throw new Error('the preview is not running yet');
      return this.engine;
    };
    return {
      state: () => JSON.parse(live().M.UTF8ToString(live().M._tirva_state())),
      pause: () => {
        this.paused = true;
        if (this.timer !== null) clearTimeout(this.timer);
        this.timer = null;
      },
      /** @param {string} name */
      key: (name) => {
        const virtualKey = live().M.ccall('tirva_key_code', 'number', ['string'], [String(name)]);
        if (virtualKey < 0) throw new Error(`unknown key '${name}'`);
        this.route(virtualKey);
      },
      tick: (n = 1) => {
        for (let i = 0; i < n; ++i) live().M._tirva_tick();
      },
    };
  }
}
