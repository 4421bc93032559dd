// The running game beside the text: the player's own runner
// (ports/web/runner.js) on the preview's stage, so the game is framed,
// timed and played exactly as on the player page at the same size. It takes
// the keys only while the canvas has the focus (a click on it); Escape there
// hands the focus back to the editor instead of ending the game. The
// character it starts as is the hero/friend switch.
import { createRunner } from '../../ports/web/runner.js';

/** How fast a replay goes, in ms a tick: the game's own speed, four times it, or at once. */
export const REPLAY_SPEEDS = { game: 50, fast: 50 / 4, instant: 0 };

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
    /**
     * Where play starts (play from here): a cell and the items held, kept
     * for the restarts after each change until play starts from the start
     * again; null for the level's start.
     * @type {{column: number, row: number, holding: string[] | null} | null}
     */
    this.place = null;
    /** What the last play from here said when the place was refused. */
    this.placeError = '';
    /** Told after each tick and each start (the inspector follows them). */
    this.events = new EventTarget();
    /** The replay under way (a newer one or a start ends it). */
    this.replaying = 0;
    this.runner = createRunner({
      onTick: () => this.events.dispatchEvent(new Event('tick')),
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
    ++this.replaying;
    if (this.place) {
      const { column, row, holding } = this.place;
      const r = this.engine.playFrom(this.character, column, row, holding);
      this.placeError = r.ok ? '' : r.error ?? '';
      this.loaded = r.ok || r.error !== 'the level does not load';
    } else {
      this.placeError = '';
      this.loaded = this.engine.play(this.character);
    }
    this.runner.run();
    this.events.dispatchEvent(new Event('started'));
    return this.loaded;
  }

  /**
   * Play from here: starts play as `character` on a cell, holding the items
   * named (null: as the level gives them); the following restarts start
   * there too, until `fromStart`.
   * @param {number} character
   * @param {number} column
   * @param {number} row
   * @param {string[] | null} holding
   * @returns {{ok: boolean, error?: string}}
   */
  playFrom(character, column, row, holding) {
    this.character = character;
    this.place = { column, row, holding };
    this.restart();
    if (this.placeError) {
      const error = this.placeError;
      this.place = null;
      this.restart();
      return { ok: false, error };
    }
    return { ok: true };
  }

  /** Play starts at the level's start again (and restarts there). */
  fromStart() {
    this.place = null;
    return this.restart();
  }

  /** Whether the timer is stopped. */
  get paused() {
    return this.runner.paused();
  }

  /** One tick of the live game (the followers hear of it). */
  tickOnce() {
    this.runner.api.tick(1);
  }

  pause() {
    this.runner.api.pause();
  }

  /** The timer goes on after a pause. */
  resume() {
    this.runner.resume();
  }

  /**
   * Replays moves from the level's start as `character` (headless lines:
   * key NAME, tick N) at a speed of REPLAY_SPEEDS, then pauses there.
   * Resolves when the replay is over or another start ended it.
   * @param {number} character
   * @param {string} script
   * @param {keyof typeof REPLAY_SPEEDS} [speed]
   */
  async replay(character, script, speed = 'instant') {
    this.character = character;
    this.place = null;
    this.restart();
    this.pause();
    const mine = this.replaying;
    const api = this.api();
    const every = REPLAY_SPEEDS[speed] ?? 0;
    for (const line of script.split('\n')) {
      const [command, arg] = line.trim().split(/\s+/);
      if (command === 'key') {
        api.key(arg);
      } else if (command === 'tick') {
        let n = Math.min(Number(arg) || 0, 100000);
        if (every === 0) {
          api.tick(n);
          continue;
        }
        for (; n > 0; --n) {
          await new Promise((resolve) => setTimeout(resolve, every));
          if (mine !== this.replaying) return;
          this.tickOnce();
        }
      }
    }
  }

  /** What window.studio.preview offers, as window.tirva's. */
  api() {
    return this.runner.api;
  }
}
