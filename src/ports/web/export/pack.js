// Packs a game as one .html file that plays from disk: the player page
// without what only the site has (the marked "site" parts of index.html: the
// buttons that open other games, the drop hint, the page's own <link> and
// <script> tags), its style and scripts inline, the module and the glyph
// file (raw-deflated) and the game's zip as base64 data blocks, and a
// content security policy that lets the page run its own two scripts and
// WebAssembly and nothing else. The same module runs in Node (scripts/export-html.sh) and in the
// studio, so both make the same bytes for the same game: the zip's entries
// are in a fixed order with a fixed date, and nothing depends on the time,
// the machine or the browser.
import { deflateSync, zipSync } from 'fflate/browser';
import { sha256 } from './sha256.js';
import { shownName, shortTitle } from '../names.js';
import { ZIP_FILE_ENTRY } from '../zip_entry.js';

export { shownName };
import { DATA_IDS, toBase64, fromBase64, sameChecksum, checksumOf } from './data_blocks.js';

/**
 * What the site gives the packer: its page and the files the page loads.
 * @typedef {object} PlayerKit
 * @property {string} indexHtml   the site's index.html
 * @property {string} css         page.css
 * @property {string} moduleScript  tirva.js, the module's loader
 * @property {string} playerScript  file-page.js, the bundled page of a shared file
 * @property {Uint8Array} wasm    tirva.wasm
 * @property {Uint8Array} glyphs  tirva.glyphs
 * @property {string} licence     LICENSE.txt
 * @property {string} notices     file-page-notices.txt: the notices of what the file carries
 */

/** @typedef {{path: string, data: Uint8Array}} PathFile */

// The names of the site's files in the kit, for whoever reads them.
export const KIT_FILES = {
  indexHtml: 'index.html', css: 'page.css', moduleScript: 'tirva.js', playerScript: 'file-page.js',
  wasm: 'tirva.wasm', glyphs: 'tirva.glyphs', licence: 'LICENSE.txt', notices: 'file-page-notices.txt',
};

// Every entry is dated 1980-01-01 00:00, the first date a zip can hold.
const ZIP_DATE = new Date(1980, 0, 1);

export class ExportError extends Error {}

/**
 * The game's files as one zip: entries sorted by path, each deflated, all
 * dated alike, so the same files always give the same bytes.
 * @param {PathFile[]} files  paths relative to the game's folder ("images/level.txt")
 * @param {0 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9} [level]  deflate's level, 0 to store
 */
export function zipGame(files, level = 9) {
  const sorted = [...files].sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0));
  /** @type {Record<string, [Uint8Array, object]>} */
  const entries = {};
  for (const { path, data } of sorted) {
    if (!isPlainPath(path)) throw new ExportError(`“${shownName(path)}” cannot be a file of a game.`);
    if (Object.prototype.hasOwnProperty.call(entries, path)) throw new ExportError(`“${shownName(path)}” is in the game twice.`);
    entries[path] = [data, { ...ZIP_FILE_ENTRY, level, mtime: ZIP_DATE }];
  }
  return zipSync(entries, { level, mtime: ZIP_DATE });
}

// A relative path of plain components: no empty, "." or ".." part, no
// backslash, no control character.
function isPlainPath(path) {
  // eslint-disable-next-line no-control-regex
  if (path === '' || /[\\\u0000-\u001f\u007f]/.test(path)) return false;
  return path.split('/').every((p) => p !== '' && p !== '.' && p !== '..');
}

function escapeHtml(text) {
  return text.replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);
}

function unescapeHtml(text) {
  return text.replace(/&(amp|lt|gt|quot|#39);/g, (_, e) => ({ amp: '&', lt: '<', gt: '>', quot: '"', '#39': "'" })[e]);
}

// Inline text as the browser will see it: the parser turns CR LF and CR
// into LF before the hash is taken, so the file holds LF only; and the text
// must not end its element early.
function inlineText(text, tag, what) {
  const normal = text.replace(/\r\n?/g, '\n');
  if (normal.includes('\0') || new RegExp(`</${tag}|<!--`, 'i').test(normal)) {
    throw new ExportError(`${what} cannot be put inside the page as it is.`);
  }
  return normal;
}

const hashOf = (text) => `'sha256-${toBase64(sha256(new TextEncoder().encode(text)))}'`;

// Replaces the one place `pattern` matches in the page; the page's template
// must have it exactly once.
function replaceOnce(html, pattern, replacement) {
  const matches = html.match(new RegExp(pattern.source, pattern.flags.includes('g') ? pattern.flags : pattern.flags + 'g'));
  if (!matches || matches.length !== 1) throw new ExportError(`The player page has changed: ${pattern} is not in it once.`);
  return html.replace(pattern, () => replacement);
}

/**
 * The shared file of a game, as text (UTF-8 when written).
 * @param {PlayerKit} kit
 * @param {PathFile[]} files  the game's files, paths relative to its folder
 * @param {string} name  the game's name, the page's title
 */
export function exportHtml(kit, files, name) {
  const title = shortTitle(name.replace(/[\u0000-\u001f\u007f]+/g, ' ').trim()) || 'tirva';
  const moduleScript = inlineText(kit.moduleScript, 'script', 'tirva.js');
  const playerScript = inlineText(kit.playerScript, 'script', 'file-page.js');
  const css = inlineText(kit.css, 'style', 'page.css');
  // The file carries the module, the glyphs and bundled packages, so it
  // carries their licences too, as the site does beside its pages.
  const notices = inlineText(`${kit.licence.trimEnd()}\n\n${kit.notices.trimEnd()}\n`, 'script', 'the notices');
  const policy = [
    "default-src 'none'",
    `script-src ${hashOf(moduleScript)} ${hashOf(playerScript)} 'wasm-unsafe-eval'`,
    `style-src ${hashOf(css)}`,
    'img-src data:',
    "base-uri 'none'",
    "form-action 'none'",
  ].join('; ');

  let html = kit.indexHtml.replace(/\r\n?/g, '\n');
  const sites = html.match(/<!-- site\b/g)?.length ?? 0;
  html = html.replace(/[ \t]*<!-- site\b[\s\S]*?-->[\s\S]*?<!-- \/site -->[ \t]*\n?/g, '');
  if (sites === 0 || /<!-- \/?site\b/.test(html)) throw new ExportError('The player page has changed: its site parts are not marked in pairs.');
  if (/<script\b|<link rel="(?!icon")|\bon[a-z]+=/i.test(html)) {
    throw new ExportError('The player page has changed: a script, a link or an event handler is left outside its site parts.');
  }
  html = replaceOnce(html, /<meta charset="utf-8">\n/,
    `<meta charset="utf-8">\n<meta http-equiv="Content-Security-Policy" content="${policy}">\n`);
  html = replaceOnce(html, /<title>[^<]*<\/title>/, `<title>${escapeHtml(title)}</title>`);
  html = replaceOnce(html, /<\/head>/, `<style>${css}</style>\n</head>`);
  // Each block carries the SHA-256 of its bytes, which the page checks
  // before it uses any of them.
  const block = (id, type, bytes, attributes = '') =>
    `<script type="${type}" id="${id}"${attributes} data-sha256="${checksumOf(bytes)}">${toBase64(bytes)}</script>\n`;
  html = replaceOnce(html, /<\/body>/,
    `<script type="text/plain" id="tirva-notices">\n${notices}</script>\n` +
    // The module and the glyphs go raw-deflated (less than half their size);
    // the game goes as its zip, whose entries are deflated already.
    block(DATA_IDS.wasm, 'application/octet-stream', deflateSync(kit.wasm, { level: 9 })) +
    block(DATA_IDS.glyphs, 'application/octet-stream', deflateSync(kit.glyphs, { level: 9 })) +
    block(DATA_IDS.game, 'application/zip', zipGame(files), ` data-name="${escapeHtml(title)}"`) +
    `<script>${moduleScript}</script>\n<script>${playerScript}</script>\n</body>`);
  return html;
}

/**
 * The game a shared file carries, as its name and its zip's bytes; null
 * when the text is no such file. Throws an ExportError when its game is not
 * what was packed (its checksum differs).
 * @param {string} html
 * @returns {{name: string, zip: Uint8Array} | null}
 */
export function gameOfExportedHtml(html) {
  const m = new RegExp(`<script type="application/zip" id="${DATA_IDS.game}"((?: [a-z0-9-]+="[^"]*")*)>([^<]*)</script>`).exec(html);
  if (!m) return null;
  const attributes = Object.fromEntries([...m[1].matchAll(/ ([a-z0-9-]+)="([^"]*)"/g)].map((a) => [a[1], a[2]]));
  const zip = fromBase64(m[2]);
  if (zip === null || attributes['data-name'] === undefined) return null;
  // A file made before blocks carried their checksums has none to check.
  if (attributes['data-sha256'] !== undefined && !sameChecksum(zip, attributes['data-sha256'])) {
    throw new ExportError('The file is damaged: its game is not what was put in it (its checksum differs).');
  }
  return { name: unescapeHtml(attributes['data-name']), zip };
}
