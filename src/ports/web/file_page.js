// The page of a game shared as one .html file (made by export/pack.js): the
// player (player.js) on the module, the glyph file and the game's zip that
// the file carries in its data blocks (the module and the glyphs raw-deflated,
// the game as its zip). It reads nothing else: no game named in the address,
// no dropped file, no request.
import { inflateSync } from 'fflate/browser';
import { startPlayer } from './player.js';
import { GameFileError, filesOfZip } from './game_files.js';
import { DATA_IDS, fromBase64, sameChecksum } from './export/data_blocks.js';

const block = (id) => document.getElementById(id);
const name = block(DATA_IDS.game)?.dataset.name || 'tirva';
// A block's bytes, once they are shown to be those that were packed: a file
// changed since (a flipped bit, an edit) says so, and nothing of it runs.
function bytesOf(id) {
  const bytes = fromBase64(block(id)?.textContent ?? '');
  if (bytes === null || bytes.length === 0) throw new GameFileError(`This file is damaged: its part “${id}” is missing or is not base64.`);
  if (!sameChecksum(bytes, block(id).dataset.sha256 ?? '')) {
    throw new GameFileError(`This file is damaged: its part “${id}” is not what was put in it (its checksum differs). ` +
      'Ask for the file again.');
  }
  return bytes;
}
function inflatedOf(id) {
  try {
    return inflateSync(bytesOf(id));
  } catch (e) {
    if (e instanceof GameFileError) throw e;
    throw new GameFileError(`This file is damaged: its part “${id}” does not inflate (${e.message}).`);
  }
}

// A file damaged where the module or the glyphs are says so, and starts nothing.
let wasm = null, glyphs = null, failure;
try {
  wasm = inflatedOf(DATA_IDS.wasm);
  glyphs = inflatedOf(DATA_IDS.glyphs);
} catch (e) {
  failure = e;
}

const player = startPlayer({
  moduleOptions: { wasmBinary: wasm },
  glyphs: Promise.resolve(glyphs),
  failure,
  titleOf: (n) => n,
  // The game was checked when it was exported; its warnings are the
  // author's business, not the player's.
  showWarnings: false,
});

const ready = (async () => {
  await player.started;
  if (!(await player.openGame(() => filesOfZip(bytesOf(DATA_IDS.game), `The game “${name}”`, player.limits()), name))) {
    throw new Error(`the game “${name}” cannot be played`);
  }
  player.canvas.focus();
})();
player.expose(ready);
