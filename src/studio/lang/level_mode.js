// The level language in the code editor: colours from level_language.js's
// tokens, folding of each block from its open line to its close line, the
// open and close lines of the block at the cursor marked together, and
// completion of the words that fit at the cursor (by the beginning of the
// word or of its English word, each with what it does), and a word's
// description on hover.
import { StreamLanguage, foldService, syntaxHighlighting, LanguageSupport } from '@codemirror/language';
import { autocompletion } from '@codemirror/autocomplete';
import { Decoration, ViewPlugin, hoverTooltip } from '@codemirror/view';
import { StateField, RangeSetBuilder } from '@codemirror/state';
import { tags, tagHighlighter } from '@lezer/highlight';
import {
  startState, copyState, tokenizeLine, scanBlocks, levelNames, completionsAt, picturePaths,
  words,
} from './level_language.js';
import { levelWord, explanation, fitsTyped } from './level_words.js';

/**
 * @typedef {import('./level_language.js').LineState} LineState
 * @typedef {import('./level_language.js').Token} Token
 * @typedef {import('@codemirror/state').EditorState} EditorState
 * @typedef {import('@codemirror/view').EditorView} EditorView
 * @typedef {import('@codemirror/view').DecorationSet} DecorationSet
 * @typedef {import('@codemirror/autocomplete').CompletionContext} CompletionContext
 * @typedef {LineState & {pending: Token[]}} StreamState
 */

// Each token type's tag, and each tag's class in the editor (tok-TYPE).
const TOKEN_TAGS = {
  block: tags.controlKeyword,
  section: tags.namespace,
  keyword: tags.keyword,
  command: tags.function(tags.variableName),
  string: tags.string,
  number: tags.number,
  comment: tags.lineComment,
  map: tags.atom,
  invalid: tags.invalid,
  name: tags.variableName,
};

const levelHighlighter = tagHighlighter(Object.entries(TOKEN_TAGS).map(([type, tag]) => ({ tag, class: `tok-${type}` })));

export const levelLanguage = StreamLanguage.define({
  name: 'tirva-level',
  /** @returns {StreamState} */
  startState: () => ({ ...startState(), pending: [] }),
  /** @param {StreamState} state @returns {StreamState} */
  copyState: (state) => ({ ...copyState(state), pending: [...state.pending] }),
  /**
   * @param {import('@codemirror/language').StringStream} stream
   * @param {StreamState} state
   */
  token(stream, state) {
    if (stream.sol()) {
      // A whole line is read at its start; its words are handed out in turn.
      state.pending = tokenizeLine(stream.string, state);
    }
    while (state.pending.length > 0 && state.pending[0].to <= stream.pos) state.pending.shift();
    const next = state.pending[0];
    if (!next) {
      stream.skipToEnd();
      return null;
    }
    if (stream.pos < next.from) {
      stream.pos = next.from;
      return null;
    }
    stream.pos = next.to;
    state.pending.shift();
    return next.type;
  },
  blankLine(state) {
    state.pending = [];
  },
  tokenTable: TOKEN_TAGS,
  languageData: { commentTokens: {} },
});

// A text this long is no level anyone types; its blocks are not scanned on
// each keystroke (no folding or matching then), so typing stays quick.
const MAX_SCANNED = 2 * 1024 * 1024;

/** @param {EditorState} state */
function blocksOf(state) {
  return state.doc.length > MAX_SCANNED ? [] : scanBlocks(state.doc.toString().split('\n'));
}

/** The blocks of the document, kept up to date with it. */
const blockField = StateField.define({
  create: (state) => blocksOf(state),
  update: (blocks, tr) => (tr.docChanged ? blocksOf(tr.state) : blocks),
});

/** A block folds from the end of its open line to the end of its close line's predecessor. */
const blockFolding = foldService.of((state, lineStart) => {
  const line = state.doc.lineAt(lineStart);
  const block = state.field(blockField).find((b) => b.open === line.number - 1);
  if (!block || block.close <= block.open) return null;
  const close = state.doc.line(block.close + 1);
  return { from: line.to, to: close.from - 1 >= line.to ? close.from - 1 : line.to };
});

const matched = Decoration.line({ class: 'cm-block-match' });

/** The open and close lines of the innermost block at the cursor's line, marked. */
const blockMatch = ViewPlugin.fromClass(class {
  /** @param {EditorView} view */
  constructor(view) {
    /** @type {DecorationSet} */
    this.decorations = this.build(view);
  }

  /** @param {import('@codemirror/view').ViewUpdate} update */
  update(update) {
    if (update.docChanged || update.selectionSet) this.decorations = this.build(update.view);
  }

  /** @param {EditorView} view */
  build(view) {
    const state = view.state;
    const n = state.doc.lineAt(state.selection.main.head).number - 1;
    const blocks = state.field(blockField);
    // An open or close line marks its own block; a line inside, nothing.
    const block = blocks.find((b) => b.open === n || b.close === n);
    const builder = new RangeSetBuilder();
    if (block) {
      builder.add(state.doc.line(block.open + 1).from, state.doc.line(block.open + 1).from, matched);
      builder.add(state.doc.line(block.close + 1).from, state.doc.line(block.close + 1).from, matched);
    }
    return /** @type {DecorationSet} */ (builder.finish());
  }
}, { decorations: (plugin) => plugin.decorations });

/**
 * The blocks open before line `n` (0-based).
 * @param {EditorState} state
 * @param {number} n
 */
function stateBefore(state, n) {
  const s = startState();
  for (let i = 1; i <= n; ++i) tokenizeLine(state.doc.line(i).text, s);
  return s;
}

/**
 * Completion with the game's names: items and symbols from the text, picture
 * paths from `files()` (the project's file paths).
 * @param {() => string[]} files
 */
function levelCompletion(files) {
  /** @param {CompletionContext} context */
  return (context) => {
    const line = context.state.doc.lineAt(context.pos);
    const before = line.text.slice(0, context.pos - line.from);
    const names = {
      ...levelNames(context.state.doc.toString().split('\n')),
      pictures: picturePaths(files()),
    };
    const { from, options } = completionsAt(before, stateBefore(context.state, line.number - 1), names);
    if (options.length === 0) return null;
    if (!context.explicit && from === context.pos && before.trim() !== '') return null;
    const typed = before.slice(from);
    // A word typed in full needs no popup: Enter after it makes a new line.
    if (!context.explicit && options.some((o) => o.label.toLowerCase() === typed.toLowerCase())) return null;
    const fitting = options.filter((o) => fitsTyped(typed, o.label)).map((o) => {
      const entry = levelWord(o.label);
      return entry ? { ...o, info: entry.what } : o;
    });
    if (fitting.length === 0) return null;
    return { from: line.from + from, options: fitting, filter: false };
  };
}

/**
 * The description of the word at `pos`, when it is a word of the level
 * language where one stands (a line's first word, or the trigger after
 * "действие"); null elsewhere.
 * @param {EditorState} state
 * @param {number} pos
 */
export function hoverTextAt(state, pos) {
  const line = state.doc.lineAt(pos);
  const list = words(line.text);
  const at = pos - line.from;
  const index = list.findIndex((w) => at >= w.from && at < w.to);
  if (index < 0) return null;
  if (index > 1 || (index === 1 && list[0].text.toLowerCase() !== 'действие')) return null;
  return explanation(list[index].text) || null;
}

const levelHover = hoverTooltip((view, pos) => {
  const text = hoverTextAt(view.state, pos);
  if (text === null) return null;
  return {
    pos,
    create() {
      const dom = document.createElement('div');
      dom.className = 'cm-level-word';
      dom.textContent = text;
      return { dom };
    },
  };
});

/**
 * The level language with its colours, folding, block matching,
 * completion and descriptions on hover.
 * @param {() => string[]} files the project's file paths, for completion
 */
export function levelSupport(files) {
  return new LanguageSupport(levelLanguage, [
    blockField, blockFolding, blockMatch,
    syntaxHighlighting(levelHighlighter),
    autocompletion({ override: [levelCompletion(files)] }),
    levelHover,
  ]);
}
