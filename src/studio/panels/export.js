// The studio's export panel: the open game as one .html file that plays
// from disk (the same packer, export/pack.js, and so the same bytes as
// scripts/export-html.sh), a link that carries a small game
// (game_link.js), and reading an exported file back into a game.
import { exportHtml as packHtml, gameOfExportedHtml, KIT_FILES } from '../../ports/web/export/pack.js';
import { safeFolderName } from '../../ports/web/names.js';
import { BASES, linkFragment, LinkTooLargeError } from '../../ports/web/game_link.js';
import { GameFileError, filesOfZip } from '../../ports/web/game_files.js';
import { downloadBlob, errorMessage } from '../../ports/web/module_io.js';

/**
 * @typedef {import('../main.js').StudioContext} StudioContext
 * @typedef {import('../../ports/web/export/pack.js').PlayerKit} PlayerKit
 */

/** @param {string} url */
async function fetchSiteFile(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url} cannot be fetched from the site (${response.status}).`);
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
  await studio.settled();
  const verdict = studio.verdict();
  if (verdict && !verdict.loaded) {
    throw new Error('The level does not load: mend the errors in the problems list first, then share the game.');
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
 */
export function gameOfExportedFile(bytes, what) {
  const game = gameOfExportedHtml(new TextDecoder().decode(bytes));
  if (game === null) throw new GameFileError(`${what} is not a game exported as one .html file.`);
  return { name: game.name, files: filesOfZip(game.zip, what) };
}


/**
 * The panel: Export .html (a download) and Share link (shown, ready to
 * copy); window.studio.exportHtml() and shareLink() for tests.
 * @param {HTMLElement} element
 * @param {StudioContext} studio
 */
export function mountExport(element, studio) {
  element.innerHTML = '<h2>Share</h2><div class="export-tools">' +
    '<button type="button" data-action="html" title="The game as one .html file that plays in a browser from disk">Export .html</button> ' +
    '<button type="button" data-action="link" title="A link to the player page that carries the game (small games only)">Share link</button>' +
    '</div><input type="text" readonly class="export-link" aria-label="The link to the game" hidden>' +
    '<p class="export-status" role="status"></p>';
  const status = /** @type {HTMLElement} */ (element.querySelector('.export-status'));
  const linkBox = /** @type {HTMLInputElement} */ (element.querySelector('.export-link'));
  const say = (/** @type {string} */ text) => { status.textContent = text; };
  const failed = (/** @type {unknown} */ e) => say(errorMessage(e));

  /** @type {HTMLButtonElement} */ (element.querySelector('[data-action=html]')).addEventListener('click', () => {
    say('Packing…');
    exportHtml(studio).then((html) => {
      const name = `${safeFolderName(studio.project().name)}.html`;
      downloadBlob(html, name, 'text/html');
      say(`${name}: ${Math.ceil(new TextEncoder().encode(html).length / 1024)} KB, plays when opened from disk.`);
    }, failed);
  });
  /** @type {HTMLButtonElement} */ (element.querySelector('[data-action=link]')).addEventListener('click', () => {
    linkBox.hidden = true;
    say('Making the link…');
    shareLink(studio).then((url) => {
      linkBox.value = url;
      linkBox.hidden = false;
      linkBox.select();
      navigator.clipboard?.writeText(url).then(() => say('The link is copied.'), () => say('The link: copy it from the box.'));
    }, failed);
  });

  studio.expose('exportHtml', () => exportHtml(studio));
  studio.expose('shareLink', () => shareLink(studio));
  // A screen too small for the studio plays the game instead: by its link,
  // or the player page when the game is too large for one.
  document.getElementById('small-screen-play')?.addEventListener('click', () => {
    shareLink(studio).then((url) => location.assign(url), () => location.assign('index.html'));
  });
}
