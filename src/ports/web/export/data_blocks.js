// The data a game shared as one .html file carries: the module, the glyph
// file and the game's zip, each as base64 in a data block (a <script> of a
// type the browser does not run) with one of these ids. The packer writes
// them, the file's page and the studio read them. Each block carries the
// SHA-256 of its bytes (data-sha256, base64), checked before they are used.
import { sha256 } from './sha256.js';

export const DATA_IDS = { wasm: 'tirva-wasm', glyphs: 'tirva-glyphs', game: 'tirva-game' };

/** @param {Uint8Array} bytes */
export function toBase64(bytes) {
  let binary = '';
  const CHUNK = 0x8000;
  for (let i = 0; i < bytes.length; i += CHUNK) {
    binary += String.fromCharCode(...bytes.subarray(i, i + CHUNK));
  }
  return btoa(binary);
}

/**
 * Standard base64 (padded, no other characters) to bytes; null when the
 * text is not that.
 * @param {string} text
 */
export function fromBase64(text) {
  if (text.length % 4 !== 0 || !/^[A-Za-z0-9+/]*={0,2}$/.test(text)) return null;
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

/**
 * The checksum a block carries: the SHA-256 of its bytes, in base64.
 * @param {Uint8Array} bytes
 */
export function checksumOf(bytes) {
  return toBase64(sha256(bytes));
}

/**
 * Whether `bytes` are those whose checksum is `sum`.
 * @param {Uint8Array} bytes
 * @param {string} sum
 */
export function sameChecksum(bytes, sum) {
  return checksumOf(bytes) === sum;
}
