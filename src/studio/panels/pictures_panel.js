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
import { shownName } from '../../ports/web/names.js';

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
/** @type {(key: string, ...args: unknown[]) => string} the studio's texts, once the panel is mounted */
let t = (key) => key;

export function pictureTarget(wanted) {
  const text = String(wanted).trim();
  const p = normalPath(text);
  // eslint-disable-next-line no-control-regex
  if (p === null || /[\u0000-\u001f\u007f]/.test(text) || text.includes('\\') || p !== text.replace(/^\.\//, '')) {
    return { refused: t('pictures.not-plain', shownName(text)) };
  }
  if (p.toLowerCase() === rules().levelPath) return { refused: t('pictures.is-level', p) };
  if (!/^images\/[^/]/i.test(p)) return { refused: t('pictures.outside', shownName(p)) };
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
  t = studio.t;
  const count = (/** @type {number} */ n) => n.toLocaleString(document.documentElement.lang || 'en');
  const heading = document.createElement('h2');
  heading.dataset.msg = 'studio.panel.pictures';
  const pick = document.createElement('input');
  pick.type = 'file';
  pick.multiple = true;
  pick.accept = '.bmp,.png,.jpg,.jpeg,.gif,.webp,image/*';
  pick.dataset.msgLabel = 'pictures.add';
  const drop = document.createElement('p');
  drop.className = 'pictures-drop';
  drop.dataset.msg = 'pictures.drop';
  const status = document.createElement('p');
  status.className = 'pictures-status';
  status.setAttribute('role', 'status');
  const offers = document.createElement('div');
  offers.className = 'pictures-offers';
  const list = document.createElement('ul');
  list.className = 'pictures-list';
  list.dataset.msgLabel = 'pictures.list';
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
    return [fixed ? t('pictures.by-name') : '', lines.length ? t(lines.length > 1 ? 'pictures.at-lines' : 'pictures.at-line', lines.join(', ')) : '']
      .filter(Boolean).join('; ');
  }

  /**
   * A dropped or picked file as the bytes of a bitmap, or the reason it is refused.
   * @param {File} file
   * @returns {Promise<{name: string, bytes: Uint8Array} | {refused: string}>}
   */
  async function asBitmap(file) {
    if (file.size > MAX_PICTURE_BYTES)
      return { refused: t('pictures.too-large', file.name, Math.ceil(file.size / (1024 * 1024))) };
    const head = new Uint8Array(await file.slice(0, 64 * 1024).arrayBuffer());
    const header = pictureHeader(head);
    if (!header) return { refused: t('pictures.no-picture', file.name) };
    if (header.width > MAX_SIDE || header.height > MAX_SIDE || header.width < 1 || header.height < 1)
      return { refused: t('pictures.too-wide', file.name, header.width, header.height, MAX_SIDE) };
    const bytes = new Uint8Array(await file.arrayBuffer());
    const base = file.name.replace(/^.*[\\/]/, '');
    if (header.kind === 'bmp') {
      if (!decodeBmp(bytes)) return { refused: t('pictures.bad-bitmap', file.name) };
      return { name: base, bytes };
    }
    /** @type {ImageBitmap} */
    let picture;
    try {
      // For a GIF the browser gives its first frame.
      picture = await createImageBitmap(new Blob([bytes]), { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    } catch {
      return { refused: t('pictures.unreadable', file.name, header.kind.toUpperCase()) };
    }
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    const context = /** @type {OffscreenCanvasRenderingContext2D} */ (canvas.getContext('2d'));
    context.drawImage(picture, 0, 0);
    const rgba = context.getImageData(0, 0, picture.width, picture.height).data;
    const bmp = calls().encodeRgba(new Uint8Array(rgba.buffer, rgba.byteOffset, rgba.length), picture.width, picture.height);
    if (!bmp) return { refused: t('pictures.unwritable', file.name) };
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
        said.push(t('pictures.refused', shownName(file.name), target.refused));
        continue;
      }
      const path = target.path;
      try {
        project.write(path, r.bytes, 'pictures');
      } catch (e) {
        said.push(t('pictures.refused', shownName(file.name), e instanceof Error ? e.message : String(e)));
        continue;
      }
      lastAdded = { name: path, bytes: r.bytes };
      said.push(t('pictures.added', file.name, path));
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
      label.textContent = picture ? t('pictures.entry', path, picture.width, picture.height, count(size)) : t('pictures.entry-unread', path, count(size));
      const replace = document.createElement('input');
      replace.type = 'file';
      replace.accept = pick.accept;
      replace.setAttribute('aria-label', t('pictures.replace', path));
      replace.addEventListener('change', () => add([...(replace.files ?? [])].slice(0, 1), path));
      const rename = document.createElement('button');
      rename.type = 'button';
      rename.textContent = t('studio.rename');
      rename.setAttribute('aria-label', t('pictures.rename', path));
      rename.addEventListener('click', () => {
        const to = prompt(t('pictures.rename-to', path), path);
        if (to && to !== path) renamePicture(path, to);
      });
      const remove = document.createElement('button');
      remove.type = 'button';
      remove.textContent = t('studio.delete');
      remove.setAttribute('aria-label', t('pictures.delete', path));
      remove.addEventListener('click', () => {
        const used = usesText(uses(path));
        if (confirm(used ? t('pictures.delete-used', path, used) : t('pictures.delete-ask', path))) deletePicture(path);
      });
      const draw = document.createElement('button');
      draw.type = 'button';
      draw.textContent = t('pictures.draw');
      draw.setAttribute('aria-label', t('pictures.draw.label', path));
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
      say(t('pictures.not-renamed', path, why));
      return { ok: false, inUse: '', refused: why };
    };
    if (!bytes) return refuse(t('pictures.no-file'));
    const target = pictureTarget(to);
    if ('refused' in target) return refuse(target.refused);
    if (target.path === path) return { ok: true, inUse: '' };
    const existing = project.read(target.path);
    if (existing && !confirm(t('pictures.exists-ask', target.path, count(existing.length), path))) {
      return refuse(t('pictures.kept', target.path));
    }
    try {
      const used = usesText(uses(path));
      project.write(target.path, bytes, 'pictures');
      project.remove(path, 'pictures');
      say(used ? t('pictures.renamed-used', path, target.path, used) : t('pictures.renamed', path, target.path));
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
    say(used ? t('pictures.deleted-used', path, used) : t('pictures.deleted', path));
    show();
    return { inUse: used };
  }

  /** The checker's missing pictures, each offered the last picture added. */
  function offer() {
    const verdict = studio.verdict();
    offers.replaceChildren();
    if (!verdict || !lastAdded) return;
    const added = lastAdded;
    // The pictures the check finds missing, as the module lists them (in any language).
    for (const d of studio.pictures?.missing() ?? []) {
      const target = pictureTarget(d.path);
      if ('refused' in target) continue;
      const wanted = target.path;
      if (wanted.toLowerCase() === added.name.toLowerCase()) continue;
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = t('pictures.use-as', added.name, wanted, d.line);
      b.addEventListener('click', () => {
        studio.project().write(wanted, added.bytes, 'pictures');
        say(t('pictures.also', added.name, wanted));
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
  // Every entry anew, in the language now spoken.
  studio.events.addEventListener('language', () => {
    shown = [];
    items = new Map();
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
