// The change loop: each change of the text or of a file is stored at once
// (the text as typed, before anything else), and about 250 ms after the
// last one it settles: the level is written in its file's encoding, the
// game folder in the module is brought up to date, the checker runs, the
// preview starts again in play, and the settled version goes into the
// history. A change that cannot be stored turns the banner on; it is still
// checked and played.

/**
 * @typedef {import('./project.js').Project} Project
 * @typedef {import('./project.js').Diagnostic} Diagnostic
 * @typedef {import('../bridge/engine.js').Engine} Engine
 * @typedef {import('../panels/preview.js').Preview} Preview
 * @typedef {import('./storage.js').Storage} Storage
 * @typedef {{version: number, diagnostics: Diagnostic[], text: string, loaded: boolean, encodable: boolean, key?: number}} Verdict
 *   `key`: the history's key of the version it is the verdict on
 */
import { versionLabel, editKind } from './version_label.js';

export const SETTLE_MS = 250;
/** Versions made this close after one another by the same kind of edit are kept as one. */
export const MERGE_MS = 5000;

/** Resolves in a task of its own, after what the page has waiting (keys first). */
export function nextTask() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve(undefined);
    channel.port2.postMessage(null);
  });
}

export class Live {
  /**
   * @param {{engine: () => Engine, preview: Preview, storage: () => Storage | null,
   *   onStorageError: (error: unknown) => void, onSettled: (verdict: Verdict) => void | Promise<void>}} parts
   */
  constructor(parts) {
    this.parts = parts;
    /** @type {Project | null} */
    this.project = null;
    /** @type {ReturnType<typeof setTimeout> | null} */
    this.timer = null;
    /** @type {Set<string>} the files changed since the module last had them */
    this.changed = new Set();
    /** @type {Set<string>} the files changed since the last settle stored them */
    this.unstored = new Set();
    /** @type {Promise<void>} the settle under way, or a resolved one */
    this.running = Promise.resolve();
    this.busy = false;
    this.version = 0;
    /** @type {Verdict | null} */
    this.last = null;
    /** The text as last stored (a draft written while another is under way waits). */
    /** @type {Promise<void>} */
    this.draftWrite = Promise.resolve();
    /** @type {string | null} */
    this.draftPending = null;
    /** @type {(() => void)[]} */
    this.waiting = [];
    /** @type {Set<Promise<unknown>>} changes on their way (see track) */
    this.tracked = new Set();
    /** What made the changes since the last settle ('editor', 'map', ...). */
    this.origin = 'editor';
    /** @type {Map<string, 'added' | 'changed' | 'removed'>} the other files changed since then */
    this.fileChanges = new Map();
    /**
     * The newest stored version, for the next one's label and for keeping
     * quick edits as one.
     * @type {{key: number, time: number, kind: string, text: string, before: string, label: string, first: boolean,
     *   files: import('./version_label.js').FileChange[]} | null}
     */
    this.newest = null;
    /** @type {Promise<void>} the files' writes as they were changed, one after another */
    this.fileWrites = Promise.resolve();
    /** @type {Map<string, Uint8Array | null>} the bytes each path was last stored with */
    this.stored = new Map();
  }

  /**
   * Follows another project; its first settle is at once.
   * @param {Project} project
   */
  follow(project) {
    this.project = project;
    /** @type {Set<string>} the files the project had at its last settle */
    this.known = new Set(project.files.keys());
    this.changed = new Set(project.files.keys());
    this.unstored = new Set();
    this.stored = new Map();
    this.last = null;
    this.newest = null;
    this.fileChanges = new Map();
    project.addEventListener('text', (event) => {
      const { text, origin } = /** @type {CustomEvent} */ (event).detail;
      if (this.project !== project) return;
      this.origin = origin;
      this.storeDraft(project, text);
      this.schedule(origin === 'editor' ? SETTLE_MS : 0);
    });
    project.addEventListener('file', (event) => {
      const { path, origin } = /** @type {CustomEvent} */ (event).detail;
      if (this.project !== project) return;
      if (path !== project.levelPath) {
        const had = this.fileChanges.get(path);
        const now = project.files.has(path);
        this.fileChanges.set(path, !now ? 'removed' : had === 'added' || !this.known?.has(path) ? 'added' : 'changed');
      }
      this.changed.add(path);
      this.unstored.add(path);
      this.storeFiles(project, [path]);
      this.schedule(origin === 'editor' ? SETTLE_MS : 0);
    });
    this.schedule(0);
  }

  /**
   * Stores the text as typed; writes never overlap, and the latest wins.
   * @param {Project} project
   * @param {string} text
   */
  storeDraft(project, text) {
    const storage = this.parts.storage();
    if (!storage || !project.writable) return;
    const first = this.draftPending === null;
    this.draftPending = text;
    if (!first) return;
    this.draftWrite = this.draftWrite.then(async () => {
      const latest = /** @type {string} */ (this.draftPending);
      this.draftPending = null;
      try {
        await storage.saveDraft(project.id, latest);
      } catch (e) {
        this.parts.onStorageError(e);
      }
    });
  }

  /**
   * @param {Project} project
   * @param {string[]} paths
   */
  storeFiles(project, paths) {
    const storage = this.parts.storage();
    if (!storage || !project.writable) return;
    const changes = paths.map((p) => /** @type {[string, Uint8Array | null]} */ ([p, project.files.get(p) ?? null]));
    this.fileWrites = this.fileWrites.then(async () => {
      try {
        await storage.saveFiles(project.id, changes);
        // Kept: the settle need not write these bytes again.
        for (const [p, bytes] of changes) this.stored.set(p, bytes);
      } catch (e) {
        this.parts.onStorageError(e);
      }
    });
  }

  /** @param {number} delay */
  schedule(delay) {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = setTimeout(() => {
      this.timer = null;
      this.running = this.running.then(() => this.settle());
    }, delay);
  }

  /**
   * A change on its way (a restore reading its files): settled() waits for it.
   * @param {Promise<unknown>} change
   */
  track(change) {
    const held = change.catch(() => undefined).finally(() => this.tracked.delete(held));
    this.tracked.add(held);
  }

  /** Resolves once every change made so far is stored, checked and played. */
  async settled() {
    while (this.tracked.size > 0) await Promise.all([...this.tracked]);
    for (;;) {
      await this.running;
      await this.draftWrite;
      if (this.timer === null && !this.busy) return;
      await new Promise((resolve) => this.waiting.push(() => resolve(undefined)));
    }
  }

  /**
   * Stores the settled version with what it changed; a version made soon
   * after the newest by the same kind of edit (typing on, one more
   * stroke) takes its place instead. Resolves to its key.
   * @param {Storage} storage
   * @param {Project} project
   * @param {import('./version_label.js').FileChange[]} files
   * @param {number} errors
   * @param {number} warnings
   * @returns {Promise<number | undefined>}
   */
  async keep(storage, project, files, errors, warnings) {
    const now = Date.now();
    const kind = editKind(this.origin, files);
    if (this.newest === null) {
      // The project was just opened: its newest stored version is the one
      // before.
      const stored = (await storage.versions(project.id))[0];
      if (stored && stored.key !== undefined) {
        this.newest = { key: stored.key, time: 0, kind: 'opened', text: stored.text, before: stored.before ?? '', label: stored.label ?? '', first: false, files: [] };
      }
    }
    const newest = this.newest;
    // Nothing changed since the newest version: it stands for this one.
    if (newest && newest.text === project.text && files.length === 0) return newest.key;
    // Typing on and strokes of the map are kept as one; each picture
    // stroke stays a version of its own (the picture editor's restore
    // point), as does a restore or a change from outside.
    const merge = newest !== null && !newest.first && newest.kind === kind && (kind === 'editor' || kind === 'map') &&
      now - newest.time < MERGE_MS;
    const before = merge ? newest.before : newest ? newest.text : '';
    const first = merge ? newest.first : newest === null;
    const allFiles = merge ? [...newest.files.filter((f) => !files.some((g) => g.path === f.path)), ...files] : files;
    const label = versionLabel(before, project.text, allFiles, this.origin, first);
    const fields = {
      id: project.id, time: now, text: project.text, errors, warnings, size: project.text.length * 2,
      label, kind, before, finishable: { hero: null, friend: null },
    };
    // Every file of the game but the level, whose text the version holds.
    const held = new Map([...project.files].filter(([p]) => p !== project.levelPath));
    const key = await storage.addVersion(fields, held, merge ? newest.key : null);
    if (key === null) return newest?.key;
    this.newest = { key, time: now, kind, text: project.text, before, label, first, files: allFiles };
    return key;
  }

  async settle() {
    const project = this.project;
    if (!project) return;
    this.busy = true;
    try {
      const { preview } = this.parts;
      const engine = this.parts.engine();
      const written = project.files.get(project.levelPath);
      const problems = project.writeLevel();
      // A settle is a few steps, each a task of its own: keys pressed
      // meanwhile are taken between them (a large game's steps take a while).
      await nextTask();
      /** @type {Diagnostic[]} */
      let diagnostics;
      let loaded = false;
      /** @type {number | undefined} */
      let key = this.last?.key;
      if (problems.length > 0) {
        // The file cannot hold the text: the level stays as last written,
        // and the characters are the errors, at their lines.
        diagnostics = problems.map((p) => ({ file: project.levelPath, line: p.line, severity: 'error', message: p.message }));
        loaded = preview.loaded;
      } else {
        // The level goes to the module and to storage only when its bytes
        // changed (a large level costs its copies).
        if (project.files.get(project.levelPath) !== written) {
          this.changed.add(project.levelPath);
          this.unstored.add(project.levelPath);
        }
        engine.sync(project.files, this.changed);
        this.changed = new Set();
        const pending = [...new Set([...this.unstored, project.levelPath])];
        this.unstored = new Set();
        const result = engine.check();
        diagnostics = result.diagnostics;
        await nextTask();
        loaded = preview.restart();
        await nextTask();
        // A file stored as it was changed is not written again.
        await this.fileWrites;
        const stored = pending.filter((p) => this.stored.get(p) !== (project.files.get(p) ?? null) || !this.stored.has(p));
        if (project.writable) {
          const storage = this.parts.storage();
          if (storage) {
            try {
              // The files and the history are written side by side (each
              // a transaction of its own stores).
              const changes = stored.map((p) => /** @type {[string, Uint8Array | null]} */ ([p, project.files.get(p) ?? null]));
              const saving = stored.length === 0 ? Promise.resolve() : storage.saveFiles(project.id, changes).then(() => {
                for (const [p, bytes] of changes) this.stored.set(p, bytes);
              });
              const count = (/** @type {string} */ s) => diagnostics.filter((d) => d.severity === s).length;
              /** @type {import('./version_label.js').FileChange[]} */
              const fileChanges = [...this.fileChanges].map(([path, change]) => ({ path, change }));
              const [saved, kept] = await Promise.allSettled([saving, this.keep(storage, project, fileChanges, count('error'), count('warning'))]);
              if (kept.status === 'fulfilled') key = kept.value;
              if (saved.status === 'rejected') throw saved.reason;
              if (kept.status === 'rejected') throw kept.reason;
            } catch (e) {
              this.parts.onStorageError(e);
            }
          }
        }
      }
      this.known = new Set(project.files.keys());
      this.fileChanges = new Map();
      this.last = { version: ++this.version, diagnostics, text: project.text, loaded, encodable: problems.length === 0, key };
      await this.parts.onSettled(this.last);
    } finally {
      this.busy = false;
      const waiting = this.waiting;
      this.waiting = [];
      for (const w of waiting) w();
    }
  }
}
