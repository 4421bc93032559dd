// The running game beside the text: the player's own runner
// (ports/web/runner.js) on the preview's stage, so the game is framed,
// timed and played exactly as on the player page at the same size. It takes
// the keys only while the canvas has the focus (a click on it); Escape there
// hands the focus back to the editor instead of ending the game. The
// character it starts as is the hero/friend switch.
import { createRunner } from '../../ports/web/runner.js';

/**
 * @typedef {import('../bridge/engine.js').Engine} Engine
 */

export class Preview {
  /**
   * @param {HTMLCanvasElement} canvas
   * @param {() => void} onEscape gives the focus back (to the editor)
   * @param {(key: string) => string} say  a text of the pages' table by its key
   */
  constructor(canvas, onEscape, say) {
    this.canvas = canvas;
    /** @type {Engine | null} */
    this.engine = null;
    /** 0 the hero, 1 the friend. */
    this.character = 0;
    /** Whether the last start loaded the level. */
    this.loaded = false;
    this.runner = createRunner({
      canvas,
      stage: /** @type {HTMLElement} */ (canvas.parentElement),
      keys: canvas,
      onEscape: () => {
        onEscape();
        return true;
      },
      // The run is over (the game ended, a failed load): play again.
      onOver: () => this.restart(),
      say,
    });
    canvas.addEventListener('pointerdown', () => canvas.focus());
  }

  /**
   * Called by the module with each finished frame.
   * @param {number} pointer
   * @param {number} width
   * @param {number} height
   * @param {number} x
   * @param {number} y
   * @param {number} w
   * @param {number} h
   */
  show(pointer, width, height, x, y, w, h) {
    this.runner.showFrame(pointer, width, height, x, y, w, h);
  }

  /** @param {Engine} engine */
  attach(engine) {
    this.engine = engine;
    this.runner.attach(engine.M);
  }

  /**
   * Starts the game again in play at the start for the chosen character.
   * @returns {boolean} whether the level loaded
   */
  restart() {
    if (!this.engine) return false;
    this.loaded = this.engine.play(this.character);
    this.runner.run();
    return this.loaded;
  }

  /** What window.studio.preview offers, as window.tirva's. */
  api() {
    return this.runner.api;
  }
}
