// The level text in a code editor: line numbers, undo and redo, search,
// folding, the level language (level_mode.js), and the checker's
// diagnostics shown at their lines. It edits the project's text: each
// change the author makes goes to the project, and a change made elsewhere
// (the map, a restored version, another file opened) comes back into it.
import { EditorState, Compartment, StateEffect, StateField } from '@codemirror/state';
import {
  EditorView, keymap, lineNumbers, highlightActiveLine, highlightActiveLineGutter, drawSelection,
  highlightSpecialChars, Decoration,
} from '@codemirror/view';
import { defaultKeymap, history, indentWithTab, isolateHistory, undo, redo, undoDepth } from '@codemirror/commands';
import { foldGutter, foldKeymap, codeFolding } from '@codemirror/language';
import { completionKeymap, closeBrackets } from '@codemirror/autocomplete';
import { lintGutter, setDiagnostics } from '@codemirror/lint';
import { levelSupport, hoverTextAt } from '../lang/level_mode.js';
import { rules, haveRules } from '../model/rules.js';

/** The line of the script the preview runs (1-based; 0 for none). */
/** @type {import('@codemirror/state').StateEffectType<number>} */
const setRunning = StateEffect.define();
const runningLine = StateField.define({
  create: () => Decoration.none,
  update(marks, tr) {
    marks = marks.map(tr.changes);
    for (const effect of tr.effects) {
      if (!effect.is(setRunning)) continue;
      const n = /** @type {number} */ (effect.value);
      if (n < 1 || n > tr.state.doc.lines) return Decoration.none;
      const line = tr.state.doc.line(n);
      return Decoration.set([Decoration.line({ class: 'cm-running-line', attributes: { 'data-running': 'true' } }).range(line.from)]);
    }
    return marks;
  },
  provide: (field) => EditorView.decorations.from(field),
});

/**
 * @typedef {import('../model/project.js').Project} Project
 * @typedef {import('../model/project.js').Diagnostic} Diagnostic
 */

// The words the code editor's own parts show (search, folding, lint,
// completion), each with the key of its text in the studio's table.
const PHRASES = ['Find', 'Replace', 'next', 'previous', 'all', 'match case', 'regexp', 'by word', 'replace', 'replace all',
  'close', 'Go to line', 'go', 'current match', 'on line', 'replaced match on line $', 'replaced $ matches', 'Fold line',
  'Unfold line', 'folded code', 'unfold', 'Folded lines', 'Unfolded lines', 'to', 'Diagnostics', 'No diagnostics',
  'Completions', 'Control character', 'Selection deleted'];
const phraseKey = (/** @type {string} */ p) => `editor.cm.${p.replace(/\$/g, 'n').replace(/ /g, '-')}`;

/**
 * Search and the highlighting of the selection's other places are loaded
 * the first time the author asks for them (a search key, or a selection):
 * the studio starts without them.
 * @type {Promise<typeof import('@codemirror/search')> | null}
 */
let searchLoad = null;
/** @type {typeof import('@codemirror/search') | null} */
let searchModule = null;
const loadSearch = () => (searchLoad ??= import('@codemirror/search').then((m) => (searchModule = m)));
/** @param {typeof import('@codemirror/search')} m */
const searchExtensions = (m) => [keymap.of(m.searchKeymap), m.highlightSelectionMatches()];

/** @param {boolean} on whether the author may change the text */
function editable(on) {
  return [EditorState.readOnly.of(!on), EditorView.editable.of(on)];
}

export class Editor {
  /**
   * @param {HTMLElement} parent
   * @param {() => Project} project the open project
   * @param {(message: string) => void} refused tells the author why an edit was not taken
   */
  constructor(parent, project, refused) {
    this.project = project;
    this.refused = refused;
    this.readOnly = new Compartment();
    this.search = new Compartment();
    this.speech = new Compartment();
    /** @type {(key: string, ...args: unknown[]) => string} the studio's texts, once the module is in */
    this.t = (key) => key;
    /** Set while the editor takes a change from the project (no echo back). */
    this.applying = false;
    /** The studio's one undo order, told of each step of the editor's own history. */
    /** @type {{textStep: () => void, undo: () => boolean, redo: () => boolean} | null} */
    this.order = null;
    /** The history's depth as last seen; a deeper one is a new step. */
    this.depth = 0;
    /** Set while the order undoes or redoes one of the editor's steps. */
    this.stepping = false;
    /** The next change starts a step of its own (another panel's step came between). */
    this.isolateNext = false;
    /** The line marked as running (0: none). */
    this.running = 0;
    this.view = new EditorView({
      parent,
      state: this.newState(''),
    });
  }

  /** @param {string} text */
  newState(text) {
    return EditorState.create({
      doc: text,
      extensions: [
        // Only LF ends a line: a lone CR the file holds stays in its line.
        EditorState.lineSeparator.of('\n'),
        lineNumbers(), highlightActiveLineGutter(), highlightSpecialChars(), history(), drawSelection(),
        codeFolding(), foldGutter(), highlightActiveLine(), closeBrackets(),
        this.search.of(searchModule ? searchExtensions(searchModule) : []),
        lintGutter(), runningLine,
        levelSupport(() => [...this.project().files.keys()]),
        // Undo and redo are the studio's, in the order of every panel's edits.
        keymap.of([
          { key: 'Mod-z', run: () => this.order?.undo() ?? false, preventDefault: true },
          { key: 'Mod-y', run: () => this.order?.redo() ?? false, preventDefault: true },
          { key: 'Mod-Shift-z', run: () => this.order?.redo() ?? false, preventDefault: true },
        ]),
        keymap.of([...defaultKeymap, ...foldKeymap, ...completionKeymap, indentWithTab]),
        // Until search is in, its keys load it and then do what they do.
        keymap.of(/** @type {Array<[string, string, string?]>} */ ([['Mod-f', 'openSearchPanel'], ['F3', 'findNext', 'findPrevious'],
          ['Mod-g', 'findNext', 'findPrevious'], ['Mod-Alt-g', 'gotoLine'], ['Mod-d', 'selectNextOccurrence'],
          ['Mod-Shift-l', 'selectSelectionMatches']]).map(([key, run, shift]) => ({
          key, preventDefault: true, run: (view) => this.withSearch(view, run), shift: shift ? (view) => this.withSearch(view, shift) : undefined,
        }))),
        EditorState.transactionExtender.of((tr) => {
          if (!tr.docChanged || !this.isolateNext) return null;
          this.isolateNext = false;
          return { annotations: isolateHistory.of('before') };
        }),
        this.readOnly.of(editable(true)),
        this.speech.of(this.spoken()),
        // A paste that would make the level larger than a level may be is
        // not taken (the editor and the project keep the same text).
        EditorState.transactionFilter.of((tr) => {
          if (!tr.docChanged || !haveRules() || tr.newDoc.length <= rules().maxLevelBytes || tr.newDoc.length <= tr.startState.doc.length) return tr;
          this.refused(this.t('editor.too-large', Math.ceil(tr.newDoc.length / (1024 * 1024)), rules().maxLevelBytes / (1024 * 1024)));
          return [];
        }),
        // Pasted CR LF text becomes lines, not lines ending in a CR.
        EditorState.transactionFilter.of((tr) => {
          if (!tr.docChanged || !tr.isUserEvent('input')) return tr;
          let hasCr = false;
          tr.changes.iterChanges((_a, _b, _c, _d, inserted) => {
            if (inserted.toString().includes('\r\n')) hasCr = true;
          });
          if (!hasCr) return tr;
          /** @type {{from: number, to: number, insert: string}[]} */
          const changes = [];
          tr.changes.iterChanges((fromA, toA, _c, _d, inserted) => {
            changes.push({ from: fromA, to: toA, insert: inserted.toString().replace(/\r\n/g, '\n') });
          });
          return { changes, selection: undefined, userEvent: 'input.paste' };
        }),
        EditorView.updateListener.of((update) => {
          if (!searchModule && update.selectionSet && !update.state.selection.main.empty) this.withSearch(update.view, '');
          if (update.docChanged && !this.applying) this.project().setText(update.state.doc.toString(), 'editor');
          const depth = undoDepth(update.state);
          if (depth > this.depth && !this.stepping) this.order?.textStep();
          this.depth = depth;
        }),
      ],
    });
  }

  /**
   * Runs a command of search once it is loaded (none: only loads it).
   * @param {EditorView} view @param {string} command
   */
  withSearch(view, command) {
    loadSearch().then((m) => {
      const now = this.search.get(view.state);
      if (Array.isArray(now) && now.length === 0) {
        view.dispatch({ effects: this.search.reconfigure(searchExtensions(m)) });
      }
      if (command) /** @type {(v: EditorView) => boolean} */ (/** @type {any} */ (m)[command])(view);
    }, (e) => console.warn(e));
    return true;
  }

  /** The editor's own words and its label, in the studio's language. */
  spoken() {
    return [
      EditorView.contentAttributes.of({ 'aria-label': this.t('editor.label'), tabindex: '0' }),
      EditorState.phrases.of(Object.fromEntries(PHRASES.map((p) => [p, this.t(phraseKey(p))]).filter(([p, text]) => text !== phraseKey(p)))),
    ];
  }

  /**
   * Speaks the studio's language from now on.
   * @param {(key: string, ...args: unknown[]) => string} t
   */
  speak(t) {
    this.t = t;
    this.view.dispatch({ effects: this.speech.reconfigure(this.spoken()) });
  }

  /**
   * What hovering shows at line `line` (from 1), column `column` (from 0),
   * or null.
   * @param {number} line @param {number} column
   */
  hoverText(line, column) {
    const doc = this.view.state.doc;
    if (!(line >= 1 && line <= doc.lines)) return null;
    const { from, length } = doc.line(line);
    if (!(column >= 0 && column < length)) return null;
    return hoverTextAt(this.view.state, from + column);
  }

  /** Undoes the editor's last history step (for the undo order). */
  undoStep() {
    this.stepping = true;
    try {
      return undo(this.view);
    } finally {
      this.stepping = false;
    }
  }

  redoStep() {
    this.stepping = true;
    try {
      return redo(this.view);
    } finally {
      this.stepping = false;
    }
  }

  /** Another panel's step came after the last text step: typing next is a step of its own. */
  isolate() {
    this.isolateNext = true;
  }

  /** The text as the editor has it. */
  text() {
    return this.view.state.doc.toString();
  }

  /**
   * Shows another project's text: a fresh editor state (its own undo).
   * @param {string} text
   */
  load(text) {
    this.applying = true;
    try {
      this.view.setState(this.newState(text));
      this.depth = 0;
      this.isolateNext = false;
    } finally {
      this.applying = false;
    }
  }

  /**
   * Takes a change of the text made elsewhere as one undoable edit.
   * @param {string} text
   */
  replace(text) {
    if (text === this.text()) return;
    this.applying = true;
    try {
      // One undo step of its own, never merged with the typing around it.
      this.view.dispatch({
        changes: { from: 0, to: this.view.state.doc.length, insert: text },
        annotations: isolateHistory.of('full'),
      });
    } finally {
      this.applying = false;
    }
  }

  /** @param {boolean} readOnly */
  setReadOnly(readOnly) {
    this.view.dispatch({ effects: this.readOnly.reconfigure(editable(!readOnly)) });
  }

  /**
   * The level's diagnostics at their lines (line 0: the first line).
   * @param {Diagnostic[]} list
   */
  showDiagnostics(list) {
    const doc = this.view.state.doc;
    const shown = list.filter((d) => d.file.toLowerCase() === rules().levelPath).map((d) => {
      const line = doc.line(Math.min(Math.max(d.line, 1), doc.lines));
      return { from: line.from, to: line.to, severity: d.severity, message: d.message };
    });
    this.view.dispatch(setDiagnostics(this.view.state, shown));
  }

  /**
   * Puts the cursor at the start of a line (1-based) and the focus here.
   * @param {number} n
   */
  goToLine(n) {
    const doc = this.view.state.doc;
    const line = doc.line(Math.min(Math.max(n, 1), doc.lines));
    this.view.dispatch({ selection: { anchor: line.from }, scrollIntoView: true });
    this.view.focus();
  }

  focus() {
    this.view.focus();
  }

  /**
   * Marks the line (1-based) of the script the preview runs; 0 takes the
   * mark away. The cursor and the focus stay where they are.
   * @param {number} n
   */
  markRunning(n) {
    if (n === this.running) return;
    this.running = n;
    this.view.dispatch({ effects: setRunning.of(n) });
  }
}
