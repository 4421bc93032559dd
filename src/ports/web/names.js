// How the pages show names they are given (a file's, a game's): escaped
// where they would act on the text around them, cut where they would
// swamp it.

/**
 * A name as a message shows it: control characters and the characters that
 * turn the direction of the text that follows as escapes (Icon\r), so
 * that what is named can be told apart from what it would do to the line.
 * @param {string} name
 */
export function shownName(name) {
  // eslint-disable-next-line no-control-regex
  return name.replace(/[\u0000-\u001f\u007f-\u009f\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/g, (c) => {
    const named = { '\t': '\\t', '\n': '\\n', '\r': '\\r' }[c];
    if (named) return named;
    const code = c.charCodeAt(0).toString(16).toUpperCase();
    return c.charCodeAt(0) < 0x100 ? `\\x${code.padStart(2, '0')}` : `\\u${code}`;
  });
}

/** The most characters of a name a title or a list shows. */
export const MAX_TITLE_CHARACTERS = 200;

/**
 * The first 200 characters of a name, with an ellipsis when it had more.
 * @param {string} name
 */
export function shortTitle(name) {
  const characters = Array.from(name);
  return characters.length <= MAX_TITLE_CHARACTERS ? name : `${characters.slice(0, MAX_TITLE_CHARACTERS).join('')}…`;
}

/**
 * A name as the name of a folder or a file on any system (a project's zip's
 * top folder, a download): no separators or characters a system refuses,
 * not "." or "..", no dots or blanks at its end, at most 100 characters,
 * never empty.
 * @param {string} name
 */
export function safeFolderName(name) {
  // eslint-disable-next-line no-control-regex
  const cleaned = Array.from(name.replace(/[\\/:*?"<>|\u0000-\u001f\u007f]/g, '_').trim()).slice(0, 100).join('');
  const trimmed = cleaned.replace(/[. ]+$/, '');
  return trimmed === '' ? 'game' : trimmed;
}
