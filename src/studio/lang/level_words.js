// What the words of the level language mean, as the module describes them
// (its table of every keyword and script command, in the pages' language):
// a short text beside each completion, the whole description on hover, and
// the English words an author may type for a word ("cell" for "клетка").

/**
 * @typedef {{word: string, english: string, what: string, arguments: string, where: string, example: string}} LevelWord
 */

/** @type {LevelWord[]} */
let table = [];
/** @type {(word: string) => string} */
let explainer = () => '';

/**
 * Takes the module's table and its description of one word (both in the
 * language the pages speak), after the module starts and after each switch.
 * @param {LevelWord[]} words
 * @param {(word: string) => string} explain
 */
export function setLevelWords(words, explain) {
  table = words;
  explainer = explain;
}

/** @param {string} text a word as written, quotes and all */
const bare = (text) => text.replace(/^"|"$/g, '').toLowerCase();

/**
 * The table's entry for a word of the level (any letter case, in quotes or
 * not), or null.
 * @param {string} word
 */
export function levelWord(word) {
  const w = bare(word);
  return table.find((entry) => entry.word === w) ?? null;
}

/**
 * The module's description of a word of the level, '' for none.
 * @param {string} word
 */
export function explanation(word) {
  return levelWord(word) ? explainer(bare(word)) : '';
}

/**
 * Whether a candidate fits what has been typed of it: its own beginning,
 * or the beginning of one of its English words.
 * @param {string} typed
 * @param {string} label
 */
export function fitsTyped(typed, label) {
  const t = typed.toLowerCase();
  if (label.toLowerCase().startsWith(t)) return true;
  if (t === '' || /[^\x20-\x7e]/.test(t)) return false;
  const entry = levelWord(label);
  return !!entry && entry.english.split(' ').some((english) => english.toLowerCase().startsWith(t));
}
