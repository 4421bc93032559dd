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
 * @typedef {{version: number, diagnostics: Diagnostic[], text: string, loaded: boolean, encodable: boolean}} Verdict
 */

export const SETTLE_MS = 250;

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
  }

  /**
   * Follows another project; its first settle is at once.
   * @param {Project} project
   */
  follow(project) {
    this.project = project;
    this.changed = new Set(project.files.keys());
    this.unstored = new Set();
    this.last = null;
    project.addEventListener('text', (event) => {
      const { text, origin } = /** @type {CustomEvent} */ (event).detail;
      if (this.project !== project) return;
      this.storeDraft(project, text);
      this.schedule(origin === 'editor' ? SETTLE_MS : 0);
    });
    project.addEventListener('file', (event) => {
      const { path, origin } = /** @type {CustomEvent} */ (event).detail;
      if (this.project !== project) return;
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
  async storeFiles(project, paths) {
    const storage = this.parts.storage();
    if (!storage || !project.writable) return;
    try {
      await storage.saveFiles(project.id, paths.map((p) => [p, project.files.get(p) ?? null]));
    } catch (e) {
      this.parts.onStorageError(e);
    }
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

  async settle() {
    const project = this.project;
    if (!project) return;
    this.busy = true;
    try {
      const { preview } = this.parts;
      const engine = this.parts.engine();
      const problems = project.writeLevel();
      // A settle is a few steps, each a task of its own: keys pressed
      // meanwhile are taken between them (a large game's steps take a while).
      await nextTask();
      /** @type {Diagnostic[]} */
      let diagnostics;
      let loaded = false;
      if (problems.length > 0) {
        // The file cannot hold the text: the level stays as last written,
        // and the characters are the errors, at their lines.
        diagnostics = problems.map((p) => ({ file: project.levelPath, line: p.line, severity: 'error', message: p.message }));
        loaded = preview.loaded;
      } else {
        this.changed.add(project.levelPath);
        engine.sync(project.files, this.changed);
        this.changed = new Set();
        const stored = [...new Set([...this.unstored, project.levelPath])];
        this.unstored = new Set();
        const result = engine.check();
        diagnostics = result.diagnostics;
        await nextTask();
        loaded = preview.restart();
        await nextTask();
        if (project.writable) {
          const storage = this.parts.storage();
          if (storage) {
            try {
              await storage.saveFiles(project.id, stored.map((p) => [p, project.files.get(p) ?? null]));
              const count = (/** @type {string} */ s) => diagnostics.filter((d) => d.severity === s).length;
              // Every file of the game but the level, whose text the version holds.
              const files = new Map([...project.files].filter(([p]) => p !== project.levelPath));
              await storage.addVersion({
                id: project.id, time: Date.now(), text: project.text,
                errors: count('error'), warnings: count('warning'), size: project.text.length * 2,
              }, files);
            } catch (e) {
              this.parts.onStorageError(e);
            }
          }
        }
      }
      this.last = { version: ++this.version, diagnostics, text: project.text, loaded, encodable: problems.length === 0 };
      await this.parts.onSettled(this.last);
    } finally {
      this.busy = false;
      const waiting = this.waiting;
      this.waiting = [];
      for (const w of waiting) w();
    }
  }
}
