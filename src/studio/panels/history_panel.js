// The history panel: the project's settled versions, newest first, each
// labelled with what changed (lines of text, cells painted, pictures drawn
// or added) and its verdict (the check's errors and warnings, and whether
// each character can reach the end); each can be compared with the one
// before it and restored (an edit of the text like any other, so it can be
// undone). One click restores the last version that could be finished, and
// one finds the edit that broke the game: replaying over the history, the
// first version after the last one that worked, what changed in it, and
// the first move where the way through now departs.
import { ExplorerClient } from '../bridge/explorer_client.js';
import { diffLines, diffText } from '../model/version_label.js';
import { encodeLevel } from '../model/encoding.js';

/**
 * @typedef {import('../main.js').StudioContext} StudioContext
 * @typedef {import('../model/storage.js').Version} Version
 * @typedef {import('../bridge/explorer_client.js').ExploreResult} ExploreResult
 * @typedef {import('../bridge/explorer_client.js').ReplayResult} ReplayResult
 */

const WHO = /** @type {const} */ (['hero', 'friend']);
const PINNED = ['images/solution-hero.txt', 'images/solution-friend.txt'];
/** The explorer's bound for a version of the history, as the panel's first search. */
const BOUND = 200000;

/**
 * @param {HTMLElement} element
 * @param {StudioContext} studio
 */
export function mountHistory(element, studio) {
  const { t } = studio;
  const lang = () => document.documentElement.lang || 'en';
  const heading = document.createElement('h2');
  heading.dataset.msg = 'studio.panel.history';
  const lastGood = document.createElement('button');
  lastGood.type = 'button';
  lastGood.id = 'restore-last-good';
  lastGood.dataset.msg = 'history.last-good';
  const breaking = document.createElement('button');
  breaking.type = 'button';
  breaking.id = 'find-breaking-edit';
  breaking.dataset.msg = 'history.find-breaking';
  const found = document.createElement('div');
  found.className = 'breaking-edit';
  found.setAttribute('role', 'status');
  const list = document.createElement('ol');
  list.id = 'history';
  list.dataset.msgLabel = 'history.list';
  element.append(heading, lastGood, breaking, found, list);
  /** Says the search's last answer again, in the language now spoken. */
  let sayFound = () => {};
  /** @param {() => void} say */
  const foundSays = (say) => {
    sayFound = say;
    say();
  };
  studio.events.addEventListener('language', () => {
    sayFound();
    render();
  });

  /** @type {Version[]} newest first */
  let versions = [];
  /** @type {Map<number, {hero: boolean | null, friend: boolean | null}>} the verdicts heard, by key */
  const heard = new Map();
  /** The reads of the history, one after another; the last one's is shown. */
  let reading = Promise.resolve();

  /** Reads the history again and shows it; resolves once this read is shown. */
  function refresh() {
    reading = reading.then(async () => {
      try {
        const storage = studio.storage();
        versions = storage ? await storage.versions(studio.project().id) : [];
      } catch (e) {
        versions = [];
      }
      render();
    });
    return reading;
  }

  /** @param {Version} v */
  const finishable = (v) => (v.key !== undefined && heard.get(v.key)) || v.finishable || { hero: null, friend: null };
  /** A version without errors that neither character is known to be unable to finish. */
  const mayBeFinished = (/** @type {Version} */ v) => v.errors === 0 && finishable(v).hero !== false && finishable(v).friend !== false;

  /**
   * A version's label in the language now spoken: it is kept as
   * version_label.js words it, each part of it said anew here.
   * @param {string} label
   */
  function labelText(label) {
    if (lang() === 'en') return label;
    return label.split(', ').map((part) => {
      const counted = /^(\d+) (cells?|lines?) (painted|added|taken out|changed)$/.exec(part);
      if (counted) return t(`history.label.${counted[2].replace(/s$/, '')}-${counted[3].replace(' ', '-')}`, counted[1]);
      const file = /^(picture|file) (.+) (added|removed|drawn)$/.exec(part);
      if (file) return t(`history.label.${file[1]}-${file[3]}`, file[2]);
      const key = `history.label.${part.replace(/ /g, '-')}`;
      return /^[a-z ]+$/.test(part) && t(key) !== key ? t(key) : part;
    }).join(', ');
  }

  /** @param {Version} v */
  function verdictText(v) {
    // The counts and their plural forms are the module's, as `tirva --check` ends.
    const check = v.errors === 0 && v.warnings === 0 ? t('history.no-problems')
      : studio.engine().checkSummary(v.errors, v.warnings, lang());
    const f = finishable(v);
    const said = WHO.map((who, c) => (f[who] === null ? '' : t(`history.${f[who] ? 'can' : 'cannot'}.${c}`))).filter(Boolean);
    return said.length ? `${check}; ${said.join(', ')}` : check;
  }

  function render() {
    const current = studio.project().text;
    const writable = studio.project().writable;
    lastGood.disabled = !writable || !versions.some((v) => mayBeFinished(v) && v.text !== current);
    list.replaceChildren(...versions.slice(0, 200).map((v, i) => {
      const item = document.createElement('li');
      item.dataset.key = String(v.key);
      const time = new Date(v.time);
      const verdict = verdictText(v);
      const label = document.createElement('span');
      label.className = 'version-label';
      label.textContent = `${time.toLocaleTimeString(lang())} · ${v.label ? labelText(v.label) : t('history.a-version')} · ${verdict}`;
      const f = finishable(v);
      label.classList.toggle('has-errors', v.errors > 0 || f.hero === false || f.friend === false);
      const compare = document.createElement('button');
      compare.type = 'button';
      compare.textContent = t('history.compare');
      compare.setAttribute('aria-label', t('history.compare.label', time.toLocaleString(lang())));
      const diff = document.createElement('pre');
      diff.className = 'version-diff';
      diff.hidden = true;
      compare.addEventListener('click', () => {
        diff.textContent = versionDiff(v, versions[i + 1]);
        diff.hidden = !diff.hidden;
      });
      const restore = document.createElement('button');
      restore.type = 'button';
      restore.textContent = t('history.restore');
      restore.setAttribute('aria-label', t('history.restore.label', time.toLocaleString(lang()), verdict));
      // A version of the same text may hold other pictures; the newest is what is open.
      restore.disabled = (v.text === current && (!v.files || v === versions[0])) || !writable;
      restore.addEventListener('click', () => restoreVersion(v));
      item.append(label, ' ', compare, ' ', restore, diff);
      return item;
    }));
  }

  /**
   * The diff of a version's level text against the one before it, with the
   * other files it changed named.
   * @param {Version} v
   * @param {Version | undefined} previous
   */
  function versionDiff(v, previous) {
    const before = previous ? previous.text : (v.before ?? '');
    const text = diffText(diffLines(before, v.text));
    const pictures = (v.label ?? '').split(', ').filter((p) => /^(picture|file) /.test(p));
    return [text || t('history.same-text'), ...pictures].join('\n');
  }

  /**
   * Restores the newest version (other than the text as it is) that has no
   * errors and that both characters can finish; a verdict the explorer
   * has not given yet (its search was cut short by the next change) is
   * found out now. Resolves to the version restored, or null.
   */
  async function restoreLastFinishable() {
    await refresh();
    const current = studio.project().text;
    for (const v of versions) {
      if (v.text === current || !mayBeFinished(v)) continue;
      if (!(await works(v, 0, null)) || !(await works(v, 1, null))) continue;
      await restoreVersion(v);
      return v;
    }
    return null;
  }
  lastGood.addEventListener('click', () => {
    lastGood.disabled = true;
    restoreLastFinishable().catch(() => null).finally(() => render());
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

  // --- the breaking edit -----------------------------------------------------------
  /** @type {ExplorerClient | null} its own worker, so the panel's search goes on */
  let client = null;
  /** @type {Map<string, Map<string, Uint8Array> | null>} the files of the versions read, by their list */
  const heldFiles = new Map();

  /**
   * The game's files as a version holds them: its pictures and other files
   * where it holds them (else the project's), and its level text in the
   * level's encoding.
   * @param {Version} v
   * @returns {Promise<Array<[string, Uint8Array]>>}
   */
  async function filesOf(v) {
    const project = studio.project();
    const storage = studio.storage();
    // Versions that list the same contents share one read of them (and the
    // worker is sent only what differs).
    const listed = JSON.stringify(v.files ?? null);
    let held = heldFiles.get(listed);
    if (held === undefined) {
      held = storage ? await storage.versionFiles(v) : null;
      heldFiles.set(listed, held);
    }
    const { bytes } = encodeLevel(v.text, project.level);
    /** @type {Map<string, Uint8Array>} */
    const files = new Map(held ?? [...project.files].filter(([path]) => path !== project.levelPath));
    files.set(project.levelPath, bytes ?? project.files.get(project.levelPath) ?? new Uint8Array(0));
    return [...files];
  }

  /**
   * One version played: the explorer's search for a character, or a pinned
   * solution's replay on it.
   * @param {Version} v
   * @param {0 | 1} c
   * @param {Uint8Array | null} pinned
   * @returns {Promise<{result: ExploreResult | null, replay: ReplayResult | null}>}
   */
  async function play(v, c, pinned) {
    client ??= new ExplorerClient();
    /** @type {{result: ExploreResult | null, replay: ReplayResult | null}} */
    const out = { result: null, replay: null };
    await client.run({ files: await filesOf(v), maxStates: BOUND, characters: pinned ? [] : [c], pinned: pinned ? [{ character: c, script: pinned }] : [] }, {
      explored: (_c, result) => { out.result = result; },
      replayed: (_c, replay) => { out.replay = replay; },
    });
    return out;
  }

  /** Whether the verdicts the explorer gave are taken as they are (the benchmark plays every version). */
  let trustVerdicts = true;

  /** @param {Version} v @param {0 | 1} c @param {Uint8Array | null} pinned */
  async function works(v, c, pinned) {
    if (!pinned && trustVerdicts) {
      const known = finishable(v)[WHO[c]];
      if (known !== null) return known;
    }
    const { result, replay } = await play(v, c, pinned);
    return pinned ? Boolean(replay && replay.finishes) : Boolean(result && result.reachable);
  }

  /**
   * What is broken now: a character's end out of reach, or its pinned
   * solution no longer finishing; null when nothing is.
   * @returns {{c: 0 | 1, pinned: Uint8Array | null} | null}
   */
  function brokenNow() {
    const explorer = /** @type {any} */ (globalThis).studio.explorer;
    const results = explorer ? explorer.results() : [null, null];
    const replays = explorer ? explorer.replays() : [null, null];
    for (const c of /** @type {Array<0 | 1>} */ ([0, 1])) {
      const pin = studio.project().read(PINNED[c]);
      if (pin && replays[c] && !replays[c].finishes) return { c, pinned: pin };
    }
    for (const c of /** @type {Array<0 | 1>} */ ([0, 1])) if (results[c] && !results[c].reachable) return { c, pinned: null };
    return null;
  }

  async function findBreakingEdit() {
    await studio.settled();
    const explorer = /** @type {any} */ (globalThis).studio.explorer;
    if (explorer) await explorer.done();
    await refresh();
    const broken = brokenNow();
    if (!broken) {
      foundSays(() => { found.textContent = t('history.nothing-broken'); });
      return null;
    }
    const { c, pinned } = broken;
    heldFiles.clear();
    const what = () => t(`history.what.${pinned ? 'pinned' : 'end'}.${c}`);
    foundSays(() => { found.textContent = t('history.looking', what()); });
    // Newest first: the first version that works, going back, is the last
    // good one; the version after it broke the game.
    for (let i = 1; i < versions.length; ++i) {
      if (!(await works(versions[i], c, pinned))) continue;
      const good = versions[i], bad = versions[i - 1];
      // Where the way that worked departs now: the pinned solution, or the
      // good version's shortest solution, replayed on the broken version.
      let departs = () => '';
      let script = pinned;
      if (!script) {
        const { result } = await play(good, c, null);
        script = result && result.solution ? new TextEncoder().encode(result.solution) : null;
      }
      if (script) {
        const { replay } = await play(bad, c, script);
        if (replay && !replay.finishes && replay.line > 0) {
          departs = replay.then
            ? () => t(`history.departs.${c}`, replay.key, replay.line, replay.now, replay.then)
            : () => t(`history.departs-last.${c}`, replay.key, replay.now);
        }
      }
      const diff = diffText(diffLines(good.text, bad.text));
      const answer = { id: /** @type {number} */ (bad.key), label: bad.label ?? '', diff, departs: departs(), character: WHO[c] };
      foundSays(() => showFound({ ...answer, label: labelText(answer.label), departs: departs() }, bad));
      return answer;
    }
    foundSays(() => { found.textContent = t('history.never', what()); });
    return null;
  }

  /**
   * @param {{id: number, label: string, diff: string, departs: string}} answer
   * @param {Version} bad
   */
  function showFound(answer, bad) {
    const title = document.createElement('p');
    const time = new Date(bad.time).toLocaleTimeString(lang());
    title.textContent = answer.departs ? t('history.broke-departs', time, answer.label, answer.departs) : t('history.broke', time, answer.label);
    const pre = document.createElement('pre');
    pre.className = 'version-diff';
    pre.textContent = answer.diff;
    const restore = document.createElement('button');
    restore.type = 'button';
    restore.textContent = t('history.restore-before');
    restore.addEventListener('click', () => {
      const i = versions.findIndex((v) => v.key === bad.key);
      if (i >= 0 && versions[i + 1]) restoreVersion(versions[i + 1]);
    });
    found.replaceChildren(title, pre, restore);
    for (const item of list.querySelectorAll('li')) item.classList.toggle('breaking', item.dataset.key === String(bad.key));
  }

  breaking.addEventListener('click', () => {
    findBreakingEdit().catch((e) => {
      foundSays(() => { found.textContent = t('history.failed', e instanceof Error ? e.message : e); });
    });
  });

  studio.events.addEventListener('explored', (event) => {
    const { key, character, finishable: can, stopped } = /** @type {CustomEvent} */ (event).detail;
    if (key === undefined) return;
    const f = { ...(heard.get(key) ?? { hero: null, friend: null }) };
    // A search that stopped before the end does not know.
    f[WHO[character]] = can ? true : stopped ? null : false;
    heard.set(key, f);
    studio.storage()?.updateVersion(key, { finishable: f }).catch(() => {});
    render();
  });
  studio.events.addEventListener('settled', () => refresh());
  studio.events.addEventListener('opened', () => {
    heard.clear();
    refresh();
  });

  studio.expose('history', async () => {
    await studio.settled();
    await refresh();
    return versions.map((v) => ({
      id: v.key, time: v.time, label: v.label ?? '',
      verdict: { errors: v.errors, warnings: v.warnings, finishable: { ...finishable(v) } },
    }));
  });
  studio.expose('restore', async (/** @type {number} */ id) => {
    await refresh();
    const v = versions.find((x) => x.key === id);
    if (!v) throw new Error(`no version ${id} in the history`);
    await restoreVersion(v);
    await studio.settled();
  });
  studio.expose('restoreLastFinishable', async () => {
    await studio.settled();
    const v = await restoreLastFinishable();
    await studio.settled();
    return v ? v.key : null;
  });
  studio.expose('diff', async (/** @type {number} */ id) => {
    await refresh();
    const i = versions.findIndex((x) => x.key === id);
    return i < 0 ? null : versionDiff(versions[i], versions[i + 1]);
  });
  studio.expose('findBreakingEdit', async (/** @type {{replayAll?: boolean}} */ options = {}) => {
    trustVerdicts = !options.replayAll;
    try {
      return await findBreakingEdit();
    } finally {
      trustVerdicts = true;
    }
  });
}
