// The open project: the game's files (path → bytes) and its level as text.
// Every panel talks through this object: it reads files and the level text
// from it, changes them through it, and hears of every change from its
// events. It knows nothing of the page, the storage or the module.
//
// Events (each a CustomEvent whose `detail` is given):
//   'text'     the level text changed            {text, origin}
//   'file'     a file was added, replaced or removed   {path, origin, removed, before}
//              (`before`: its bytes before, null when it was not there)
//   'replaced' another project is now open (name, files, text all new)  {}
//   'renamed'  the project's name changed         {name}
//   'settled'  a change was stored, checked and the preview restarted
//              {version, diagnostics, loaded, problems}
// `origin` says who made the change ('editor', 'map', 'pictures', 'api',
// 'history', 'open'), so that a panel can skip the echo of its own edits.
import { decodeLevel, encodeLevel } from './encoding.js';
import { rules, haveRules } from './rules.js';
import { cleanPath } from '../../ports/web/module_io.js';

/**
 * The words of the project's refusals: the studio's table once the page
 * gives it (sayProjectTexts), the English before.
 * @type {(key: string, english: string, ...args: unknown[]) => string}
 */
let say = (_key, english) => english;
/** @param {(key: string, english: string, ...args: unknown[]) => string} texts */
export function sayProjectTexts(texts) {
  say = texts;
}

/**
 * @typedef {import('./encoding.js').DecodedText} DecodedText
 * @typedef {import('./encoding.js').EncodingProblem} EncodingProblem
 * @typedef {{file: string, line: number, severity: 'error' | 'warning', message: string, explorer?: boolean}} Diagnostic
 *   `explorer`: the explorer's verdict on a game a character cannot finish, not a line of the check
 */

/** A project that cannot take a file or a text; the message is for the author. */
export class ProjectError extends Error {}

/**
 * A path relative to the game folder with forward slashes and no "." or ".."
 * parts, or null when it would leave the folder.
 * @param {string} path
 */
export function normalPath(path) {
  const parts = cleanPath(path);
  return parts === null ? null : parts.join('/');
}

export class Project extends EventTarget {
  /**
   * @param {{id: string, name: string, files: Map<string, Uint8Array>, text?: string | null}} init
   *   `text`: the level text as last edited, where it differs from the file
   *   (a change stored before it settled).
   */
  constructor({ id, name, files, text = null }) {
    super();
    /** The project's key in the browser's storage. */
    this.id = id;
    this.name = name;
    /** @type {Map<string, Uint8Array>} */
    this.files = new Map();
    for (const [path, bytes] of files) {
      const p = normalPath(path);
      if (p !== null) this.files.set(p, bytes);
    }
    /** The level file's path as the game finds it (any letter case). */
    this.levelPath = this.findLevel();
    const bytes = this.files.get(this.levelPath) ?? new Uint8Array(0);
    if (bytes.length > 0 && bytes.length > rules().maxLevelBytes) throw new ProjectError(levelTooLarge(bytes.length));
    /** The level file as last written, decoded. */
    this.level = decodeLevel(bytes);
    /** The level text as the author has it now. */
    this.text = text ?? this.level.text;
    /** False while the project is shown read-only (open in another tab). */
    this.writable = true;
  }

  /**
   * The level's path: the game's (images/level.txt) in whatever letter case
   * it has here. The empty project the studio shows before the module is
   * loaded has none.
   */
  findLevel() {
    if (this.files.size === 0 && !haveRules()) return '';
    const level = rules().levelPath;
    for (const path of this.files.keys()) if (path.toLowerCase() === level) return path;
    return level;
  }

  /** The game's files, sorted by path, with their sizes. */
  list() {
    return [...this.files.entries()].map(([path, bytes]) => ({ path, size: bytes.length }))
      .sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0));
  }

  /**
   * A file's bytes (the level as last written), or undefined.
   * @param {string} path
   */
  read(path) {
    const p = normalPath(path);
    return p === null ? undefined : this.files.get(p);
  }

  /**
   * Adds or replaces a file. The level file, written this way, becomes the
   * editor's text too (as if the author had opened that file).
   * @param {string} path
   * @param {Uint8Array} bytes
   * @param {string} origin
   */
  write(path, bytes, origin) {
    this.mustBeWritable();
    const p = normalPath(path);
    if (p === null) throw new ProjectError(say('project.not-a-path', `"${path}" is not a path inside the game's folder.`, path));
    const isLevel = p.toLowerCase() === rules().levelPath;
    if (isLevel && bytes.length > rules().maxLevelBytes) throw new ProjectError(levelTooLarge(bytes.length));
    const at = isLevel ? this.levelPath : p;
    const before = this.files.get(at) ?? null;
    this.files.set(at, bytes);
    if (isLevel) {
      this.levelPath = at;
      this.level = decodeLevel(bytes);
      this.text = this.level.text;
      this.emit('text', { text: this.text, origin });
    }
    this.emit('file', { path: at, origin, removed: false, before });
  }

  /**
   * Removes a file (the level file cannot be removed, only emptied).
   * @param {string} path
   * @param {string} origin
   */
  remove(path, origin) {
    this.mustBeWritable();
    const p = normalPath(path);
    if (p === null || !this.files.has(p)) return;
    if (p === this.levelPath) throw new ProjectError(say('project.level-stays', 'The level file cannot be removed.'));
    const before = this.files.get(p) ?? null;
    this.files.delete(p);
    this.emit('file', { path: p, origin, removed: true, before });
  }

  /**
   * The author's edit of the level text.
   * @param {string} text
   * @param {string} origin
   */
  setText(text, origin) {
    this.mustBeWritable();
    if (text === this.text) return;
    if (haveRules() && text.length > rules().maxLevelBytes) throw new ProjectError(levelTooLarge(text.length));
    this.text = text;
    this.emit('text', { text, origin });
  }

  /**
   * Writes the level text into the level file in the file's encoding and
   * line endings. Returns the problems (characters the encoding cannot
   * hold, with their lines); with problems the file stays as it was.
   * @returns {EncodingProblem[]}
   */
  writeLevel() {
    const { bytes, problems, written } = encodeLevel(this.text, this.level);
    if (bytes === null || written === null) return problems;
    if (bytes.length > rules().maxLevelBytes) return [{ line: 0, message: levelTooLarge(bytes.length) }];
    const old = this.files.get(this.levelPath);
    if (!old || !sameBytes(old, bytes)) {
      this.files.set(this.levelPath, bytes);
      // The file as written, line by line: its text is the author's.
      this.level = written;
    }
    return [];
  }

  /**
   * Renames the project.
   * @param {string} name
   */
  rename(name) {
    this.name = name;
    this.emit('renamed', { name });
  }

  mustBeWritable() {
    if (!this.writable) throw new ProjectError(say('project.read-only', 'This project is open in another tab; here it is read-only.'));
  }

  /**
   * @param {string} type
   * @param {object} detail
   */
  emit(type, detail) {
    this.dispatchEvent(new CustomEvent(type, { detail }));
  }
}

/**
 * @param {Uint8Array} a
 * @param {Uint8Array} b
 */
export function sameBytes(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

/** @param {number} size */
function levelTooLarge(size) {
  const mb = Math.ceil(size / (1024 * 1024)), most = rules().maxLevelBytes / (1024 * 1024);
  return say('project.too-large', `The level file is refused: it is ${mb} MB, and a level may hold at most ${most} MB.`, mb, most);
}
