// Physical keys (KeyboardEvent.code) to the Windows virtual-key codes the
// game's key routing uses, as the desktop window maps its scancodes: what
// the routing looks at (arrows, Enter, Escape, the two bracket keys, letters
// and digits), and the usual codes of other keys so that they still count as
// "a key" on the poster. 0 for a key the game never sees.

const NAMED = {
  Enter: 13, NumpadEnter: 13, Escape: 27,
  ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40,
  BracketLeft: 219, BracketRight: 221,
  Backspace: 8, Tab: 9, ShiftLeft: 16, ShiftRight: 16, ControlLeft: 17, ControlRight: 17,
  Pause: 19, CapsLock: 20, Space: 32, PageUp: 33, PageDown: 34, End: 35, Home: 36,
  Insert: 45, Delete: 46, Semicolon: 186, Equal: 187, Comma: 188, Minus: 189, Period: 190,
  Slash: 191, Backquote: 192, Backslash: 220, Quote: 222,
};

export function virtualKeyOf(code) {
  if (Object.prototype.hasOwnProperty.call(NAMED, code)) return NAMED[code];
  let m = /^Key([A-Z])$/.exec(code);
  if (m) return m[1].charCodeAt(0);
  m = /^(?:Digit|Numpad)([0-9])$/.exec(code);
  if (m) return m[1].charCodeAt(0);
  // F10, like Alt, is the system's menu key on the desktop; the game never sees it.
  m = /^F([1-9]|1[0-2])$/.exec(code);
  if (m && m[1] !== '10') return 111 + Number(m[1]);
  return 0;
}

// Keys the game answers to: the page keeps the browser from acting on them
// too (scrolling on the arrows, for one).
export function isGameKey(virtualKey) {
  return virtualKey === 13 || virtualKey === 27 || (virtualKey >= 37 && virtualKey <= 40) ||
    virtualKey === 219 || virtualKey === 221 || virtualKey === 32 ||
    (virtualKey >= 48 && virtualKey <= 57) || (virtualKey >= 65 && virtualKey <= 90);
}
