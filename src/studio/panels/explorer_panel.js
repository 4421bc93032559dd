// The explorer panel: after each settled change that loads, `tirva
// --explore` for both characters in a Web Worker (the next change cancels
// it), 200 000 states each unless the author asks to search further; the
// lines as the native explorer prints them, each warning also at its line
// in the editor; a play button for each dead end and each shortest
// solution, which replays its moves in the preview from the start of play;
// a pinned solution per character (images/solution-hero.txt,
// images/solution-friend.txt), replayed after every change, with what
// became of it and whether the explorer found a shorter way.
import { ExplorerClient } from '../bridge/explorer_client.js';

/**
 * @typedef {import('../main.js').StudioContext} StudioContext
 * @typedef {import('../bridge/explorer_client.js').ExploreResult} ExploreResult
 * @typedef {import('../bridge/explorer_client.js').ReplayResult} ReplayResult
 */

export const FIRST_BOUND = 200000;
export const FURTHER_BOUND = 1000000;
const WHO = ['hero', 'friend'];
const PINNED = ['images/solution-hero.txt', 'images/solution-friend.txt'];

/**
 * @param {HTMLElement} element
 * @param {StudioContext} studio
 */
export function mountExplorer(element, studio) {
  const heading = document.createElement('h2');
  heading.textContent = 'Explorer';
  const state = document.createElement('p');
  state.className = 'summary';
  state.setAttribute('role', 'status');
  const further = document.createElement('button');
  further.type = 'button';
  further.textContent = `Search further (${FURTHER_BOUND.toLocaleString('en')} states)`;
  further.hidden = true;
  const boxes = [0, 1].map((c) => {
    const box = document.createElement('div');
    box.className = 'explorer-character';
    box.dataset.character = String(c);
    const lines = document.createElement('ul');
    lines.setAttribute('aria-label', `Explorer lines: ${WHO[c]}`);
    const pinned = document.createElement('p');
    pinned.className = 'pinned';
    box.append(lines, pinned);
    return { box, lines, pinned };
  });
  element.append(heading, state, further, ...boxes.map((b) => b.box));

  const client = new ExplorerClient();
  client.spare();
  let bound = FIRST_BOUND;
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

  further.addEventListener('click', () => {
    bound = FURTHER_BOUND;
    current = run();
  });

  studio.events.addEventListener('settled', () => {
    bound = FIRST_BOUND;
    current = run();
  });

  async function run() {
    const mine = ++generation;
    const verdict = studio.verdict();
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
      state.textContent = 'The level does not load: nothing to explore.';
      return;
    }
    const project = studio.project();
    const files = [...project.files.entries()];
    const pinned = [];
    for (const c of /** @type {Array<0|1>} */ ([0, 1])) {
      const bytes = project.read(PINNED[c]);
      if (bytes) pinned.push({ character: c, script: bytes });
    }
    state.textContent = `Exploring (up to ${bound.toLocaleString('en')} states for each character)…`;
    const begun = performance.now();
    const { cancelled } = await client.run(
      { files, maxStates: bound, characters: [0, 1], pinned },
      {
        explored: (c, result, ms) => {
          if (mine !== generation) return;
          results[c] = result;
          timings[c] = ms;
          show(c);
        },
        replayed: (c, result) => {
          if (mine !== generation) return;
          replays[c] = result;
          show(c);
        },
        failed: (message) => {
          if (mine === generation) state.textContent = `The explorer failed: ${message}`;
        },
      },
    );
    if (cancelled || mine !== generation) return;
    const stopped = results.some((r) => r && r.stopped);
    further.hidden = !stopped || bound >= FURTHER_BOUND;
    state.textContent = `Explored in ${Math.round(performance.now() - begun)} ms` +
      (stopped ? `; the search stopped at ${bound.toLocaleString('en')} states` : '') + '.';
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
        line.className = i === 0 ? 'explorer-summary' : 'explorer-warning';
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
          b.setAttribute('aria-label', i === 0 ? `Play: ${WHO[c]}'s shortest solution` : `Play: ${WHO[c]}'s way into this`);
          b.addEventListener('click', () => playInPreview(c, play));
          item.append(b);
        }
        if (i === 0 && result.reachable) {
          const pin = document.createElement('button');
          pin.type = 'button';
          pin.className = 'explorer-pin';
          pin.textContent = 'Pin';
          pin.setAttribute('aria-label', `Pin ${WHO[c]}'s shortest solution (${PINNED[c]})`);
          pin.addEventListener('click', () => pinSolution(c));
          item.append(pin);
        }
        return item;
      }));
      for (const w of result.warnings) {
        const text = printed[result.warnings.indexOf(w) + 1] ?? '';
        if (w.line > 0) marks.push({ file: 'images/level.txt', line: w.line, severity: 'warning', message: text.replace(/^[^:]*:\d+: warning: /, '') });
      }
      const verdict = studio.verdict();
      if (verdict) studio.editor.showDiagnostics([...verdict.diagnostics, ...marks]);
    }
    pinned.textContent = pinnedText(c);
  }

  /** @param {0 | 1} c */
  function pinnedText(c) {
    const replay = replays[c];
    if (!studio.project().read(PINNED[c])) return '';
    if (!replay) return 'Replaying the pinned solution…';
    if (replay.problem) return `The pinned solution (${PINNED[c]}) cannot be replayed: ${replay.problem}`;
    if (!replay.finishes) {
      return replay.then
        ? `The pinned solution no longer finishes: at line ${replay.line} of ${PINNED[c]}, ${replay.key} now leaves the ${WHO[c]} at ${replay.now}, where it was at ${replay.then}.`
        : `The pinned solution no longer finishes: after its last key (${replay.key}, line ${replay.line}) the ${WHO[c]} is at ${replay.now}.`;
    }
    const result = results[c];
    const shorter = result && result.reachable && result.presses !== undefined && result.presses < replay.keysInPlay;
    return `The pinned solution still finishes (${replay.keysInPlay} key presses)` +
      (shorter ? `; the explorer found a shorter way: ${result.presses} key presses — an unintended shortcut?` : '.');
  }

  /**
   * Replays moves from the start of play in the preview, for that character.
   * @param {0 | 1} c
   * @param {string} play headless lines: key NAME, tick N
   */
  function playInPreview(c, play) {
    const preview = studio.preview;
    preview.character = c;
    preview.restart();
    const api = preview.api();
    api.pause();
    for (const line of play.split('\n')) {
      const [command, arg] = line.trim().split(/\s+/);
      if (command === 'key') api.key(arg);
      else if (command === 'tick') api.tick(Math.min(Number(arg) || 0, 100000));
    }
    preview.canvas.focus();
  }

  /** @param {0 | 1} c */
  function pinSolution(c) {
    const result = results[c];
    if (!result || !result.solution) return;
    studio.project().write(PINNED[c], new TextEncoder().encode(result.solution), 'explorer');
  }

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
    play(c, i) {
      const r = results[c];
      const script = r ? (i < 0 ? r.play : r.warnings[i]?.play) : '';
      if (script) playInPreview(c, script);
    },
    further() {
      bound = FURTHER_BOUND;
      current = run();
      return current;
    },
    done: () => current,
  });
}
