// One picture being drawn: its pixels (0xRRGGBB, row by row, top row
// first, as the game holds them) and the operations the editor's tools
// are made of. It knows no page and no module: the bridge decodes a bitmap
// into it and encodes it back.

/** Pure black: what a character sprite's transparent pixels are. */
export const TRANSPARENT_BLACK = 0x000000;

export class Picture {
  /**
   * @param {number} width
   * @param {number} height
   * @param {Uint32Array} [pixels]
   */
  constructor(width, height, pixels) {
    this.width = width;
    this.height = height;
    this.pixels = pixels ?? new Uint32Array(width * height);
  }

  copy() {
    return new Picture(this.width, this.height, new Uint32Array(this.pixels));
  }

  /** @param {number} x @param {number} y */
  inside(x, y) {
    return x >= 0 && y >= 0 && x < this.width && y < this.height;
  }

  /** @param {number} x @param {number} y */
  get(x, y) {
    return this.inside(x, y) ? this.pixels[y * this.width + x] : -1;
  }

  /** @param {number} x @param {number} y @param {number} colour */
  set(x, y, colour) {
    if (this.inside(x, y)) this.pixels[y * this.width + x] = colour;
  }

  /**
   * A square pen of `size` pixels centred on (x, y) (size 2 and 4 reach one
   * pixel further right and down than left and up).
   * @param {number} x @param {number} y @param {number} size @param {number} colour
   */
  dab(x, y, size, colour) {
    const from = -Math.floor((size - 1) / 2);
    for (let dy = from; dy < from + size; ++dy)
      for (let dx = from; dx < from + size; ++dx) this.set(x + dx, y + dy, colour);
  }

  /**
   * A line from (x0, y0) to (x1, y1), every pixel on it dabbed (Bresenham).
   * @param {number} x0 @param {number} y0 @param {number} x1 @param {number} y1
   * @param {number} size @param {number} colour
   */
  line(x0, y0, x1, y1, size, colour) {
    const dx = Math.abs(x1 - x0), dy = -Math.abs(y1 - y0);
    const sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    let error = dx + dy;
    for (;;) {
      this.dab(x0, y0, size, colour);
      if (x0 === x1 && y0 === y1) return;
      const e2 = 2 * error;
      if (e2 >= dy) {
        error += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        error += dx;
        y0 += sy;
      }
    }
  }

  /**
   * A rectangle between two corners (both included), outlined with a pen of
   * `size` or filled.
   * @param {number} x0 @param {number} y0 @param {number} x1 @param {number} y1
   * @param {number} size @param {number} colour @param {boolean} filled
   */
  rect(x0, y0, x1, y1, size, colour, filled) {
    const l = Math.max(0, Math.min(x0, x1)), r = Math.min(this.width - 1, Math.max(x0, x1));
    const t = Math.max(0, Math.min(y0, y1)), b = Math.min(this.height - 1, Math.max(y0, y1));
    if (filled) {
      for (let y = t; y <= b; ++y) this.pixels.fill(colour, y * this.width + l, y * this.width + r + 1);
      return;
    }
    const [a, c] = [Math.min(x0, x1), Math.max(x0, x1)], [d, e] = [Math.min(y0, y1), Math.max(y0, y1)];
    this.line(a, d, c, d, size, colour);
    this.line(a, e, c, e, size, colour);
    this.line(a, d, a, e, size, colour);
    this.line(c, d, c, e, size, colour);
  }

  /**
   * Fills the region of (x, y)'s colour joined side by side; returns how
   * many pixels changed. One pass of spans, so a whole 640 x 480 picture is
   * quick.
   * @param {number} x @param {number} y @param {number} colour
   */
  flood(x, y, colour) {
    if (!this.inside(x, y)) return 0;
    const { width, height, pixels } = this;
    const from = pixels[y * width + x];
    if (from === colour) return 0;
    let changed = 0;
    const stack = [x, y];
    while (stack.length > 0) {
      const sy = /** @type {number} */ (stack.pop()), sx = /** @type {number} */ (stack.pop());
      let l = sx;
      const row = sy * width;
      if (pixels[row + l] !== from) continue;
      while (l > 0 && pixels[row + l - 1] === from) --l;
      let r = sx;
      while (r < width - 1 && pixels[row + r + 1] === from) ++r;
      pixels.fill(colour, row + l, row + r + 1);
      changed += r - l + 1;
      for (const ny of [sy - 1, sy + 1]) {
        if (ny < 0 || ny >= height) continue;
        const nrow = ny * width;
        let inRun = false;
        for (let i = l; i <= r; ++i) {
          const same = pixels[nrow + i] === from;
          if (same && !inRun) stack.push(i, ny);
          inRun = same;
        }
      }
    }
    return changed;
  }

  /**
   * The block from (x, y), w x h, as a picture of its own (outside: black).
   * @param {number} x @param {number} y @param {number} w @param {number} h
   */
  crop(x, y, w, h) {
    const out = new Picture(w, h);
    for (let j = 0; j < h; ++j)
      for (let i = 0; i < w; ++i) {
        const v = this.get(x + i, y + j);
        out.pixels[j * w + i] = v < 0 ? 0 : v;
      }
    return out;
  }

  /**
   * Puts `block` with its top-left corner at (x, y), cut to the picture.
   * @param {Picture} block @param {number} x @param {number} y
   */
  paste(block, x, y) {
    for (let j = 0; j < block.height; ++j)
      for (let i = 0; i < block.width; ++i) this.set(x + i, y + j, block.pixels[j * block.width + i]);
  }

  /** @param {'horizontal' | 'vertical'} axis */
  flipped(axis) {
    const out = new Picture(this.width, this.height);
    for (let y = 0; y < this.height; ++y)
      for (let x = 0; x < this.width; ++x) {
        const sx = axis === 'horizontal' ? this.width - 1 - x : x;
        const sy = axis === 'vertical' ? this.height - 1 - y : y;
        out.pixels[y * this.width + x] = this.pixels[sy * this.width + sx];
      }
    return out;
  }

  /** A quarter turn clockwise (the width and height swap). */
  rotated() {
    const out = new Picture(this.height, this.width);
    for (let y = 0; y < this.height; ++y)
      for (let x = 0; x < this.width; ++x) out.pixels[x * out.width + (this.height - 1 - y)] = this.pixels[y * this.width + x];
    return out;
  }

  /**
   * The picture's colours, the most used first (at most `limit`).
   * @param {number} limit
   */
  colours(limit) {
    /** @type {Map<number, number>} */
    const counts = new Map();
    for (const v of this.pixels) counts.set(v, (counts.get(v) ?? 0) + 1);
    return [...counts.entries()].sort((a, b) => b[1] - a[1] || a[0] - b[0]).slice(0, limit).map(([v]) => v);
  }

  /** RGBA bytes for a canvas or the module's encoder. */
  rgba() {
    const out = new Uint8ClampedArray(this.width * this.height * 4);
    for (let i = 0; i < this.pixels.length; ++i) {
      const v = this.pixels[i];
      out[i * 4] = v >>> 16;
      out[i * 4 + 1] = (v >>> 8) & 255;
      out[i * 4 + 2] = v & 255;
      out[i * 4 + 3] = 255;
    }
    return out;
  }

  /**
   * From RGBA bytes (alpha left out, as the game has none).
   * @param {number} width @param {number} height @param {Uint8Array | Uint8ClampedArray} rgba
   */
  static fromRgba(width, height, rgba) {
    const out = new Picture(width, height);
    for (let i = 0; i < out.pixels.length; ++i) out.pixels[i] = (rgba[i * 4] << 16) | (rgba[i * 4 + 1] << 8) | rgba[i * 4 + 2];
    return out;
  }
}

/** @param {number} v 0xRRGGBB @returns {string} "#rrggbb" */
export function hex(v) {
  return `#${v.toString(16).padStart(6, '0')}`;
}

/** @param {string} s "#rrggbb" */
export function parseHex(s) {
  const m = /^#?([0-9a-f]{6})$/i.exec(s.trim());
  return m ? parseInt(m[1], 16) : -1;
}
