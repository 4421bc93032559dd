// The picture editor's tools, one object each over the picture being
// drawn: a press, moves while pressed, and a release, in picture pixels.
// A tool changes the working copy only; the editor makes the whole stroke
// one step when it is released.
import { Picture } from '../model/picture.js';

/**
 * What a tool draws on: the working copy, the picture as the stroke began,
 * the colour drawn with, what the eraser paints (pure black: a sprite's
 * transparent), the pen's size, the eyedropper's choice, the selection.
 * @typedef {{
 *   picture: Picture,
 *   start: Picture,
 *   colour: number,
 *   eraser: number,
 *   size: number,
 *   pick: (colour: number) => void,
 *   selection: Selection | null,
 * }} ToolContext
 * @typedef {{x: number, y: number, w: number, h: number, block: Picture | null, lifted: boolean}} Selection
 * @typedef {{
 *   name: string, label: string, key: string,
 *   down: (c: ToolContext, x: number, y: number) => void,
 *   move: (c: ToolContext, x: number, y: number) => void,
 *   up: (c: ToolContext, x: number, y: number) => void,
 *   changes: boolean,
 * }} Tool  `changes`: whether a stroke of it changes pixels
 */

/** @type {{x: number, y: number}} where the press was */
let from = { x: 0, y: 0 };
/** The last point a freehand stroke reached. */
let last = { x: 0, y: 0 };

/** @param {string} name @param {string} label @param {string} key @param {(c: ToolContext) => number} colour */
function freehand(name, label, key, colour) {
  return /** @type {Tool} */ ({
    name, label, key, changes: true,
    down(c, x, y) {
      last = { x, y };
      c.picture.dab(x, y, c.size, colour(c));
    },
    move(c, x, y) {
      c.picture.line(last.x, last.y, x, y, c.size, colour(c));
      last = { x, y };
    },
    up() {},
  });
}

/**
 * A shape from the press to the pointer, drawn again from the stroke's
 * start on every move.
 * @param {string} name @param {string} label @param {string} key
 * @param {(c: ToolContext, x: number, y: number) => void} draw
 */
function shape(name, label, key, draw) {
  return /** @type {Tool} */ ({
    name, label, key, changes: true,
    down(c, x, y) {
      from = { x, y };
      draw(c, x, y);
    },
    move(c, x, y) {
      c.picture.pixels.set(c.start.pixels);
      draw(c, x, y);
    },
    up() {},
  });
}

/** @type {Tool[]} */
export const TOOLS = [
  freehand('pencil', 'Pencil', 'b', (c) => c.colour),
  freehand('eraser', 'Eraser', 'e', (c) => c.eraser),
  shape('line', 'Line', 'l', (c, x, y) => c.picture.line(from.x, from.y, x, y, c.size, c.colour)),
  shape('rectangle', 'Rectangle', 'r', (c, x, y) => c.picture.rect(from.x, from.y, x, y, c.size, c.colour, false)),
  shape('filled', 'Filled rectangle', 'f', (c, x, y) => c.picture.rect(from.x, from.y, x, y, c.size, c.colour, true)),
  {
    name: 'fill', label: 'Flood fill', key: 'g', changes: true,
    down(c, x, y) {
      c.picture.flood(x, y, c.colour);
    },
    move() {},
    up() {},
  },
  {
    name: 'eyedropper', label: 'Eyedropper', key: 'i', changes: false,
    down(c, x, y) {
      const v = c.picture.get(x, y);
      if (v >= 0) c.pick(v);
    },
    move(c, x, y) {
      const v = c.picture.get(x, y);
      if (v >= 0) c.pick(v);
    },
    up() {},
  },
  {
    // A press inside the selection lifts it and moves it; elsewhere it
    // draws a new one.
    name: 'select', label: 'Select', key: 's', changes: true,
    down(c, x, y) {
      const s = c.selection;
      if (s && x >= s.x && y >= s.y && x < s.x + s.w && y < s.y + s.h) {
        if (!s.lifted) {
          s.block = c.picture.crop(s.x, s.y, s.w, s.h);
          c.picture.rect(s.x, s.y, s.x + s.w - 1, s.y + s.h - 1, 1, c.eraser, true);
          c.start = c.picture.copy();
          s.lifted = true;
        }
        from = { x: x - s.x, y: y - s.y };
        selectionMoving = true;
        return;
      }
      selectionMoving = false;
      from = { x, y };
      c.selection = { x, y, w: 1, h: 1, block: null, lifted: false };
    },
    move(c, x, y) {
      const s = c.selection;
      if (!s) return;
      if (selectionMoving) {
        s.x = x - from.x;
        s.y = y - from.y;
        c.picture.pixels.set(c.start.pixels);
        if (s.block) c.picture.paste(s.block, s.x, s.y);
        return;
      }
      const cx = Math.max(0, Math.min(c.picture.width - 1, x)), cy = Math.max(0, Math.min(c.picture.height - 1, y));
      s.x = Math.min(from.x, cx);
      s.y = Math.min(from.y, cy);
      s.w = Math.abs(cx - from.x) + 1;
      s.h = Math.abs(cy - from.y) + 1;
    },
    up() {},
  },
];

let selectionMoving = false;

/** @param {string} name */
export function toolNamed(name) {
  return TOOLS.find((t) => t.name === name) ?? TOOLS[0];
}

export { Picture };
