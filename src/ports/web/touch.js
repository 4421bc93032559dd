// The on-screen controls of a touch screen: the arrows as one d-pad a thumb
// slides across (the key held changes with the arrow under it), and `[`,
// `]`, Enter and a menu button (Escape) on the other side. Every finger is
// followed on its own, so an arrow held with one thumb and Enter pressed
// with the other both count. A held control repeats like a held key.
// Where they sit (below the game in portrait, beside it in landscape) is
// the stage's style (stage.css).

const ARROWS = [
  { key: 38, name: 'up', label: 'touch.up', text: '▲' },
  { key: 37, name: 'left', label: 'touch.left', text: '◀' },
  { key: 39, name: 'right', label: 'touch.right', text: '▶' },
  { key: 40, name: 'down', label: 'touch.down', text: '▼' },
];
const ACTIONS = [
  { key: 219, name: 'previous', label: 'touch.previous', text: '[' },
  { key: 221, name: 'next', label: 'touch.next', text: ']' },
  { key: 27, name: 'menu', label: 'touch.menu', text: '☰' },
  { key: 13, name: 'enter', label: 'touch.use', text: 'Enter' },
];
const REPEAT_DELAY_MS = 400, REPEAT_MS = 100;

/**
 * Puts the controls into `stage` and routes their key-downs to `press`.
 * @param {HTMLElement} stage
 * @param {(virtualKey: number) => void} press
 * @param {(key: string) => string} say  a text of the page by its key
 */
export function mountTouch(stage, press, say) {
  const button = (c) => {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = `touch-${c.name}`;
    b.dataset.key = String(c.key);
    b.textContent = c.text;
    b.setAttribute('aria-label', say(c.label));
    b.dataset.say = c.label;
    return b;
  };
  const pad = document.createElement('div');
  pad.className = 'touch-pad';
  pad.setAttribute('role', 'group');
  pad.setAttribute('aria-label', say('touch.arrows'));
  pad.dataset.say = 'touch.arrows';
  for (const c of ARROWS) pad.append(button(c));
  const actions = document.createElement('div');
  actions.className = 'touch-actions';
  for (const c of ACTIONS) actions.append(button(c));
  stage.append(pad, actions);

  /** A finger on a control: the key it holds and its repeat. */
  const fingers = new Map();
  const hold = (id, key, element) => {
    const finger = fingers.get(id);
    if (finger.key === key) return;
    clearTimeout(finger.repeat);
    finger.element?.classList.remove('down');
    Object.assign(finger, { key, element, repeat: null });
    if (key === null) return;
    element.classList.add('down');
    press(key);
    const again = (delay) => {
      finger.repeat = setTimeout(() => {
        press(key);
        again(REPEAT_MS);
      }, delay);
    };
    again(REPEAT_DELAY_MS);
  };
  const release = (event) => {
    if (!fingers.has(event.pointerId)) return;
    hold(event.pointerId, null, null);
    fingers.delete(event.pointerId);
  };

  // The arrow under a point of the pad: the pad's quarter (by the larger
  // of the two distances from its middle) the point lies in; none in the
  // small middle.
  const arrowAt = (x, y) => {
    const r = pad.getBoundingClientRect();
    const dx = x - (r.left + r.width / 2), dy = y - (r.top + r.height / 2);
    if (Math.max(Math.abs(dx), Math.abs(dy)) < r.width / 8) return null;
    const name = Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? 'right' : 'left') : (dy > 0 ? 'down' : 'up');
    return /** @type {HTMLElement} */ (pad.querySelector(`.touch-${name}`));
  };
  const slide = (event) => {
    if (!fingers.has(event.pointerId)) return;
    const element = arrowAt(event.clientX, event.clientY);
    hold(event.pointerId, element ? Number(element.dataset.key) : null, element);
  };
  pad.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    // The pad keeps the finger while it slides over the other arrows.
    pad.setPointerCapture?.(event.pointerId);
    fingers.set(event.pointerId, { key: null, element: null, repeat: null });
    slide(event);
  });
  pad.addEventListener('pointermove', slide);

  for (const b of actions.querySelectorAll('button')) {
    const element = /** @type {HTMLElement} */ (b);
    element.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      fingers.set(event.pointerId, { key: null, element: null, repeat: null });
      hold(event.pointerId, Number(element.dataset.key), element);
    });
    element.addEventListener('pointerleave', release);
  }
  for (const target of [pad, actions]) {
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) target.addEventListener(type, release);
    target.addEventListener('contextmenu', (event) => event.preventDefault());
  }
  // A click that did not come from a finger (a keyboard's Enter or Space on
  // a focused control, a screen reader's activation) presses once.
  for (const b of stage.querySelectorAll('.touch-pad button, .touch-actions button')) {
    b.addEventListener('click', (event) => {
      if (/** @type {MouseEvent} */ (event).detail === 0) press(Number(/** @type {HTMLElement} */ (b).dataset.key));
    });
  }
}
