// The studio's one undo order: every edit, whichever panel made it, is one
// step, and Ctrl+Z anywhere undoes the last one. A text step (typing, a map
// stroke, a restored text) is the editor's own history step, which the
// editor reports here; a file step (a picture stroke, a picture added,
// replaced or removed) holds the file's bytes before and after. Steps made
// inside group() are one step (a restored version: its text and its files).

/**
 * @typedef {import('./project.js').Project} Project
 * @typedef {{path: string, before: Uint8Array | null, after: Uint8Array | null}} FileChange
 * @typedef {{text: number, files: FileChange[]}} Step (`text`: how many of the editor's steps it holds)
 * @typedef {{undo: () => boolean, redo: () => boolean, isolate: () => void}} TextHistory
 */

/** The most steps kept; the oldest go first. */
export const MAX_STEPS = 500;

export class UndoOrder extends EventTarget {
  /**
   * @param {() => Project} project
   * @param {TextHistory} text the editor's history
   */
  constructor(project, text) {
    super();
    this.project = project;
    this.textHistory = text;
    /** @type {Step[]} */
    this.done = [];
    /** @type {Step[]} */
    this.undone = [];
    /** @type {Step | null} the group being made */
    this.open = null;
    /** True while a step is being undone or redone (its changes are no new step). */
    this.replaying = false;
  }

  /** Another project is open: nothing of the last one can be undone. */
  clear() {
    this.done = [];
    this.undone = [];
    this.open = null;
  }

  /** @param {Step} step */
  push(step) {
    if (this.replaying) return;
    if (this.open) {
      this.open.text += step.text;
      this.open.files.push(...step.files);
      return;
    }
    this.done.push(step);
    if (this.done.length > MAX_STEPS) this.done.shift();
    this.undone = [];
    // Typing after this step must not join the editor's step before it.
    if (step.files.length > 0) this.textHistory.isolate();
    this.changed();
  }

  /** The editor made a step of its own history. */
  textStep() {
    this.push({ text: 1, files: [] });
  }

  /**
   * A file changed (the level file is the text's, and is no file step).
   * @param {FileChange} change
   */
  fileStep(change) {
    if (change.path === this.project().levelPath) return;
    this.push({ text: 0, files: [change] });
  }

  /**
   * Runs `edits`; what they change is one step.
   * @template T
   * @param {() => T} edits
   * @returns {T}
   */
  group(edits) {
    if (this.open || this.replaying) return edits();
    const step = (this.open = { text: 0, files: [] });
    try {
      return edits();
    } finally {
      this.open = null;
      if (step.text > 0 || step.files.length > 0) this.push(step);
    }
  }

  canUndo() {
    return this.done.length > 0;
  }

  canRedo() {
    return this.undone.length > 0;
  }

  /** Undoes the last step; false when there is none (or the project is read-only). */
  undo() {
    const step = this.done.at(-1);
    if (!step || !this.project().writable) return false;
    this.done.pop();
    this.replay(() => {
      for (let i = step.files.length - 1; i >= 0; --i) this.put(step.files[i].path, step.files[i].before);
      for (let i = 0; i < step.text; ++i) this.textHistory.undo();
    });
    this.undone.push(step);
    this.changed();
    return true;
  }

  redo() {
    const step = this.undone.at(-1);
    if (!step || !this.project().writable) return false;
    this.undone.pop();
    this.replay(() => {
      for (let i = 0; i < step.text; ++i) this.textHistory.redo();
      for (const f of step.files) this.put(f.path, f.after);
    });
    this.done.push(step);
    this.changed();
    return true;
  }

  /** @param {() => void} action */
  replay(action) {
    this.replaying = true;
    try {
      action();
    } finally {
      this.replaying = false;
    }
  }

  /** @param {string} path @param {Uint8Array | null} bytes */
  put(path, bytes) {
    const project = this.project();
    if (bytes === null) project.remove(path, 'undo');
    else project.write(path, bytes, 'undo');
  }

  changed() {
    this.dispatchEvent(new Event('change'));
  }
}
