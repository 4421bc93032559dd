// A link that carries a small game in its fragment (index.html#game=...),
// which never reaches a server: the files that differ from a game the site
// ships (the template or the demo), as a zip of stored entries, raw-deflated
// and in base64url. The zip's first entry, "tirva-link.txt", names the base
// and what the game removed from it:
//   base=template          (or base=demo)
//   name=The game's name
//   removed=images/old.bmp (one line per file of the base the game lacks)
// After the data, a '.' and the base64url SHA-256 of the compressed bytes:
// a link damaged on its way (a character changed, cut short) is refused
// before any of it is inflated. A fragment is read as carefully as a zip
// from anywhere: at most 48 KB compressed, at most 64 MB inflated (counted
// while inflating), plain paths only, the link entry first.
import { Inflate, deflateSync, unzipSync, zipSync } from 'fflate/browser';
import { GameFileError, MAX_GAME_BYTES, MAX_GAME_ENTRIES, pathParts, treeRefusal } from './game_files.js';
import { fromBase64, toBase64 } from './export/data_blocks.js';
import { sha256 } from './export/sha256.js';

export const LINK_MAX_BYTES = 48 * 1024;
export const LINK_ENTRY = 'tirva-link.txt';
// The games a link can build on: their zips beside the page.
export const BASES = { template: 'template.zip', demo: 'demo.zip' };
const MAX_INFLATED = Math.min(64 * 1024 * 1024, MAX_GAME_BYTES);
const ZIP_DATE = new Date(1980, 0, 1);

/** @typedef {{path: string, data: Uint8Array}} PathFile */

// A game too large for a link: the author is told to share the file.
export class LinkTooLargeError extends Error {}

const sameBytes = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);
const byPath = (a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0);

/**
 * The fragment (without '#') of a link to `files` over the base game
 * `baseFiles` called `baseName`; its compressed size in bytes alongside.
 * Throws LinkTooLargeError when that is over LINK_MAX_BYTES.
 * @param {PathFile[]} files
 * @param {string} name
 * @param {string} baseName  a key of BASES
 * @param {PathFile[]} baseFiles
 */
export function linkFragment(files, name, baseName, baseFiles) {
  const base = new Map(baseFiles.map((f) => [f.path, f.data]));
  const mine = new Set(files.map((f) => f.path));
  const changed = files.filter((f) => !base.has(f.path) || !sameBytes(base.get(f.path), f.data)).sort(byPath);
  const removed = [...base.keys()].filter((p) => !mine.has(p)).sort();
  const lines = [`base=${baseName}`, `name=${name.replace(/[\r\n]+/g, ' ')}`, ...removed.map((p) => `removed=${p}`)];
  /** @type {Record<string, [Uint8Array, object]>} */
  const entries = { [LINK_ENTRY]: [new TextEncoder().encode(lines.join('\n') + '\n'), { level: 0, mtime: ZIP_DATE }] };
  for (const f of changed) entries[f.path] = [f.data, { level: 0, mtime: ZIP_DATE }];
  const packed = deflateSync(zipSync(entries, { level: 0, mtime: ZIP_DATE }), { level: 9 });
  if (packed.length > LINK_MAX_BYTES) {
    throw new LinkTooLargeError(`The game comes to ${Math.ceil(packed.length / 1024)} KB compressed in a link, ` +
      `more than a link carries (${LINK_MAX_BYTES / 1024} KB): share it as an .html file instead (Export .html).`);
  }
  return { fragment: fragmentOf(packed), bytes: packed.length };
}

const base64url = (bytes) => toBase64(bytes).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');

function fromBase64url(text) {
  const standard = /^[A-Za-z0-9_-]*$/.test(text) && text.length % 4 !== 1
    ? text.replace(/-/g, '+').replace(/_/g, '/') + '='.repeat((4 - (text.length % 4)) % 4)
    : null;
  return standard === null ? null : fromBase64(standard);
}

/**
 * The fragment that carries the raw-deflated zip `packed`, with its checksum.
 * @param {Uint8Array} packed
 */
export function fragmentOf(packed) {
  return `game=${base64url(packed)}.${base64url(sha256(packed))}`;
}

// Raw-deflated bytes inflated, refused past `limit` bytes as they come.
function inflateAtMost(bytes, limit, what) {
  const chunks = [];
  let total = 0;
  const inflate = new Inflate((chunk) => {
    total += chunk.length;
    if (total > limit) throw new GameFileError(`${what} is refused: it inflates to more than ${limit >> 20} MB.`);
    chunks.push(chunk);
  });
  try {
    // Small pushes, so that no single step inflates much past the limit.
    const STEP = 1024;
    for (let i = 0; i < bytes.length; i += STEP) inflate.push(bytes.subarray(i, i + STEP), i + STEP >= bytes.length);
  } catch (e) {
    if (e instanceof GameFileError) throw e;
    throw new GameFileError(`${what} is damaged: it does not inflate (${e.message}).`);
  }
  const out = new Uint8Array(total);
  let at = 0;
  for (const c of chunks) {
    out.set(c, at);
    at += c.length;
  }
  return out;
}

/**
 * What a link's fragment carries: {base, name, files, removed}, files as
 * [{parts, data}] and removed as arrays of path components. Throws a
 * GameFileError saying why a fragment is refused.
 * @param {string} fragment  the part after '#game='
 */
export function readLinkFragment(fragment) {
  const what = 'The game in the link';
  const limitChars = Math.ceil(LINK_MAX_BYTES / 3) * 4 + 1 + 43;
  if (fragment.length > limitChars) {
    throw new GameFileError(`${what} is refused: it is longer than a link made here can be (${LINK_MAX_BYTES / 1024} KB compressed).`);
  }
  const dot = fragment.indexOf('.');
  const packed = fromBase64url(dot < 0 ? fragment : fragment.slice(0, dot));
  if (packed === null || packed.length === 0) throw new GameFileError(`${what} is damaged: it is not base64url.`);
  const sum = dot < 0 ? null : fromBase64url(fragment.slice(dot + 1));
  if (sum === null || sum.length !== 32) {
    throw new GameFileError(`${what} is damaged: it carries no checksum of its game (it may be cut short); ask for the link again.`);
  }
  const actual = sha256(packed);
  if (!sum.every((b, i) => b === actual[i])) {
    throw new GameFileError(`${what} is damaged: its game is not what was put in it (its checksum differs); ask for the link again.`);
  }
  const zip = inflateAtMost(packed, MAX_INFLATED, what);

  const isZip = zip.length >= 22 && zip[0] === 0x50 && zip[1] === 0x4b && zip[2] === 3 && zip[3] === 4;
  if (!isZip) throw new GameFileError(`${what} is damaged: it holds no zip.`);
  const names = [];
  let total = 0;
  let unpacked;
  try {
    unpacked = unzipSync(zip, {
      filter(entry) {
        names.push(entry.name);
        const parts = pathParts(entry.name);
        if (parts === null || parts.join('/') !== entry.name || parts.length === 0) {
          throw new GameFileError(`${what} is refused: its entry "${entry.name}" is not a plain path inside the game.`);
        }
        const refusal = treeRefusal(names.length - 1, parts, what);
        if (refusal) throw refusal;
        total += Math.max(entry.size, entry.originalSize);
        if (total > MAX_INFLATED) throw new GameFileError(`${what} is refused: its files come to more than ${MAX_INFLATED >> 20} MB.`);
        return true;
      },
    });
  } catch (e) {
    if (e instanceof GameFileError) throw e;
    throw new GameFileError(`${what} is damaged: its zip cannot be read (${e.message}).`);
  }
  if (names[0] !== LINK_ENTRY) throw new GameFileError(`${what} is damaged: it does not start with ${LINK_ENTRY}.`);
  if (new Set(names).size !== names.length) throw new GameFileError(`${what} is refused: it names a file twice.`);

  let base = null, name = '';
  const removed = [];
  for (const line of new TextDecoder().decode(unpacked[LINK_ENTRY]).split('\n')) {
    if (line === '') continue;
    const eq = line.indexOf('=');
    const key = eq < 0 ? line : line.slice(0, eq), value = line.slice(eq + 1);
    if (key === 'base' && Object.prototype.hasOwnProperty.call(BASES, value)) base = value;
    else if (key === 'name') name = value;
    else if (key === 'removed' && pathParts(value)?.join('/') === value) {
      removed.push(value.split('/'));
      if (removed.length > MAX_GAME_ENTRIES) throw new GameFileError(`${what} is refused: it removes more than ${MAX_GAME_ENTRIES} files.`);
    }
    else throw new GameFileError(`${what} is damaged: its line “${line.slice(0, 80)}” means nothing here.`);
  }
  if (base === null) throw new GameFileError(`${what} is damaged: it names no game it builds on (base=template or base=demo).`);
  const files = names.slice(1).map((n) => ({ parts: n.split('/'), data: unpacked[n] }));
  return { base, name, files, removed };
}

/**
 * The game a link gives: the base's files, less those removed, with the
 * link's files over them.
 * @param {{files: {parts: string[], data: Uint8Array}[], removed: string[][]}} link
 * @param {{parts: string[], data: Uint8Array}[]} baseFiles
 */
export function applyLink(link, baseFiles) {
  const files = new Map(baseFiles.map((f) => [f.parts.join('/'), f]));
  for (const parts of link.removed) files.delete(parts.join('/'));
  for (const f of link.files) files.set(f.parts.join('/'), f);
  return [...files.values()];
}
