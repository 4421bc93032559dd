// The site's page: the player (player.js) with the bar's buttons for opening
// a game (file picker, folder picker, the demo), drag and drop, and the game
// the address names (?game=NAME.zip beside the page) or carries
// (#game=..., game_link.js); the bundled demo otherwise.
import { startPlayer } from './player.js';
import { GameFileError, filesOfZip } from './game_files.js';
import { takeGivenGames } from './open_game.js';
import { errorMessage } from './module_io.js';
import { BASES, readLinkFragment, applyLink } from './game_link.js';
import { shownName } from './names.js';
import { keepGame, keptGame } from './kept_games.js';

const DEMO_NAME = 'Маяк на озере';

async function fetchBytes(url) {
  const response = await fetch(url);
  if (!response.ok) throw new GameFileError(`${url} cannot be fetched (${response.status} ${response.statusText}).`);
  return new Uint8Array(await response.arrayBuffer());
}

const player = startPlayer({
  glyphs: fetchBytes('tirva.glyphs'),
  titleOf: (name) => `${name} · tirva`,
  showWarnings: true,
});
const { openGame, showMessage, say } = player;
// A zip from anywhere, unpacked once the module says what it takes.
const unzipped = async (bytes, what) => {
  await player.started;
  return filesOfZip(await bytes, what, player.limits());
};

const zipName = (n) => n.replace(/\.zip$/i, '');

// A game opened from a file or a folder is kept in the browser, and the
// address becomes ?kept=NAME, which plays it again (also offline).
function openFromFile(load, name) {
  let files = null;
  return openGame(async () => (files = await load()), name).then((opened) => {
    if (opened && files) {
      const query = new URLSearchParams(location.search);
      query.delete('game');
      query.set('kept', name);
      keepGame(name, files).then(() => history.replaceState(null, '', `?${query}`),
        (e) => console.warn('the game is not kept for offline play:', e));
    }
    return opened;
  });
}

// The bundled demo, fetched once. Its level is the project's own, checked by
// the build's tests, so it starts without a check.
let demoBytes = null;
const demoFiles = async () => filesOfZip(await (demoBytes ??= fetchBytes('demo.zip')), 'The demo');
function openDemo(files = demoFiles()) {
  return openGame(() => files, DEMO_NAME, false);
}

takeGivenGames({
  fileInput: /** @type {HTMLInputElement} */ (document.getElementById('open-zip')),
  folderInput: /** @type {HTMLInputElement} */ (document.getElementById('open-folder')),
  take: (game) => openFromFile(game.load, game.name),
  dragging: (over) => document.body.classList.toggle('dropping', over),
  // A zip is unpacked once the module says what it takes.
  limits: async () => {
    await player.started;
    return player.limits();
  },
});
document.getElementById('demo').addEventListener('click', () => openDemo());

// ?game=NAME.zip: a zip served beside the page: a plain file name only (no
// scheme, host or folder), which resolves to a file in the page's own folder.
function requestedGame() {
  const name = new URLSearchParams(location.search).get('game');
  if (name === null) return null;
  const beside = (() => {
    // eslint-disable-next-line no-control-regex
    if (!/^[^/\\?#:\u0000-\u001f\u007f]+\.zip$/i.test(name) || name.startsWith('.')) return false;
    const url = new URL(encodeURIComponent(name), location.href);
    return url.origin === location.origin && new URL('.', url).href === new URL('.', location.href).href;
  })();
  if (!beside) {
    showMessage(say('page.address-fails', 'The game in the address cannot be opened'),
      say('page.not-beside', `“${shownName(name)}” is not the name of a .zip file beside this page.`, shownName(name)));
    return null;
  }
  return name;
}

// #game=...: a game the link carries over one the site ships. A fragment
// that cannot be read is said, and refused whole.
function requestedLink() {
  const m = /^#game=([\s\S]*)$/.exec(location.hash);
  if (!m) return null;
  try {
    return readLinkFragment(m[1]);
  } catch (e) {
    showMessage(say('page.link-fails', 'The game in the link cannot be opened'), errorMessage(e));
    return null;
  }
}

const baseFiles = (base) => (base === 'demo' ? demoFiles()
  : fetchBytes(BASES[base]).then((bytes) => filesOfZip(bytes, `The ${base} game`)));

function openLink(link) {
  return openGame(async () => applyLink(link, await baseFiles(link.base)), link.name || 'A game from a link');
}

// ?kept=NAME: a game opened from a file here before.
const keptName = new URLSearchParams(location.search).get('kept');
function openKept(name) {
  return openGame(async () => {
    const files = await keptGame(name).catch(() => null);
    if (!files) throw new GameFileError(player.say('kept.gone', `“${name}” is no longer kept in this browser: open its file again.`, name));
    return files;
  }, name);
}

// The game is fetched (and its zip unpacked) while the module starts.
const link = requestedLink();
const wanted = link || keptName !== null ? null : requestedGame();
const firstGame = wanted ? unzipped(fetchBytes(encodeURIComponent(wanted)), `“${wanted}”`) : demoFiles();
firstGame.catch(() => {});  // reported when it is opened

const ready = (async () => {
  await player.started;
  let opened = false;
  if (link) opened = await openLink(link);
  else if (keptName !== null) opened = await openKept(keptName);
  if (wanted) opened = await openGame(() => firstGame, zipName(wanted));
  if (!opened && !(await openDemo(wanted ? demoFiles() : firstGame))) throw new Error('the demo cannot be opened');
  player.canvas.focus();
  // A link followed while the page is open changes only the fragment.
  window.addEventListener('hashchange', () => {
    const next = requestedLink();
    if (next) openLink(next);
  });
})();
player.expose(ready);

// Once visited, the site plays offline (service_worker.js); a page opened
// from disk has no worker to keep it. The worker comes once the game runs,
// so that filling its cache does not hold up the first frame.
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  ready.finally(() => navigator.serviceWorker.register('sw.js'))
    .catch((e) => console.warn('the offline copy is not kept:', e));
}
