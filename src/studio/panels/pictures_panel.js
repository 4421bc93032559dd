// The pictures panel: the game's pictures with thumbnails and sizes (the
// module decodes each bitmap as the game does); pictures dropped or picked
// are added under images/: a Windows bitmap byte for byte, a PNG, JPEG, GIF
// (its first frame) or WebP converted here to a 24-bit bitmap of the same
// size named .bmp (the module writes it). Replace, rename and delete; a
// picture the level still names is said to be in use, with its lines. A
// picture the checker misses ("there is no such file") is offered the last
// dropped one. Refused with its name: no picture, over 16384 pixels a side
// (read from its header before anything is decoded), over 64 MB.
import { normalPath } from '../model/project.js';
import { rules } from '../model/rules.js';
import { shownName } from '../../ports/web/export/pack.js';

/**
 * @typedef {import('../main.js').StudioContext} StudioContext
 */

export const MAX_PICTURE_BYTES = 64 * 1024 * 1024;

/**
 * Where the panel may put a picture the author names: a plain path under
 * images/ that is not the level's; otherwise why not.
 * @param {string} wanted
 * @returns {{path: string} | {refused: string}}
 */
export function pictureTarget(wanted) {
  const text = String(wanted).trim();
  const p = normalPath(text);
  // eslint-disable-next-line no-control-regex
  if (p === null || /[\u0000-\u001f\u007f]/.test(text) || text.includes('\\') || p !== text.replace(/^\.\//, '')) {
    return { refused: `“${shownName(text)}” is not a plain path inside the game's folder (like images/key.bmp)` };
  }
  if (p.toLowerCase() === rules().levelPath) return { refused: `${p} is the level: a picture cannot take its place` };
  if (!/^images\/[^/]/i.test(p)) return { refused: `“${shownName(p)}” is outside images/, where the game finds its pictures` };
  return { path: p };
}
export const MAX_SIDE = 16384;
const PICTURE = /\.(bmp|png|jpe?g|gif|webp)$/i;

/**
 * The kind and size a picture file's header claims, without decoding it;
 * null when the bytes start no picture of these kinds.
 * @param {Uint8Array} b
 * @returns {{kind: 'bmp' | 'png' | 'jpeg' | 'gif' | 'webp', width: number, height: number} | null}
 */
export function pictureHeader(b) {
  const u16 = (i) => b[i] | (b[i + 1] << 8);
  const u16be = (i) => (b[i] << 8) | b[i + 1];
  const u32be = (i) => ((b[i] << 24) >>> 0) + (b[i + 1] << 16) + (b[i + 2] << 8) + b[i + 3];
  const i32 = (i) => b[i] | (b[i + 1] << 8) | (b[i + 2] << 16) | (b[i + 3] << 24);
  const ascii = (i, n) => String.fromCharCode(...b.subarray(i, i + n));
  if (b.length >= 26 && ascii(0, 2) === 'BM') {
    const core = i32(14) === 12;
    return { kind: 'bmp', width: Math.abs(core ? u16(18) : i32(18)), height: Math.abs(core ? u16(20) : i32(22)) };
  }
  if (b.length >= 24 && b[0] === 0x89 && ascii(1, 3) === 'PNG' && ascii(12, 4) === 'IHDR')
    return { kind: 'png', width: u32be(16), height: u32be(20) };
  if (b.length >= 10 && (ascii(0, 6) === 'GIF87a' || ascii(0, 6) === 'GIF89a'))
    return { kind: 'gif', width: u16(6), height: u16(8) };
  if (b.length >= 30 && ascii(0, 4) === 'RIFF' && ascii(8, 4) === 'WEBP') {
    const chunk = ascii(12, 4);
    if (chunk === 'VP8 ') return { kind: 'webp', width: u16(26) & 0x3fff, height: u16(28) & 0x3fff };
    if (chunk === 'VP8L') {
      const bits = b[21] | (b[22] << 8) | (b[23] << 16) | (b[24] << 24);
      return { kind: 'webp', width: (bits & 0x3fff) + 1, height: ((bits >>> 14) & 0x3fff) + 1 };
    }
    if (chunk === 'VP8X') return { kind: 'webp', width: 1 + (b[24] | (b[25] << 8) | (b[26] << 16)), height: 1 + (b[27] | (b[28] << 8) | (b[29] << 16)) };
    return null;
  }
  if (b.length >= 4 && b[0] === 0xff && b[1] === 0xd8) {
    // The frame header (SOF) carries the size; markers before it are skipped.
    let i = 2;
    while (i + 9 < b.length) {
      if (b[i] !== 0xff) return null;
      const marker = b[i + 1];
      if (marker === 0xd8 || marker === 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
        i += 2;
        continue;
      }
      if (marker >= 0xc0 && marker <= 0xcf && marker !== 0xc4 && marker !== 0xc8 && marker !== 0xcc)
        return { kind: 'jpeg', width: u16be(i + 7), height: u16be(i + 5) };
      i += 2 + u16be(i + 2);
    }
    return null;
  }
  return null;
}

/**
 * @param {HTMLElement} element
 * @param {StudioContext} studio
 */
export function mountPictures(element, studio) {
  const heading = document.createElement('h2');
  heading.textContent = 'Pictures';
  const pick = document.createElement('input');
  pick.type = 'file';
  pick.multiple = true;
  pick.accept = '.bmp,.png,.jpg,.jpeg,.gif,.webp,image/*';
  pick.setAttribute('aria-label', 'Add pictures');
  const drop = document.createElement('p');
  drop.className = 'pictures-drop';
  drop.textContent = 'Drop pictures here: a .bmp is kept as it is; PNG, JPEG, GIF and WebP become 24-bit .bmp files of the same size.';
  const status = document.createElement('p');
  status.className = 'pictures-status';
  status.setAttribute('role', 'status');
  const offers = document.createElement('div');
  offers.className = 'pictures-offers';
  const list = document.createElement('ul');
  list.className = 'pictures-list';
  list.setAttribute('aria-label', 'The game’s pictures');
  element.append(heading, pick, drop, status, offers, list);

  /** @type {{name: string, bytes: Uint8Array} | null} the last picture added */
  let lastAdded = null;

  /** The module's picture calls. */
  const calls = () => studio.engine().pictures();
  /** @param {string} text */
  const say = (text) => {
    status.textContent = text;
  };

  /** Thumbnails by the file's bytes: a settle decodes only what changed. */
  /** @type {WeakMap<Uint8Array, {width: number, height: number, thumb: ImageData} | null>} */
  const decoded = new WeakMap();

  /** @param {Uint8Array} bytes @returns {{width: number, height: number, thumb: ImageData} | null} */
  function decodeBmp(bytes, w = 48, h = 36) {
    if (w === 48 && h === 36 && decoded.has(bytes)) return decoded.get(bytes) ?? null;
    const result = decodeBmpNow(bytes, w, h);
    if (w === 48 && h === 36) decoded.set(bytes, result);
    return result;
  }

  /** @param {Uint8Array} bytes @param {number} w @param {number} h */
  function decodeBmpNow(bytes, w, h) {
    const picture = calls().thumbnail(bytes, w, h);
    if (!picture) return null;
    return { width: picture.width, height: picture.height, thumb: new ImageData(picture.rgba, picture.thumbWidth, picture.thumbHeight) };
  }

  /**
   * The lines (and characters) where the game uses a picture.
   * @param {string} path
   * @returns {Array<{line: number, character: number}>}
   */
  function uses(path) {
    const project = studio.project();
    project.writeLevel();
    const level = project.read(project.levelPath) ?? new Uint8Array(0);
    return calls().uses(level, path);
  }

  /** @param {Array<{line: number, character: number}>} list */
  function usesText(list) {
    if (list.length === 0) return '';
    const lines = [...new Set(list.filter((u) => u.line > 0).map((u) => u.line))];
    const fixed = list.some((u) => u.line === 0);
    return [fixed ? 'the game loads it by its name' : '', lines.length ? `the level names it at line${lines.length > 1 ? 's' : ''} ${lines.join(', ')}` : '']
      .filter(Boolean).join('; ');
  }

  /**
   * A dropped or picked file as the bytes of a bitmap, or the reason it is refused.
   * @param {File} file
   * @returns {Promise<{name: string, bytes: Uint8Array} | {refused: string}>}
   */
  async function asBitmap(file) {
    if (file.size > MAX_PICTURE_BYTES)
      return { refused: `${file.name}: refused, it is ${Math.ceil(file.size / (1024 * 1024))} MB (a picture may hold at most 64 MB)` };
    const head = new Uint8Array(await file.slice(0, 64 * 1024).arrayBuffer());
    const header = pictureHeader(head);
    if (!header) return { refused: `${file.name}: refused, it is no picture (BMP, PNG, JPEG, GIF or WebP)` };
    if (header.width > MAX_SIDE || header.height > MAX_SIDE || header.width < 1 || header.height < 1)
      return { refused: `${file.name}: refused, it is ${header.width} x ${header.height} pixels (at most ${MAX_SIDE} a side)` };
    const bytes = new Uint8Array(await file.arrayBuffer());
    const base = file.name.replace(/^.*[\\/]/, '');
    if (header.kind === 'bmp') {
      if (!decodeBmp(bytes)) return { refused: `${file.name}: refused, the game does not read this bitmap` };
      return { name: base, bytes };
    }
    /** @type {ImageBitmap} */
    let picture;
    try {
      // For a GIF the browser gives its first frame.
      picture = await createImageBitmap(new Blob([bytes]), { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    } catch {
      return { refused: `${file.name}: refused, the browser cannot read this ${header.kind.toUpperCase()} file` };
    }
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    const context = /** @type {OffscreenCanvasRenderingContext2D} */ (canvas.getContext('2d'));
    context.drawImage(picture, 0, 0);
    const rgba = context.getImageData(0, 0, picture.width, picture.height).data;
    const bmp = calls().encodeRgba(new Uint8Array(rgba.buffer, rgba.byteOffset, rgba.length), picture.width, picture.height);
    if (!bmp) return { refused: `${file.name}: refused, it cannot be written as a bitmap` };
    return { name: base.replace(/\.[^.]*$/, '') + '.bmp', bytes: bmp };
  }

  /**
   * Adds pictures; the names of the refused ones are said.
   * @param {File[]} files
   * @param {string | null} as a path to store the one file under (replace)
   */
  async function add(files, as = null) {
    const project = studio.project();
    const said = [];
    for (const file of files) {
      const r = await asBitmap(file);
      if ('refused' in r) {
        said.push(r.refused);
        continue;
      }
      const target = pictureTarget(as ?? `images/${r.name}`);
      if ('refused' in target) {
        said.push(`${shownName(file.name)}: refused, ${target.refused}`);
        continue;
      }
      const path = target.path;
      try {
        project.write(path, r.bytes, 'pictures');
      } catch (e) {
        said.push(`${shownName(file.name)}: refused, ${e instanceof Error ? e.message : String(e)}`);
        continue;
      }
      lastAdded = { name: path, bytes: r.bytes };
      said.push(`${file.name}: added as ${path}`);
    }
    say(said.join('. '));
    show();
  }

  pick.addEventListener('change', () => {
    add([...(pick.files ?? [])]);
    pick.value = '';
  });
  for (const target of [element]) {
    target.addEventListener('dragover', (event) => {
      if (event.dataTransfer?.types.includes('Files')) event.preventDefault();
    });
    target.addEventListener('drop', (event) => {
      const files = [...(event.dataTransfer?.files ?? [])];
      if (files.length === 0) return;
      event.preventDefault();
      event.stopPropagation();
      add(files);
    });
  }

  /** @type {Map<string, {bytes: Uint8Array, item: HTMLLIElement}>} each entry the list shows, by path */
  let items = new Map();
  /** @type {Uint8Array[]} the files the list shows */
  let shown = [];

  function show() {
    const project = studio.project();
    const files = [...project.files.values()];
    // The same files as the list shows: nothing to do.
    if (files.length === shown.length && files.every((f, i) => f === shown[i])) return;
    shown = files;
    const pictures = project.list().filter((f) => PICTURE.test(f.path));
    /** @type {Map<string, {bytes: Uint8Array, item: HTMLLIElement}>} */
    const kept = new Map();
    list.replaceChildren(...pictures.slice(0, 2000).map(({ path, size }) => {
      const bytes = project.read(path) ?? new Uint8Array(0);
      // A file the list shows as it is keeps its entry (a picture drawn
      // changes one entry, not all of them).
      const before = items.get(path);
      if (before && before.bytes === bytes) {
        kept.set(path, before);
        return before.item;
      }
      const item = document.createElement('li');
      kept.set(path, { bytes, item });
      const canvas = document.createElement('canvas');
      const picture = /\.bmp$/i.test(path) ? decodeBmp(bytes) : null;
      canvas.width = picture ? picture.thumb.width : 48;
      canvas.height = picture ? picture.thumb.height : 36;
      if (picture) /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d')).putImageData(picture.thumb, 0, 0);
      canvas.setAttribute('role', 'img');
      canvas.setAttribute('aria-label', path);
      const label = document.createElement('span');
      label.className = 'picture-name';
      label.textContent = `${path} · ${picture ? `${picture.width} x ${picture.height}, ` : 'not read by the game, '}${size.toLocaleString('en')} bytes`;
      const replace = document.createElement('input');
      replace.type = 'file';
      replace.accept = pick.accept;
      replace.setAttribute('aria-label', `Replace ${path}`);
      replace.addEventListener('change', () => add([...(replace.files ?? [])].slice(0, 1), path));
      const rename = document.createElement('button');
      rename.type = 'button';
      rename.textContent = 'Rename';
      rename.setAttribute('aria-label', `Rename ${path}`);
      rename.addEventListener('click', () => {
        const to = prompt(`Rename ${path} to`, path);
        if (to && to !== path) renamePicture(path, to);
      });
      const remove = document.createElement('button');
      remove.type = 'button';
      remove.textContent = 'Delete';
      remove.setAttribute('aria-label', `Delete ${path}`);
      remove.addEventListener('click', () => {
        const used = usesText(uses(path));
        if (confirm(used ? `${path} is in use: ${used}. Delete it anyway?` : `Delete ${path}?`)) deletePicture(path);
      });
      const draw = document.createElement('button');
      draw.type = 'button';
      draw.textContent = 'Draw';
      draw.setAttribute('aria-label', `Draw ${path}`);
      draw.disabled = !/\.bmp$/i.test(path);
      draw.addEventListener('click', () => studio.pictures?.open(path));
      item.append(canvas, label, draw, replace, rename, remove);
      return item;
    }));
    items = kept;
  }

  /**
   * Renames a picture; onto another file only when the author says so.
   * @param {string} path @param {string} to
   * @returns {{ok: boolean, inUse: string, refused?: string}}
   */
  function renamePicture(path, to) {
    const project = studio.project();
    const bytes = project.read(path);
    const refuse = (/** @type {string} */ why) => {
      say(`${path} is not renamed: ${why}`);
      return { ok: false, inUse: '', refused: why };
    };
    if (!bytes) return refuse('there is no such file');
    const target = pictureTarget(to);
    if ('refused' in target) return refuse(target.refused);
    if (target.path === path) return { ok: true, inUse: '' };
    const existing = project.read(target.path);
    if (existing && !confirm(`${target.path} exists already (${existing.length.toLocaleString('en')} bytes). Replace it with ${path}?`)) {
      return refuse(`${target.path} exists and was kept`);
    }
    try {
      const used = usesText(uses(path));
      project.write(target.path, bytes, 'pictures');
      project.remove(path, 'pictures');
      say(`${path} is now ${target.path}` + (used ? `; ${path} was in use (${used}): the level still names the old name` : ''));
      show();
      return { ok: true, inUse: used };
    } catch (e) {
      return refuse(e instanceof Error ? e.message : String(e));
    }
  }

  /** @param {string} path */
  function deletePicture(path) {
    const used = usesText(uses(path));
    studio.project().remove(path, 'pictures');
    say(`${path} deleted` + (used ? `; it was in use: ${used}` : ''));
    show();
    return { inUse: used };
  }

  /** The checker's missing pictures, each offered the last picture added. */
  function offer() {
    const verdict = studio.verdict();
    offers.replaceChildren();
    if (!verdict || !lastAdded) return;
    const added = lastAdded;
    for (const d of verdict.diagnostics) {
      const m = /"([^"]+\.bmp)"[^"]*there is no such file/i.exec(d.message);
      if (!m) continue;
      const target = pictureTarget(m[1].replace(/^\.[\\/]/, '').replace(/\\/g, '/'));
      if ('refused' in target) continue;
      const wanted = target.path;
      if (wanted.toLowerCase() === added.name.toLowerCase()) continue;
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = `Use ${added.name} as ${wanted} (line ${d.line})`;
      b.addEventListener('click', () => {
        studio.project().write(wanted, added.bytes, 'pictures');
        say(`${added.name} is also ${wanted} now`);
        offers.replaceChildren();
        show();
      });
      offers.append(b);
    }
  }

  studio.events.addEventListener('settled', () => {
    show();
    offer();
  });
  studio.events.addEventListener('opened', () => {
    lastAdded = null;
    show();
  });

  studio.expose('pictures', {
    /** @param {string} name @param {Uint8Array} bytes @param {string} [as] */
    async add(name, bytes, as) {
      await add([new File([new Uint8Array(bytes)], name)], as ?? null);
      return status.textContent;
    },
    /** @param {string} path */
    uses: (path) => usesText(uses(path)),
    /** @param {string} path @param {string} to */
    rename: (path, to) => renamePicture(path, to),
    /** @param {string} path */
    remove: (path) => deletePicture(path),
    offers: () => [...offers.querySelectorAll('button')].map((b) => b.textContent),
    /** @param {number} i */
    acceptOffer: (i) => /** @type {HTMLButtonElement | undefined} */ (offers.querySelectorAll('button')[i])?.click(),
  });
}
