// The level language as the editor sees it: what each word of a line is
// (for colours), which lines open and close a block (for folding and for
// matching a block's open and close lines), and the words that fit at the
// cursor (for completion). It only reads the text's shape; whether a level
// loads, and what it means, is the checker's word (the module's).
//
// A line is read as the game reads it: blanks split words, a text with
// blanks is in double quotes, keywords are compared in small letters.

/**
 * @typedef {'block' | 'section' | 'keyword' | 'command' | 'string' | 'number' | 'comment' | 'map' | 'invalid' | 'name'} TokenType
 * @typedef {{from: number, to: number, type: TokenType}} Token
 * @typedef {'cell' | 'item' | 'map' | 'action'} BlockKind
 * @typedef {{blocks: BlockKind[]}} LineState the blocks open before a line, innermost last
 * @typedef {{open: number, close: number, kind: BlockKind}} Block 0-based lines
 */

/** The block keywords, each with its closing word. */
export const BLOCKS = /** @type {const} */ ({ 'клетка': 'cell', 'предмет': 'item', 'карта': 'map', 'действие': 'action' });
/** @type {Record<string, BlockKind>} */
const CLOSERS = { '-клетка': 'cell', '-предмет': 'item', '-карта': 'map', '-действие': 'action' };
export const SECTIONS = ['тирва', '-тирва', 'подруга', '-подруга'];
/** The words that begin a line inside each block (besides its closer). */
export const BLOCK_WORDS = {
  top: ['клетка', 'предмет', 'карта', 'начало'],
  cell: ['символ', 'картинка', 'анимация', 'действие'],
  item: ['картинка', 'приобрести', 'действие'],
  map: [],
  action: [],
};
/** The script commands, one a line in an action. */
export const COMMANDS = ['сказать', 'молчать', 'ждать', 'покраснеть', 'пнуть', 'прыгнуть', 'пройти',
  'приобрести', 'потерять', 'изменить', 'изменитьрядом', 'конец'];
/** The event a cell's action answers besides an item's name. */
export const TRY_PASS = '"попытка пройти"';

const CLOSER_OF = { cell: '-клетка', item: '-предмет', map: '-карта', action: '-действие' };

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
  const first = list[0].text.toLowerCase();
  const inner = state.blocks[state.blocks.length - 1];
  /** @type {Token[]} */
  const tokens = [];
  /** @param {TokenType} type */
  const all = (type) => [{ from: list[0].from, to: list[list.length - 1].to, type }];
  /** @param {TokenType} head */
  const headAndArgs = (head) => {
    tokens.push({ from: list[0].from, to: list[0].to, type: head });
    for (const w of list.slice(1)) tokens.push({ from: w.from, to: w.to, type: argumentType(w.text) });
    return tokens;
  };
  if (SECTIONS.includes(first)) return headAndArgs('section');
  if (inner === 'map') {
    if (first === '-карта') {
      state.blocks.pop();
      return headAndArgs('block');
    }
    return all('map');
  }
  if (first in CLOSERS) {
    const kind = CLOSERS[first];
    const at = state.blocks.lastIndexOf(kind);
    if (at < 0) return all(inner ? 'invalid' : 'comment');
    state.blocks.length = at;
    return headAndArgs('block');
  }
  if (inner === 'action') return headAndArgs(COMMANDS.includes(first) ? 'command' : 'invalid');
  if (first === 'действие' && (inner === 'cell' || inner === 'item')) {
    state.blocks.push('action');
    return headAndArgs('block');
  }
  if (inner === undefined) {
    if (first === 'клетка' || first === 'предмет' || first === 'карта') {
      state.blocks.push(BLOCKS[first]);
      return headAndArgs('block');
    }
    if (first === 'начало') return headAndArgs('keyword');
    return all('comment');
  }
  return headAndArgs(BLOCK_WORDS[inner].includes(first) ? 'keyword' : 'invalid');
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
 * The names a level's text defines: items (its предмет blocks and what its
 * scripts acquire) and cell symbols.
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
    if (list.length < 2) continue;
    const first = list[0].text.toLowerCase();
    if (inner === undefined && first === 'предмет') items.add(list[1].text);
    else if (inner === 'action' && (first === 'приобрести' || first === 'потерять')) items.add(list[1].text);
    else if (inner === 'cell' && first === 'символ') symbols.add(list[1].text);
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
  const first = list.length > 0 ? list[0].text.toLowerCase() : '';
  /** @param {string[]} labels @param {string} type @param {string} [detail] */
  const of = (labels, type, detail) => labels.map((label) => ({ label, type, detail }));
  if (index === 0) {
    if (inner === 'map') return { from, options: [...of(names.symbols, 'constant', 'cell'), ...of(['-карта'], 'keyword')] };
    if (inner === 'action') return { from, options: [...of(COMMANDS, 'function', 'command'), ...of(['-действие'], 'keyword')] };
    const own = inner === undefined ? BLOCK_WORDS.top : BLOCK_WORDS[inner];
    const closer = inner === undefined ? [] : [CLOSER_OF[inner]];
    return { from, options: [...of(own, 'keyword'), ...of(closer, 'keyword'), ...of(SECTIONS, 'namespace', 'section')] };
  }
  if (first === 'картинка' && index === 1) return { from, options: of(names.pictures, 'text', 'picture') };
  if (first === 'действие' && index === 1 && inner === 'cell') {
    return { from, options: [...of([TRY_PASS], 'text', 'event'), ...of(names.items, 'variable', 'item')] };
  }
  if (inner === 'action') {
    if ((first === 'приобрести' || first === 'потерять') && index === 1) return { from, options: of(names.items, 'variable', 'item') };
    if ((first === 'изменить' && index === 1) || (first === 'изменитьрядом' && index === 3)) {
      return { from, options: of(names.symbols, 'constant', 'cell') };
    }
  }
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
