// The module's map, palette and explorer calls (studio_map_api.cpp) as the
// studio's panels use them: bytes in through the module's heap, text, JSON
// or bytes back. Every rule is the module's; this moves bytes only.
import { GAME_FOLDER } from './engine.js';
import { withBytes } from '../../ports/web/module_io.js';

/**
 * @typedef {{columns: number, rowCount: number, startX: number, startY: number}} MapInfo
 * @typedef {{symbol: string, code: number, line: number, hero: boolean, friend: boolean, frames: number, picture: string,
 *   period: number, framePaths: string[]}} PaletteEntry
 * @typedef {{ok: boolean, bytes?: Uint8Array, error?: string}} EditResult
 */

export class MapCalls {
  /** @param {any} M the module */
  constructor(M) {
    this.M = M;
  }

  /**
   * Runs `call` with `bytes` (and the folder's name) on the module's heap.
   * @template T
   * @param {Uint8Array} bytes
   * @param {(folder: number, pointer: number, length: number) => T} call
   * @returns {T}
   */
  withLevel(bytes, call) {
    const M = this.M;
    const folder = new TextEncoder().encode(GAME_FOLDER);
    return withBytes(M, folder, (f) => withBytes(M, bytes, (p, n) => call(f, p, n)));
  }

  text() {
    return this.M.UTF8ToString(this.M._tirva_studio_text());
  }

  bytes() {
    const M = this.M;
    const p = M._tirva_studio_bytes();
    return new Uint8Array(M.HEAPU8.buffer, p, M._tirva_studio_bytes_size()).slice();
  }

  /**
   * Loads the level for a character's map; null and the reason when it does not load.
   * @param {Uint8Array} level
   * @param {number} character
   * @returns {{info: MapInfo | null, error: string}}
   */
  load(level, character) {
    const ok = this.withLevel(level, (f, p, n) => this.M._tirva_map_load(f, p, n, character));
    return ok ? { info: JSON.parse(this.text()), error: '' } : { info: null, error: this.text() };
  }

  /**
   * The cell byte (CP1251) at a cell of the character's loaded map; -1 off it.
   * @param {number} character @param {number} column @param {number} row
   */
  cell(character, column, row) {
    return this.M._tirva_map_cell(character, column, row);
  }

  /**
   * The rows of the character's loaded map, as text.
   * @param {number} character
   * @returns {string[]}
   */
  rows(character) {
    return JSON.parse(this.M.UTF8ToString(this.M._tirva_map_rows(character)));
  }

  /**
   * The loaded map's part from cell (column0, row0), width x height pixels at scale.
   * @returns {ImageData | null}
   */
  picture(/** @type {number} */ character, /** @type {number} */ scale, /** @type {number} */ column0,
    /** @type {number} */ row0, /** @type {number} */ width, /** @type {number} */ height) {
    if (!this.M._tirva_map_picture(character, scale, column0, row0, width, height)) return null;
    return new ImageData(new Uint8ClampedArray(this.bytes()), width, height);
  }

  /** @returns {ImageData | null} */
  cellPicture(/** @type {number} */ character, /** @type {number} */ code, /** @type {number} */ width,
    /** @type {number} */ height) {
    if (!this.M._tirva_map_cell_picture(character, code, width, height)) return null;
    return new ImageData(new Uint8ClampedArray(this.bytes()), width, height);
  }

  /**
   * @param {Uint8Array} level
   * @returns {PaletteEntry[]}
   */
  palette(level) {
    return JSON.parse(this.withLevel(level, (f, p, n) => this.M.UTF8ToString(this.M._tirva_map_palette(f, p, n))));
  }

  /** @param {number} ok @returns {EditResult} */
  result(ok) {
    return ok ? { ok: true, bytes: this.bytes() } : { ok: false, error: this.text() };
  }

  /**
   * One stroke of cells [[column, row], ...] painted with a CP1251 byte.
   * @param {Uint8Array} level
   * @param {number} character
   * @param {Array<[number, number]>} cells
   * @param {number} code
   * @returns {EditResult}
   */
  paint(level, character, cells, code) {
    const M = this.M;
    const list = new Uint8Array(Int32Array.from(cells.flat()).buffer);
    return this.result(withBytes(M, list, (l) =>
      this.withLevel(level, (f, p, n) => M._tirva_map_paint(f, p, n, character, l, cells.length, code))));
  }

  /**
   * A flood fill of the character's map from a cell with a CP1251 byte: the
   * cells of one kind joined side by side to it.
   * @returns {EditResult}
   */
  fill(/** @type {Uint8Array} */ level, /** @type {number} */ character, /** @type {number} */ column,
    /** @type {number} */ row, /** @type {number} */ code) {
    return this.result(this.withLevel(level, (f, p, n) => this.M._tirva_map_fill(f, p, n, character, column, row, code)));
  }

  /** @returns {EditResult} */
  start(/** @type {Uint8Array} */ level, /** @type {number} */ character, /** @type {number} */ column, /** @type {number} */ row) {
    return this.result(this.withLevel(level, (f, p, n) => this.M._tirva_map_start(f, p, n, character, column, row)));
  }

  /**
   * @param {Uint8Array} level
   * @param {number} character
   * @param {'top' | 'bottom' | 'left' | 'right'} edge
   * @param {boolean} add
   * @param {number} fill
   * @returns {EditResult}
   */
  edge(level, character, edge, add, fill) {
    const e = ['top', 'bottom', 'left', 'right'].indexOf(edge);
    return this.result(this.withLevel(level, (f, p, n) => this.M._tirva_map_edge(f, p, n, character, e, add ? 1 : 0, fill)));
  }
}

/**
 * The CP1251 byte of a one-character symbol (as the map panel shows it).
 * @param {string} symbol
 * @param {PaletteEntry[]} palette
 * @returns {number} -1 when the symbol is no byte the palette knows and no ASCII byte
 */
export function symbolCode(symbol, palette) {
  const known = palette.find((e) => e.symbol === symbol);
  if (known) return known.code;
  const c = symbol.codePointAt(0) ?? -1;
  return symbol.length === 1 && c > 0 && c < 0x80 ? c : -1;
}
