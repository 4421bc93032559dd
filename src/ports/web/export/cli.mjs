// The command line's exporter, run by scripts/export-html.sh:
//   node export-html.mjs SITE TIRVA GAMEDIR OUT.html [NAME]
// Reads the game folder's files, has the native `tirva --check` look at its
// level, and writes the shared .html made from the built site's files with
// the studio's own packer (pack.js). NAME defaults to the folder's name.
// Exit status: 0 written, 1 refused (the reason on stderr), 2 usage.
import fs from 'node:fs';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { exportHtml, ExportError, KIT_FILES, shownName } from './pack.js';

// What the player opens at most (game_files.js says the same).
const MAX_GAME_BYTES = 256 * 1024 * 1024;

class Refusal extends Error {}

// Every file under the folder as {path, data}, paths with '/'. A game
// someone sent is read, not trusted: only regular files inside the folder
// are taken. A link to a file inside it is read as that file; a link that
// leads out of it, a link to a folder (which may loop, or lead anywhere),
// and anything that is neither a file nor a folder refuse the export with
// its name, as does a name holding a control character (shown escaped).
function readGame(folder, shownFolder) {
  const files = [];
  let total = 0;
  const refuse = (relative, why) => new Refusal(`${path.join(shownFolder, shownName(relative))} ${why}`);
  const walk = (dir, prefix) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, entry.name);
      const relative = prefix + entry.name;
      // eslint-disable-next-line no-control-regex
      if (/[\u0000-\u001f\u007f]/.test(entry.name)) {
        throw refuse(relative, 'has a control character in its name, which a game\'s file cannot have; rename it');
      }
      if (entry.isDirectory()) {
        walk(full, relative + '/');
        continue;
      }
      let real;
      try {
        real = fs.realpathSync(full);
      } catch (e) {
        throw refuse(relative, `cannot be read (${e.code || e.message})`);
      }
      if (!isInside(real, folder)) {
        throw refuse(relative, `is a link to ${real}, outside the game folder: a game carries only its own files`);
      }
      let data;
      // The file is opened where the link led, not through a link put there
      // since, and what is read is what was opened.
      let fd;
      try {
        fd = fs.openSync(real, fs.constants.O_RDONLY | fs.constants.O_NOFOLLOW | fs.constants.O_NONBLOCK);
      } catch (e) {
        throw refuse(relative, `cannot be read (${e.code || e.message})`);
      }
      try {
        const stat = fs.fstatSync(fd);
        if (stat.isDirectory()) throw refuse(relative, 'is a link to a folder: copy the folder into the game instead of linking it');
        if (!stat.isFile()) throw refuse(relative, 'is not a regular file');
        total += stat.size;
        if (total > MAX_GAME_BYTES) throw new Refusal(`${shownFolder}: the game's files come to more than 256 MB`);
        data = new Uint8Array(fs.readFileSync(fd));
      } finally {
        fs.closeSync(fd);
      }
      files.push({ path: relative, data });
    }
  };
  walk(folder, '');
  return files;
}

// Whether the folder holds images/level.txt, in any letter case, as the
// game finds it (a folder made on Windows may say Images\Level.txt).
function hasLevel(folder) {
  const find = (dir, name) => fs.readdirSync(dir).find((n) => n.toLowerCase() === name);
  const images = find(folder, 'images');
  if (!images || !fs.statSync(path.join(folder, images)).isDirectory()) return false;
  const level = find(path.join(folder, images), 'level.txt');
  return level !== undefined && fs.statSync(path.join(folder, images, level)).isFile();
}

// True when `inner` (a real path) is `outer` or lies inside it.
function isInside(inner, outer) {
  const r = path.relative(outer, inner);
  return r === '' || (!r.startsWith('..') && !path.isAbsolute(r));
}

function realOutput(out) {
  const dir = path.dirname(path.resolve(out));
  let realDir;
  try {
    realDir = fs.realpathSync(dir);
  } catch (e) {
    throw new Refusal(`${out}: its folder ${dir} does not exist`);
  }
  const target = path.join(realDir, path.basename(out));
  // An output that is a link is written through it: what counts is where it points.
  let real = target;
  try {
    real = fs.realpathSync(target);
  } catch (e) { /* not there yet */ }
  if (fs.existsSync(real) && fs.statSync(real).isDirectory()) throw new Refusal(`${out} is a folder`);
  return real;
}

// Writes the file whole or not at all: into a new file beside it, created
// here and now (never one that is there already, nor through a link planted
// under its name), then renamed over it.
function writeReplacing(output, text) {
  const temporary = path.join(path.dirname(output), `.${path.basename(output)}.${randomBytes(6).toString('hex')}.part`);
  let fd;
  try {
    fd = fs.openSync(temporary, fs.constants.O_WRONLY | fs.constants.O_CREAT | fs.constants.O_EXCL | fs.constants.O_NOFOLLOW, 0o666);
  } catch (e) {
    throw new Refusal(`${output} cannot be written: a new file cannot be made beside it (${e.code || e.message})`);
  }
  try {
    try {
      fs.writeFileSync(fd, text);
    } finally {
      fs.closeSync(fd);
    }
    fs.renameSync(temporary, output);
  } catch (e) {
    fs.rmSync(temporary, { force: true });
    throw new Refusal(`${output} cannot be written (${e.code || e.message})`);
  }
}

function main([site, tirva, gameDir, out, name]) {
  if (!site || !tirva || !gameDir || !out) {
    console.error('usage: node export-html.mjs SITE TIRVA GAMEDIR OUT.html [NAME]');
    return 2;
  }
  let game;
  try {
    game = fs.realpathSync(gameDir);
    if (!fs.statSync(game).isDirectory()) throw new Error();
  } catch (e) {
    throw new Refusal(`${gameDir} is not a folder`);
  }
  if (!hasLevel(game)) throw new Refusal(`${gameDir} holds no game: there is no images/level.txt in it`);
  const output = realOutput(out);
  if (isInside(output, game)) {
    throw new Refusal(`${out} is inside the game folder ${gameDir}: the file would carry itself the next time; write it elsewhere`);
  }

  // What is exported is read first, so that a file that may not be read is
  // refused before anything else looks at the folder.
  const files = readGame(game, gameDir);

  // The level must load, as the checker says; its lines go to stderr.
  const check = spawnSync(tirva, ['--check', '--data', game], { encoding: 'utf8', maxBuffer: 64 << 20 });
  if (check.error) throw new Refusal(`${tirva} cannot be run (${check.error.message})`);
  if (check.status !== 0) {
    process.stderr.write(check.stdout + check.stderr);
    throw new Refusal(`${gameDir}: the level does not load, so it is not exported`);
  }

  const kit = {};
  for (const [key, file] of Object.entries(KIT_FILES)) {
    const bytes = fs.readFileSync(path.join(site, file));
    kit[key] = key === 'wasm' || key === 'glyphs' ? new Uint8Array(bytes) : bytes.toString('utf8');
  }
  const html = exportHtml(kit, files, name || path.basename(game));
  writeReplacing(output, html);
  return 0;
}

try {
  process.exitCode = main(process.argv.slice(2));
} catch (e) {
  if (!(e instanceof Refusal || e instanceof ExportError)) throw e;
  console.error(`export-html: ${e.message}`);
  process.exitCode = 1;
}
