// The module's picture calls (studio_picture_api.cpp, and the bitmap
// calls of studio_map_api.cpp) as the picture editor and the panels use
// them: the size each use draws, the missing pictures, a bitmap decoded as
// the game reads it (whole, or as a thumbnail) and pixels encoded as the
// game's 24-bit bitmap, and the lines where the level uses a picture.
// Every rule is the module's; this moves bytes only.
import { GAME_FOLDER } from './engine.js';
import { Picture } from '../model/picture.js';
import { withBytes } from '../../ports/web/module_io.js';

/**
 * @typedef {{use: string, path: string | null, width: number, height: number, what: string}} UseSize
 * @typedef {{path: string, windowsPath: string, use: string, line: number, width: number, height: number}} MissingPicture
 * @typedef {{width: number, height: number, thumbWidth: number, thumbHeight: number, rgba: Uint8ClampedArray<ArrayBuffer>}} Thumbnail
 */

export class PictureCalls {
  /** @param {any} M the module */
  constructor(M) {
    this.M = M;
  }

  /**
   * @template T
   * @param {Uint8Array} bytes
   * @param {(pointer: number) => T} call
   * @returns {T}
   */
  onHeap(bytes, call) {
    return withBytes(this.M, bytes, call);
  }

  text() {
    return this.M.UTF8ToString(this.M._tirva_studio_text());
  }

  bytes() {
    const M = this.M;
    return new Uint8Array(M.HEAPU8.buffer, M._tirva_studio_bytes(), M._tirva_studio_bytes_size()).slice();
  }

  /** @returns {UseSize[]} the game's table of what size each use draws */
  sizes() {
    return JSON.parse(this.M.UTF8ToString(this.M._tirva_picture_sizes()));
  }

  /**
   * The size a new picture at `path` for `use` is made at; null for no such use.
   * @param {string} use @param {string} path
   * @returns {UseSize | null}
   */
  sizeFor(use, path) {
    return JSON.parse(this.M.ccall('tirva_picture_size', 'string', ['string', 'string'], [use, path]));
  }

  /**
   * The use of a picture the game loads by its own name, or ''.
   * @param {string} path
   */
  fixedUse(path) {
    return this.M.ccall('tirva_picture_fixed_use', 'string', ['string'], [path]);
  }

  /** @returns {MissingPicture[]} */
  missing() {
    return JSON.parse(this.M.ccall('tirva_missing_pictures', 'string', ['string'], [GAME_FOLDER]));
  }

  /**
   * A bitmap as the game reads it, or the reason it cannot be edited.
   * @param {Uint8Array} bmp
   * @returns {{picture: Picture} | {error: string}}
   */
  decode(bmp) {
    if (bmp.length === 0) return { error: 'the file is empty' };
    return this.onHeap(bmp, (p) => {
      if (!this.M._tirva_bmp_pixels(p, bmp.length)) return { error: this.text() };
      const { width, height } = JSON.parse(this.text());
      const rgba = new Uint8Array(this.M.HEAPU8.buffer, this.M._tirva_studio_bytes(), width * height * 4);
      return { picture: Picture.fromRgba(width, height, rgba) };
    });
  }

  /**
   * Whether the game reads these bytes as a bitmap (decoded, nothing copied out).
   * @param {Uint8Array} bmp
   */
  readable(bmp) {
    return bmp.length > 0 && this.onHeap(bmp, (p) => this.M._tirva_bmp_decode(p, bmp.length, 1, 1) === 1);
  }

  /**
   * The picture as the game's 24-bit bitmap; null for an impossible size.
   * @param {Picture} picture
   */
  encode(picture) {
    const pixels = new Uint8Array(picture.pixels.buffer, picture.pixels.byteOffset, picture.pixels.byteLength);
    return this.onHeap(pixels, (p) =>
      (this.M._tirva_bmp_encode_pixels(p, picture.width, picture.height) ? this.bytes() : null));
  }

  /**
   * A bitmap as the game reads it, with a thumbnail of at most w x h; null
   * when the game would not read it.
   * @param {Uint8Array} bytes
   * @param {number} w
   * @param {number} h
   * @returns {Thumbnail | null}
   */
  thumbnail(bytes, w, h) {
    const M = this.M;
    return withBytes(M, bytes, (p, n) => {
      if (!M._tirva_bmp_decode(p, n, w, h)) return null;
      const size = JSON.parse(this.text());
      return { ...size, rgba: new Uint8ClampedArray(this.bytes().buffer) };
    });
  }

  /**
   * RGBA pixels as the game's 24-bit bitmap, or null.
   * @param {Uint8Array} rgba
   * @param {number} width
   * @param {number} height
   */
  encodeRgba(rgba, width, height) {
    return withBytes(this.M, rgba, (p) => (this.M._tirva_bmp_encode(p, width, height) ? this.bytes() : null));
  }

  /**
   * The lines (and characters) where the level uses the picture `path`.
   * @param {Uint8Array} level the level file's bytes
   * @param {string} path
   * @returns {Array<{line: number, character: number}>}
   */
  uses(level, path) {
    const M = this.M;
    const encoder = new TextEncoder();
    return withBytes(M, encoder.encode(GAME_FOLDER), (f) => withBytes(M, level, (l, n) =>
      withBytes(M, encoder.encode(path), (p) => JSON.parse(M.UTF8ToString(M._tirva_picture_uses(f, l, n, p))))));
  }
}
