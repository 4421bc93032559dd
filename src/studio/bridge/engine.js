// The studio's module (tirva-studio.wasm) as the studio uses it: the project's files
// mirrored into one folder of its in-memory file system, the checker run on
// that folder, and the live game started in play from it. Every rule is the
// module's: this file only moves bytes and calls, and reads the rules the
// rest of the studio follows (model/rules.js) from the module.
import { withBytes, writeTree, removeTree } from '../../ports/web/module_io.js';
import { MapCalls } from './map_calls.js';
import { PictureCalls } from './picture_calls.js';

/**
 * @typedef {import('../model/project.js').Diagnostic} Diagnostic
 * @typedef {import('../model/rules.js').Rules} Rules
 * @typedef {{text: string, diagnostics: Diagnostic[]}} CheckResult
 * @typedef {{
 *   FS: any, HEAPU8: Uint8Array, UTF8ToString(p: number): string,
 *   ccall(name: string, ret: string, types: string[], args: any[]): any,
 *   _tirva_tick(): void, _tirva_paint(): void, _tirva_resize(w: number, h: number): void,
 *   _tirva_key(vk: number): number, _tirva_state(): number, _tirva_load_failure(): number,
 *   _tirva_icon(side: number): number, _tirva_scale(ratio: number, zoom: number): number,
 *   _malloc(n: number): number, _free(p: number): void,
 * }} TirvaModule
 */

/** The game folder in the module's file system (the map calls load from it too). */
export const GAME_FOLDER = '/studio/game';

export class Engine {
  /**
   * @param {TirvaModule} module
   */
  constructor(module) {
    this.M = module;
    /** The paths written into the game folder, for removing the ones gone. */
    /** @type {Set<string>} */
    this.written = new Set();
    /** @type {MapCalls | null} */
    this.mapCalls = null;
    /** @type {PictureCalls | null} */
    this.pictureCalls = null;
    module.FS.mkdirTree(GAME_FOLDER);
  }

  /**
   * Makes the game folder hold exactly `files`; only changed files are
   * written again.
   * @param {Map<string, Uint8Array>} files
   * @param {Set<string> | null} changed the paths changed since the last
   *   call, or null for all
   */
  sync(files, changed) {
    const FS = this.M.FS;
    for (const path of this.written) {
      if (!files.has(path)) {
        removeTree(FS, `${GAME_FOLDER}/${path}`);
        this.written.delete(path);
      }
    }
    /** @type {{path: string, data: Uint8Array}[]} */
    const due = [];
    for (const [path, data] of files) {
      if (changed !== null && !changed.has(path) && this.written.has(path)) continue;
      due.push({ path, data });
      this.written.add(path);
    }
    writeTree(FS, GAME_FOLDER, due);
  }

  /**
   * The game's rules as the module states them (model/rules.js).
   * @returns {Rules}
   */
  rules() {
    const M = this.M;
    const stated = JSON.parse(M.UTF8ToString(M.ccall('studio_rules', 'number', [], [])));
    return {
      ...stated,
      readText: (/** @type {Uint8Array} */ bytes) =>
        withBytes(M, bytes, (p, n) => JSON.parse(M.UTF8ToString(M.ccall('studio_text_format', 'number', ['number', 'number'], [p, n])))),
    };
  }

  /**
   * The check's last line for so many errors and warnings in `language`, as
   * `tirva --check` ends (its words and plural forms are the module's).
   * @param {number} errors @param {number} warnings @param {string} language
   * @returns {string}
   */
  checkSummary(errors, warnings, language) {
    return this.M.ccall('tirva_check_summary', 'string', ['number', 'number', 'string'], [errors, warnings, language]);
  }

  /** The module's map calls (the map panel's). */
  map() {
    return (this.mapCalls ??= new MapCalls(this.M));
  }

  /** The module's picture calls (the pictures panel's). */
  pictures() {
    return (this.pictureCalls ??= new PictureCalls(this.M));
  }

  /** Empties the game folder (another project is opened). */
  clear() {
    this.sync(new Map(), null);
  }

  /**
   * The checker's verdict on the game folder, as `tirva --check` gives it.
   * @returns {CheckResult}
   */
  check() {
    const json = this.M.ccall('studio_check', 'number', ['string'], [GAME_FOLDER]);
    const result = JSON.parse(this.M.UTF8ToString(json));
    if (result === null) throw new Error('the game folder cannot be entered');
    return result;
  }

  /**
   * Starts the game in play as `character` (0 the hero, 1 the friend);
   * false when its level does not load (the play field says why).
   * @param {number} character
   */
  play(character) {
    return this.M.ccall('studio_play', 'number', ['string', 'number'], [GAME_FOLDER, character]) === 1;
  }

  /**
   * Starts the game in play as `character` on a cell of the map, holding
   * the items named (null: what the level gives), as `tirva --start C --at
   * COLUMN,ROW --holding NAMES` does. The module checks the place.
   * @param {number} character
   * @param {number} column
   * @param {number} row
   * @param {string[] | null} holding
   * @returns {{ok: boolean, error?: string}}
   */
  playFrom(character, column, row, holding) {
    const json = this.M.ccall('studio_play_from', 'number', ['string', 'number', 'number', 'number', 'string', 'number'],
      [GAME_FOLDER, character, column, row, (holding ?? []).join('\n'), holding ? 1 : 0]);
    return JSON.parse(this.M.UTF8ToString(json));
  }

  /**
   * What the inspector shows of the live game (the module reads the
   * running script's line from the level it started).
   * @returns {{state: string, x: number, y: number, inventory: string[], selected: number, tick: number,
   *   cell: string | null, items: string[], script: {file: string, line: number} | null} | null}
   */
  inspect() {
    return JSON.parse(this.M.UTF8ToString(this.M.ccall('studio_inspect', 'number', [], [])));
  }
}
