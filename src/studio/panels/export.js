// Sharing a game from the studio: the open game as one .html file that
// plays from disk (the same packer, export/pack.js, and so the same bytes as
// scripts/export-html.sh), a link that carries a small game
// (game_link.js), and reading an exported file back into a game. Loaded
// the first time one of them is asked for (export_panel.js).
import { exportHtml as packHtml, gameOfExportedHtml, KIT_FILES } from '../../ports/web/export/pack.js';
import { BASES, linkFragment, LinkTooLargeError } from '../../ports/web/game_link.js';
import { GameFileError, filesOfZip } from '../../ports/web/game_files.js';

/**
 * @typedef {import('../main.js').StudioContext} StudioContext
 * @typedef {import('../../ports/web/export/pack.js').PlayerKit} PlayerKit
 */

/** @type {(key: string, ...args: unknown[]) => string} the studio's texts, as last given */
let t = (key) => key;

/** @param {string} url */
async function fetchSiteFile(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(t('export.cannot-fetch', url, response.status));
  return new Uint8Array(await response.arrayBuffer());
}

/** @type {Promise<PlayerKit> | null} */
let kitLoad = null;
// The player's files from this site, as the command line reads them from
// build-web/site/: fetched once.
function playerKit() {
  kitLoad ??= (async () => {
    /** @type {Record<string, string | Uint8Array>} */
    const kit = {};
    await Promise.all(Object.entries(KIT_FILES).map(async ([key, file]) => {
      const bytes = await fetchSiteFile(file);
      kit[key] = key === 'wasm' || key === 'glyphs' ? bytes : new TextDecoder().decode(bytes);
    }));
    return /** @type {PlayerKit} */ (/** @type {unknown} */ (kit));
  })();
  kitLoad.catch(() => { kitLoad = null; });
  return kitLoad;
}

/**
 * The open game's files as last settled, refused when its level does not
 * load: a shared game must play.
 * @param {StudioContext} studio
 */
async function settledGame(studio) {
  t = studio.t;
  await studio.settled();
  const verdict = studio.verdict();
  if (verdict && !verdict.loaded) {
    throw new Error(t('export.no-level'));
  }
  const project = studio.project();
  return { name: project.name, files: [...project.files].map(([path, data]) => ({ path, data })) };
}

/**
 * The open game as the text of one .html file.
 * @param {StudioContext} studio
 */
export async function exportHtml(studio) {
  const [kit, game] = await Promise.all([playerKit(), settledGame(studio)]);
  const html = packHtml(kit, game.files, game.name);
  studio.events.dispatchEvent(new CustomEvent('shared', { detail: 'html' }));
  return html;
}

/** @param {string} base */
async function baseFiles(base) {
  const zip = await fetchSiteFile(BASES[/** @type {keyof typeof BASES} */ (base)]);
  return filesOfZip(zip, `The ${base} game`).map(({ parts, data }) => ({ path: parts.join('/'), data }));
}

/**
 * The link to the player page that carries the open game, over the base
 * (template or demo) that gives the shorter one; rejected with the reason
 * when the game is too large for a link.
 * @param {StudioContext} studio
 */
export async function shareLink(studio) {
  const game = await settledGame(studio);
  /** @type {{fragment: string, bytes: number} | null} */
  let best = null;
  /** @type {unknown} */
  let tooLarge = null;
  for (const base of Object.keys(BASES)) {
    try {
      const made = linkFragment(game.files, game.name, base, await baseFiles(base));
      if (best === null || made.bytes < best.bytes) best = made;
    } catch (e) {
      if (!(e instanceof LinkTooLargeError)) throw e;
      tooLarge = e;
    }
  }
  if (best === null) throw tooLarge;
  studio.events.dispatchEvent(new CustomEvent('shared', { detail: 'link' }));
  return new URL(`index.html#${best.fragment}`, location.href).href;
}

/**
 * The game an exported .html file carries, as {name, files} with files
 * as game_files.js gives them; refused with a GameFileError when the file
 * is no such thing.
 * @param {Uint8Array} bytes
 * @param {string} what  the file, for messages
 * @param {(key: string, ...args: unknown[]) => string} say  the studio's texts
 */
export function gameOfExportedFile(bytes, what, say) {
  t = say;
  const game = gameOfExportedHtml(new TextDecoder().decode(bytes));
  if (game === null) throw new GameFileError(t('export.not-a-game', what));
  return { name: game.name, files: filesOfZip(game.zip, what) };
}
