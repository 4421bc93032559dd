// The explorer panel: after each settled change that loads, `tirva
// --explore` for both characters in a Web Worker (the next change cancels
// it), as many states each as the module's first bound unless the author
// asks to search further; the lines as the native explorer prints them,
// each warning also at its line in the editor; a play button for each dead
// end and each shortest solution, which replays its moves in the preview
// from the start of play; a pinned solution per character
// (images/solution-hero.txt, images/solution-friend.txt), replayed after
// every change, with what became of it and whether the explorer found a
// shorter way.
import { ExplorerClient } from '../bridge/explorer_client.js';
import { REPLAY_SPEEDS } from './preview.js';
import { rules } from '../model/rules.js';

/**
 * @typedef {import('../main.js').StudioContext} StudioContext
 * @typedef {import('../bridge/explorer_client.js').ExploreResult} ExploreResult
 * @typedef {import('../bridge/explorer_client.js').ReplayResult} ReplayResult
 */

/** The states per character of the search after each change, and of the search further (the module's). */
const firstBound = () => rules().explorerStates.first;
const furtherBound = () => rules().explorerStates.further;
const WHO = ['hero', 'friend'];
/**
 * The pinned solution's file of a character (the module's).
 * @param {0 | 1} c
 */
const pinnedPath = (c) => rules().pinned[c];

/**
 * @param {HTMLElement} element
 * @param {StudioContext} studio
 */
export function mountExplorer(element, studio) {
  const { t } = studio;
  /** A count as the page's language writes it. @param {number} n */
  const count = (n) => n.toLocaleString(document.documentElement.lang || 'en');
  const heading = document.createElement('h2');
  heading.dataset.msg = 'studio.panel.explorer';
  const state = document.createElement('p');
  state.className = 'summary';
  state.setAttribute('role', 'status');
  const speed = document.createElement('select');
  speed.dataset.msgLabel = 'explorer.speed';
  for (const value of ['game', 'fast', 'instant']) {
    const option = new Option('', value);
    option.dataset.msg = `explorer.speed.${value}`;
    speed.append(option);
  }
  speed.value = 'fast';
  const further = document.createElement('button');
  further.type = 'button';
  further.hidden = true;
  const boxes = [0, 1].map((c) => {
    const box = document.createElement('div');
    box.className = 'explorer-character';
    box.dataset.character = String(c);
    const lines = document.createElement('ul');
    lines.dataset.msgLabel = `explorer.lines.${c}`;
    const pinned = document.createElement('p');
    pinned.className = 'pinned';
    box.append(lines, pinned);
    return { box, lines, pinned };
  });
  const speedLabel = document.createElement('label');
  const speedText = document.createElement('span');
  speedText.dataset.msg = 'explorer.replays';
  speedLabel.append('▶ ', speedText, ' ', speed);
  element.append(heading, state, further, speedLabel, ...boxes.map((b) => b.box));

  const client = new ExplorerClient();
  client.spare();
  let bound = firstBound();
  let generation = 0;
  /** @type {Array<ExploreResult | null>} */
  let results = [null, null];
  /** @type {Array<ReplayResult | null>} */
  let replays = [null, null];
  /** @type {number[]} the worker's time for each character's search, ms */
  let timings = [0, 0];
  /** @type {Promise<void>} the run for the last settled change */
  let current = Promise.resolve();
  /** @type {Array<{file: string, line: number, severity: 'warning', message: string}>} */
  let marks = [];
  /** @type {() => string} the state line, said again in another language */
  let stateText = () => '';
  /** @param {() => string} text */
  const say = (text) => {
    stateText = text;
    state.textContent = text();
  };
  const sayFurther = () => {
    further.textContent = t('explorer.further', count(furtherBound()));
  };
  sayFurther();
  studio.events.addEventListener('language', () => {
    sayFurther();
    state.textContent = stateText();
    marks = [];
    show(0);
    show(1);
  });

  further.addEventListener('click', () => {
    bound = furtherBound();
    current = run();
  });

  studio.events.addEventListener('settled', () => {
    bound = firstBound();
    current = run();
  });

  /** The settled version this run is about. */
  /** @type {import('../model/live.js').Verdict | null} */
  let runVerdict = null;

  async function run() {
    const mine = ++generation;
    const verdict = studio.verdict();
    // A search further on the same version says its verdict again: the
    // error of the first search goes.
    if (verdict && verdict === runVerdict) verdict.diagnostics = verdict.diagnostics.filter((d) => !d.explorer);
    runVerdict = verdict;
    studio.events.dispatchEvent(new CustomEvent('overlay', { detail: { character: 0, overlay: null } }));
    studio.events.dispatchEvent(new CustomEvent('overlay', { detail: { character: 1, overlay: null } }));
    results = [null, null];
    replays = [null, null];
    marks = [];
    for (const b of boxes) {
      b.lines.replaceChildren();
      b.pinned.textContent = '';
    }
    further.hidden = true;
    if (verdict && !verdict.loaded) {
      client.cancel();
      say(() => t('explorer.no-level'));
      return;
    }
    const project = studio.project();
    const files = [...project.files.entries()];
    const pinned = [];
    for (const c of /** @type {Array<0|1>} */ ([0, 1])) {
      const bytes = project.read(pinnedPath(c));
      if (bytes) pinned.push({ character: c, script: bytes });
    }
    const searching = () => t('explorer.exploring', count(bound));
    say(searching);
    /** @type {Array<number | null>} states looked at so far, per character */
    const looked = [null, null];
    const begun = performance.now();
    const { cancelled } = await client.run(
      { files, maxStates: bound, characters: [0, 1], pinned },
      {
        explored: (c, result, ms) => {
          if (mine !== generation) return;
          results[c] = result;
          timings[c] = ms;
          noteVerdict(c, result);
          show(c);
        },
        replayed: (c, result) => {
          if (mine !== generation) return;
          replays[c] = result;
          show(c);
        },
        failed: (message) => {
          if (mine === generation) say(() => t('explorer.failed', message));
        },
        progress: (c, states) => {
          if (mine !== generation || results[c]) return;
          looked[c] = states;
          say(() => `${searching()} ${looked.map((n, i) => (n === null ? '' : t(`explorer.looked.${i}`, count(n)))).filter(Boolean).join(', ')}`);
        },
      },
    );
    if (cancelled || mine !== generation) return;
    const stopped = results.some((r) => r && r.stopped);
    further.hidden = !stopped || bound >= furtherBound();
    const ms = Math.round(performance.now() - begun), at = count(bound);
    say(() => (stopped ? t('explorer.done-stopped', ms, at) : t('explorer.done', ms)));
  }

  /** @param {0 | 1} c */
  function show(c) {
    const result = results[c];
    const { lines, pinned } = boxes[c];
    if (result) {
      const printed = result.stdout.replace(/\n$/, '').split('\n');
      lines.replaceChildren(...printed.map((text, i) => {
        const item = document.createElement('li');
        const warning = i > 0 ? result.warnings[i - 1] : null;
        const line = document.createElement(warning && warning.line > 0 ? 'button' : 'span');
        line.className = i === 0 ? (result.reachable ? 'explorer-summary' : 'explorer-summary error') : 'explorer-warning';
        if (i === 0 && !result.reachable) line.setAttribute('role', 'alert');
        line.textContent = text;
        if (line instanceof HTMLButtonElement && warning) {
          line.type = 'button';
          line.addEventListener('click', () => studio.editor.goToLine(warning.line));
        }
        item.append(line);
        const play = i === 0 ? (result.reachable ? result.play : '') : warning?.play ?? '';
        if (play) {
          const b = document.createElement('button');
          b.type = 'button';
          b.className = 'explorer-play';
          b.textContent = '▶';
          b.setAttribute('aria-label', t(i === 0 ? `explorer.play.${c}` : `explorer.play-way.${c}`));
          b.addEventListener('click', () => { playInPreview(c, play); });
          item.append(b);
        }
        if (i === 0 && result.reachable) {
          const pin = document.createElement('button');
          pin.type = 'button';
          pin.className = 'explorer-pin';
          pin.textContent = t('explorer.pin');
          pin.setAttribute('aria-label', t(`explorer.pin.${c}`, pinnedPath(c)));
          pin.addEventListener('click', () => pinSolution(c));
          item.append(pin);
        }
        return item;
      }));
      for (const w of result.warnings) {
        if (w.line > 0) marks.push({ file: w.file, line: w.line, severity: 'warning', message: w.message });
      }
      const verdict = studio.verdict();
      if (verdict) studio.editor.showDiagnostics([...verdict.diagnostics, ...marks]);
      studio.events.dispatchEvent(new CustomEvent('overlay', { detail: { character: c, overlay: result.overlay } }));
    }
    pinned.textContent = pinnedText(c);
  }

  /**
   * A game the character cannot finish is an error of the level: in the
   * problems list and diagnostics() too; the history hears whether it can
   * be finished.
   * @param {0 | 1} c
   * @param {ExploreResult} result
   */
  function noteVerdict(c, result) {
    const verdict = studio.verdict();
    if (!verdict || verdict !== runVerdict) return;
    // While the text holds a character its file cannot, the problems are
    // those characters alone (the search ran on the file as last written).
    if (result.unfinishable && verdict.encodable) {
      // At its line among the level's lines, as the check orders them.
      const { line, message } = result.unfinishable;
      const list = verdict.diagnostics;
      let at = list.findIndex((d) => d.file !== 'images/level.txt' || d.line > line);
      if (at < 0) at = list.length;
      list.splice(at, 0, { file: 'images/level.txt', line, severity: 'error', message, explorer: true });
    }
    studio.events.dispatchEvent(new CustomEvent('problems', { detail: verdict }));
    studio.events.dispatchEvent(new CustomEvent('explored', {
      detail: { version: verdict.version, key: verdict.key, character: c, finishable: result.reachable, stopped: result.stopped },
    }));
  }

  /** @param {0 | 1} c */
  function pinnedText(c) {
    const replay = replays[c];
    if (!studio.project().read(pinnedPath(c))) return '';
    if (!replay) return t('explorer.pinned.replaying');
    if (replay.problem) return t('explorer.pinned.problem', pinnedPath(c), replay.problem);
    if (!replay.finishes) {
      return replay.then
        ? t(`explorer.pinned.departs.${c}`, replay.line, pinnedPath(c), replay.key, replay.now, replay.then)
        : t(`explorer.pinned.short.${c}`, replay.key, replay.line, replay.now);
    }
    const result = results[c];
    return result && result.reachable && result.presses !== undefined && result.presses < replay.keysInPlay
      ? t('explorer.pinned.shorter', replay.keysInPlay, result.presses) : t('explorer.pinned.finishes', replay.keysInPlay);
  }

  /**
   * Replays moves from the start of play in the preview, for that character.
   * @param {0 | 1} c
   * @param {string} play headless lines: key NAME, tick N
   */
  function playInPreview(c, play) {
    const done = studio.preview.replay(c, play, /** @type {keyof typeof REPLAY_SPEEDS} */ (speed.value));
    studio.preview.canvas.focus();
    return done;
  }

  /** @param {0 | 1} c */
  function pinSolution(c) {
    const result = results[c];
    if (!result || !result.solution) return;
    studio.project().write(pinnedPath(c), new TextEncoder().encode(result.solution), 'explorer');
  }

  studio.expose('overlay', async (/** @type {string | number} */ who) => {
    await studio.settled();
    await current;
    const c = who === 'friend' || who === 1 ? 1 : 0;
    const r = results[c];
    if (!r || !r.overlay) return { reachable: [], deadEnds: [] };
    return { reachable: r.overlay.reachable.map((p) => [...p]), deadEnds: r.overlay.deadEnds.map((d) => [d.column, d.row]) };
  });
  studio.expose('explore', async () => {
    await studio.settled();
    await current;
    const lines = (/** @type {ExploreResult | null} */ r) => (r ? r.stdout.replace(/\n$/, '').split('\n') : []);
    return { hero: lines(results[0]), friend: lines(results[1]) };
  });
  studio.expose('explorer', {
    results: () => results.map((r) => (r ? { ...r } : null)),
    replays: () => replays.map((r) => (r ? { ...r } : null)),
    /** The worker's time for each character's last search (load, search, report), ms. */
    timings: () => [...timings],
    /** @param {0 | 1} c */
    pin: (c) => pinSolution(c),
    /** @param {0 | 1} c @param {number} i the warning's index, -1 for the shortest solution */
    play(c, i, how = 'instant') {
      const r = results[c];
      const script = r ? (i < 0 ? r.play : r.warnings[i]?.play) : '';
      if (!script) return Promise.resolve();
      speed.value = how;
      return playInPreview(c, script);
    },
    /** @param {0 | 1} c @param {string} script @param {string} [how] */
    replay(c, script, how = 'instant') {
      speed.value = how;
      return playInPreview(c, script);
    },
    further() {
      bound = furtherBound();
      current = run();
      return current;
    },
    done: () => current,
  });
}
