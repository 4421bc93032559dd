// The game's rules the studio follows, as the module states them: the level
// file's place and size bound, a map cell's size, the tick, the pinned
// solutions' files, the explorer's bounds, the keywords of each place with their letter case, and
// how a text file is read. The bridge reads them from the module once it is
// loaded (bridge/engine.js) and sets them here; the model, the language and
// the panels read them here and keep no copy of their own.

/**
 * @typedef {{word: string, arguments: string}} KeywordWord
 * @typedef {{place: string, foldsCase: boolean, words: KeywordWord[], opens: Record<string, string>, closer: string | null}} KeywordPlace
 * @typedef {{utf8: boolean, bom: boolean, cp1251Lines: number[]}} TextReading how the game reads a text file
 * @typedef {{
 *   levelPath: string, maxLevelBytes: number, cell: {width: number, height: number}, tickMs: number,
 *   pinned: string[], tryPass: string, keywords: KeywordPlace[],
 *   explorerStates: {first: number, further: number},
 *   readText: (bytes: Uint8Array) => TextReading,
 * }} Rules
 */

/** @type {Rules | null} */
let current = null;

/** @param {Rules} rules */
export function setRules(rules) {
  current = rules;
}

/** @returns {Rules} */
export function rules() {
  if (current === null) throw new Error('the game\'s rules are asked for before its module is loaded');
  return current;
}

/** Whether the module has stated them yet. */
export function haveRules() {
  return current !== null;
}
