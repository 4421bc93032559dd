// The map panel: the whole map drawn by the module as `tirva --map` draws it
// (each cell's first picture, the start cell outlined), for the hero's or
// the friend's view, zoomable and scrollable, opened scrolled to the start;
// a palette of the level's cell kinds (named on hover, filtered by typing);
// tools: the brush (click, drag or touch), a flood fill of a region of one
// kind, a filled rectangle, and the eyedropper (also a right click or
// Alt+click); painting by keys (arrows move a cell cursor, Space paints,
// [ and ] step through the palette); the start marker dragged to move
// "начало"; a row or column added or taken away at each edge. Every stroke
// is the module's rewrite of the level text, put into the editor as one
// undoable edit, and settles like any other change.
import { symbolCode } from '../bridge/map_calls.js';
import { rules } from '../model/rules.js';

/**
 * @typedef {import('../main.js').StudioContext} StudioContext
 * @typedef {import('../bridge/map_calls.js').MapInfo} MapInfo
 * @typedef {import('../bridge/map_calls.js').PaletteEntry} PaletteEntry
 * @typedef {import('../bridge/map_calls.js').EditResult} EditResult
 */

const SCALES = [1, 2, 4, 8, 16, 32];

/**
 * @param {HTMLElement} element
 * @param {StudioContext} studio
 */
export function mountMap(element, studio) {
  const { t } = studio;
  const heading = document.createElement('h2');
  heading.dataset.msg = 'studio.panel.map';

  const bar = document.createElement('div');
  bar.className = 'map-bar';
  const view = document.createElement('select');
  view.dataset.msgLabel = 'map.whose';
  const toolChoice = document.createElement('select');
  toolChoice.dataset.msgLabel = 'map.tool';
  /** @type {Array<[HTMLSelectElement, string, string[]]>} */
  const choices = [[view, 'map.view', ['0', '1']], [toolChoice, 'map.tool', ['brush', 'fill', 'rectangle', 'pick']]];
  for (const [select, key, values] of choices) {
    for (const value of values) {
      const option = new Option('', value);
      option.dataset.msg = `${key}.${value}`;
      select.append(option);
    }
  }
  const zoomOut = button('map.zoom-out');
  const zoomIn = button('map.zoom-in');
  const filter = document.createElement('input');
  filter.type = 'search';
  filter.dataset.msgPlaceholder = 'map.filter';
  filter.dataset.msgLabel = 'map.filter.label';
  const found = document.createElement('label');
  const showFound = document.createElement('input');
  showFound.type = 'checkbox';
  showFound.checked = true;
  const foundText = document.createElement('span');
  foundText.dataset.msg = 'map.found';
  found.append(showFound, ' ', foundText);
  found.dataset.msgTitle = 'map.found.title';
  const pickPlace = button('map.pick-place');
  pickPlace.setAttribute('aria-pressed', 'false');
  pickPlace.dataset.msgTitle = 'map.pick-place.title';
  bar.append(view, zoomOut, zoomIn, toolChoice, filter, found, pickPlace);

  const palette = document.createElement('div');
  palette.className = 'map-palette';
  palette.setAttribute('role', 'group');
  palette.dataset.msgLabel = 'map.palette';

  const scroller = document.createElement('div');
  scroller.className = 'map-scroll';
  scroller.tabIndex = 0;
  scroller.dataset.msgLabel = 'map.scroller';
  const sizer = document.createElement('div');
  sizer.className = 'map-sizer';
  const canvas = document.createElement('canvas');
  canvas.className = 'map-canvas';
  canvas.setAttribute('role', 'img');
  canvas.dataset.msgLabel = 'map.canvas';
  sizer.append(canvas);
  scroller.append(sizer);

  const edges = document.createElement('div');
  edges.className = 'map-edges';
  edges.setAttribute('role', 'group');
  edges.dataset.msgLabel = 'map.edges';
  for (const [edge, add] of /** @type {Array<['top' | 'bottom' | 'left' | 'right', boolean]>} */ ([['top', true], ['top', false],
    ['bottom', true], ['bottom', false], ['left', true], ['left', false], ['right', true], ['right', false]])) {
    const b = button(`map.${add ? 'add' : 'remove'}.${edge}`);
    b.addEventListener('click', () => edit((level) => calls().edge(level, character(), edge, add, selected?.code ?? 46)));
    edges.append(b);
  }

  const status = document.createElement('p');
  status.className = 'map-status';
  status.setAttribute('role', 'status');
  const deadEndList = document.createElement('ul');
  deadEndList.className = 'map-dead-ends';
  deadEndList.dataset.msgLabel = 'map.dead-ends';
  element.append(heading, bar, palette, scroller, edges, status, deadEndList);

  /**
   * What the explorer found for each character: the cells reached and the
   * dead ends (null until its search of the last change is done).
   * @type {Array<import('../bridge/explorer_client.js').ExploreResult['overlay'] | null>}
   */
  const overlays = [null, null];
  let picking = false;

  let scale = 4;
  /** @type {MapInfo | null} */
  let info = null;
  /** @type {PaletteEntry[]} */
  let kinds = [];
  /** @type {PaletteEntry | null} */
  let selected = null;
  /** @type {Map<number, HTMLCanvasElement>} thumbnails at the current cell size */
  let thumbs = new Map();
  /** The keyboard's cell cursor. */
  const keyCell = { column: 0, row: 0 };
  /** Scrolled to the start once per project opened. */
  let scrolledToStart = false;
  /** @type {Map<string, HTMLCanvasElement | null>} cell pictures drawn (cellCanvas) */
  const drawn = new Map();
  /** @type {Uint8Array[]} the picture files they were drawn from */
  let drawnFrom = [];

  const calls = () => studio.engine().map();
  const character = () => Number(view.value);
  const cellW = () => rules().cell.width / scale, cellH = () => rules().cell.height / scale;

  /** @type {[string, unknown[]]} the status's key and arguments, said again in another language */
  let said = ['', []];
  /** @param {string} key @param {...unknown} args */
  const say = (key, ...args) => {
    said = [key, args];
    status.textContent = key ? t(key, ...args) : '';
  };
  studio.events.addEventListener('language', () => {
    say(said[0], ...said[1]);
    showPalette();
    listDeadEnds();
  });

  /** The level's bytes as the text stands now, or null (with the reason said). */
  function levelBytes() {
    const project = studio.project();
    const problems = project.writeLevel();
    if (problems.length > 0) {
      say('map.unencodable', problems[0].line, problems[0].message);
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
      say('map.read-only');
      const r = /** @type {EditResult} */ ({ ok: false, error: status.textContent ?? '' });
      return r;
    }
    const level = levelBytes();
    if (!level) return { ok: false, error: status.textContent ?? '' };
    const r = make(level);
    if (!r.ok || !r.bytes) {
      // The module's own words for why.
      said = ['', []];
      status.textContent = r.error ?? '';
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
    // Cell pictures already drawn stay while the pictures are the same files.
    const pictures = [...studio.project().files].filter(([p]) => p !== studio.project().levelPath).map(([, b]) => b);
    if (pictures.length !== drawnFrom.length || pictures.some((b, i) => b !== drawnFrom[i])) drawn.clear();
    drawnFrom = pictures;
    const loaded = calls().load(level, character());
    info = loaded.info;
    if (withPalette || kinds.length === 0) kinds = calls().palette(level);
    if (!info) say('map.cannot-show', loaded.error.trim());
    if (selected) selected = kinds.find((k) => k.code === /** @type {PaletteEntry} */ (selected).code) ?? null;
    selected ??= kinds.find((k) => (character() === 0 ? k.hero : k.friend)) ?? null;
    if (withPalette || thumbs.size === 0) {
      makeThumbs();
      showPalette();
    }
    layout();
    if (info && !scrolledToStart) {
      scrolledToStart = true;
      keyCell.column = info.startX;
      keyCell.row = info.startY;
      scrollToCell(info.startX, info.startY);
    }
    draw();
  }

  /** Puts a cell in the middle of the view. @param {number} column @param {number} row */
  function scrollToCell(column, row) {
    scroller.scrollLeft = Math.max(0, (column + 0.5) * cellW() - scroller.clientWidth / 2);
    scroller.scrollTop = Math.max(0, (row + 0.5) * cellH() - scroller.clientHeight / 2);
  }

  /**
   * A kind's first picture as the module draws it at w x h, drawn once for
   * the same character, kind, picture and size (null without a picture).
   * @param {PaletteEntry} k
   * @param {number} w
   * @param {number} h
   * @returns {HTMLCanvasElement | null}
   */
  function cellCanvas(k, w, h) {
    const key = `${character()} ${k.code} ${k.frames} ${k.picture} ${w} ${h}`;
    if (drawn.has(key)) return drawn.get(key) ?? null;
    const picture = calls().cellPicture(character(), k.code, w, h);
    let c = null;
    if (picture) {
      c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      /** @type {CanvasRenderingContext2D} */ (c.getContext('2d')).putImageData(picture, 0, 0);
    }
    drawn.set(key, c);
    return c;
  }

  function makeThumbs() {
    thumbs = new Map();
    const w = Math.max(1, Math.round(cellW())), h = Math.max(1, Math.round(cellH()));
    for (const k of kinds) {
      const c = cellCanvas(k, w, h);
      if (c) thumbs.set(k.code, c);
    }
  }

  function showPalette() {
    const wanted = filter.value.trim().toLowerCase();
    const shown = wanted === '' ? kinds : kinds.filter((k) => k.symbol.toLowerCase().includes(wanted) ||
      k.picture.toLowerCase().includes(wanted));
    palette.replaceChildren(...shown.map((k) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'map-kind';
      const only = k.hero && k.friend ? -1 : k.hero ? 0 : 1;
      const who = only < 0 ? '' : ` ${t(`map.only.${only}`)}`;
      b.setAttribute('aria-label', t('map.paint', k.symbol + who, k.line));
      b.setAttribute('aria-pressed', String(selected?.code === k.code));
      b.title = t('map.kind', k.symbol, k.line, k.picture ? k.picture.replace(/^.*[\\/]/, '') : t('map.no-picture'), who);
      // The kind's small picture, drawn once (only the palette shows it).
      const c = cellCanvas(k, 32, 24) ?? Object.assign(document.createElement('canvas'), { width: 32, height: 24 });
      const label = document.createElement('span');
      label.textContent = k.symbol + (only < 0 ? '' : ` ${t(`map.only-letter.${only}`)}`);
      b.append(c, label);
      b.addEventListener('click', () => {
        selected = k;
        showPalette();
      });
      // A double click draws the kind's pictures, its frames side by side.
      b.addEventListener('dblclick', () => {
        if (k.framePaths.length > 0) studio.pictures?.open(k.framePaths[0], { frames: k.framePaths, period: k.period, use: 'cell' });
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
    if (document.activeElement === scroller) {
      context.strokeStyle = '#ffff00';
      context.lineWidth = 2;
      context.setLineDash([4, 2]);
      context.strokeRect(keyCell.column * cellW() - scroller.scrollLeft + 1, keyCell.row * cellH() - scroller.scrollTop + 1, cellW() - 2, cellH() - 2);
      context.setLineDash([]);
    }
    drawFound(context, width, height);
  }

  /**
   * The explorer's findings over the map: each reached cell shaded, each
   * dead end ringed in red.
   * @param {CanvasRenderingContext2D} context
   * @param {number} width
   * @param {number} height
   */
  function drawFound(context, width, height) {
    const overlay = overlays[character()];
    if (!showFound.checked || !overlay) return;
    const w = cellW(), h = cellH();
    const left = scroller.scrollLeft, top = scroller.scrollTop;
    context.fillStyle = 'rgba(64, 160, 255, 0.35)';
    for (const [c, r] of overlay.reachable) {
      const x = c * w - left, y = r * h - top;
      if (x + w < 0 || y + h < 0 || x > width || y > height) continue;
      context.fillRect(x, y, w, h);
    }
    context.strokeStyle = '#ff2020';
    context.lineWidth = Math.max(2, w / 16);
    for (const d of overlay.deadEnds) {
      const x = d.column * w - left, y = d.row * h - top;
      context.beginPath();
      context.ellipse(x + w / 2, y + h / 2, w * 0.35, h * 0.35, 0, 0, Math.PI * 2);
      context.moveTo(x + w * 0.3, y + h * 0.3);
      context.lineTo(x + w * 0.7, y + h * 0.7);
      context.moveTo(x + w * 0.7, y + h * 0.3);
      context.lineTo(x + w * 0.3, y + h * 0.7);
      context.stroke();
    }
  }

  /** The dead ends of the view, as buttons that play the way into each. */
  function listDeadEnds() {
    const overlay = overlays[character()];
    const ends = overlay && showFound.checked ? overlay.deadEnds : [];
    deadEndList.replaceChildren(...ends.map((d) => {
      const item = document.createElement('li');
      const b = button('');
      b.textContent = t('map.dead-end', d.column, d.row);
      b.addEventListener('click', () => playDeadEnd(d));
      item.append(b);
      return item;
    }));
  }

  /** @param {{column: number, row: number, play: string}} d */
  function playDeadEnd(d) {
    say('map.playing-dead-end', d.column, d.row);
    return studio.preview.replay(character(), d.play, 'fast');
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
  /** @type {{kind: 'paint' | 'start' | 'rectangle', cells: Array<[number, number]>, pointer: number, from: [number, number]} | null} */
  let stroke = null;

  /** The kind under a cell of the map, or null. @param {number} column @param {number} row */
  function kindAt(column, row) {
    const code = info ? calls().cell(character(), column, row) : -1;
    return code < 0 ? null : kinds.find((k) => k.code === code) ?? null;
  }

  /** The eyedropper: the kind under the cell becomes the one painted with. @param {number} column @param {number} row */
  function pick(column, row) {
    const k = kindAt(column, row);
    if (!k) {
      say('map.no-kind-at', column, row);
      return;
    }
    selected = k;
    showPalette();
    if (k.picture) say('map.painting-picture', k.symbol, k.picture.replace(/^.*[\\/]/, ''));
    else say('map.painting', k.symbol);
  }

  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  canvas.addEventListener('pointerdown', (event) => {
    if (!info) return;
    const [column, row] = cellAt(event);
    keyCell.column = column;
    keyCell.row = row;
    if (event.button === 2 || (event.button === 0 && event.altKey) || (event.button === 0 && toolChoice.value === 'pick')) {
      pick(column, row);
      event.preventDefault();
      return;
    }
    if (event.button > 0) return;
    if (picking) {
      picking = false;
      pickPlace.setAttribute('aria-pressed', 'false');
      studio.events.dispatchEvent(new CustomEvent('pick-cell', { detail: { column, row, character: character(), play: true } }));
      event.preventDefault();
      return;
    }
    const overlay = overlays[character()];
    const deadEnd = showFound.checked && overlay ? overlay.deadEnds.find((d) => d.column === column && d.row === row) : undefined;
    if (deadEnd) {
      playDeadEnd(deadEnd);
      event.preventDefault();
      return;
    }
    const onStart = column === info.startX && row === info.startY;
    if (!onStart && !selected) {
      say('map.pick-first');
      return;
    }
    if (!onStart && toolChoice.value === 'fill') {
      const code = /** @type {PaletteEntry} */ (selected).code;
      edit((level) => calls().fill(level, character(), column, row, code));
      event.preventDefault();
      return;
    }
    const kind = onStart ? 'start' : toolChoice.value === 'rectangle' ? 'rectangle' : 'paint';
    stroke = { kind, cells: [], pointer: event.pointerId, from: [column, row] };
    canvas.setPointerCapture(event.pointerId);
    add(column, row);
    event.preventDefault();
  });
  canvas.addEventListener('pointermove', (event) => {
    if (!stroke || event.pointerId !== stroke.pointer) return;
    const [column, row] = cellAt(event);
    if (stroke.kind === 'start') stroke.cells = [];
    if (stroke.kind === 'rectangle') {
      // The rectangle from the press to here, shown anew on each move.
      stroke.cells = [];
      draw();
      const [c0, r0] = stroke.from;
      for (let r = Math.min(r0, row); r <= Math.max(r0, row); ++r)
        for (let c = Math.min(c0, column); c <= Math.max(c0, column); ++c) add(c, r);
      return;
    }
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

  // Painting by keys on the focused map.
  scroller.addEventListener('keydown', (event) => {
    if (!info || event.ctrlKey || event.metaKey || event.altKey) return;
    const moves = /** @type {Record<string, [number, number]>} */ ({ ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] });
    if (moves[event.key]) {
      const [dx, dy] = moves[event.key];
      keyCell.column = Math.max(0, Math.min(Math.max(0, info.columns - 1), keyCell.column + dx));
      keyCell.row = Math.max(0, Math.min(Math.max(0, info.rowCount - 1), keyCell.row + dy));
      const x = keyCell.column * cellW(), y = keyCell.row * cellH();
      if (x < scroller.scrollLeft || y < scroller.scrollTop || x + cellW() > scroller.scrollLeft + scroller.clientWidth ||
        y + cellH() > scroller.scrollTop + scroller.clientHeight) scrollToCell(keyCell.column, keyCell.row);
      draw();
    } else if (event.key === ' ') {
      if (!selected) say('map.pick-first');
      else {
        const code = selected.code;
        edit((level) => calls().paint(level, character(), [[keyCell.column, keyCell.row]], code));
      }
    } else if (event.key === '[' || event.key === ']') {
      if (kinds.length === 0) return;
      const i = selected ? kinds.indexOf(selected) : -1;
      selected = kinds[(i + (event.key === ']' ? 1 : kinds.length - 1)) % kinds.length];
      showPalette();
      say('map.painting', selected.symbol);
    } else return;
    event.preventDefault();
  });
  scroller.addEventListener('focus', () => draw());
  scroller.addEventListener('blur', () => draw());
  filter.addEventListener('input', () => showPalette());

  scroller.addEventListener('scroll', () => draw());
  new ResizeObserver(() => draw()).observe(scroller);
  view.addEventListener('change', () => {
    reload();
    listDeadEnds();
  });
  showFound.addEventListener('change', () => {
    draw();
    listDeadEnds();
  });
  pickPlace.addEventListener('click', () => {
    picking = !picking;
    pickPlace.setAttribute('aria-pressed', String(picking));
    say(picking ? 'map.click-cell' : '');
  });
  studio.events.addEventListener('overlay', (event) => {
    const { character: c, overlay } = /** @type {CustomEvent} */ (event).detail;
    overlays[c] = overlay;
    if (c === character()) {
      draw();
      listDeadEnds();
    }
  });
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
    scrolledToStart = false;
  });

  studio.expose('paint', (/** @type {number} */ column, /** @type {number} */ row, /** @type {string} */ symbol) => {
    const code = symbolCode(String(symbol), kinds);
    if (code < 0) {
      say('map.no-symbol', symbol);
      return { ok: false, error: status.textContent ?? '' };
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
    /** @param {string} name brush, fill, rectangle or pick */
    tool(name) {
      toolChoice.value = name;
    },
    selected: () => selected?.symbol ?? null,
    /** A fill from a cell with the chosen kind, as the fill tool's click (for the benchmark). */
    fill(/** @type {number} */ column, /** @type {number} */ row) {
      const code = selected?.code ?? -1;
      if (code < 0) return { ok: false, error: 'no kind chosen' };
      return edit((level) => calls().fill(level, character(), column, row, code));
    },
    keyCell: () => ({ ...keyCell }),
    scroll: () => [scroller.scrollLeft, scroller.scrollTop],
    shownKinds: () => [...palette.querySelectorAll('.map-kind')].map((b) => b.getAttribute('title')),
    /** The dead ends marked in the view: [[column, row], ...]. */
    marks: () => (showFound.checked && overlays[character()] ? /** @type {any} */ (overlays[character()]).deadEnds.map((/** @type {any} */ d) => [d.column, d.row]) : []),
    /** @param {number} column @param {number} row a click on the map there (a mark plays its way) */
    click(column, row) {
      const overlay = overlays[character()];
      const d = overlay?.deadEnds.find((e) => e.column === column && e.row === row);
      return d ? playDeadEnd(d) : null;
    },
    info: () => info && { ...info, rows: calls().rows(character()) },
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

/** @param {string} key the key of what the button says, which is its name too */
function button(key) {
  const b = document.createElement('button');
  b.type = 'button';
  if (key) b.dataset.msg = key;
  return b;
}
