// The module's picture calls (studio_picture_api.cpp, and the bitmap
// writer of studio_map_api.cpp) as the picture editor and the panels use
// them: the size each use draws, the missing pictures, a bitmap decoded as
// the game reads it and a picture encoded as the game's 24-bit bitmap. Every rule is the module's; this moves bytes only.
import { GAME_FOLDER } from './engine.js';
import { Picture } from '../model/picture.js';

/**
 * @typedef {{use: string, path: string | null, width: number, height: number, what: string}} UseSize
 * @typedef {{path: string, windowsPath: string, use: string, line: number, width: number, height: number}} MissingPicture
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
    const M = this.M;
    const p = M._malloc(bytes.length + 1);
    try {
      M.HEAPU8.set(bytes, p);
      return call(p);
    } finally {
      M._free(p);
    }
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
}
