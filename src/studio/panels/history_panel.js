// The history panel: the project's settled versions, newest first, each
// with its time and its check verdict; any one can be restored (an edit of
// the text like any other, so it can be undone), and the last version
// without errors is one click.

/**
 * @typedef {import('../main.js').StudioContext} StudioContext
 * @typedef {import('../model/storage.js').Version} Version
 */

/**
 * @param {HTMLElement} element
 * @param {StudioContext} studio
 */
export function mountHistory(element, studio) {
  const heading = document.createElement('h2');
  heading.textContent = 'History';
  const lastGood = document.createElement('button');
  lastGood.type = 'button';
  lastGood.id = 'restore-last-good';
  lastGood.textContent = 'Restore the last version without errors';
  const list = document.createElement('ol');
  list.id = 'history';
  list.setAttribute('aria-label', 'Settled versions, newest first');
  element.append(heading, lastGood, list);

  /** @type {Version[]} */
  let versions = [];
  let refreshing = false;
  let again = false;

  async function refresh() {
    if (refreshing) {
      again = true;
      return;
    }
    refreshing = true;
    try {
      const storage = studio.storage();
      versions = storage ? await storage.versions(studio.project().id) : [];
    } catch (e) {
      versions = [];
    } finally {
      refreshing = false;
    }
    if (again) {
      again = false;
      refresh();
      return;
    }
    render();
  }

  function render() {
    const current = studio.project().text;
    lastGood.disabled = !studio.project().writable || !versions.some((v) => v.errors === 0 && v.text !== current);
    list.replaceChildren(...versions.slice(0, 200).map((v) => {
      const item = document.createElement('li');
      const time = new Date(v.time);
      const verdict = v.errors === 0 && v.warnings === 0 ? 'no problems'
        : `${v.errors} ${v.errors === 1 ? 'error' : 'errors'}, ${v.warnings} ${v.warnings === 1 ? 'warning' : 'warnings'}`;
      const label = document.createElement('span');
      label.textContent = `${time.toLocaleTimeString()} · ${verdict}`;
      label.className = v.errors > 0 ? 'has-errors' : '';
      const restore = document.createElement('button');
      restore.type = 'button';
      restore.textContent = 'Restore';
      restore.setAttribute('aria-label', `Restore the version of ${time.toLocaleString()} (${verdict})`);
      // A version of the same text may hold other pictures; the newest is what is open.
      restore.disabled = (v.text === current && (!v.files || v === versions[0])) || !studio.project().writable;
      restore.addEventListener('click', () => restoreVersion(v));
      item.append(label, ' ', restore);
      return item;
    }));
  }

  lastGood.addEventListener('click', () => {
    const good = versions.find((v) => v.errors === 0);
    if (good) restoreVersion(good);
  });
  /**
   * Puts the version back: its text, and its pictures and other files where
   * it holds them (one undo step).
   * @param {Version} v
   */
  function restoreVersion(v) {
    const restoring = (async () => {
      const storage = studio.storage();
      const files = storage ? await storage.versionFiles(v) : null;
      studio.restoreVersion(v.text, files);
    })();
    studio.track(restoring);
    return restoring;
  }

  studio.expose('restoreVersion', async (/** @type {number} */ index) => {
    const storage = studio.storage();
    const list = storage ? await storage.versions(studio.project().id) : [];
    if (!list[index]) throw new Error(`no version ${index} in the history (it holds ${list.length})`);
    await restoreVersion(list[index]);
  });
  studio.events.addEventListener('settled', () => refresh());
  studio.events.addEventListener('opened', () => refresh());
}
