// What every page does with the game's module and the files it hands over,
// once each: bytes put on the module's heap for a call, a tree of files
// written into (and removed from) its in-memory file system, a path cleaned
// of what would leave its folder, bytes saved as a download, and an error
// turned into a message for a person. (A name made safe to save under is
// names.js's safeFolderName.)

/**
 * @typedef {{_malloc(n: number): number, _free(p: number): void, HEAPU8: Uint8Array}} Heap
 * @typedef {{path: string, data: Uint8Array}} TreeFile
 */

/**
 * Runs `call` with a copy of `bytes` on the module's heap (followed by a 0
 * byte, so that text can be read as a C string), and frees it after.
 * @template T
 * @param {Heap} M
 * @param {Uint8Array} bytes
 * @param {(pointer: number, length: number) => T} call
 * @returns {T}
 */
export function withBytes(M, bytes, call) {
  const pointer = M._malloc(bytes.length + 1);
  try {
    M.HEAPU8.set(bytes, pointer);
    M.HEAPU8[pointer + bytes.length] = 0;
    return call(pointer, bytes.length);
  } finally {
    M._free(pointer);
  }
}

/**
 * A path inside a game's folder as its components, with "\" read as "/"
 * and empty and "." parts dropped; null when it is absolute, names a drive,
 * holds a NUL or climbs out with "..".
 * @param {string} path
 * @returns {string[] | null}
 */
export function cleanPath(path) {
  const slashed = String(path).replace(/\\/g, '/');
  if (slashed.startsWith('/') || /^[A-Za-z]:/.test(slashed) || slashed.includes('\0')) return null;
  const parts = slashed.split('/').filter((p) => p !== '' && p !== '.');
  if (parts.length === 0 || parts.some((p) => p === '..')) return null;
  return parts;
}

/**
 * Writes `files` (paths relative to `root`, cleaned by cleanPath) under the
 * folder `root` of the module's file system, making each folder once. A
 * path that would leave the folder is refused with an Error before anything
 * is written.
 * @param {any} FS the module's file system
 * @param {string} root
 * @param {Iterable<TreeFile>} files
 * @param {{canOwn?: boolean}} [options] canOwn: the file system may keep the
 *   given bytes instead of a copy
 */
export function writeTree(FS, root, files, options = {}) {
  /** @type {{parts: string[], data: Uint8Array}[]} */
  const list = [];
  for (const { path, data } of files) {
    const parts = cleanPath(path);
    if (parts === null) throw new Error(`"${path}" is not a path inside the game's folder`);
    list.push({ parts, data });
  }
  FS.mkdirTree(root);
  const made = new Set([root]);
  for (const { parts, data } of list) {
    let dir = root;
    for (const part of parts.slice(0, -1)) {
      dir += `/${part}`;
      if (made.has(dir)) continue;
      if (!FS.analyzePath(dir).exists) FS.mkdir(dir);
      made.add(dir);
    }
    FS.writeFile(`${dir}/${parts[parts.length - 1]}`, data, { canOwn: Boolean(options.canOwn) });
  }
}

/**
 * Removes a file or a folder with everything in it; nothing when it is not
 * there.
 * @param {any} FS
 * @param {string} path
 */
export function removeTree(FS, path) {
  if (!FS.analyzePath(path).exists) return;
  const stat = FS.lstat(path);
  if (FS.isDir(stat.mode)) {
    for (const name of FS.readdir(path)) {
      if (name !== '.' && name !== '..') removeTree(FS, `${path}/${name}`);
    }
    FS.rmdir(path);
  } else {
    FS.unlink(path);
  }
}

/**
 * Offers `bytes` (or text) to the person as a download named `name`.
 * @param {Uint8Array<ArrayBuffer> | string} bytes
 * @param {string} name
 * @param {string} type the MIME type
 */
export function downloadBlob(bytes, name, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

/**
 * What went wrong, for a person: an Error's message (or its name when it
 * has none), anything else as text.
 * @param {unknown} error
 */
export function errorMessage(error) {
  if (error instanceof Error) return error.message || error.name;
  if (error && typeof error === 'object' && 'message' in error) return String(/** @type {any} */ (error).message);
  return String(error);
}
