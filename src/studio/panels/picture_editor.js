// The picture editor: one picture of the game drawn in the page, zoomed
// with a pixel grid, with the tools of picture_tools.js and the colours of
// picture_palette.js. The picture panel (picture_panel.js) loads it the
// first time a picture is opened: from the pictures panel, from a cell kind
// of the map's palette (with the kind's animation frames side by side, the
// previous frame faintly beneath, and the loop the game plays), from a
// picture path in the level text, or from a missing picture of the check.
// Each stroke is one step of the studio's undo order: the picture is
// written at once as the game's 24-bit bitmap (by the module's encoder,
// read back by its decoder before it is kept) and settles like any change. New pictures are made at the size their use draws, as the
// module's table says.
import { Picture, TRANSPARENT_BLACK, hex } from '../model/picture.js';
import { normalPath } from '../model/project.js';
import { TOOLS, toolNamed } from './picture_tools.js';
import { Palette } from './picture_palette.js';

/**
 * @typedef {import('../main.js').StudioContext} StudioContext
 * @typedef {import('./picture_tools.js').ToolContext} ToolContext
 */

export const ZOOMS = [1, 2, 4, 8, 16, 32];
export const PEN_SIZES = [1, 2, 4];
/** Refused as the pictures panel refuses: a side over this, a file over 64 MB. */
export const MAX_SIDE = 16384;
export const MAX_IMAGE_BYTES = 64 * 1024 * 1024;

/**
 * Builds the editor into `element`; returns what the panel and the tests call.
 * @param {HTMLElement} element
 * @param {StudioContext} studio
 */
export function mountPictureEditor(element, studio) {
  const calls = () => studio.engine().pictures();
  const { t } = studio;

  // --- state ----------------------------------------------------------------------
  const state = {
    /** @type {string | null} */
    path: null,
    use: '',
    /** @type {Picture | null} */
    picture: null,
    /** @type {Picture | null} the picture as the stroke began */
    start: null,
    zoom: 8,
    tool: 'pencil',
    colour: 0xffffff,
    size: 1,
    /** @type {import('./picture_tools.js').Selection | null} */
    selection: null,
    /** @type {Picture | null} */
    copied: null,
    /** @type {string[]} the cell kind's frames, when it was opened from the map */
    frames: [],
    period: 0,
    pressed: false,
    pointer: -1,
    /** @type {number} the time the last stroke took from release to written */
    lastStrokeMs: 0,
  };
  // --- the panel's parts ------------------------------------------------------
  const title = document.createElement('p');
  title.className = 'picture-title';
  title.textContent = t('picture.none');

  const tools = document.createElement('div');
  tools.className = 'picture-tools';
  tools.setAttribute('role', 'toolbar');
  tools.dataset.msgLabel = 'picture.tools';
  /** @type {Map<string, HTMLButtonElement>} */
  const toolButtons = new Map();
  // A tool's button says its name, and its key in the title.
  const nameTools = () => {
    for (const tool of TOOLS) {
      const b = /** @type {HTMLButtonElement} */ (toolButtons.get(tool.name));
      b.textContent = t(`picture.tool.${tool.name}`);
      b.title = `${b.textContent} (${tool.key.toUpperCase()})`;
    }
  };
  for (const tool of TOOLS) {
    const b = button('');
    b.dataset.tool = tool.name;
    b.addEventListener('click', () => chooseTool(tool.name));
    toolButtons.set(tool.name, b);
    tools.append(b);
  }
  nameTools();
  const penSize = select('picture.pen', PEN_SIZES.map((n) => [String(n), `${n} px`]));
  const zoomSelect = select('picture.zoom', ZOOMS.map((z) => [String(z), `${z}×`]));
  const grid = checkbox('picture.grid', true);
  const onion = checkbox('picture.onion', true);
  const flipH = button('picture.flip-h');
  const flipV = button('picture.flip-v');
  const rotate = button('picture.rotate');
  const copy = button('picture.copy');
  const paste = button('picture.paste');
  const savePng = button('picture.png');
  tools.append(penSize.label, zoomSelect.label, grid.label, onion.label, flipH, flipV, rotate, copy, paste, savePng);

  const frames = document.createElement('div');
  frames.className = 'picture-frames';
  frames.setAttribute('role', 'group');
  frames.dataset.msgLabel = 'picture.frames';

  const scroller = document.createElement('div');
  scroller.className = 'picture-scroll';
  const canvas = document.createElement('canvas');
  canvas.className = 'picture-canvas';
  canvas.tabIndex = 0;
  canvas.setAttribute('role', 'img');
  canvas.dataset.msgLabel = 'picture.canvas';
  scroller.append(canvas);

  const cursor = document.createElement('p');
  cursor.className = 'picture-cursor';
  cursor.setAttribute('aria-live', 'off');
  const status = document.createElement('p');
  status.className = 'picture-status';
  status.setAttribute('role', 'status');

  const palette = new Palette((colour) => {
    state.colour = colour;
  });


  element.append(title, tools, frames, scroller, cursor, status, palette.element);

  zoomSelect.input.value = String(state.zoom);

  /** @type {[string, unknown[]]} the status's key and arguments, said again in another language */
  let said = ['', []];
  /**
   * Says the text of `key`; a key the table does not have is said as it is
   * (a reason the module or the browser gave).
   * @param {string} key @param {...unknown} args
   */
  const say = (key, ...args) => {
    said = [key, args];
    status.textContent = key ? t(key, ...args) : '';
  };
  /** What the title says, again in another language. */
  let titled = () => t('picture.none');

  const transparent = () => state.use === 'sprite';

  // --- opening ----------------------------------------------------------------------
  /**
   * Opens a picture of the game; false (with the reason said) when it cannot be.
   * @param {string} path
   * @param {{frames?: string[], period?: number, use?: string}} [kind] a cell kind's frames, or the use it is made for
   */
  function open(path, kind = {}) {
    const p = normalPath(path);
    const bytes = p === null ? undefined : studio.project().read(p);
    if (p === null || !bytes) {
      say('picture.no-such', path);
      return false;
    }
    const decoded = calls().decode(bytes);
    if ('error' in decoded) {
      say('picture.cannot-draw', p, decoded.error);
      return false;
    }
    if (state.path !== p) {
      // Another picture: the largest zoom at which it fits a view of about 1024 x 768.
      const { width, height } = decoded.picture;
      state.zoom = [...ZOOMS].reverse().find((z) => width * z <= 1024 && height * z <= 768) ?? 1;
      zoomSelect.input.value = String(state.zoom);
    }
    state.path = p;
    state.picture = decoded.picture;
    state.selection = null;
    if (kind.frames) {
      state.frames = kind.frames.map((f) => normalPath(f) ?? f);
      state.period = kind.period ?? 0;
    } else if (!state.frames.includes(p)) {
      state.frames = [];
    }
    const fixed = calls().fixedUse(p);
    state.use = fixed || kind.use || (state.frames.length > 0 ? 'cell' : '');
    const size = state.use ? calls().sizeFor(state.use, p) : null;
    const { width, height } = decoded.picture;
    titled = () => `${p} · ${width} x ${height}` + (size ? ` (${size.what}: ${size.width} x ${size.height})` : '') +
      (transparent() ? ` · ${t('picture.transparent')}` : '');
    title.textContent = titled();
    palette.showOwn(decoded.picture.colours(16));
    showFrames();
    layout();
    render();
    say('');
    element.scrollIntoView?.({ block: 'nearest' });
    return true;
  }

  /** The picture in the project changed under the editor (undone, restored, replaced). */
  function reopen() {
    if (!state.path || state.pressed) return;
    const bytes = studio.project().read(state.path);
    if (!bytes) {
      say('picture.gone', state.path);
      state.picture = null;
      render();
      return;
    }
    const decoded = calls().decode(bytes);
    if ('picture' in decoded) {
      state.picture = decoded.picture;
      state.selection = null;
      layout();
      render();
      showFrames();
    }
  }

  // --- drawing on the canvas ------------------------------------------------------
  function layout() {
    const pic = state.picture;
    if (!pic) return;
    const z = state.zoom;
    canvas.width = Math.min(8192, pic.width * z);
    canvas.height = Math.min(8192, pic.height * z);
  }

  let pending = false;
  function render() {
    if (pending) return;
    pending = true;
    requestAnimationFrame(() => {
      pending = false;
      renderNow();
    });
  }

  /** @type {HTMLCanvasElement} the picture at 1:1, drawn scaled */
  const flat = document.createElement('canvas');

  /**
   * The picture's pixels for a canvas; with `clear` pure black is left
   * transparent (a sprite's squares show through).
   * @param {Picture} pic @param {boolean} clear
   */
  function imageOf(pic, clear) {
    const rgba = pic.rgba();
    if (clear) for (let i = 0; i < pic.pixels.length; ++i) if (pic.pixels[i] === TRANSPARENT_BLACK) rgba[i * 4 + 3] = 0;
    return new ImageData(rgba, pic.width, pic.height);
  }

  function renderNow() {
    const context = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d'));
    const pic = state.picture;
    context.fillStyle = '#222';
    context.fillRect(0, 0, canvas.width, canvas.height);
    if (!pic) return;
    const z = state.zoom;
    if (transparent()) {
      // Squares of two greys, 8 screen pixels each, where black is.
      for (let y = 0; y < canvas.height; y += 8)
        for (let x = 0; x < canvas.width; x += 8) {
          context.fillStyle = ((x + y) / 8) % 2 === 0 ? '#bbb' : '#eee';
          context.fillRect(x, y, 8, 8);
        }
    }
    context.imageSmoothingEnabled = false;
    const previous = previousFrame();
    if (previous && onion.input.checked) {
      flat.width = previous.width;
      flat.height = previous.height;
      /** @type {CanvasRenderingContext2D} */ (flat.getContext('2d')).putImageData(imageOf(previous, false), 0, 0);
      context.drawImage(flat, 0, 0, previous.width * z, previous.height * z);
      context.globalAlpha = 0.7;
    }
    flat.width = pic.width;
    flat.height = pic.height;
    /** @type {CanvasRenderingContext2D} */ (flat.getContext('2d')).putImageData(imageOf(pic, transparent()), 0, 0);
    context.drawImage(flat, 0, 0, pic.width * z, pic.height * z);
    context.globalAlpha = 1;
    if (grid.input.checked && z >= 4) {
      context.strokeStyle = 'rgba(128, 128, 128, 0.5)';
      context.lineWidth = 1;
      context.beginPath();
      for (let x = 0; x <= pic.width; ++x) {
        context.moveTo(x * z + 0.5, 0);
        context.lineTo(x * z + 0.5, pic.height * z);
      }
      for (let y = 0; y <= pic.height; ++y) {
        context.moveTo(0, y * z + 0.5);
        context.lineTo(pic.width * z, y * z + 0.5);
      }
      context.stroke();
    }
    const s = state.selection;
    if (s) {
      context.strokeStyle = '#00e0ff';
      context.setLineDash([4, 3]);
      context.strokeRect(s.x * z + 0.5, s.y * z + 0.5, s.w * z - 1, s.h * z - 1);
      context.setLineDash([]);
    }
  }

  /** The frame before the one being drawn, for the faint copy beneath. */
  function previousFrame() {
    const i = state.path ? state.frames.indexOf(state.path) : -1;
    if (i < 1) return null;
    const bytes = studio.project().read(state.frames[i - 1]);
    if (!bytes) return null;
    const d = calls().decode(bytes);
    return 'picture' in d ? d.picture : null;
  }

  /** @param {PointerEvent} event */
  function pixelAt(event) {
    const rect = canvas.getBoundingClientRect();
    const sx = canvas.width / Math.max(1, rect.width), sy = canvas.height / Math.max(1, rect.height);
    return [Math.floor(((event.clientX - rect.left) * sx) / state.zoom), Math.floor(((event.clientY - rect.top) * sy) / state.zoom)];
  }

  /** @returns {ToolContext} */
  function toolContext() {
    return /** @type {ToolContext} */ ({
      picture: /** @type {Picture} */ (state.picture),
      start: /** @type {Picture} */ (state.start),
      colour: state.colour,
      eraser: TRANSPARENT_BLACK,
      size: state.size,
      pick: (c) => palette.choose(c),
      selection: state.selection,
    });
  }

  /** @type {ToolContext | null} */
  let stroke = null;

  canvas.addEventListener('pointerdown', (event) => {
    if (!state.picture || event.button > 0) return;
    if (!studio.project().writable) {
      say(studio.readOnlySaid());
      return;
    }
    canvas.focus();
    state.start = state.picture.copy();
    state.pressed = true;
    state.pointer = event.pointerId;
    canvas.setPointerCapture(event.pointerId);
    stroke = toolContext();
    const [x, y] = pixelAt(event);
    showCursor(x, y);
    toolNamed(state.tool).down(stroke, x, y);
    state.selection = stroke.selection;
    render();
    event.preventDefault();
  });
  canvas.addEventListener('pointermove', (event) => {
    const [x, y] = pixelAt(event);
    showCursor(x, y);
    if (!state.pressed || event.pointerId !== state.pointer || !stroke) return;
    // Coalesced moves of a fast pointer are drawn too, each its own point.
    const moves = event.getCoalescedEvents ? event.getCoalescedEvents() : [event];
    for (const m of moves.length > 0 ? moves : [event]) {
      const [mx, my] = pixelAt(m);
      toolNamed(state.tool).move(stroke, mx, my);
    }
    state.selection = stroke.selection;
    render();
  });
  const release = (/** @type {PointerEvent} */ event) => {
    if (!state.pressed || event.pointerId !== state.pointer || !stroke) return;
    state.pressed = false;
    const [x, y] = pixelAt(event);
    const tool = toolNamed(state.tool);
    if (event.type !== 'pointercancel') showCursor(x, y);
    tool.up(stroke, x, y);
    state.selection = stroke.selection;
    stroke = null;
    if (event.type === 'pointercancel') {
      state.picture = /** @type {Picture} */ (state.start);
      render();
      return;
    }
    if (tool.changes) {
      if (['pencil', 'line', 'rectangle', 'filled', 'fill'].includes(tool.name)) palette.used(state.colour);
      commit();
    }
  };
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  canvas.addEventListener('pointerleave', () => {
    cursor.textContent = '';
  });

  /** @param {number} x @param {number} y */
  function showCursor(x, y) {
    const v = state.picture?.get(x, y) ?? -1;
    cursor.textContent = v < 0 ? '' : `(${x}, ${y}) ${hex(v)}${transparent() && v === 0 ? ` ${t('picture.transparent-pixel')}` : ''}`;
  }

  /**
   * Writes the working copy into the game as one step, if it changed:
   * encoded by the module and read back by it before it is kept.
   * @returns {boolean}
   */
  function commit() {
    const pic = state.picture, path = state.path;
    if (!pic || !path) return false;
    const begun = performance.now();
    const old = studio.project().read(path);
    const bytes = calls().encode(pic);
    if (!bytes || !calls().readable(bytes)) {
      say('picture.not-written', path);
      reopen();
      return false;
    }
    if (old && sameBytes(old, bytes)) return false;
    try {
      studio.project().write(path, bytes, 'picture');
    } catch (e) {
      say(e instanceof Error ? e.message : String(e));
      reopen();
      return false;
    }
    state.lastStrokeMs = performance.now() - begun;
    palette.showOwn(pic.colours(16));
    showFrames();
    render();
    return true;
  }

  /** @param {Uint8Array} a @param {Uint8Array} b */
  function sameBytes(a, b) {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // --- the bar's buttons ------------------------------------------------------------
  /** @param {string} name */
  function chooseTool(name) {
    state.tool = toolNamed(name).name;
    for (const [n, b] of toolButtons) b.setAttribute('aria-pressed', String(n === state.tool));
  }
  chooseTool('pencil');
  penSize.input.addEventListener('change', () => {
    state.size = Number(penSize.input.value);
  });
  zoomSelect.input.addEventListener('change', () => setZoom(Number(zoomSelect.input.value)));
  grid.input.addEventListener('change', render);
  onion.input.addEventListener('change', render);
  /** @param {number} z */
  function setZoom(z) {
    if (!ZOOMS.includes(z)) return;
    state.zoom = z;
    zoomSelect.input.value = String(z);
    layout();
    render();
  }

  /**
   * Changes the selection's block, or the whole picture, as one step.
   * @param {(p: Picture) => Picture} change
   */
  function transform(change) {
    const pic = state.picture;
    if (!pic) return;
    if (!studio.project().writable) {
      say(studio.readOnlySaid());
      return;
    }
    const s = state.selection;
    if (s && s.w > 0 && s.h > 0) {
      const block = s.lifted && s.block ? s.block : pic.crop(s.x, s.y, s.w, s.h);
      if (!s.lifted) pic.rect(s.x, s.y, s.x + s.w - 1, s.y + s.h - 1, 1, TRANSPARENT_BLACK, true);
      const turned = change(block);
      pic.paste(turned, s.x, s.y);
      state.selection = { x: s.x, y: s.y, w: turned.width, h: turned.height, block: null, lifted: false };
    } else {
      state.picture = change(pic);
      layout();
    }
    commit();
  }
  flipH.addEventListener('click', () => transform((p) => p.flipped('horizontal')));
  flipV.addEventListener('click', () => transform((p) => p.flipped('vertical')));
  rotate.addEventListener('click', () => transform((p) => p.rotated()));
  copy.addEventListener('click', copySelection);
  paste.addEventListener('click', () => {
    if (state.copied) pasteBlock(state.copied);
    else say('picture.nothing-copied');
  });
  savePng.addEventListener('click', async () => {
    const png = await pngBytes();
    if (!png || !state.path) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([png], { type: 'image/png' }));
    link.download = state.path.replace(/^.*\//, '').replace(/\.[^.]*$/, '') + '.png';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  });

  function copySelection() {
    const pic = state.picture, s = state.selection;
    if (!pic || !s) {
      say('picture.select-first');
      return;
    }
    state.copied = s.lifted && s.block ? s.block.copy() : pic.crop(s.x, s.y, s.w, s.h);
    say('picture.copied', state.copied.width, state.copied.height);
  }

  /**
   * Puts a block at the selection's corner (or the picture's), one step.
   * @param {Picture} block
   */
  function pasteBlock(block) {
    const pic = state.picture;
    if (!pic) {
      say('picture.open-first');
      return false;
    }
    if (!studio.project().writable) {
      say(studio.readOnlySaid());
      return false;
    }
    const s = state.selection;
    const x = s ? s.x : 0, y = s ? s.y : 0;
    pic.paste(block, x, y);
    state.selection = { x, y, w: block.width, h: block.height, block: null, lifted: false };
    commit();
    say('picture.pasted', block.width, block.height, x, y);
    return true;
  }

  /** The picture as PNG bytes. */
  async function pngBytes() {
    const pic = state.picture;
    if (!pic) return null;
    const c = new OffscreenCanvas(pic.width, pic.height);
    /** @type {OffscreenCanvasRenderingContext2D} */ (c.getContext('2d')).putImageData(imageOf(pic, false), 0, 0);
    return new Uint8Array(await (await c.convertToBlob({ type: 'image/png' })).arrayBuffer());
  }

  // --- keys -----------------------------------------------------------------------------
  canvas.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.metaKey) {
      const k = event.key.toLowerCase();
      if (k === 'c') {
        copySelection();
        event.preventDefault();
      }
      return;  // Ctrl+Z and Ctrl+Y are the studio's; Ctrl+V comes as a paste
    }
    const t = TOOLS.find((tool) => tool.key === event.key.toLowerCase());
    if (t) chooseTool(t.name);
    else if (event.key === '+') setZoom(ZOOMS[Math.min(ZOOMS.length - 1, ZOOMS.indexOf(state.zoom) + 1)]);
    else if (event.key === '-') setZoom(ZOOMS[Math.max(0, ZOOMS.indexOf(state.zoom) - 1)]);
    else if (event.key === 'Escape') {
      state.selection = null;
      render();
    } else return;
    event.preventDefault();
  });

  // --- images from outside: the clipboard and drops -----------------------------
  /**
   * An image file or clipboard item as a picture, or the reason it is refused.
   * @param {Blob | null} blob
   * @param {string} name
   * @returns {Promise<{picture: Picture} | {refused: string}>}
   */
  async function imageOf_(blob, name) {
    if (!blob) return { refused: t('picture.no-clipboard-image') };
    if (blob.size > MAX_IMAGE_BYTES)
      return { refused: t('picture.too-large', name, Math.ceil(blob.size / (1024 * 1024))) };
    let bitmap;
    try {
      bitmap = await createImageBitmap(blob, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    } catch {
      return { refused: t('picture.unreadable', name) };
    }
    if (bitmap.width > MAX_SIDE || bitmap.height > MAX_SIDE) {
      const refused = t('picture.too-wide', name, bitmap.width, bitmap.height, MAX_SIDE);
      bitmap.close();
      return { refused };
    }
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = /** @type {OffscreenCanvasRenderingContext2D} */ (c.getContext('2d'));
    context.drawImage(bitmap, 0, 0);
    const rgba = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    return { picture: Picture.fromRgba(bitmap.width, bitmap.height, rgba) };
  }

  /**
   * The image of a paste, or the reason there is none.
   * @param {DataTransfer | null} data
   */
  async function pastedImage(data) {
    const item = [...(data?.items ?? [])].find((i) => i.kind === 'file' && i.type.startsWith('image/'));
    return imageOf_(item ? item.getAsFile() : null, t('picture.pasted-image'));
  }

  canvas.addEventListener('paste', async (event) => {
    event.preventDefault();
    const r = await pastedImage(event.clipboardData);
    if ('refused' in r) say(r.refused);
    else pasteBlock(r.picture);
  });
  canvas.addEventListener('dragover', (event) => {
    if (event.dataTransfer?.types.includes('Files')) event.preventDefault();
  });
  canvas.addEventListener('drop', async (event) => {
    const file = event.dataTransfer?.files[0];
    if (!file) return;
    event.preventDefault();
    event.stopPropagation();
    const r = await imageOf_(file, file.name);
    if ('refused' in r) say(r.refused);
    else pasteBlock(r.picture);
  });

  // --- new pictures ---------------------------------------------------------------------
  /**
   * Makes a picture at `path` of the size its use draws (blank, or with a
   * copy of another picture at its top left), writes it and opens it.
   * @param {string} path @param {string} use
   * @param {{copyOf?: string, image?: Picture}} [from]
   * @returns {{ok: boolean, error?: string}}
   */
  function makePicture(path, use, from = {}) {
    const fail = (/** @type {string} */ error) => {
      say(error);
      return { ok: false, error };
    };
    const project = studio.project();
    if (!project.writable) return fail(studio.readOnlySaid());
    const p = normalPath(path);
    if (p === null || !/\.bmp$/i.test(p)) return fail(t('picture.bad-path', path));
    const size = calls().sizeFor(use, p);
    if (!size) return fail(t('picture.bad-use', use, [...new Set(calls().sizes().map((r) => r.use))].join(', ')));
    const pic = new Picture(size.width, size.height);
    if (from.copyOf) {
      const bytes = project.read(from.copyOf);
      const d = bytes ? calls().decode(bytes) : { error: t('picture.no-picture') };
      if ('error' in d) return fail(t('picture.cannot-copy', from.copyOf, d.error));
      pic.paste(d.picture, 0, 0);
    }
    if (from.image) pic.paste(from.image, 0, 0);
    const bytes = calls().encode(pic);
    if (!bytes) return fail(t('picture.cannot-write', p));
    project.write(p, bytes, 'picture');
    open(p, { use });
    say('picture.made', p, size.width, size.height, size.what);
    return { ok: true };
  }

  /**
   * A new picture with the system clipboard's image at its top left.
   * @param {string} path @param {string} use
   */
  async function newFromClipboard(path, use) {
    let r;
    try {
      const items = await navigator.clipboard.read();
      const item = items.find((i) => i.types.some((t) => t.startsWith('image/')));
      const type = item?.types.find((t) => t.startsWith('image/'));
      r = await imageOf_(item && type ? await item.getType(type) : null, t('picture.clipboard-image'));
    } catch {
      r = { refused: t('picture.no-clipboard') };
    }
    if ('refused' in r) {
      say(r.refused);
      return { ok: false, error: r.refused };
    }
    return makePicture(path, use, { image: r.picture });
  }

  // --- frames and their loop ----------------------------------------------------------
  let tick = 0;
  /** @type {ReturnType<typeof setInterval> | null} */
  let loop = null;
  const loopCanvas = document.createElement('canvas');
  loopCanvas.className = 'picture-loop';
  loopCanvas.setAttribute('role', 'img');
  loopCanvas.dataset.msgLabel = 'picture.loop';
  const play = button('picture.play');
  play.addEventListener('click', () => {
    if (loop) {
      clearInterval(loop);
      loop = null;
      play.dataset.msg = 'picture.play';
      studio.localize(element);
      return;
    }
    play.dataset.msg = 'picture.stop';
    studio.localize(element);
    loop = setInterval(() => {
      ++tick;
      drawLoopFrame();
    }, studio.rules().tickMs);
  });

  /** The frame the game shows on `t`: (t / |period|) mod frames, the first for period 0. */
  function frameOn(/** @type {number} */ t) {
    const n = state.frames.length;
    if (n === 0 || state.period === 0) return 0;
    return Math.floor(t / Math.abs(state.period)) % n;
  }

  function drawLoopFrame() {
    const path = state.frames[frameOn(tick)];
    const bytes = path ? studio.project().read(path) : undefined;
    const d = bytes ? calls().decode(bytes) : null;
    const c = /** @type {CanvasRenderingContext2D} */ (loopCanvas.getContext('2d'));
    if (!d || !('picture' in d)) return;
    loopCanvas.width = d.picture.width;
    loopCanvas.height = d.picture.height;
    c.putImageData(imageOf(d.picture, false), 0, 0);
  }

  function showFrames() {
    if (state.frames.length < 2) {
      frames.replaceChildren();
      if (loop) play.click();
      return;
    }
    frames.replaceChildren(...state.frames.map((path, i) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'picture-frame';
      b.setAttribute('aria-pressed', String(path === state.path));
      b.setAttribute('aria-label', t('picture.frame', i + 1, path));
      const c = document.createElement('canvas');
      const bytes = studio.project().read(path);
      const d = bytes ? calls().decode(bytes) : null;
      if (d && 'picture' in d) {
        c.width = d.picture.width;
        c.height = d.picture.height;
        /** @type {CanvasRenderingContext2D} */ (c.getContext('2d')).putImageData(imageOf(d.picture, false), 0, 0);
      }
      b.append(c, `${i + 1}`);
      b.addEventListener('click', () => open(path));
      return b;
    }), play, loopCanvas, t('picture.every', Math.abs(state.period) || '—'));
    studio.localize(frames);
    drawLoopFrame();
  }

  // --- the studio's events ---------------------------------------------------------------
  /** A picture changed under the editor (undone, restored, replaced) is shown anew. */
  function follow(/** @type {import('../model/project.js').Project} */ project) {
    project.addEventListener('file', (event) => {
      const { path, origin } = /** @type {CustomEvent} */ (event).detail;
      if (project === studio.project() && origin !== 'picture' && (path === state.path || state.frames.includes(path))) reopen();
    });
  }
  follow(studio.project());
  studio.events.addEventListener('opened', () => {
    state.path = null;
    state.picture = null;
    state.frames = [];
    titled = () => t('picture.none-open');
    title.textContent = titled();
    frames.replaceChildren();
    follow(studio.project());
    render();
  });

  const api = {
    open,
    /**
     * One stroke of pixels [[x, y, r, g, b], ...] on a picture; resolves once settled.
     * @param {string} path @param {number[][]} pixels
     */
    async drawPixels(path, pixels) {
      const p = normalPath(path);
      if (p === null || (state.path !== p && !open(p))) throw new Error(status.textContent || `${path} cannot be opened`);
      if (!studio.project().writable) throw new Error(studio.readOnlySaid());
      const pic = /** @type {Picture} */ (state.picture);
      for (const [x, y, r, g, b] of pixels) pic.set(x, y, ((r & 255) << 16) | ((g & 255) << 8) | (b & 255));
      commit();
      await studio.settled();
    },
    /** @param {string} path @param {string} use @param {{copyOf?: string}} [from] */
    newPicture: (path, use, from) => makePicture(path, use, from ?? {}),
    newFromClipboard,
    /** @param {string} text */
    say,
    state: () => ({
      path: state.path, use: state.use, tool: state.tool, zoom: state.zoom, colour: state.colour, size: state.size,
      width: state.picture?.width ?? 0, height: state.picture?.height ?? 0, frames: [...state.frames],
      period: state.period, selection: state.selection ? { ...state.selection, block: null } : null,
      status: status.textContent, cursor: cursor.textContent, lastStrokeMs: state.lastStrokeMs,
    }),
    /** @param {number} x @param {number} y */
    pixel: (x, y) => state.picture?.get(x, y) ?? -1,
    /** @param {string} name */
    tool: (name) => chooseTool(name),
    /** @param {number} z */
    zoom: (z) => setZoom(z),
    /** @param {number} c */
    colour: (c) => palette.choose(c),
    /** @param {number} n */
    penSize: (n) => {
      state.size = PEN_SIZES.includes(n) ? n : 1;
      penSize.input.value = String(state.size);
    },
    /** The canvas's pixels (what the author sees) at a picture pixel, RGBA. */
    shown(/** @type {number} */ x, /** @type {number} */ y) {
      renderNow();
      const z = state.zoom;
      return [...(/** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d'))).getImageData(x * z + Math.floor(z / 2), y * z + Math.floor(z / 2), 1, 1).data];
    },
    png: pngBytes,
    /** Pastes image bytes as if pasted from the clipboard (null: a paste without an image). */
    async pasteImage(/** @type {Uint8Array | null} */ bytes, /** @type {string} */ type = 'image/png') {
      const r = await imageOf_(bytes ? new Blob([new Uint8Array(bytes)], { type }) : null, 'The pasted image');
      if ('refused' in r) {
        say(r.refused);
        return r.refused;
      }
      pasteBlock(r.picture);
      return status.textContent;
    },
    loopFrame: (/** @type {number} */ t) => frameOn(t),
    /** The time to draw the canvas once, in ms (for the benchmark). */
    renderMs() {
      const begun = performance.now();
      renderNow();
      return performance.now() - begun;
    },
    /** The time a flood fill of the whole open picture takes, in ms (for the benchmark). */
    floodMs() {
      const pic = state.picture;
      if (!pic) return -1;
      const copy = pic.copy();
      const begun = performance.now();
      copy.flood(0, 0, (copy.get(0, 0) ^ 0xffffff) >>> 0);
      return performance.now() - begun;
    },
  };
  // The texts of the table, now and in each language the studio switches to.
  studio.localize(element);
  studio.events.addEventListener('language', () => {
    nameTools();
    title.textContent = titled();
    say(said[0], ...said[1]);
    palette.speak(t);
    showFrames();
  });
  palette.speak(t);
  return api;
}

/** @param {string} key the key of its text, and of its title as KEY.title */
function button(key) {
  const b = document.createElement('button');
  b.type = 'button';
  if (key) {
    b.dataset.msg = key;
    b.dataset.msgTitle = `${key}.title`;
  }
  return b;
}

/** @param {string} key its name's @param {string[][]} options */
function select(key, options) {
  const label = document.createElement('label');
  const input = document.createElement('select');
  input.dataset.msgLabel = key;
  for (const [value, text] of options) input.append(new Option(text, value));
  label.append(input);
  return { label, input };
}

/** @param {string} key its name's @param {boolean} on */
function checkbox(key, on) {
  const label = document.createElement('label');
  const input = document.createElement('input');
  input.type = 'checkbox';
  input.checked = on;
  const text = document.createElement('span');
  text.dataset.msg = key;
  label.append(input, ' ', text);
  return { label, input };
}
