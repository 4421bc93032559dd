// The picture editor's colours: the picture's own (the most used first),
// the recent ones, a fixed default set of 32, and a free choice. A click
// on a swatch makes it the colour drawn with.
import { hex, parseHex } from '../model/picture.js';

/** The default set: greys, and for each of eight hues a dark, a full and a light shade. */
export const DEFAULT_COLOURS = [
  0x000000, 0x404040, 0x808080, 0xc0c0c0, 0xffffff, 0xff00ff, 0x800080, 0xffc0ff,
  0x800000, 0xff0000, 0xff8080, 0x804000, 0xff8000, 0xffc080, 0x808000, 0xffff00,
  0xffff80, 0x008000, 0x00ff00, 0x80ff80, 0x008080, 0x00ffff, 0x80ffff, 0x000080,
  0x0000ff, 0x8080ff, 0x402000, 0x806040, 0x204020, 0x406080, 0xfff0d0, 0x303050,
];
const RECENT = 8;
const OWN = 16;

export class Palette {
  /** @param {(colour: number) => void} chosen */
  constructor(chosen) {
    this.chosen = chosen;
    this.colour = 0xffffff;
    /** @type {number[]} */
    this.recent = [];
    this.element = document.createElement('div');
    this.element.className = 'picture-palette';
    /** @type {(key: string, ...args: unknown[]) => string} the studio's texts (speak) */
    this.t = (key) => key;
    this.own = group('picture.own-colours');
    this.recentRow = group('picture.recent-colours');
    this.defaults = group('picture.default-colours');
    this.free = document.createElement('input');
    this.free.type = 'color';
    this.free.dataset.msgLabel = 'picture.any-colour';
    this.free.addEventListener('input', () => this.choose(parseHex(this.free.value)));
    this.current = document.createElement('span');
    this.current.className = 'picture-colour';
    this.current.setAttribute('role', 'status');
    const freeLabel = document.createElement('label');
    const freeText = document.createElement('span');
    freeText.dataset.msg = 'picture.any-colour';
    freeLabel.append(freeText, ' ', this.free);
    this.element.append(this.current, this.own, this.recentRow, this.defaults, freeLabel);
    this.swatches(this.defaults, DEFAULT_COLOURS);
    this.choose(this.colour, false);
  }

  /**
   * @param {number} colour
   * @param {boolean} [remember]
   */
  choose(colour, remember = true) {
    if (colour < 0) return;
    this.colour = colour;
    this.free.value = hex(colour);
    this.current.textContent = this.t('picture.drawing-with', hex(colour));
    this.current.style.setProperty('--swatch', hex(colour));
    if (remember) this.used(colour);
    this.chosen(colour);
  }

  /**
   * Says its words in the studio's language from now on.
   * @param {(key: string, ...args: unknown[]) => string} t
   */
  speak(t) {
    this.t = t;
    this.current.textContent = t('picture.drawing-with', hex(this.colour));
    for (const row of [this.own, this.recentRow, this.defaults]) {
      for (const b of row.querySelectorAll('.swatch')) b.setAttribute('aria-label', t('picture.colour', b.getAttribute('title')));
    }
  }

  /** A colour drawn with goes to the front of the recent ones. @param {number} colour */
  used(colour) {
    this.recent = [colour, ...this.recent.filter((c) => c !== colour)].slice(0, RECENT);
    this.swatches(this.recentRow, this.recent);
  }

  /** @param {number[]} colours the picture's, most used first */
  showOwn(colours) {
    this.swatches(this.own, colours.slice(0, OWN));
  }

  /** @param {HTMLElement} row @param {number[]} colours */
  swatches(row, colours) {
    const label = row.firstElementChild;
    row.replaceChildren(...(label ? [label] : []), ...colours.map((c) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'swatch';
      b.style.background = hex(c);
      b.title = hex(c);
      b.setAttribute('aria-label', this.t('picture.colour', hex(c)));
      b.addEventListener('click', () => this.choose(c));
      return b;
    }));
  }
}

/** @param {string} key its name's */
function group(key) {
  const row = document.createElement('div');
  row.className = 'swatches';
  row.setAttribute('role', 'group');
  row.dataset.msgLabel = key;
  const label = document.createElement('span');
  label.dataset.msg = key;
  row.append(label);
  return row;
}
