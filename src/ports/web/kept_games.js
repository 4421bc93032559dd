// Games a player opened from a file or a folder, kept in the browser
// (IndexedDB) so that their address (?kept=NAME) plays them again, also
// offline. The last few are kept, the oldest dropped first; where storage is
// unavailable the game simply is not kept.

const DB = 'tirva-player', STORE = 'games', KEEP = 3;

/** @returns {Promise<IDBDatabase>} */
function openDb() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DB, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(STORE, { keyPath: 'name' });
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

/**
 * @param {IDBDatabase} db
 * @param {IDBTransactionMode} mode
 * @param {(store: IDBObjectStore) => IDBRequest | void} work
 */
function run(db, mode, work) {
  return new Promise((resolve, reject) => {
    const tx = db.transaction(STORE, mode);
    const request = work(tx.objectStore(STORE));
    tx.oncomplete = () => resolve(request ? request.result : undefined);
    tx.onerror = () => reject(tx.error);
    tx.onabort = () => reject(tx.error);
  });
}

/**
 * Keeps a game's files under its name (replacing one of that name).
 * @param {string} name
 * @param {{parts: string[], data: Uint8Array}[]} files
 */
export async function keepGame(name, files) {
  const db = await openDb();
  try {
    await run(db, 'readwrite', (store) => store.put({ name, time: Date.now(), files }));
    const all = /** @type {{name: string, time: number}[]} */ (await run(db, 'readonly', (store) => store.getAll()));
    all.sort((a, b) => b.time - a.time);
    for (const old of all.slice(KEEP)) await run(db, 'readwrite', (store) => store.delete(old.name));
  } finally {
    db.close();
  }
}

/**
 * The files of a kept game, or null when it is not kept (any more).
 * @param {string} name
 * @returns {Promise<{parts: string[], data: Uint8Array}[] | null>}
 */
export async function keptGame(name) {
  const db = await openDb();
  try {
    const record = await run(db, 'readonly', (store) => store.get(name));
    return record ? record.files : null;
  } finally {
    db.close();
  }
}
