// Projects kept in the browser (IndexedDB): each project's files, the level
// text as last typed (stored at once, before the change settles), and the
// history of settled versions with their check verdicts. A version holds
// the level text and every other file of the game by its content's hash;
// each content is stored once per project (the 'blobs' store), however
// many versions hold it, and goes when no version holds it any more. Every call returns
// a Promise that rejects when the browser will not store (no IndexedDB, a
// private window, the quota full); the page then says that changes are not
// being kept.

/**
 * @typedef {{id: string, name: string, created: number, updated: number}} ProjectMeta
 * @typedef {{key?: number, id: string, time: number, text: string, errors: number, warnings: number, size: number,
 *   files?: [string, string][], label?: string, kind?: string, before?: string,
 *   finishable?: {hero: boolean | null, friend: boolean | null}}} Version
 *   `files`: [path, content hash] sorted by path (none in versions stored before the history held files);
 *   `label` says what changed, `kind` the kind of edit, `before` the text it was compared with (for the
 *   diff); `finishable` whether each character can reach the end (null until the explorer says)
 */
import { sha256 } from '../../ports/web/export/sha256.js';

const DB_NAME = 'tirva-studio';
const DB_VERSION = 2;
/** The history's bounds per project; the oldest versions go first. */
export const MAX_VERSIONS = 200;
export const MAX_HISTORY_BYTES = 50 * 1024 * 1024;

/**
 * @template T
 * @param {IDBRequest<T>} request
 * @returns {Promise<T>}
 */
function done(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

/** @param {IDBTransaction} tx */
function finished(tx) {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve(undefined);
    tx.onerror = () => reject(tx.error);
    tx.onabort = () => reject(tx.error ?? new Error('the browser did not store the change'));
  });
}

/** Why a connection is gone (Storage.lost). */
export const UPDATED_ELSEWHERE = 'the studio was updated in another tab';
export const CLOSED_BY_BROWSER = 'the browser closed the page’s storage';

/** A project whose record is no longer stored: deleted in another tab. */
export class ProjectGoneError extends Error {
  /** @param {string} id */
  constructor(id) {
    super('the project is no longer stored: it was deleted in another tab');
    this.id = id;
  }
}

/** How long opening the database may take before the studio goes on without it. */
export const OPEN_TIMEOUT_MS = 5000;

/**
 * What the storage tells the page of its connection, as it happens.
 * @typedef {object} StorageHooks
 * @property {() => void} [blocked]  this tab's opening waits for other tabs to close theirs
 * @property {() => void} [versionChange]  another tab wants a newer database: this
 *   connection has been closed, and the tab stores nothing more until it is reloaded
 * @property {() => void} [closed]  the browser closed the connection (the site's data cleared)
 */

export class Storage {
  /** @param {IDBDatabase} db */
  constructor(db) {
    this.db = db;
    /** @type {string | null} why the connection is gone, once it is */
    this.lost = null;
    /**
     * Each project's versions as this tab last read or wrote them, by key.
     * A version's text and files never change once stored, so a version
     * is read once, not again at every settle (a large level's history
     * would be read whole each time).
     * @type {Map<string, Map<number, Version>>}
     */
    this.held = new Map();
  }

  /**
   * The project's stored versions, oldest first, read within `store`'s
   * transaction: the keys every time, the versions this tab does not hold
   * yet (added by another tab, or all of them the first time).
   * @param {IDBObjectStore} store the versions
   * @param {string} id
   * @returns {Promise<Version[]>}
   */
  async versionsIn(store, id) {
    const keys = /** @type {number[]} */ (await done(store.index('project').getAllKeys(id)));
    const had = this.held.get(id) ?? new Map();
    const missing = keys.filter((k) => !had.has(k));
    const read = missing.length === 0 ? [] : missing.length === 1 ? [await done(store.get(missing[0]))]
      : /** @type {Version[]} */ (await done(store.index('project').getAll(id)));
    for (const v of read) if (v && v.key !== undefined && !had.has(v.key)) had.set(v.key, v);
    /** @type {Map<number, Version>} */
    const now = new Map();
    for (const k of keys) {
      const v = had.get(k);
      if (v) now.set(k, v);
    }
    this.held.set(id, now);
    return [...now.values()].sort((a, b) => (a.key ?? 0) - (b.key ?? 0));
  }

  /**
   * Opens (and on first use creates) the studio's database. Gives up after
   * OPEN_TIMEOUT_MS (another tab holding up a change of the database's
   * version keeps an opening waiting for ever); a connection that arrives
   * later is closed at once.
   * @param {StorageHooks} [hooks]
   */
  static async open(hooks = {}) {
    if (typeof indexedDB === 'undefined') throw new Error('this browser keeps no IndexedDB here');
    const request = indexedDB.open(DB_NAME, DB_VERSION);
    request.onupgradeneeded = (event) => {
      const db = request.result;
      if (event.oldVersion < 1) {
        db.createObjectStore('projects', { keyPath: 'id' });
        db.createObjectStore('files', { keyPath: ['id', 'path'] }).createIndex('project', 'id');
        db.createObjectStore('drafts', { keyPath: 'id' });
        db.createObjectStore('versions', { autoIncrement: true, keyPath: 'key' }).createIndex('project', 'id');
        db.createObjectStore('meta');
      }
      // The contents the versions hold, by project and hash.
      if (event.oldVersion < 2) db.createObjectStore('blobs', { keyPath: ['id', 'hash'] }).createIndex('project', 'id');
    };
    request.onblocked = () => hooks.blocked?.();
    // For tests and the curious: when the opening began and when it gave up.
    performance.mark('tirva-storage-open');
    let gaveUp = false;
    /** @type {ReturnType<typeof setTimeout> | undefined} */
    let timer;
    const opened = done(request);
    const db = await Promise.race([opened, new Promise((resolve, reject) => {
      timer = setTimeout(() => {
        gaveUp = true;
        performance.mark('tirva-storage-gave-up');
        reject(new Error(`the browser’s storage did not open within ${OPEN_TIMEOUT_MS / 1000} s ` +
          '(another tab of the studio may be holding it up)'));
      }, OPEN_TIMEOUT_MS);
    })]).finally(() => clearTimeout(timer));
    opened.then((late) => gaveUp && late.close(), () => {});
    const storage = new Storage(/** @type {IDBDatabase} */ (db));
    storage.db.onversionchange = () => {
      storage.db.close();
      storage.lost = UPDATED_ELSEWHERE;
      hooks.versionChange?.();
    };
    storage.db.onclose = () => {
      storage.lost = CLOSED_BY_BROWSER;
      hooks.closed?.();
    };
    return storage;
  }

  /** @returns {Promise<ProjectMeta[]>} newest first */
  async projects() {
    const all = /** @type {ProjectMeta[]} */ (await done(this.db.transaction('projects').objectStore('projects').getAll()));
    return all.sort((a, b) => b.updated - a.updated);
  }

  /**
   * A project's files and the text last typed into it.
   * @param {string} id
   * @returns {Promise<{meta: ProjectMeta, files: Map<string, Uint8Array>, draft: string | null} | null>}
   */
  async load(id) {
    const tx = this.db.transaction(['projects', 'files', 'drafts']);
    const meta = await done(tx.objectStore('projects').get(id));
    if (!meta) return null;
    const rows = await done(tx.objectStore('files').index('project').getAll(id));
    const draft = await done(tx.objectStore('drafts').get(id));
    /** @type {Map<string, Uint8Array>} */
    const files = new Map();
    for (const row of rows) files.set(row.path, row.bytes);
    return { meta, files, draft: draft ? draft.text : null };
  }

  /**
   * Stores a whole new project (or replaces one).
   * @param {ProjectMeta} meta
   * @param {Map<string, Uint8Array>} files
   * @param {string | null} draft
   */
  async create(meta, files, draft = null) {
    const tx = this.db.transaction(['projects', 'files', 'drafts', 'meta'], 'readwrite');
    tx.objectStore('projects').put(meta);
    const store = tx.objectStore('files');
    for (const [path, bytes] of files) store.put({ id: meta.id, path, bytes });
    if (draft !== null) tx.objectStore('drafts').put({ id: meta.id, text: draft, time: Date.now() });
    tx.objectStore('meta').put(meta.id, 'last');
    await finished(tx);
  }

  /**
   * Stores the whole project as it is now, in one transaction: its record
   * (kept when there is one, made when it was lost), every file (those
   * stored but gone removed), the text as typed, and that it was the last
   * open. What failed to be stored before is stored by this, in full.
   * @param {{id: string, name: string}} project
   * @param {Map<string, Uint8Array>} files
   * @param {string} draft
   */
  async storeWhole(project, files, draft) {
    const tx = this.db.transaction(['projects', 'files', 'drafts', 'meta'], 'readwrite');
    const projects = tx.objectStore('projects');
    const now = Date.now();
    const meta = (await done(projects.get(project.id))) ?? { id: project.id, name: project.name, created: now };
    projects.put({ ...meta, name: project.name, updated: now });
    const store = tx.objectStore('files');
    const stored = /** @type {[string, string][]} */ (await done(store.index('project').getAllKeys(project.id)));
    for (const key of stored) if (!files.has(key[1])) store.delete(key);
    for (const [path, bytes] of files) store.put({ id: project.id, path, bytes });
    tx.objectStore('drafts').put({ id: project.id, text: draft, time: now });
    tx.objectStore('meta').put(project.id, 'last');
    await finished(tx);
  }

  /**
   * Stores changed files (null bytes: removed) and the project's time.
   * @param {string} id
   * @param {[string, Uint8Array | null][]} changes
   */
  async saveFiles(id, changes) {
    const tx = this.db.transaction(['projects', 'files'], 'readwrite');
    const store = tx.objectStore('files');
    for (const [path, bytes] of changes) {
      if (bytes === null) store.delete([id, path]);
      else store.put({ id, path, bytes });
    }
    await this.touch(tx, id);
    await finished(tx);
  }

  /**
   * The level text as typed, stored before it settles.
   * @param {string} id
   * @param {string} text
   */
  async saveDraft(id, text) {
    const tx = this.db.transaction('drafts', 'readwrite');
    tx.objectStore('drafts').put({ id, text, time: Date.now() });
    await finished(tx);
  }

  /**
   * @param {IDBTransaction} tx
   * @param {string} id
   * @param {string} [name]
   */
  async touch(tx, id, name) {
    const store = tx.objectStore('projects');
    const meta = await done(store.get(id));
    // Its record gone (deleted elsewhere): the files written now would be
    // rows no list shows.
    if (!meta) {
      tx.abort();
      throw new ProjectGoneError(id);
    }
    meta.updated = Date.now();
    if (name !== undefined) meta.name = name;
    store.put(meta);
  }

  /**
   * @param {string} id
   * @param {string} name
   */
  async rename(id, name) {
    const tx = this.db.transaction('projects', 'readwrite');
    await this.touch(tx, id, name);
    await finished(tx);
  }

  /** @param {string} id */
  async remove(id) {
    this.held.delete(id);
    const tx = this.db.transaction(['projects', 'files', 'drafts', 'versions', 'blobs'], 'readwrite');
    tx.objectStore('projects').delete(id);
    tx.objectStore('drafts').delete(id);
    for (const store of ['files', 'versions', 'blobs']) {
      const keys = await done(tx.objectStore(store).index('project').getAllKeys(id));
      for (const key of keys) tx.objectStore(store).delete(key);
    }
    await finished(tx);
  }

  /** @param {string} id */
  async setLast(id) {
    const tx = this.db.transaction('meta', 'readwrite');
    tx.objectStore('meta').put(id, 'last');
    await finished(tx);
  }

  /** @returns {Promise<string | undefined>} */
  async last() {
    return done(this.db.transaction('meta').objectStore('meta').get('last'));
  }

  /**
   * Adds a settled version to the project's history (its text, and with
   * `files` every file but the level by content), dropping the oldest
   * beyond the bounds and the contents no version holds any more. Nothing
   * is added when the newest version holds the same text and files. With
   * `replacing`, that version goes and this one takes its place (a quick
   * run of edits of one kind kept as one version).
   * @param {Version} version
   * @param {Map<string, Uint8Array> | null} [files] the game's files, the level's left out
   * @param {number | null} [replacing] the key of the version it replaces
   * @returns {Promise<number | null>} the new version's key; null when none was added
   */
  async addVersion(version, files = null, replacing = null) {
    // Hashed before the transaction, which would end while a digest runs.
    /** @type {[string, string][] | undefined} */
    let list;
    /** @type {Map<string, Uint8Array>} */
    const byHash = new Map();
    if (files) {
      list = [];
      for (const [path, bytes] of files) {
        const hash = await contentHash(bytes);
        list.push([path, hash]);
        byHash.set(hash, bytes);
      }
      list.sort((a, b) => (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0));
    }
    const tx = this.db.transaction(['versions', 'blobs'], 'readwrite');
    const store = tx.objectStore('versions');
    const blobs = tx.objectStore('blobs');
    try {
      let all = await this.versionsIn(store, version.id);
      const held = /** @type {Map<number, Version>} */ (this.held.get(version.id));
      if (replacing !== null && all.some((v) => v.key === replacing)) {
        store.delete(replacing);
        held.delete(replacing);
        all = all.filter((v) => v.key !== replacing);
      }
      const newest = all.at(-1);
      if (replacing === null && newest && newest.text === version.text && sameList(newest.files, list)) {
        await finished(tx);
        return null;
      }
      const stored = new Set((/** @type {[string, string][]} */ (await done(blobs.index('project').getAllKeys(version.id)))).map((k) => k[1]));
      let size = version.size;
      for (const [hash, bytes] of byHash) {
        if (stored.has(hash)) continue;
        blobs.put({ id: version.id, hash, bytes });
        stored.add(hash);
        size += bytes.length;
      }
      /** @type {Version} */
      const added = { ...version, size, ...(list ? { files: list } : {}) };
      const key = done(store.add(added));
      all.push(added);
      let bytes = all.reduce((n, v) => n + v.size, 0);
      let count = all.length;
      let drop = 0;
      for (const v of all) {
        if (count <= 1 || (count <= MAX_VERSIONS && bytes <= MAX_HISTORY_BYTES)) break;
        store.delete(/** @type {number} */ (v.key));
        held.delete(/** @type {number} */ (v.key));
        --count;
        bytes -= v.size;
        ++drop;
      }
      // The contents that only dropped versions held go with them.
      const kept = new Set(all.slice(drop).flatMap((v) => (v.files ?? []).map(([, hash]) => hash)));
      for (const hash of stored) if (!kept.has(hash)) blobs.delete([version.id, hash]);
      await finished(tx);
      added.key = /** @type {number} */ (await key);
      held.set(added.key, added);
      return added.key;
    } catch (e) {
      // What this tab holds of the history may not be what is stored.
      this.held.delete(version.id);
      throw e;
    }
  }

  /**
   * Changes fields of a stored version (its verdict once the explorer said
   * it). A version no longer kept is left alone.
   * @param {number} key
   * @param {Partial<Version>} fields
   */
  async updateVersion(key, fields) {
    const tx = this.db.transaction('versions', 'readwrite');
    const store = tx.objectStore('versions');
    // A version this tab holds is not read again, only asked whether it is
    // still stored (another tab may have dropped it).
    /** @type {Version | undefined} */
    let version;
    for (const held of this.held.values()) version ??= held.get(key);
    if (version && (await done(store.getKey(key))) === undefined) version = undefined;
    else version ??= /** @type {Version | undefined} */ (await done(store.get(key)));
    const changed = version ? { ...version, ...fields, key } : null;
    if (changed) store.put(changed);
    await finished(tx);
    if (changed) this.held.get(changed.id)?.set(key, changed);
  }

  /**
   * The files a version holds (the level's left out), or null for a
   * version that holds the text alone.
   * @param {Version} version
   * @returns {Promise<Map<string, Uint8Array> | null>}
   */
  async versionFiles(version) {
    if (!version.files) return null;
    const tx = this.db.transaction('blobs');
    const blobs = tx.objectStore('blobs');
    /** @type {Map<string, Uint8Array>} */
    const files = new Map();
    for (const [path, hash] of version.files) {
      const blob = await done(blobs.get([version.id, hash]));
      if (!blob) throw new Error(`the history lost the content of ${path}`);
      files.set(path, blob.bytes);
    }
    return files;
  }

  /**
   * The history, newest first.
   * @param {string} id
   * @returns {Promise<Version[]>}
   */
  async versions(id) {
    return (await this.versionsIn(this.db.transaction('versions').objectStore('versions'), id)).reverse();
  }
}

/** @type {WeakMap<Uint8Array, string>} each content's hash, worked out once */
const hashes = new WeakMap();

/**
 * The SHA-256 of a file's bytes, as hex (the browser's digest where the page
 * is a secure context, else the plain one).
 * @param {Uint8Array} bytes
 */
export async function contentHash(bytes) {
  const known = hashes.get(bytes);
  if (known) return known;
  const digest = globalThis.crypto?.subtle
    ? new Uint8Array(await crypto.subtle.digest('SHA-256', /** @type {Uint8Array<ArrayBuffer>} */ (bytes)))
    : sha256(bytes);
  const hash = [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
  hashes.set(bytes, hash);
  return hash;
}

/**
 * @param {[string, string][] | undefined} a
 * @param {[string, string][] | undefined} b
 */
function sameList(a, b) {
  if (!a || !b) return a === b;
  return a.length === b.length && a.every(([p, h], i) => p === b[i][0] && h === b[i][1]);
}

/** @type {Promise<boolean> | null} the one request for persistent storage */
let persisting = null;

/**
 * What the browser says of the space used, and whether it keeps the
 * studio's data when space runs short (persistent storage), asked for once
 * per page.
 * @returns {Promise<{usage: number | null, quota: number | null, persisted: boolean}>}
 */
export async function storageEstimate() {
  const storage = navigator.storage;
  if (!storage) return { usage: null, quota: null, persisted: false };
  persisting ??= (async () => {
    try {
      return (await storage.persisted()) || (await storage.persist());
    } catch (e) {
      return false;  // the browser does not say
    }
  })();
  const persisted = await persisting;
  try {
    const { usage, quota } = await storage.estimate();
    return { usage: usage ?? null, quota: quota ?? null, persisted };
  } catch (e) {
    return { usage: null, quota: null, persisted };
  }
}
