// The gamepads, read from the Gamepad API at each tick: the buttons of the
// standard mapping the game answers to and the left stick, merged over all
// pads, handed to the module (tirva_pad), which turns them into key-downs by
// the same rule as the desktop and Windows (which button is which key, the
// repeat of a held direction). Pads without the standard mapping are left
// alone: their buttons' numbers mean nothing known. A pad plugged in while
// the page runs is in the next tick's list.

// The standard mapping's button numbers, in the order of tirva_pad's bits.
const BUTTONS = [
  12, // the d-pad's up
  13, // down
  14, // left
  15, // right
  0,  // south (A, the cross)
  9,  // start
  8,  // back, select
  4,  // the left shoulder
  5,  // the right shoulder
];

/**
 * The pads' merged state: a bit per button of BUTTONS that is down on any
 * standard pad, and the left stick pushed furthest.
 * @returns {{buttons: number, x: number, y: number}}
 */
export function readPads() {
  let buttons = 0, x = 0, y = 0;
  let pads = [];
  try {
    pads = navigator.getGamepads ? navigator.getGamepads() : [];
  } catch (e) {
    // A page the browser forbids the Gamepad API (a permissions policy) plays without.
    return { buttons, x, y };
  }
  for (const pad of pads || []) {
    if (!pad || !pad.connected || pad.mapping !== 'standard') continue;
    BUTTONS.forEach((index, bit) => {
      if (pad.buttons[index] && pad.buttons[index].pressed) buttons |= 1 << bit;
    });
    const px = Number(pad.axes[0]) || 0, py = Number(pad.axes[1]) || 0;
    if (Math.hypot(px, py) > Math.hypot(x, y)) [x, y] = [px, py];
  }
  return { buttons, x, y };
}

/**
 * The key-downs the pads pressed since the last call, by the module's rule.
 * @param {any} M the module
 * @returns {number[]} virtual-key codes
 */
export function padKeys(M) {
  const { buttons, x, y } = readPads();
  const count = M._tirva_pad(buttons, x, y, performance.now());
  const keys = [];
  for (let i = 0; i < count; ++i) keys.push(M._tirva_pad_key(i));
  return keys;
}
