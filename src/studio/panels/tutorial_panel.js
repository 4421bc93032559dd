// The tutorial: ten steps from the template to a shared game, each ticked
// off as soon as the studio sees it done: in the level's text (against the
// template's own text), in the game's files, in the checker's verdict, and
// in what the author did (played the game, shared it).
import { words } from '../lang/level_language.js';
import { filesOfZip } from '../../ports/web/game_files.js';
import { decodeLevel } from '../model/encoding.js';

/**
 * @typedef {import('../main.js').StudioContext} StudioContext
 * @typedef {import('../model/project.js').Diagnostic} Diagnostic
 * @typedef {{speech: Set<string>, items: Set<string>, acquired: Set<string>,
 *   cells: {symbol: string, pictures: string[], triggers: string[]}[], map: string[]}} Shape
 */

/** The steps in order: each the key of its title (its text is KEY.text). */
export const STEPS = ['speech', 'item', 'give', 'cell', 'picture', 'paint', 'clean', 'play', 'pin', 'share'];

const unquoted = (/** @type {string} */ w) => w.replace(/^"|"$/g, '');

/**
 * What the tutorial looks for in a level's text: its speech, its items,
 * the items scripts acquire, its cell kinds and its map rows.
 * @param {string} text
 * @returns {Shape}
 */
export function shapeOf(text) {
  /** @type {Shape} */
  const shape = { speech: new Set(), items: new Set(), acquired: new Set(), cells: [], map: [] };
  /** @type {string | null} */
  let block = null;
  let cell = null;
  for (const line of text.split('\n')) {
    const list = words(line.replace(/\r$/, ''));
    if (list.length === 0) continue;
    const first = list[0].text.toLowerCase();
    const second = list.length > 1 ? unquoted(list[1].text) : '';
    if (block === 'map') {
      if (list[0].text === '-карта') block = null;
      else shape.map.push(unquoted(list[0].text));
      continue;
    }
    if (first === 'клетка' && block === null) {
      block = 'cell';
      cell = { symbol: '', pictures: /** @type {string[]} */ ([]), triggers: /** @type {string[]} */ ([]) };
      shape.cells.push(cell);
    } else if (first === '-клетка') {
      block = null;
      cell = null;
    } else if (first === 'предмет' && block === null && second) {
      block = 'item';
      shape.items.add(second);
    } else if (first === '-предмет') {
      block = null;
    } else if (first === 'карта' && block === null) {
      block = 'map';
    } else if (cell && first === 'символ' && second) {
      cell.symbol = second[0];
    } else if (cell && first === 'картинка' && second) {
      cell.pictures.push(second);
    } else if (cell && first === 'действие' && second) {
      cell.triggers.push(second);
    } else if (first === 'сказать' && second) {
      shape.speech.add(second);
    } else if (first === 'приобрести' && second) {
      shape.acquired.add(second);
    }
  }
  return shape;
}

/** ".\images\x.bmp" as a path of the game's files ("images/x.bmp"), in small letters. */
const filePath = (/** @type {string} */ p) => p.replace(/^\.\\/, '').replace(/\\/g, '/').toLowerCase();

/**
 * Which steps the game shows done, against the template's text and files;
 * `did` holds what the author did that the game does not show (played,
 * shared).
 * @param {{text: string, files: Map<string, Uint8Array>, diagnostics: Diagnostic[] | null, did: Set<string>}} now
 * @param {{text: string, files: Map<string, Uint8Array>}} template
 * @returns {Record<string, boolean>}
 */
export function stepsDone(now, template) {
  const shape = shapeOf(now.text);
  const before = shapeOf(template.text);
  const newItems = [...shape.items].filter((n) => !before.items.has(n));
  const newCells = shape.cells.filter((c) => c.triggers.some((t) => newItems.includes(t)));
  const files = new Map([...now.files].map(([p, b]) => [p.toLowerCase(), b]));
  const templateFiles = new Map([...template.files].map(([p, b]) => [p.toLowerCase(), b]));
  const same = (/** @type {Uint8Array} */ a, /** @type {Uint8Array | undefined} */ b) =>
    !!b && a.length === b.length && a.every((x, i) => x === b[i]);
  const drawn = (/** @type {string} */ picture) => {
    const bytes = files.get(filePath(picture));
    return !!bytes && !same(bytes, templateFiles.get(filePath(picture)));
  };
  const painted = newCells.some((c) => c.symbol !== '' && shape.map.some((row) => row.includes(c.symbol)));
  return {
    speech: [...shape.speech].some((s) => !before.speech.has(s)),
    item: newItems.length > 0,
    give: newItems.some((n) => shape.acquired.has(n)),
    cell: newCells.some((c) => c.symbol !== ''),
    picture: newCells.some((c) => c.pictures.length > 0 && c.pictures.every(drawn)),
    paint: painted,
    // The game with the new cell on its map, and no error left.
    clean: painted && now.diagnostics !== null && !now.diagnostics.some((d) => d.severity === 'error'),
    play: now.did.has('play'),
    pin: [...files.keys()].some((p) => /^images\/solution-(hero|friend)\.txt$/.test(p)),
    share: now.did.has('share'),
  };
}

/**
 * @param {HTMLElement} element
 * @param {StudioContext} studio
 */
export function mountTutorial(element, studio) {
  const { say } = studio;
  const heading = document.createElement('h2');
  heading.dataset.msg = 'tutorial.title';
  const intro = document.createElement('p');
  intro.dataset.msg = 'tutorial.intro';
  const start = document.createElement('button');
  start.type = 'button';
  start.id = 'tutorial-start';
  start.dataset.msg = 'tutorial.start';
  const progress = document.createElement('p');
  progress.className = 'summary';
  progress.setAttribute('role', 'status');
  const list = document.createElement('ol');
  list.id = 'tutorial';
  element.append(heading, intro, start, progress, list);

  /** @type {{text: string, files: Map<string, Uint8Array>} | null} */
  let template = null;
  /** @type {Diagnostic[] | null} */
  let diagnostics = null;
  /** @type {Set<string>} what the author did in the open project */
  let did = new Set();
  /** @type {Record<string, boolean>} */
  let done = Object.fromEntries(STEPS.map((s) => [s, false]));

  async function templateOf() {
    if (template) return template;
    const response = await fetch('template.zip');
    if (!response.ok) throw new Error(`template.zip: ${response.status}`);
    const files = new Map(filesOfZip(new Uint8Array(await response.arrayBuffer()), 'The template')
      .map(({ parts, data }) => [parts.join('/'), data]));
    const level = files.get('images/level.txt') ?? new Uint8Array();
    template = { text: decodeLevel(level).text, files };
    return template;
  }

  function show() {
    const count = STEPS.filter((s) => done[s]).length;
    progress.textContent = say('tutorial.progress', `${count} of ${STEPS.length} steps done`, count, STEPS.length);
    list.replaceChildren(...STEPS.map((step) => {
      const item = document.createElement('li');
      item.dataset.step = step;
      item.className = done[step] ? 'done' : '';
      const title = document.createElement('strong');
      title.textContent = say(`tutorial.${step}`, step);
      const state = document.createElement('span');
      state.className = 'state';
      state.textContent = ` (${done[step] ? say('tutorial.done', 'done') : say('tutorial.to-do', 'to do')})`;
      const text = document.createElement('p');
      text.textContent = say(`tutorial.${step}.text`, '');
      item.append(title, state, text);
      return item;
    }));
  }

  async function update() {
    const project = studio.project();
    const base = await templateOf();
    done = stepsDone({ text: project.text, files: project.files, diagnostics, did }, base);
    show();
  }
  const later = () => {
    update().catch((e) => console.warn(e));
  };

  studio.events.addEventListener('settled', (event) => {
    diagnostics = /** @type {CustomEvent} */ (event).detail.diagnostics;
    later();
  });
  /** @type {unknown} the place play started from when the project opened (kept from the one before) */
  let placeAtOpen = null;
  studio.events.addEventListener('opened', () => {
    placeAtOpen = studio.preview.place;
    did = new Set();
    diagnostics = null;
    later();
  });
  for (const [name, what] of [['shared', 'share'], ['played', 'play']]) {
    studio.events.addEventListener(name, () => {
      did.add(what);
      later();
    });
  }
  studio.events.addEventListener('language', show);
  // Play from a place of the map (the inspector's play from here).
  studio.preview.events?.addEventListener('started', () => {
    const place = studio.preview.place;
    if (place && place !== placeAtOpen && !did.has('play')) studio.events.dispatchEvent(new CustomEvent('played'));
  });
  // Keys given to the game beside the text: the author plays it.
  studio.preview.canvas.addEventListener('keydown', () => {
    if (!did.has('play')) studio.events.dispatchEvent(new CustomEvent('played'));
  });
  start.addEventListener('click', () => {
    studio.newProject('template').catch((e) => console.warn(e));
  });
  studio.expose('tutorial', async () => {
    await studio.settled();
    await update();
    return STEPS.map((step) => ({ step, done: done[step] }));
  });
  show();
}
