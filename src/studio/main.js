// The studio: the level text in a code editor beside the running game, with
// the problems, the history and the other panels below. This module starts
// the parts, opens projects (from the browser's storage, a template, the
// demo, a .zip or a folder), keeps one project open per tab for writing,
// and exposes window.studio for tests.
import { Project, ProjectError, sameBytes, sayProjectTexts } from './model/project.js';
import { rules, setRules } from './model/rules.js';
import { Engine } from './bridge/engine.js';
import { Preview } from './panels/preview.js';
import { Editor } from './panels/editor.js';
import { Live, nextTask } from './model/live.js';
import { UndoOrder } from './model/undo.js';
import { Storage, storageEstimate, UPDATED_ELSEWHERE, CLOSED_BY_BROWSER, ProjectGoneError } from './model/storage.js';
import { PANELS } from './panels/panels.js';
import { Tabs } from './model/tabs.js';
import { zipSync } from 'fflate/browser';
import { ZIP_FILE_ENTRY } from '../ports/web/zip_entry.js';
import { GameFileError, filesOfZip, treeRefusal } from '../ports/web/game_files.js';
import { PageLanguage } from '../ports/web/page_language.js';
import { setLevelWords } from './lang/level_words.js';
import { shortTitle, safeFolderName } from '../ports/web/names.js';
import { takeGivenGames } from '../ports/web/open_game.js';
import { downloadBlob, errorMessage } from '../ports/web/module_io.js';

/**
 * @typedef {import('./model/project.js').Diagnostic} Diagnostic
 * @typedef {import('./model/live.js').Verdict} Verdict
 * @typedef {{
 *   project: () => Project,
 *   rules: () => import('./model/rules.js').Rules,
 *   editor: Editor,
 *   engine: () => Engine,
 *   preview: Preview,
 *   storage: () => Storage | null,
 *   events: EventTarget,
 *   settled: () => Promise<void>,
 *   restoreText: (text: string) => void,
 *   restoreVersion: (text: string, files: Map<string, Uint8Array> | null) => void,
 *   undo: UndoOrder,
 *   track: (change: Promise<unknown>) => void,
 *   readOnlySaid: () => string,
 *   pictures?: {open: (path: string, kind?: {frames?: string[], period?: number, use?: string}) => Promise<boolean>,
 *     missing: () => Array<{path: string, windowsPath: string, use: string, line: number}>,
 *     newPicture: (path: string, use: string, from?: {copyOf?: string}) => Promise<{ok: boolean, error?: string}>},
 *   expose: (name: string, value: unknown) => void,
 *   verdict: () => Verdict | null,
 *   say: (key: string, english: string, ...args: unknown[]) => string,
 *   t: (key: string, ...args: unknown[]) => string,
 *   localize: (root: ParentNode) => void,
 *   newProject: (kind: string) => Promise<unknown>,
 * }} StudioContext
 */

/** @type {any} */
const global = globalThis;
const DEMO_NAME = 'Маяк на озере';

const $ = (/** @type {string} */ id) => /** @type {HTMLElement} */ (document.getElementById(id));
const banner = $('banner');
const notice = $('notice');

/** @type {Storage | null} */
let storage = null;
/** @type {Engine | null} */
let engine = null;
/** @type {Project} */
let project = new Project({ id: 'none', name: '', files: new Map() });
/** This tab among the studio's other tabs: who holds which project. */
const tabs = new Tabs();
/**
 * The studio's events. The listeners of 'settled' (the panels) each run in
 * a task of their own, so that keys pressed during a large game's settle
 * are taken between them rather than after them all.
 */
class StudioEvents extends EventTarget {
  constructor() {
    super();
    /** @type {((event: Event) => void)[]} */
    this.settledListeners = [];
  }

  /**
   * @param {string} type
   * @param {EventListenerOrEventListenerObject | null} listener
   * @param {boolean | AddEventListenerOptions} [options]
   */
  addEventListener(type, listener, options) {
    if (type === 'settled' && typeof listener === 'function') this.settledListeners.push(listener);
    else super.addEventListener(type, listener, options);
  }

  /** @param {unknown} verdict */
  async dispatchSettled(verdict) {
    const event = new CustomEvent('settled', { detail: verdict });
    for (const listener of [...this.settledListeners]) {
      await nextTask();
      try {
        listener(event);
      } catch (e) {
        console.error(e);
      }
    }
  }
}
const events = new StudioEvents();
/** @type {PageLanguage | null} the pages' language, once the module gives its texts */
let language = null;
/**
 * A text of the module's table; the English given here only until the
 * module is in.
 * @param {string} key @param {string} english @param {...unknown} args
 */
const say = (key, english, ...args) => (language?.has(key) ? language.t(key, ...args) : english);

const editor = new Editor($('editor'), () => project, (message) => showMessage(say('studio.too-much-text', 'That is too much text'), message));
// One undo order for the text, the map and the pictures (Ctrl+Z anywhere).
const undoOrder = new UndoOrder(() => project, {
  undo: () => editor.undoStep(),
  redo: () => editor.redoStep(),
  isolate: () => editor.isolate(),
});
editor.order = undoOrder;
document.addEventListener('keydown', (event) => {
  // The editor and the fields of a form have Ctrl+Z of their own.
  if (event.defaultPrevented || !(event.ctrlKey || event.metaKey) || event.altKey) return;
  const target = /** @type {HTMLElement} */ (event.target);
  if (target.closest?.('input, textarea, select, [contenteditable="true"], #preview')) return;
  const key = event.key.toLowerCase();
  if (key === 'z' && !event.shiftKey) undoOrder.undo();
  else if (key === 'y' || (key === 'z' && event.shiftKey)) undoOrder.redo();
  else return;
  event.preventDefault();
});
const preview = new Preview(/** @type {HTMLCanvasElement} */ ($('preview')), () => editor.focus(), (key) => say(key, key));
const live = new Live({
  engine: () => /** @type {Engine} */ (engine),
  preview,
  storage: () => storage,
  onStorageError: storageFailed,
  async onSettled(verdict) {
    editor.showDiagnostics(verdict.diagnostics);
    await events.dispatchSettled(verdict);
    project.emit('settled', verdict);
    showSpace();
  },
});

// --- storage trouble ------------------------------------------------------

// A write that failed leaves the project to be stored again: the whole of
// it, retried (sooner at first, then less often) until a write works, when
// the banner goes. A connection the browser closed (the site's data
// cleared) is opened again first. A connection closed because the studio
// was updated in another tab is not: the banner offers the reload.
/** @type {ReturnType<typeof setTimeout> | null} */
let retryTimer = null;
let retryDelay = 0;
let storageBroken = false;

/** @param {unknown} error */
function storageFailed(error) {
  if (error instanceof ProjectGoneError) {
    projectDeleted(error.id);
    return;
  }
  const full = error instanceof DOMException && error.name === 'QuotaExceededError';
  const lost = storage?.lost;
  $('banner-text').textContent = full
    ? say('studio.storage-full', 'The browser’s storage for this page is full: changes are not being kept. Download the game to keep it.')
    : lost === UPDATED_ELSEWHERE
      ? say('studio.storage-updated', 'The studio was updated in another tab: this tab no longer keeps its changes. ' +
        'Download the game to keep them, or reload the tab to go on.')
      : say('studio.storage-none', `The browser does not store this page’s data (${errorMessage(lost ?? error)}): changes are not being kept. ` +
        'Download the game to keep it.', errorMessage(lost ?? error));
  $('banner-reload').hidden = lost !== UPDATED_ELSEWHERE;
  banner.hidden = false;
  storageBroken = true;
  if (storage && lost !== UPDATED_ELSEWHERE) retryLater();
}

function retryLater() {
  if (retryTimer !== null) return;
  retryDelay = Math.min(Math.max(retryDelay * 2, 1000), 30000);
  retryTimer = setTimeout(() => {
    retryTimer = null;
    storeAgain();
  }, retryDelay);
}

// Stores the open project whole; the banner goes once that worked.
async function storeAgain() {
  if (!project.writable) return;
  try {
    if (storage?.lost === CLOSED_BY_BROWSER) storage = await Storage.open(storageHooks);
    if (!storage) return;
    await storage.storeWhole(project, project.files, project.text);
    retryDelay = 0;
    storageBroken = false;
    banner.hidden = true;
    showSpace();
  } catch (e) {
    storageFailed(e);
  }
}

/** @type {import('./model/storage.js').StorageHooks} */
const storageHooks = {
  blocked() {
    $('banner-text').textContent = say('studio.storage-blocked', 'Another tab of the studio keeps the browser’s storage at an older version: ' +
      'close or reload that tab, so that this one can keep its changes.');
    banner.hidden = false;
  },
  versionChange() {
    storageFailed(new Error(UPDATED_ELSEWHERE));
  },
  closed() {
    // The site's data was cleared: open it again and store what is open.
    storageFailed(new Error(CLOSED_BY_BROWSER));
  },
};

async function showSpace() {
  const { usage, persisted } = await storageEstimate();
  const megabytes = usage === null ? '' : (usage / (1024 * 1024)).toFixed(1);
  $('space').textContent = usage === null ? '' : persisted
    ? say('studio.stored-kept', `Stored here: ${megabytes} MB, kept`, megabytes)
    : say('studio.stored', `Stored here: ${megabytes} MB`, megabytes);
}

// --- messages ---------------------------------------------------------------

const dialog = /** @type {HTMLDialogElement} */ ($('message'));
/**
 * @param {string} title
 * @param {string} text
 */
function showMessage(title, text) {
  $('message-title').textContent = title;
  $('message-text').textContent = text;
  if (!dialog.open) dialog.showModal();
}

// --- opening projects ------------------------------------------------------

/**
 * Holds the project for writing in this tab, or says it is open elsewhere.
 * @param {string} id
 * @returns {Promise<boolean>} whether this tab may write it
 */
async function hold(id) {
  return tabs.hold(id);
}

// Another tab deleted the project this one holds (a tab of an older studio,
// say): its text is not lost but kept as a new project. A project renamed
// elsewhere takes its new name here too.
tabs.addEventListener('deleted', (event) => projectDeleted(/** @type {CustomEvent} */ (event).detail.id));

/** @param {string} id */
function projectDeleted(id) {
  if (id !== project.id || keeping) return;
  if (!project.writable) {
    showMessage(say('studio.deleted-elsewhere-title', 'The project was deleted in another tab'),
      say('studio.deleted-shown', `“${shortTitle(project.name)}” was deleted in another tab; this tab shows what it had, read-only. Download it to keep it.`, shortTitle(project.name)));
    return;
  }
  const old = project.name;
  keeping = true;
  run(async () => {
    await live.settled();
    const kept = new Project({ id: newId(), name: say('studio.kept-name', `${old} (kept)`, old), files: project.files, text: project.text });
    if (storage) {
      const now = Date.now();
      await storage.create({ id: kept.id, name: kept.name, created: now, updated: now }, kept.files, kept.text).catch(storageFailed);
    }
    await show(kept);
    showMessage(say('studio.deleted-elsewhere-title', 'The project was deleted in another tab'),
      say('studio.deleted-kept', `“${shortTitle(old)}” was deleted in another tab. This tab keeps its text as a new project, “${shortTitle(kept.name)}”.`,
        shortTitle(old), shortTitle(kept.name)));
  }).finally(() => {
    keeping = false;
  });
}
let keeping = false;
tabs.addEventListener('renamed', (event) => {
  const { id, name } = /** @type {CustomEvent} */ (event).detail;
  if (id !== project.id || typeof name !== 'string') return;
  project.rename(name);
  $('project-name').textContent = shortTitle(project.name);
  document.title = `${shortTitle(project.name)} · tirva studio`;
});

/**
 * Makes `next` the open project: the editor, the module's folder and the
 * preview follow it.
 * @param {Project} next
 */
async function show(next) {
  next.writable = await hold(next.id);
  project = next;
  notice.hidden = next.writable;
  editor.load(next.text);
  undoOrder.clear();
  next.addEventListener('file', (event) => {
    const { path, origin, before } = /** @type {CustomEvent} */ (event).detail;
    if (origin === 'undo' || project !== next) return;
    undoOrder.fileStep({ path, before, after: next.files.get(path) ?? null });
  });
  editor.setReadOnly(!next.writable);
  $('project-name').textContent = shortTitle(next.name);
  document.title = `${shortTitle(next.name)} · tirva studio`;
  /** @type {Engine} */ (engine).clear();
  live.follow(next);
  if (storage && next.writable) storage.setLast(next.id).catch(storageFailed);
  events.dispatchEvent(new CustomEvent('opened', { detail: { project: next } }));
  await live.settled();
}

/**
 * A new project of these files, stored and opened. Throws a ProjectError or
 * GameFileError (the project open before stays) when they cannot be one.
 * @param {string} name
 * @param {Map<string, Uint8Array>} files
 */
async function create(name, files) {
  const next = new Project({ id: newId(), name, files });
  if (!next.files.has(next.levelPath)) throw new ProjectError(say('studio.no-level', `“${name}” has no ${rules().levelPath}.`, name, rules().levelPath));
  if (storage) {
    try {
      const now = Date.now();
      await storage.create({ id: next.id, name, created: now, updated: now }, next.files);
    } catch (e) {
      storageFailed(e);
    }
  }
  await show(next);
  return next;
}

function newId() {
  return crypto.randomUUID ? crypto.randomUUID() : `${Date.now()}-${Math.random().toString(36).slice(2)}`;
}

/**
 * @param {{parts: string[], data: Uint8Array}[]} list
 */
function filesMap(list) {
  return new Map(list.map(({ parts, data }) => [parts.join('/'), data]));
}

/** @param {string} url */
async function fetchBytes(url) {
  const response = await fetch(url);
  if (!response.ok) throw new GameFileError(`${url} cannot be fetched (${response.status}).`);
  return new Uint8Array(await response.arrayBuffer());
}

/** @type {Promise<Uint8Array> | null} */
let demoZip = null;
async function demoFiles() {
  return filesMap(filesOfZip(await (demoZip ??= fetchBytes('demo.zip')), 'The demo'));
}

/**
 * The template game: the site's template.zip, made by the build.
 */
async function templateFiles() {
  return filesMap(filesOfZip(await fetchBytes('template.zip'), 'The template'));
}

/**
 * @typedef {{id: string, name: string}} Example
 * @typedef {{template: {name: string}, examples: Example[]}} Games
 */
/** @type {Promise<Games> | null} the site's games.json: the template's name and the example games */
let gamesList = null;
function games() {
  return gamesList ??= fetchBytes('games.json').then((bytes) => JSON.parse(new TextDecoder().decode(bytes)));
}

/**
 * The files and the name of a new project of the given kind: 'template',
 * 'demo' or 'example:ID'.
 * @param {string} kind
 * @returns {Promise<{name: string, files: () => Promise<Map<string, Uint8Array>>}>}
 */
async function projectKind(kind) {
  if (kind === 'demo') return { name: say('studio.copy-name', `${DEMO_NAME} (copy)`, DEMO_NAME), files: demoFiles };
  if (kind === 'template') return { name: (await games()).template.name, files: templateFiles };
  const example = kind.startsWith('example:') ? (await games()).examples.find((e) => `example:${e.id}` === kind) : undefined;
  if (example) {
    return {
      name: example.name,
      files: async () => filesMap(filesOfZip(await fetchBytes(`example-${example.id}.zip`), example.name)),
    };
  }
  throw new Error(`no project kind '${kind}' (template, demo or example:ID)`);
}

/** The names of the projects kept here, by id. */
async function projectNames() {
  if (!storage) return new Map();
  return new Map((await storage.projects()).map((meta) => [meta.id, meta.name]));
}

/**
 * `name`, or the first of "name (2)", "name (3)"... that no project has.
 * @param {string} name @param {Set<string>} taken
 */
function freeName(name, taken) {
  if (!taken.has(name)) return name;
  let n = 2;
  while (taken.has(say('studio.numbered', `${name} (${n})`, name, n))) ++n;
  return say('studio.numbered', `${name} (${n})`, name, n);
}

/**
 * A new project of the given kind, under its own name (numbered when a
 * project has it already), without asking: the test interface's.
 * @param {string} kind
 */
async function newProject(kind) {
  const { name, files } = await projectKind(kind);
  return create(freeName(name, new Set((await projectNames()).values())), await files());
}

/**
 * Shows a dialog and resolves to the value of the button that closed it
 * ('' for Escape).
 * @param {HTMLDialogElement} box
 * @returns {Promise<string>}
 */
function answerOf(box) {
  box.returnValue = '';
  box.showModal();
  return new Promise((resolve) => box.addEventListener('close', () => resolve(box.returnValue), { once: true }));
}

/**
 * The author's name for a new game, `suggested` offered; null when cancelled.
 * @param {string} suggested
 */
async function askName(suggested) {
  const input = /** @type {HTMLInputElement} */ ($('name-input'));
  input.value = suggested;
  input.select();
  const answer = await answerOf(/** @type {HTMLDialogElement} */ ($('name-dialog')));
  const name = input.value.trim();
  return answer === 'make' && name !== '' ? name : null;
}

/**
 * Where a game named `name` goes when a project already has that name: the
 * author replaces that project, opens the game beside it under a numbered
 * name, or cancels (null).
 * @param {string} name
 * @returns {Promise<{name: string, replaces: string[]} | null>}
 */
async function placeFor(name) {
  const names = await projectNames();
  const same = [...names].filter(([, n]) => n === name).map(([id]) => id);
  if (same.length === 0) return { name, replaces: [] };
  const beside = freeName(name, new Set(names.values()));
  $('taken-title').textContent = say('studio.taken.title', `A project is already named “${name}”`, name);
  $('taken-text').textContent = say('studio.taken.text',
    `Replace that project with this game, open this game beside it as “${beside}”, or cancel?`, beside);
  $('taken-beside').textContent = say('studio.beside', `Open as “${beside}”`, beside);
  const answer = await answerOf(/** @type {HTMLDialogElement} */ ($('taken-dialog')));
  if (answer === 'replace') return { name, replaces: same };
  if (answer === 'beside') return { name: beside, replaces: [] };
  return null;
}

/**
 * Makes a project of a game under `name` once its place is settled (see
 * placeFor); the project it replaces goes only once the new one is made.
 * @param {string} name
 * @param {() => Promise<Map<string, Uint8Array>>} load
 */
async function createPlaced(name, load) {
  const files = await load();
  const place = await placeFor(name);
  if (!place) return null;
  const made = await create(place.name, files);
  for (const id of place.replaces) await storage?.remove(id);
  return made;
}

/**
 * New from the bar: the author names the game (its own name offered).
 * @param {string} kind
 */
async function newNamed(kind) {
  const { name, files } = await projectKind(kind);
  const chosen = await askName(name);
  if (chosen === null) return null;
  return createPlaced(chosen, files);
}

/**
 * Opens a game the author gives (a zip or a folder), with its message when
 * it is refused; the project open before stays then.
 * @param {() => Promise<Map<string, Uint8Array>>} load
 * @param {string} name
 */
async function openGiven(load, name) {
  try {
    return await createPlaced(name, load);
  } catch (e) {
    if (!(e instanceof GameFileError || e instanceof ProjectError)) console.warn(e);
    showMessage(say('studio.cannot-open', `“${name}” cannot be opened`, name), errorMessage(e));
    return null;
  }
}

/**
 * A game exported as one .html file: it opens under its own name.
 * @param {File} file
 */
async function openExported(file) {
  let game;
  try {
    const { gameOfExportedFile } = await import('./panels/export.js');
    game = gameOfExportedFile(new Uint8Array(await file.arrayBuffer()), say('studio.quoted', `“${file.name}”`, file.name), context.t);
  } catch (e) {
    showMessage(say('studio.cannot-open', `“${file.name}” cannot be opened`, file.name), errorMessage(e));
    return null;
  }
  return openGiven(async () => filesMap(game.files), game.name);
}

/**
 * @param {string} id
 */
async function openStored(id) {
  if (!storage) return false;
  const stored = await storage.load(id);
  if (!stored) return false;
  // A project stored before games were bounded is not opened again and again.
  const paths = [...stored.files.keys()];
  const what = `“${shortTitle(stored.meta.name)}”`;
  const refusal = paths.reduce((/** @type {GameFileError | null} */ r, p) => r ?? treeRefusal(paths.length, p.split('/'), what), null);
  if (refusal) {
    showMessage(say('studio.cannot-open', `${what} cannot be opened`, shortTitle(stored.meta.name)), refusal.message);
    return false;
  }
  await show(new Project({ id, name: stored.meta.name, files: stored.files, text: stored.draft }));
  return true;
}

// --- the bar -------------------------------------------------------------------

/** @param {string} id @param {(event: Event) => void} handler */
function on(id, handler) {
  $(id).addEventListener('click', handler);
}

on('new-template', () => run(() => newNamed('template')));
on('new-demo', () => run(() => newNamed('demo')));
$('new-example').addEventListener('change', (event) => {
  const select = /** @type {HTMLSelectElement} */ (event.target);
  const kind = select.value;
  select.value = '';
  if (kind) run(() => newNamed(kind));
});

/** The New menu's examples, each with what it shows, in the pages' language. */
async function listExamples() {
  const select = $('new-example');
  const { examples } = await games();
  select.replaceChildren(select.children[0], ...examples.map((e) => Object.assign(document.createElement('option'), {
    value: `example:${e.id}`,
    textContent: say('studio.example-option', e.name, e.name, say(`studio.example.${e.id}`, '')),
  })));
}
takeGivenGames({
  fileInput: /** @type {HTMLInputElement} */ ($('open-zip')),
  folderInput: /** @type {HTMLInputElement} */ ($('open-folder')),
  // An .html file is a game exported as one file.
  take: (game) => (game.file && /\.html?$/i.test(game.file.name)
    ? openExported(game.file)
    : openGiven(async () => filesMap(await game.load()), game.name)),
  // Text dropped on the editor is the editor's.
  ignoreDrop: (event) => $('editor').contains(/** @type {Node} */ (event.target)),
});
on('download', () => run(async () => {
  downloadBlob(await downloadZip(), `${safeFolderName(project.name)}.zip`, 'application/zip');
}));
on('banner-download', () => $('download').click());
on('banner-reload', () => location.reload());
on('projects', () => run(showProjects));
for (const input of document.querySelectorAll('input[name=character]')) {
  input.addEventListener('change', () => {
    preview.character = Number(/** @type {HTMLInputElement} */ (input).value);
    preview.restart();
  });
}
on('restart', () => {
  preview.restart();
  preview.canvas.focus();
});

/** @param {() => Promise<unknown>} action */
function run(action) {
  return action().catch((e) => showMessage(say('studio.did-not-work', 'That did not work'), errorMessage(e)));
}


/**
 * The game folder as a zip: NAME/images/..., the level as last settled.
 */
async function downloadZip() {
  await live.settled();
  events.dispatchEvent(new CustomEvent('shared', { detail: 'zip' }));
  const folder = safeFolderName(project.name);
  /** @type {Record<string, [Uint8Array, typeof ZIP_FILE_ENTRY]>} */
  const entries = {};
  for (const [path, bytes] of project.files) entries[`${folder}/${path}`] = [bytes, ZIP_FILE_ENTRY];
  return zipSync(entries, { level: 6 });
}

// --- the project list ---------------------------------------------------------

const projectsDialog = /** @type {HTMLDialogElement} */ ($('projects-dialog'));

async function showProjects() {
  const list = $('project-list');
  if (!storage) {
    list.replaceChildren(Object.assign(document.createElement('li'), { textContent: say('studio.no-projects', 'The browser keeps no projects here.') }));
    projectsDialog.showModal();
    return;
  }
  const metas = await storage.projects();
  // What another tab holds is renamed or deleted there, not here.
  const held = await tabs.heldElsewhere();
  const heldWhy = say('studio.held-elsewhere', 'It is open in another tab: rename or delete it there, or close that tab first.');
  list.replaceChildren(...metas.map((meta) => {
    const item = document.createElement('li');
    const label = document.createElement('span');
    const shown = meta.id === project.id ? say('studio.open-mark', `${shortTitle(meta.name)} (open)`, shortTitle(meta.name)) : shortTitle(meta.name);
    label.textContent = `${shown} · ${new Date(meta.updated).toLocaleString(language?.code)}`;
    label.title = shortTitle(meta.name);
    /** @param {string} text @param {string} aria @param {() => Promise<void>} action */
    const button = (text, aria, action) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = text;
      b.setAttribute('aria-label', say('studio.button-for', `${aria} “${shortTitle(meta.name)}”`, aria, shortTitle(meta.name)));
      b.addEventListener('click', () => run(action));
      return b;
    };
    /** @param {HTMLButtonElement} b */
    const heldHere = (b) => {
      if (held.has(meta.id)) {
        b.disabled = true;
        b.title = heldWhy;
      }
      return b;
    };
    item.append(label,
      button(say('studio.open', 'Open'), say('studio.open', 'Open'), async () => {
        projectsDialog.close();
        await openStored(meta.id);
      }),
      button(say('studio.duplicate', 'Duplicate'), say('studio.duplicate', 'Duplicate'), async () => {
        const stored = await storage?.load(meta.id);
        if (!stored) return;
        const copy = new Project({ id: newId(), name: say('studio.copy-name', `${meta.name} (copy)`, meta.name), files: stored.files, text: stored.draft });
        const now = Date.now();
        await storage?.create({ id: copy.id, name: copy.name, created: now, updated: now }, copy.files, stored.draft);
        if (project.writable) await storage?.setLast(project.id);
        await showProjects();
      }),
      heldHere(button(say('studio.rename', 'Rename'), say('studio.rename', 'Rename'), async () => {
        const name = prompt(say('studio.new-name', 'The project’s new name'), meta.name);
        if (name === null || name.trim() === '') return;
        // Asked again: another tab may have opened it since the list was made.
        if ((await tabs.heldElsewhere()).has(meta.id)) throw new Error(heldWhy);
        await storage?.rename(meta.id, name.trim());
        tabs.renamed(meta.id, name.trim());
        if (meta.id === project.id) {
          project.rename(name.trim());
          $('project-name').textContent = shortTitle(project.name);
        }
        await showProjects();
      })),
      heldHere(button(say('studio.delete', 'Delete'), say('studio.delete', 'Delete'), async () => {
        if (!confirm(say('studio.delete-ask', `Delete the project “${shortTitle(meta.name)}” and its history from this browser? This cannot be undone.`, shortTitle(meta.name)))) return;
        if ((await tabs.heldElsewhere()).has(meta.id)) throw new Error(heldWhy);
        await storage?.remove(meta.id);
        tabs.deleted(meta.id);
        if (meta.id === project.id) {
          projectsDialog.close();
          await newProject('template');
        }
        await showProjects();
      })));
    return item;
  }));
  if (!projectsDialog.open) projectsDialog.showModal();
}

// --- start-up -------------------------------------------------------------------

/** @type {StudioContext} */
const context = {
  project: () => project,
  // The module's rules, for the parts bundled apart (the picture editor),
  // which hold no state of their own.
  rules,
  editor,
  engine: () => /** @type {Engine} */ (engine),
  preview,
  storage: () => storage,
  events,
  settled: () => live.settled(),
  restoreText(text) {
    project.setText(text, 'history');
    editor.replace(text);
  },
  restoreVersion(text, files) {
    // The text and every file as the version had them: one undo step.
    undoOrder.group(() => {
      if (files) {
        for (const path of [...project.files.keys()])
          if (path !== project.levelPath && !files.has(path)) project.remove(path, 'history');
        for (const [path, bytes] of files) {
          if (path === project.levelPath) continue;
          const now = project.files.get(path);
          if (!now || !sameBytes(now, bytes)) project.write(path, bytes, 'history');
        }
      }
      project.setText(text, 'history');
      editor.replace(text);
    });
  },
  undo: undoOrder,
  track: (change) => live.track(change),
  readOnlySaid: () => say('studio.read-only.draw', 'This project is open in another tab: here it is read-only, so nothing can be drawn or changed.'),
  expose(name, value) {
    global.studio[name] = value;
  },
  verdict: () => live.last,
  say,
  // The panels mount once the module is in: their texts are the table's alone.
  t: (key, ...args) => /** @type {PageLanguage} */ (language).t(key, ...args),
  localize: (root) => language?.apply(root),
  newProject: (kind) => newProject(kind),
};

const moduleReady = typeof global.createTirvaModule === 'function'
  ? global.createTirvaModule({ tirvaShowFrame: preview.show.bind(preview) })
  : Promise.reject(new Error('tirva-studio.js did not load'));
const glyphs = fetchBytes('tirva.glyphs');

/** @type {any} the studio's module, once started */
let studioModule = null;
const engineModule = () => {
  if (!studioModule) throw new Error('the studio has not started yet');
  return studioModule;
};

const ready = (async () => {
  const M = await moduleReady;
  studioModule = M;
  language = new PageLanguage((code) => M.ccall('tirva_studio_messages', 'string', ['string'], [code]),
    (code) => M.ccall('tirva_set_language', null, ['string'], [code]));
  // The editor's descriptions of the level's words, in the pages' language.
  const describeWords = () => {
    const code = language?.code ?? 'en';
    setLevelWords(JSON.parse(M.ccall('tirva_words', 'string', ['string'], [code])),
      (word) => M.ccall('tirva_explain', 'string', ['string', 'string'], [word, code]));
  };
  language.addEventListener('change', describeWords);
  language.addEventListener('change', () => editor.speak(context.t));
  sayProjectTexts(say);
  language.addEventListener('change', () => {
    listExamples().catch((e) => console.warn(e));
  });
  language.start();
  language.bindSwitch(/** @type {HTMLSelectElement} */ ($('language')));
  // What the module said in the language before is said again in this one.
  language.addEventListener('change', () => {
    preview.runner.relabel();
    events.dispatchEvent(new CustomEvent('language', { detail: language?.code }));
    live.schedule(0);
  });
  M.FS.mkdirTree('/tirva');
  M.FS.writeFile('/tirva/tirva.glyphs', await glyphs);
  engine = new Engine(M);
  setRules(engine.rules());
  preview.attach(engine);
  for (const { slot, mount } of PANELS) {
    const element = document.querySelector(`[data-panel="${slot}"]`);
    if (element) mount(/** @type {HTMLElement} */ (element), context);
  }
  // The panels' own texts from the table, now that they are there.
  language.apply(document);
  try {
    storage = await Storage.open(storageHooks);
  } catch (e) {
    storageFailed(e);
  }
  let opened = false;
  try {
    const last = storage ? await storage.last() : undefined;
    if (last) opened = await openStored(last);
  } catch (e) {
    storageFailed(e);
  }
  if (!opened) await newProject('template');
  showSpace();
  editor.focus();
})();
ready.catch((e) => showMessage(say('studio.cannot-start', 'The studio cannot start'), errorMessage(e)));

global.studio = {
  ready,
  project: () => ({ name: project.name, files: project.list() }),
  /** @param {string} path */
  async readFile(path) {
    await live.settled();
    const bytes = project.read(path);
    if (!bytes) throw new Error(`no file ${path} in the project`);
    return new Uint8Array(bytes);
  },
  /** @param {string} path @param {Uint8Array} bytes */
  writeFile(path, bytes) {
    const copy = new Uint8Array(bytes);
    project.write(path, copy, 'api');
    if (path.toLowerCase() === rules().levelPath) editor.replace(project.text);
  },
  text: () => editor.text(),
  /** @param {string} text CR LF and LF both end a line */
  setText(text) {
    const lines = String(text).replace(/\r\n/g, '\n');
    project.setText(lines, 'api');
    editor.replace(lines);
  },
  settled: () => live.settled(),
  undo: () => undoOrder.undo(),
  redo: () => undoOrder.redo(),
  // The check's lines, then (once the explorer has searched this version)
  // the error of a game a character cannot finish, at its line.
  diagnostics: () => (live.last ? live.last.diagnostics.map(({ file, line, severity, message }) => ({ file, line, severity, message })) : []),
  // The check's lines alone: what `tirva --check` prints.
  checkDiagnostics: () => (live.last ? live.last.diagnostics.filter((d) => !d.explorer).map(({ file, line, severity, message }) => ({ file, line, severity, message })) : []),
  downloadZip,
  /** @param {string} kind 'template', 'demo' or 'example:ID' */
  async newProject(kind) {
    await newProject(String(kind));
  },
  /** The example games of the New menu. */
  examples: async () => (await games()).examples.map(({ id, name }) => ({ id, name })),
  preview: preview.api(),
  /**
   * The description the editor shows on hover over line `line` (from 1) at
   * column `column` (from 0), or null.
   * @param {number} line @param {number} column
   */
  hover: (line, column) => editor.hoverText(Number(line), Number(column)),
  /** The studio's language ('en' or 'ru') and the bar's switch. */
  language: () => language?.code ?? null,
  /** The module's texts for the pages in a language, {key: text}, for tests. @param {string} code */
  messages: (code) => JSON.parse(engineModule().ccall('tirva_studio_messages', 'string', ['string'], [String(code)])),
  /** @param {string} code */
  async setLanguage(code) {
    await ready;
    /** @type {PageLanguage} */ (language).use(String(code));
    await live.settled();
  },
};
