// Projects kept in the browser (IndexedDB): each project's files, the level
// text as last typed (stored at once, before the change settles), and the
// history of settled versions with their check verdicts. Every call returns
// a Promise that rejects when the browser will not store (no IndexedDB, a
// private window, the quota full); the page then says that changes are not
// being kept.

/**
 * @typedef {{id: string, name: string, created: number, updated: number}} ProjectMeta
 * @typedef {{key?: number, id: string, time: number, text: string, errors: number, warnings: number, size: number}} Version
 */

const DB_NAME = 'tirva-studio';
const DB_VERSION = 1;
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
    request.onupgradeneeded = () => {
      const db = request.result;
      db.createObjectStore('projects', { keyPath: 'id' });
      db.createObjectStore('files', { keyPath: ['id', 'path'] }).createIndex('project', 'id');
      db.createObjectStore('drafts', { keyPath: 'id' });
      db.createObjectStore('versions', { autoIncrement: true, keyPath: 'key' }).createIndex('project', 'id');
      db.createObjectStore('meta');
    };
    request.onblocked = () => hooks.blocked?.();
    let gaveUp = false;
    /** @type {ReturnType<typeof setTimeout> | undefined} */
    let timer;
    const opened = done(request);
    const db = await Promise.race([opened, new Promise((resolve, reject) => {
      timer = setTimeout(() => {
        gaveUp = true;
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
    if (!meta) return;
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
    const tx = this.db.transaction(['projects', 'files', 'drafts', 'versions'], 'readwrite');
    tx.objectStore('projects').delete(id);
    tx.objectStore('drafts').delete(id);
    for (const store of ['files', 'versions']) {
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
   * Adds a settled version to the project's history, dropping the oldest
   * beyond the bounds.
   * @param {Version} version
   */
  async addVersion(version) {
    const tx = this.db.transaction('versions', 'readwrite');
    const store = tx.objectStore('versions');
    store.add(version);
    const all = /** @type {Version[]} */ (await done(store.index('project').getAll(version.id)));
    all.sort((a, b) => (a.key ?? 0) - (b.key ?? 0));
    let bytes = all.reduce((n, v) => n + v.size, 0);
    let count = all.length;
    for (const v of all) {
      if (count <= 1 || (count <= MAX_VERSIONS && bytes <= MAX_HISTORY_BYTES)) break;
      store.delete(/** @type {number} */ (v.key));
      --count;
      bytes -= v.size;
    }
    await finished(tx);
  }

  /**
   * The history, newest first.
   * @param {string} id
   * @returns {Promise<Version[]>}
   */
  async versions(id) {
    const all = /** @type {Version[]} */ (await done(this.db.transaction('versions').objectStore('versions').index('project').getAll(id)));
    return all.sort((a, b) => (b.key ?? 0) - (a.key ?? 0));
  }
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
