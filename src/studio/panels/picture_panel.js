// The picture panel: the pictures the game asks for that are missing, each
// one click from being made at the size its use draws and drawn (or made a
// copy of another picture), and the picture editor, which it loads
// (picture-editor.js, a module of its own) the first time a picture is
// opened, so a studio where nothing is drawn never fetches it. Pictures open
// from here, from the pictures panel, from the map's palette, from the
// check's lines, and from a picture path in the level text (Ctrl+click).

/**
 * @typedef {import('../main.js').StudioContext} StudioContext
 * @typedef {{path: string, windowsPath: string, use: string, line: number, width: number, height: number}} MissingPicture
 * @typedef {{
 *   open: (path: string, kind?: {frames?: string[], period?: number, use?: string}) => boolean,
 *   newPicture: (path: string, use: string, from?: {copyOf?: string}) => {ok: boolean, error?: string},
 *   drawPixels: (path: string, pixels: number[][]) => Promise<void>,
 *   newFromClipboard: (path: string, use: string) => Promise<{ok: boolean, error?: string}>,
 *   say: (text: string) => void,
 * }} PictureEditor
 */

/**
 * @param {HTMLElement} element
 * @param {StudioContext} studio
 */
export function mountPicturePanel(element, studio) {
  const { t } = studio;
  const heading = document.createElement('h2');
  heading.dataset.msg = 'picture.title';
  const body = document.createElement('div');
  const hint = document.createElement('p');
  hint.className = 'picture-title';
  hint.dataset.msg = 'picture.none';
  body.append(hint);
  const missingList = document.createElement('ul');
  missingList.className = 'picture-missing';
  missingList.dataset.msgLabel = 'picture.missing';

  // New pictures: a path, its use, blank or the clipboard's image.
  const create = document.createElement('form');
  create.className = 'picture-new';
  const newPath = document.createElement('input');
  newPath.type = 'text';
  newPath.placeholder = 'images/new.bmp';
  newPath.dataset.msgLabel = 'picture.new-path';
  const newUse = document.createElement('select');
  newUse.dataset.msgLabel = 'picture.new-use';
  // The uses are the module's table's.
  const uses = new Set(studio.engine().pictures().sizes().map((r) => r.use));
  for (const use of uses) {
    const option = new Option('', use);
    option.dataset.msg = `picture.use.${use}`;
    newUse.append(option);
  }
  const newFrom = document.createElement('select');
  newFrom.dataset.msgLabel = 'picture.new-from';
  for (const value of ['', 'clipboard']) {
    const option = new Option('', value);
    option.dataset.msg = `picture.new-from.${value || 'blank'}`;
    newFrom.append(option);
  }
  const newButton = document.createElement('button');
  newButton.type = 'submit';
  newButton.dataset.msg = 'picture.new';
  create.append(newPath, newUse, newFrom, newButton);
  create.addEventListener('submit', async (event) => {
    event.preventDefault();
    const ed = await load();
    if (newFrom.value === 'clipboard') await ed.newFromClipboard(newPath.value.trim(), newUse.value);
    else ed.newPicture(newPath.value.trim(), newUse.value);
  });
  element.append(heading, body, create, missingList);

  /** @type {Promise<PictureEditor> | null} */
  let editor = null;
  /** The editor, loaded and built the first time it is wanted. */
  function load() {
    editor ??= (async () => {
      const module = await import(new URL('picture-editor.js', import.meta.url).href);
      body.replaceChildren();
      /** @type {PictureEditor} */
      const api = module.mountPictureEditor(body, studio);
      studio.expose('pictureEditor', api);
      return api;
    })();
    return editor;
  }

  /** @type {MissingPicture[] | null} for the settle `missingFor` */
  let missing = null;
  let missingFor = -1;
  /** The check's missing pictures, as the module finds them for the last settle. */
  function missingNow() {
    const version = studio.verdict()?.version ?? -1;
    if (!missing || version !== missingFor) {
      missing = studio.engine().pictures().missing();
      missingFor = version;
    }
    return /** @type {MissingPicture[]} */ (missing);
  }

  const pictures = {
    /** @param {string} path @param {{frames?: string[], period?: number, use?: string}} [kind] */
    open: async (path, kind) => (await load()).open(path, kind),
    missing: () => missingNow().map((m) => ({ ...m })),
    /** @param {string} path @param {string} use @param {{copyOf?: string}} [from] */
    newPicture: async (path, use, from) => (await load()).newPicture(path, use, from),
  };
  studio.pictures = pictures;
  studio.expose('openPicture', (/** @type {string} */ path) => pictures.open(path));
  studio.expose('newPicture', (/** @type {string} */ path, /** @type {string} */ use) => pictures.newPicture(path, use));
  studio.expose('drawPixels', async (/** @type {string} */ path, /** @type {number[][]} */ pixels) => (await load()).drawPixels(path, pixels));

  function showMissing() {
    const list = missingNow();
    const names = studio.project().list().filter((f) => /\.bmp$/i.test(f.path)).map((f) => f.path);
    missingList.replaceChildren(...list.slice(0, 100).map((m) => {
      const item = document.createElement('li');
      item.append(m.line > 0 ? t('picture.missing-at', m.path, t(`picture.use.${m.use}`), m.width, m.height, m.line)
        : t('picture.missing-one', m.path, t(`picture.use.${m.use}`), m.width, m.height), ' ');
      const blank = document.createElement('button');
      blank.type = 'button';
      blank.textContent = t('problems.draw');
      blank.title = t('picture.draw-blank', m.path, m.width, m.height);
      blank.addEventListener('click', () => pictures.newPicture(m.path, m.use));
      const from = document.createElement('select');
      from.setAttribute('aria-label', t('picture.copy-for', m.path));
      from.append(new Option(t('picture.or-copy'), ''), ...names.map((p) => new Option(p, p)));
      from.addEventListener('change', () => {
        if (from.value) pictures.newPicture(m.path, m.use, { copyOf: from.value });
      });
      item.append(blank, ' ', from);
      return item;
    }));
  }
  studio.events.addEventListener('settled', showMissing);
  studio.events.addEventListener('language', showMissing);

  // Ctrl+click on a picture path in the level text opens it.
  studio.editor.view.contentDOM.addEventListener('mousedown', (event) => {
    if (!(event.ctrlKey || event.metaKey)) return;
    const view = studio.editor.view;
    const pos = view.posAtCoords({ x: event.clientX, y: event.clientY });
    if (pos === null) return;
    const line = view.state.doc.lineAt(pos);
    const at = pos - line.from;
    for (const m of line.text.matchAll(/[^\s"]+\.bmp/gi)) {
      const index = m.index ?? 0;
      if (at >= index && at <= index + m[0].length) {
        event.preventDefault();
        pictures.open(m[0]);
        return;
      }
    }
  });
}
