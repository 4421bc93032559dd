// The studio's tabs of one browser among themselves: which tab holds a
// project for writing (one at a time; the others show it read-only), which
// projects other tabs hold, and what one tab does to a project that another
// must hear of at once (deleted, renamed).
//
// A project is held with a Web Lock where the browser has them. Where it has
// none (a page served over plain http from another host), the tabs ask each
// other on a BroadcastChannel: a tab that holds the project answers, and of
// two tabs asking at once the one with the smaller id wins; a tab that is
// gone answers nothing, so nothing stays held by it.

const CHANNEL = 'tirva-studio';
const LOCK_PREFIX = 'tirva-studio:';
/** How long a tab without Web Locks waits for another to say it holds a project. */
export const ANSWER_MS = 1000;

/**
 * @typedef {{kind: 'who-holds', id: string, from: string}
 *   | {kind: 'holds', id: string, from: string}
 *   | {kind: 'list-held', from: string}
 *   | {kind: 'deleted', id: string, from: string}
 *   | {kind: 'renamed', id: string, name: string, from: string}} TabMessage
 */

export class Tabs extends EventTarget {
  constructor() {
    super();
    this.id = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
    /** @type {string | null} the project this tab holds for writing */
    this.holding = null;
    /** @type {(() => void) | null} */
    this.releaseLock = null;
    /** @type {Set<(message: TabMessage) => void>} */
    this.waiting = new Set();
    /** @type {BroadcastChannel | null} */
    this.channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(CHANNEL) : null;
    if (this.channel) this.channel.onmessage = (event) => this.heard(event.data);
  }

  /** @param {TabMessage} message */
  heard(message) {
    if (!message || typeof message !== 'object' || message.from === this.id) return;
    for (const w of this.waiting) w(message);
    if ((message.kind === 'who-holds' && message.id === this.holding) || (message.kind === 'list-held' && this.holding)) {
      this.post({ kind: 'holds', id: /** @type {string} */ (this.holding), from: this.id });
    } else if (message.kind === 'deleted' || message.kind === 'renamed') {
      this.dispatchEvent(new CustomEvent(message.kind, { detail: message }));
    }
  }

  /** @param {TabMessage} message */
  post(message) {
    try {
      this.channel?.postMessage(message);
    } catch {
      // A closed channel: the other tabs hear nothing more of this one.
    }
  }

  /**
   * The messages heard for `ms` milliseconds that `keep` keeps.
   * @param {number} ms
   * @param {(message: TabMessage) => boolean} keep
   * @returns {Promise<TabMessage[]>}
   */
  listen(ms, keep) {
    /** @type {TabMessage[]} */
    const heard = [];
    /** @param {TabMessage} m */
    const w = (m) => {
      if (keep(m)) heard.push(m);
    };
    this.waiting.add(w);
    return new Promise((resolve) => setTimeout(() => {
      this.waiting.delete(w);
      resolve(heard);
    }, ms));
  }

  /**
   * Holds the project for writing in this tab, letting go of the one held
   * before; false when another tab holds it.
   * @param {string} id
   * @returns {Promise<boolean>}
   */
  async hold(id) {
    this.release();
    const locks = navigator.locks;
    if (locks) {
      const held = await new Promise((resolve) => {
        locks.request(`${LOCK_PREFIX}${id}`, { ifAvailable: true }, (lock) => {
          if (!lock) {
            resolve(false);
            return undefined;
          }
          resolve(true);
          return new Promise((release) => {
            this.releaseLock = () => release(undefined);
          });
        }).catch(() => resolve(true));
      });
      if (held) this.holding = id;
      return /** @type {boolean} */ (held);
    }
    if (!this.channel) return true;
    const answers = this.listen(ANSWER_MS, (m) => (m.kind === 'holds' && m.id === id) ||
      (m.kind === 'who-holds' && m.id === id && m.from < this.id));
    this.post({ kind: 'who-holds', id, from: this.id });
    if ((await answers).length > 0) return false;
    this.holding = id;
    return true;
  }

  release() {
    this.releaseLock?.();
    this.releaseLock = null;
    this.holding = null;
  }

  /**
   * The projects other tabs hold.
   * @returns {Promise<Set<string>>}
   */
  async heldElsewhere() {
    const held = new Set();
    const locks = navigator.locks;
    if (locks) {
      try {
        const state = await locks.query();
        for (const lock of state.held ?? []) {
          const name = lock.name ?? '';
          if (name.startsWith(LOCK_PREFIX) && name.slice(LOCK_PREFIX.length) !== this.holding) held.add(name.slice(LOCK_PREFIX.length));
        }
      } catch {
        // The browser does not say: the other tabs' answers below still do.
      }
    }
    // Where there are Web Locks every tab holds its project with one.
    if (this.channel && !locks) {
      const answers = this.listen(ANSWER_MS, (m) => m.kind === 'holds');
      this.post({ kind: 'list-held', from: this.id });
      for (const m of await answers) if (m.kind === 'holds' && m.id !== this.holding) held.add(m.id);
    }
    return held;
  }

  /** @param {string} id */
  deleted(id) {
    this.post({ kind: 'deleted', id, from: this.id });
  }

  /** @param {string} id @param {string} name */
  renamed(id, name) {
    this.post({ kind: 'renamed', id, name, from: this.id });
  }
}
