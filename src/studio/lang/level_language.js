// The level language as the editor sees it: what each word of a line is
// (for colours), which lines open and close a block (for folding and for
// matching a block's open and close lines), and the words that fit at the
// cursor (for completion). It only reads the text's shape; whether a level
// loads, and what it means, is the checker's word (the module's).
//
// A line is read as the game reads it: blanks split words, a text with
// blanks is in double quotes. The keywords of each place, which of them open
// or close a block, what follows them and whether they are compared in small
// letters or exactly as written are the module's table (model/rules.js).
import { rules } from '../model/rules.js';

/**
 * @typedef {'block' | 'section' | 'keyword' | 'command' | 'string' | 'number' | 'comment' | 'map' | 'invalid' | 'name'} TokenType
 * @typedef {{from: number, to: number, type: TokenType}} Token
 * @typedef {'cell' | 'item' | 'map' | 'action'} BlockKind
 * @typedef {{blocks: BlockKind[]}} LineState the blocks open before a line, innermost last
 * @typedef {{open: number, close: number, kind: BlockKind}} Block 0-based lines
 * @typedef {import('../model/rules.js').KeywordPlace} KeywordPlace
 * @typedef {{place: KeywordPlace, words: Map<string, string[]>}} Place a place's words with their arguments' kinds
 */

/** @type {KeywordPlace[] | null} the table `places` was made from */
let madeFrom = null;
/** @type {Record<string, Place>} */
let places = {};

/**
 * The module's keyword table by place name ('section', 'top', 'cell',
 * 'item', 'map', 'action', 'script').
 * @returns {Record<string, Place>}
 */
function table() {
  const keywords = rules().keywords;
  if (keywords !== madeFrom) {
    places = {};
    for (const place of keywords) {
      places[place.place] = { place, words: new Map(place.words.map((w) => [w.word, w.arguments ? w.arguments.split(' ') : []])) };
    }
    madeFrom = keywords;
  }
  return places;
}

/**
 * The first word of a line as `place` compares it: in small letters where
 * it folds case, else as written.
 * @param {string} word
 * @param {Place} place
 */
function keyAt(word, place) {
  return place.place.foldsCase ? word.toLowerCase() : word;
}

/**
 * The place a block's own lines are read at (an action's closing line is
 * the action's; its other lines are the script's).
 * @param {BlockKind | undefined} inner
 */
function placeOf(inner) {
  return table()[inner ?? 'top'];
}

/** The step's event as a level writes it, quoted. */
function tryPass() {
  return `"${rules().tryPass}"`;
}

/** @returns {LineState} */
export function startState() {
  return { blocks: [] };
}

/** @param {LineState} state */
export function copyState(state) {
  return { blocks: [...state.blocks] };
}

/**
 * The words of a line: [{from, to, text}], a quoted text as one word.
 * @param {string} line
 */
export function words(line) {
  const out = [];
  let i = 0;
  while (i < line.length) {
    while (i < line.length && (line[i] === ' ' || line[i] === '\t')) ++i;
    if (i >= line.length) break;
    const from = i;
    if (line[i] === '"') {
      const close = line.indexOf('"', i + 1);
      i = close < 0 ? line.length : close + 1;
    } else {
      while (i < line.length && line[i] !== ' ' && line[i] !== '\t') ++i;
    }
    out.push({ from, to: i, text: line.slice(from, i) });
  }
  return out;
}

/** @param {string} word */
function argumentType(word) {
  if (word.startsWith('"')) return 'string';
  if (/^-?\d+$/.test(word)) return 'number';
  return 'name';
}

/**
 * What each word of `line` is, given the blocks open before it; `state` is
 * advanced past the line.
 * @param {string} line
 * @param {LineState} state
 * @returns {Token[]}
 */
export function tokenizeLine(line, state) {
  const list = words(line);
  if (list.length === 0) return [];
  const first = list[0].text;
  const all = table();
  const inner = state.blocks[state.blocks.length - 1];
  /** @type {Token[]} */
  const tokens = [];
  /** @param {TokenType} type */
  const whole = (type) => [{ from: list[0].from, to: list[list.length - 1].to, type }];
  /** @param {TokenType} head */
  const headAndArgs = (head) => {
    tokens.push({ from: list[0].from, to: list[0].to, type: head });
    for (const w of list.slice(1)) tokens.push({ from: w.from, to: w.to, type: argumentType(w.text) });
    return tokens;
  };
  if (all.section.words.has(keyAt(first, all.section))) return headAndArgs('section');
  if (inner === 'map') {
    if (keyAt(first, all.map) === all.map.place.closer) {
      state.blocks.pop();
      return headAndArgs('block');
    }
    return whole('map');
  }
  // A block's closing line closes it, and the blocks left open inside it.
  for (const kind of /** @type {BlockKind[]} */ (['cell', 'item', 'action'])) {
    if (keyAt(first, all[kind]) !== all[kind].place.closer) continue;
    const at = state.blocks.lastIndexOf(kind);
    if (at < 0) return whole(inner ? 'invalid' : 'comment');
    state.blocks.length = at;
    return headAndArgs('block');
  }
  if (inner === 'action') return headAndArgs(all.script.words.has(keyAt(first, all.script)) ? 'command' : 'invalid');
  const place = placeOf(inner);
  const key = keyAt(first, place);
  const opens = place.place.opens[key];
  if (opens) {
    state.blocks.push(/** @type {BlockKind} */ (opens));
    return headAndArgs('block');
  }
  if (place.words.has(key)) return headAndArgs('keyword');
  return inner === undefined ? whole('comment') : headAndArgs('invalid');
}

/**
 * The blocks of a text: each block's open and close lines (0-based), for
 * folding and matching. A block left open has no entry.
 * @param {string[]} lines
 * @returns {Block[]}
 */
export function scanBlocks(lines) {
  const state = startState();
  /** @type {{kind: BlockKind, open: number}[]} */
  const open = [];
  /** @type {Block[]} */
  const blocks = [];
  for (let n = 0; n < lines.length; ++n) {
    const depth = state.blocks.length;
    tokenizeLine(lines[n], state);
    while (open.length > state.blocks.length) {
      const top = /** @type {{kind: BlockKind, open: number}} */ (open.pop());
      blocks.push({ open: top.open, close: n, kind: top.kind });
    }
    if (state.blocks.length > depth) open.push({ kind: state.blocks[state.blocks.length - 1], open: n });
  }
  return blocks.sort((a, b) => a.open - b.open);
}

/**
 * The kinds of argument that follow the first word of a line at the place
 * of the blocks open before it (an action's lines are the script's).
 * @param {string} first
 * @param {BlockKind | undefined} inner
 * @returns {string[]}
 */
function argumentsOf(first, inner) {
  const place = inner === 'action' ? table().script : placeOf(inner);
  return place.words.get(keyAt(first, place)) ?? [];
}

/**
 * The names a level's text defines: items (its item blocks and what its
 * scripts name) and cell symbols.
 * @param {string[]} lines
 */
export function levelNames(lines) {
  /** @type {Set<string>} */
  const items = new Set();
  /** @type {Set<string>} */
  const symbols = new Set();
  const state = startState();
  for (const line of lines) {
    const inner = state.blocks[state.blocks.length - 1];
    const list = words(line);
    tokenizeLine(line, state);
    if (list.length < 2 || inner === 'map') continue;
    const kind = argumentsOf(list[0].text, inner)[0];
    if (kind === 'item-name' || (kind === 'item' && inner === 'action')) items.add(list[1].text);
    else if (kind === 'cell-symbol') symbols.add(list[1].text);
  }
  return { items: [...items], symbols: [...symbols] };
}

/**
 * @typedef {{label: string, type: string, detail?: string}} Candidate
 * @typedef {{items: string[], symbols: string[], pictures: string[]}} Names
 */

/**
 * The words that fit where the cursor is: `before` is the line's text up to
 * the cursor, `state` the blocks open before the line. Returns the
 * candidates and where the word being completed starts in the line.
 * @param {string} before
 * @param {LineState} state
 * @param {Names} names
 * @returns {{from: number, options: Candidate[]}}
 */
export function completionsAt(before, state, names) {
  const list = words(before);
  const endsInBlank = before.length === 0 || before.endsWith(' ') || before.endsWith('\t');
  const index = endsInBlank ? list.length : list.length - 1;
  const from = endsInBlank ? before.length : list[list.length - 1].from;
  const inner = state.blocks[state.blocks.length - 1];
  const all = table();
  /** @param {string[]} labels @param {string} type @param {string} [detail] */
  const of = (labels, type, detail) => labels.map((label) => ({ label, type, detail }));
  /** @param {Place} place */
  const closer = (place) => (place.place.closer ? [place.place.closer] : []);
  if (index === 0) {
    if (inner === 'map') return { from, options: [...of(names.symbols, 'constant', 'cell'), ...of(closer(all.map), 'keyword')] };
    if (inner === 'action') {
      return { from, options: [...of([...all.script.words.keys()], 'function', 'command'), ...of(closer(all.action), 'keyword')] };
    }
    const place = placeOf(inner);
    const own = [...place.words.keys()].filter((w) => w !== place.place.closer);
    return {
      from,
      options: [...of(own, 'keyword'), ...of(closer(place), 'keyword'), ...of([...all.section.words.keys()], 'namespace', 'section')],
    };
  }
  if (inner === 'map') return { from, options: [] };
  const kind = argumentsOf(list[0].text, inner)[index - 1];
  if (kind === 'picture') return { from, options: of(names.pictures, 'text', 'picture') };
  if (kind === 'event') return { from, options: [...of([tryPass()], 'text', 'event'), ...of(names.items, 'variable', 'item')] };
  if (kind === 'item') return { from, options: of(names.items, 'variable', 'item') };
  if (kind === 'symbol') return { from, options: of(names.symbols, 'constant', 'cell') };
  return { from, options: [] };
}

/**
 * The picture paths of a game's files as a level names them
 * (".\images\key.bmp").
 * @param {string[]} paths
 */
export function picturePaths(paths) {
  return paths.filter((p) => /\.bmp$/i.test(p)).map((p) => '.\\' + p.replace(/\//g, '\\'));
}
