// A game the player opens: the files of a .zip or of a dropped or picked
// folder, checked before anything is written (a readable zip, one game with
// images/level.txt at its root or in one top folder, at most 256 MB in all,
// no entry that would leave the game's folder), then written into a folder of
// the in-memory file system.
import { unzipSync } from 'fflate/browser';
import { writeTree, removeTree, errorMessage } from './module_io.js';

export const MAX_GAME_BYTES = 256 * 1024 * 1024;
// The most files and folders a game may hold, and the deepest its folders
// may lie: every reader refuses more before its work grows with it (a few
// hundred nested folders made every later step crawl).
export const MAX_GAME_ENTRIES = 20000;
export const MAX_FOLDER_DEPTH = 32;

// A game that cannot be opened; the message is for the player.
export class GameFileError extends Error {}

// Names of zip entries without the UTF-8 flag: UTF-8 all the same when they
// decode as such (zips made on Linux), else the DOS code page Windows' own
// zip folders write Cyrillic names in.
function decodeEntryName(bytes) {
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch (e) {
    return new TextDecoder('ibm866').decode(bytes);
  }
}

// An entry's path as components, or null when it is absolute, names a drive
// or climbs out with "..": such an archive is refused whole.
export function pathParts(name) {
  const path = name.replace(/\\/g, '/');
  if (path.startsWith('/') || /^[A-Za-z]:/.test(path) || path.includes('\0')) return null;
  const parts = path.split('/').filter((p) => p !== '' && p !== '.');
  if (parts.some((p) => p === '..')) return null;
  return parts;
}

// Finds the game's root among the paths (arrays of components): '' when
// images/level.txt is at the top, else the one top folder that holds it.
function findRoot(paths, what) {
  const isLevel = (a, b) => a.toLowerCase() === 'images' && b.toLowerCase() === 'level.txt';
  if (paths.some((p) => p.length === 2 && isLevel(p[0], p[1]))) return [];
  const tops = new Set();
  for (const p of paths) if (p.length === 3 && isLevel(p[1], p[2])) tops.add(p[0]);
  if (tops.size === 1) return [...tops];
  if (tops.size > 1) {
    throw new GameFileError(`${what} holds more than one game (${[...tops].join(', ')}); open one of them.`);
  }
  throw new GameFileError(`${what} holds no game: there is no images/level.txt in it, ` +
    'neither at the top nor in one folder.');
}

/**
 * The refusal of a game of `count` entries, one of them at `parts`; null
 * when neither is over its bound.
 * @param {number} count
 * @param {string[]} parts
 * @param {string} what
 */
export function treeRefusal(count, parts, what) {
  if (count > MAX_GAME_ENTRIES) {
    return new GameFileError(`${what} is refused: it holds more than ${MAX_GAME_ENTRIES} files and folders.`);
  }
  if (parts.length - 1 > MAX_FOLDER_DEPTH) {
    return new GameFileError(`${what} is refused: its file “${parts.slice(0, 3).join('/')}/…/${parts[parts.length - 1]}” lies ` +
      `${parts.length - 1} folders deep, more than the ${MAX_FOLDER_DEPTH} a game may have.`);
  }
  return null;
}

function megabytes(n) {
  return `${Math.round(n / (1024 * 1024))} MB`;
}

const isLevelPath = (parts) => parts.length === 2 && parts[0].toLowerCase() === 'images' &&
  parts[1].toLowerCase() === 'level.txt';

/**
 * The files of a zip archive as [{parts, data}] relative to the game's root.
 * With `maxLevelBytes` (the module's bound), a level that states a larger
 * size is refused before anything is inflated.
 * @param {Uint8Array} bytes
 * @param {string} what
 * @param {{maxLevelBytes?: number}} [limits]
 */
export function filesOfZip(bytes, what, limits = {}) {
  const isZip = bytes.length >= 22 && bytes[0] === 0x50 && bytes[1] === 0x4b &&
    (bytes[2] === 3 || bytes[2] === 5) && (bytes[3] === 4 || bytes[3] === 6);
  if (!isZip) throw new GameFileError(`${what} is not a zip archive.`);
  const entries = [];
  try {
    unzipSync(bytes, {
      filenameDecoder: decodeEntryName,
      filter(entry) {
        entries.push(entry);
        return false;
      },
    });
  } catch (e) {
    throw new GameFileError(`${what} is not a zip archive that can be read (${e.message}).`);
  }
  let total = 0;
  const paths = new Map();
  const seen = new Set();
  for (const entry of entries) {
    const parts = pathParts(entry.name);
    if (parts === null) {
      throw new GameFileError(`${what} is refused: its entry "${entry.name}" points outside the game's folder.`);
    }
    const refusal = treeRefusal(entries.length, parts, what);
    if (refusal) throw refusal;
    // Two entries of one name would leave one of them unseen, whichever is read last.
    const key = parts.join('/');
    if (!entry.name.endsWith('/') && parts.length > 0 && seen.has(key)) {
      throw new GameFileError(`${what} is refused: it holds “${key}” twice.`);
    }
    seen.add(key);
    // A stored entry is as long as its data; a compressed one is written
    // into a buffer of the size it claims, so the claims bound the memory.
    total += Math.max(entry.size, entry.originalSize);
    if (total > MAX_GAME_BYTES) {
      throw new GameFileError(`${what} is refused: its files come to more than ${megabytes(MAX_GAME_BYTES)}.`);
    }
    if (!entry.name.endsWith('/') && parts.length > 0) paths.set(entry.name, parts);
  }
  const root = findRoot([...paths.values()], what);
  const inRoot = (parts) => parts.length > root.length && root.every((r, i) => parts[i] === r);
  if (limits.maxLevelBytes !== undefined) {
    for (const entry of entries) {
      const parts = paths.get(entry.name);
      if (parts && inRoot(parts) && isLevelPath(parts.slice(root.length)) && entry.originalSize > limits.maxLevelBytes) {
        throw new GameFileError(`${what} is refused: its level ${parts.slice(root.length).join('/')} is ` +
          `${megabytes(entry.originalSize)}, more than the ${megabytes(limits.maxLevelBytes)} a level may hold.`);
      }
    }
  }
  let unpacked;
  try {
    unpacked = unzipSync(bytes, {
      filenameDecoder: decodeEntryName,
      filter: (entry) => paths.has(entry.name) && inRoot(paths.get(entry.name)),
    });
  } catch (e) {
    throw new GameFileError(`${what} is damaged: ${e.message}.`);
  }
  return Object.keys(unpacked).map((name) => ({
    parts: paths.get(name).slice(root.length),
    data: unpacked[name],
  }));
}

// The files of a folder as [{parts, data}], from [{path, file}] with paths
// relative to the folder's parent ("mygame/images/level.txt") as a dropped or
// picked folder gives them.
export async function filesOfFolder(list, what) {
  let total = 0;
  const paths = [];
  for (const { path, file } of list) {
    const parts = pathParts(path);
    if (parts === null || parts.length === 0) {
      throw new GameFileError(`${what} is refused: its file "${path}" points outside the game's folder.`);
    }
    const refusal = treeRefusal(list.length, parts, what);
    if (refusal) throw refusal;
    total += file.size;
    if (total > MAX_GAME_BYTES) {
      throw new GameFileError(`${what} is refused: its files come to more than ${megabytes(MAX_GAME_BYTES)}.`);
    }
    paths.push(parts);
  }
  const root = findRoot(paths, what);
  const files = [];
  for (let i = 0; i < list.length; ++i) {
    const parts = paths[i];
    if (parts.length <= root.length || !root.every((r, k) => parts[k] === r)) continue;
    files.push({ parts: parts.slice(root.length), data: new Uint8Array(await list[i].file.arrayBuffer()) });
  }
  return files;
}

// Every file under a dropped folder entry, as [{path, file}].
export async function listDroppedFolder(entry) {
  const out = [];
  const readAll = (reader) => new Promise((resolve, reject) => {
    const all = [];
    const more = () => reader.readEntries((batch) => {
      if (batch.length === 0) resolve(all);
      else {
        all.push(...batch);
        more();
      }
    }, reject);
    more();
  });
  const walk = async (dir) => {
    for (const child of await readAll(dir.createReader())) {
      if (child.isDirectory) await walk(child);
      else if (child.isFile) {
        const file = await new Promise((resolve, reject) => child.file(resolve, reject));
        out.push({ path: child.fullPath.replace(/^\//, ''), file });
      }
    }
  };
  await walk(entry);
  return out;
}

// Writes the files under `folder` (a new folder of the in-memory file
// system); on any failure the folder is removed again.
export function writeGame(FS, folder, files) {
  try {
    const refusal = files.reduce((r, f) => r ?? treeRefusal(files.length, f.parts, 'The game'), null);
    if (refusal) throw refusal;
    // The file system keeps the unpacked bytes as they are, no copy.
    writeTree(FS, folder, files.map(({ parts, data }) => ({ path: parts.join('/'), data })), { canOwn: true });
  } catch (e) {
    removeTree(FS, folder);
    if (e instanceof GameFileError) throw e;
    throw new GameFileError(`The game's files cannot be unpacked (${errorMessage(e)}).`);
  }
}
