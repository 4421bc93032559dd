// The map panel: the whole map drawn by the module as `tirva --map` draws it
// (each cell's first picture, the start cell outlined), for the hero's or
// the friend's view, zoomable and scrollable; a palette of the level's cell
// kinds; painting by click, drag or touch; the start marker dragged to move
// "начало"; a row or column added or taken away at each edge. Every stroke
// is the module's rewrite of the level text, put into the editor as one
// undoable edit, and settles like any other change.
import { MapCalls, symbolCode } from '../bridge/map_calls.js';

/**
 * @typedef {import('../main.js').StudioContext} StudioContext
 * @typedef {import('../bridge/map_calls.js').MapInfo} MapInfo
 * @typedef {import('../bridge/map_calls.js').PaletteEntry} PaletteEntry
 * @typedef {import('../bridge/map_calls.js').EditResult} EditResult
 */

const SCALES = [1, 2, 4, 8, 16, 32];
const CELL_W = 128, CELL_H = 96;

/**
 * @param {HTMLElement} element
 * @param {StudioContext} studio
 */
export function mountMap(element, studio) {
  const heading = document.createElement('h2');
  heading.textContent = 'Map';

  const bar = document.createElement('div');
  bar.className = 'map-bar';
  const view = document.createElement('select');
  view.setAttribute('aria-label', 'Whose map');
  view.append(new Option('Hero’s map', '0'), new Option('Friend’s map', '1'));
  const zoomOut = button('Zoom out');
  const zoomIn = button('Zoom in');
  bar.append(view, zoomOut, zoomIn);

  const palette = document.createElement('div');
  palette.className = 'map-palette';
  palette.setAttribute('role', 'group');
  palette.setAttribute('aria-label', 'Cell kinds to paint with');

  const scroller = document.createElement('div');
  scroller.className = 'map-scroll';
  scroller.tabIndex = 0;
  scroller.setAttribute('aria-label', 'The map: click or drag to paint, drag the red outline to move the start');
  const sizer = document.createElement('div');
  sizer.className = 'map-sizer';
  const canvas = document.createElement('canvas');
  canvas.className = 'map-canvas';
  canvas.setAttribute('role', 'img');
  canvas.setAttribute('aria-label', 'The map as --map draws it');
  sizer.append(canvas);
  scroller.append(sizer);

  const edges = document.createElement('div');
  edges.className = 'map-edges';
  edges.setAttribute('role', 'group');
  edges.setAttribute('aria-label', 'Rows and columns at the edges');
  /** @type {Array<['top' | 'bottom' | 'left' | 'right', boolean, string]>} */
  const edgeButtons = [
    ['top', true, '+ row above'], ['top', false, '− row above'], ['bottom', true, '+ row below'], ['bottom', false, '− row below'],
    ['left', true, '+ column left'], ['left', false, '− column left'], ['right', true, '+ column right'], ['right', false, '− column right'],
  ];
  for (const [edge, add, label] of edgeButtons) {
    const b = button(label);
    b.addEventListener('click', () => edit((level) => calls().edge(level, character(), edge, add, selected?.code ?? 46)));
    edges.append(b);
  }

  const status = document.createElement('p');
  status.className = 'map-status';
  status.setAttribute('role', 'status');
  element.append(heading, bar, palette, scroller, edges, status);

  let scale = 4;
  /** @type {MapInfo | null} */
  let info = null;
  /** @type {PaletteEntry[]} */
  let kinds = [];
  /** @type {PaletteEntry | null} */
  let selected = null;
  /** @type {Map<number, HTMLCanvasElement>} thumbnails at the current cell size */
  let thumbs = new Map();
  /** @type {MapCalls | null} */
  let mapCalls = null;

  const calls = () => (mapCalls ??= new MapCalls(studio.engine().M));
  const character = () => Number(view.value);
  const cellW = () => CELL_W / scale, cellH = () => CELL_H / scale;

  /** @param {string} text */
  const say = (text) => {
    status.textContent = text;
  };

  /** The level's bytes as the text stands now, or null (with the reason said). */
  function levelBytes() {
    const project = studio.project();
    const problems = project.writeLevel();
    if (problems.length > 0) {
      say(`The text cannot be written in its file's encoding (line ${problems[0].line}: ${problems[0].message}); mend it first.`);
      return null;
    }
    return project.read(project.levelPath) ?? new Uint8Array(0);
  }

  /**
   * One edit of the map: the module rewrites the level, the editor takes it
   * as one undoable step, the change settles at once.
   * @param {(level: Uint8Array) => EditResult} make
   * @returns {EditResult}
   */
  function edit(make) {
    const project = studio.project();
    if (!project.writable) {
      const r = /** @type {EditResult} */ ({ ok: false, error: 'This project is read-only here.' });
      say(r.error ?? '');
      return r;
    }
    const level = levelBytes();
    if (!level) return { ok: false, error: status.textContent ?? '' };
    const r = make(level);
    if (!r.ok || !r.bytes) {
      say(r.error ?? '');
      draw();
      return r;
    }
    project.write(project.levelPath, r.bytes, 'map');
    studio.editor.replace(project.text);
    say('');
    // A stroke changes no cell kind: the palette stays.
    reload(r.bytes, false);
    return r;
  }

  /**
   * Loads the map (and the palette) of a level text (its file's bytes) and draws it.
   * @param {Uint8Array} [level]
   * @param {boolean} [withPalette]
   */
  function reload(level = studio.project().read(studio.project().levelPath) ?? new Uint8Array(0), withPalette = true) {
    loadedFiles = [...studio.project().files.values()];
    const loaded = calls().load(level, character());
    info = loaded.info;
    if (withPalette || kinds.length === 0) kinds = calls().palette(level);
    if (!info) say(`The map cannot be shown: ${loaded.error.trim()}`);
    if (selected) selected = kinds.find((k) => k.code === /** @type {PaletteEntry} */ (selected).code) ?? null;
    selected ??= kinds.find((k) => (character() === 0 ? k.hero : k.friend)) ?? null;
    if (withPalette || thumbs.size === 0) {
      makeThumbs();
      showPalette();
    }
    layout();
    draw();
  }

  function makeThumbs() {
    thumbs = new Map();
    const w = Math.max(1, Math.round(cellW())), h = Math.max(1, Math.round(cellH()));
    for (const k of kinds) {
      const picture = calls().cellPicture(character(), k.code, w, h);
      if (!picture) continue;
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      /** @type {CanvasRenderingContext2D} */ (c.getContext('2d')).putImageData(picture, 0, 0);
      thumbs.set(k.code, c);
    }
  }

  function showPalette() {
    palette.replaceChildren(...kinds.map((k) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'map-kind';
      const who = k.hero && k.friend ? '' : k.hero ? ' (hero only)' : ' (friend only)';
      b.setAttribute('aria-label', `Paint ${k.symbol}${who}, line ${k.line}`);
      b.setAttribute('aria-pressed', String(selected?.code === k.code));
      b.title = `${k.symbol}: line ${k.line}${k.picture ? ', ' + k.picture : ', no picture'}${who}`;
      const picture = calls().cellPicture(character(), k.code, 32, 24);
      const c = document.createElement('canvas');
      c.width = 32;
      c.height = 24;
      if (picture) /** @type {CanvasRenderingContext2D} */ (c.getContext('2d')).putImageData(picture, 0, 0);
      const label = document.createElement('span');
      label.textContent = k.symbol + (who ? (k.hero ? ' H' : ' F') : '');
      b.append(c, label);
      b.addEventListener('click', () => {
        selected = k;
        showPalette();
      });
      return b;
    }));
  }

  function layout() {
    const columns = info?.columns ?? 0, rows = info?.rowCount ?? 0;
    sizer.style.width = `${Math.ceil(columns * cellW())}px`;
    sizer.style.height = `${Math.ceil(rows * cellH())}px`;
  }

  /** Draws the part of the map the scroller shows. */
  function draw() {
    const width = Math.max(1, Math.min(scroller.clientWidth || 320, 4096));
    const height = Math.max(1, Math.min(scroller.clientHeight || 240, 4096));
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    const context = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d'));
    canvas.style.transform = `translate(${scroller.scrollLeft}px, ${scroller.scrollTop}px)`;
    context.fillStyle = '#000';
    context.fillRect(0, 0, width, height);
    if (!info) return;
    const c0 = Math.floor(scroller.scrollLeft / cellW()), r0 = Math.floor(scroller.scrollTop / cellH());
    const dx = scroller.scrollLeft - c0 * cellW(), dy = scroller.scrollTop - r0 * cellH();
    const picture = calls().picture(character(), scale, c0, r0, Math.ceil(width + cellW()), Math.ceil(height + cellH()));
    if (picture) context.putImageData(picture, -Math.round(dx), -Math.round(dy));
  }

  /**
   * The cell under a pointer event, in map coordinates.
   * @param {PointerEvent} event
   */
  function cellAt(event) {
    const rect = scroller.getBoundingClientRect();
    const x = event.clientX - rect.left + scroller.scrollLeft, y = event.clientY - rect.top + scroller.scrollTop;
    return [Math.floor(x / cellW()), Math.floor(y / cellH())];
  }

  // --- strokes: a press, a drag, a release --------------------------------------
  /** @type {{kind: 'paint' | 'start', cells: Array<[number, number]>, pointer: number} | null} */
  let stroke = null;

  canvas.addEventListener('pointerdown', (event) => {
    if (!info || event.button > 0) return;
    const [column, row] = cellAt(event);
    const onStart = column === info.startX && row === info.startY;
    if (!onStart && !selected) {
      say('Pick a cell kind to paint with first.');
      return;
    }
    stroke = { kind: onStart ? 'start' : 'paint', cells: [], pointer: event.pointerId };
    canvas.setPointerCapture(event.pointerId);
    add(column, row);
    event.preventDefault();
  });
  canvas.addEventListener('pointermove', (event) => {
    if (!stroke || event.pointerId !== stroke.pointer) return;
    const [column, row] = cellAt(event);
    if (stroke.kind === 'start') stroke.cells = [];
    add(column, row);
  });
  const finish = (/** @type {PointerEvent} */ event) => {
    if (!stroke || event.pointerId !== stroke.pointer) return;
    const done = stroke;
    stroke = null;
    if (event.type === 'pointercancel' || done.cells.length === 0) {
      draw();
      return;
    }
    if (done.kind === 'start') {
      const [column, row] = done.cells[done.cells.length - 1];
      if (info && column === info.startX && row === info.startY) return;
      edit((level) => calls().start(level, character(), column, row));
    } else if (selected) {
      const code = selected.code;
      edit((level) => calls().paint(level, character(), done.cells, code));
    }
  };
  canvas.addEventListener('pointerup', finish);
  canvas.addEventListener('pointercancel', finish);

  /** A cell joins the stroke, shown at once before the stroke is written. */
  function add(/** @type {number} */ column, /** @type {number} */ row) {
    if (!stroke || column < 0 || row < 0) return;
    if (stroke.cells.some(([c, r]) => c === column && r === row)) return;
    stroke.cells.push([column, row]);
    const context = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d'));
    const x = column * cellW() - scroller.scrollLeft, y = row * cellH() - scroller.scrollTop;
    if (stroke.kind === 'start') {
      draw();
      context.strokeStyle = '#ff0000';
      context.lineWidth = 2;
      context.strokeRect(x + 1, y + 1, cellW() - 2, cellH() - 2);
      return;
    }
    const thumb = selected ? thumbs.get(selected.code) : undefined;
    if (thumb) context.drawImage(thumb, x, y);
    else {
      context.fillStyle = '#000';
      context.fillRect(x, y, cellW(), cellH());
    }
  }

  scroller.addEventListener('scroll', () => draw());
  new ResizeObserver(() => draw()).observe(scroller);
  view.addEventListener('change', () => reload());
  const zoom = (/** @type {number} */ step) => {
    const i = SCALES.indexOf(scale) + step;
    if (i < 0 || i >= SCALES.length) return;
    // Keep the cell in the middle of the view where it was.
    const midX = (scroller.scrollLeft + scroller.clientWidth / 2) * scale, midY = (scroller.scrollTop + scroller.clientHeight / 2) * scale;
    scale = SCALES[i];
    makeThumbs();
    layout();
    scroller.scrollLeft = midX / scale - scroller.clientWidth / 2;
    scroller.scrollTop = midY / scale - scroller.clientHeight / 2;
    draw();
  };
  zoomIn.addEventListener('click', () => zoom(-1));
  zoomOut.addEventListener('click', () => zoom(1));

  /** @type {Uint8Array[]} the project's files as the map last loaded them */
  let loadedFiles = [];
  studio.events.addEventListener('settled', () => {
    if (stroke) return;
    // Nothing changed since the map was loaded (a stroke loads it itself):
    // the same level bytes and pictures, so the same map.
    const files = [...studio.project().files.values()];
    if (files.length === loadedFiles.length && files.every((f, i) => f === loadedFiles[i]) && info) return;
    reload();
  });
  studio.events.addEventListener('opened', () => {
    loadedFiles = [];
  });

  studio.expose('paint', (/** @type {number} */ column, /** @type {number} */ row, /** @type {string} */ symbol) => {
    const code = symbolCode(String(symbol), kinds);
    if (code < 0) {
      const error = `"${symbol}" is no cell symbol of the level`;
      say(error);
      return { ok: false, error };
    }
    const r = edit((level) => calls().paint(level, character(), [[column, row]], code));
    return r.ok ? { ok: true } : { ok: false, error: r.error };
  });
  studio.expose('map', {
    /** @param {0 | 1} c */
    view(c) {
      view.value = String(c);
      reload();
    },
    /** @param {number} s */
    zoom(s) {
      if (!SCALES.includes(s)) return;
      scale = s;
      makeThumbs();
      layout();
      draw();
    },
    cellSize: () => [cellW(), cellH()],
    info: () => info,
    palette: () => kinds.map((k) => ({ ...k })),
    /** @param {string} symbol */
    select(symbol) {
      selected = kinds.find((k) => k.symbol === symbol) ?? selected;
      showPalette();
    },
    /** The time to draw the view, in ms (for the benchmark). */
    drawMs() {
      const begun = performance.now();
      draw();
      return performance.now() - begun;
    },
    /** @param {string} edge @param {boolean} add */
    edge(edge, add) {
      const e = /** @type {'top' | 'bottom' | 'left' | 'right'} */ (edge);
      return edit((level) => calls().edge(level, character(), e, add, selected?.code ?? 46));
    },
  });
}

/** @param {string} text what the button says, which is its name too */
function button(text) {
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = text;
  return b;
}
