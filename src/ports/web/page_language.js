// The language a page speaks: English or Russian. The browser's languages
// choose, a switch in the bar changes it, and the choice is remembered in
// the browser (a remembered value that is no language of ours is ignored).
// The texts are the module's (its message table, in C++); this file only
// puts them on the page: elements carry the key of their text in
// data-msg (their text), data-msg-title, data-msg-label (aria-label) and
// data-msg-placeholder, and scripts ask t(key, ...arguments).

export const LANGUAGES = ['en', 'ru'];
const STORAGE_KEY = 'tirva.language';

/**
 * The first of the browser's languages that a page speaks, English when
 * none is.
 * @param {readonly string[]} [preferred]
 */
export function browserLanguage(preferred = navigator.languages?.length ? navigator.languages : [navigator.language]) {
  for (const tag of preferred ?? []) {
    const code = String(tag ?? '').toLowerCase().split(/[-_]/)[0];
    if (LANGUAGES.includes(code)) return code;
  }
  return 'en';
}

/** The language the reader chose before, or null when none (or garbage) is kept. */
export function rememberedLanguage() {
  try {
    const kept = localStorage.getItem(STORAGE_KEY);
    return kept !== null && LANGUAGES.includes(kept) ? kept : null;
  } catch {
    return null;
  }
}

/** @param {string} code */
function remember(code) {
  try {
    localStorage.setItem(STORAGE_KEY, code);
  } catch {
    // A browser that keeps nothing for the page: the choice lasts this visit.
  }
}

/**
 * Fills {1}..{9} with the arguments.
 * @param {string} text @param {unknown[]} args
 */
function fill(text, args) {
  return text.replace(/\{([1-9])\}/g, (_, n) => (Number(n) <= args.length ? String(args[Number(n) - 1]) : ''));
}

export class PageLanguage extends EventTarget {
  /**
   * @param {(code: string) => string} messagesOf  the module's messages in a language, as JSON
   * @param {(code: string) => void} [tellModule]  makes the module speak that language too
   */
  constructor(messagesOf, tellModule = () => {}) {
    super();
    this.messagesOf = messagesOf;
    this.tellModule = tellModule;
    /** @type {Record<string, string>} */
    this.texts = {};
    this.code = 'en';
  }

  /** Starts in the remembered language, else the browser's. */
  start() {
    this.use(rememberedLanguage() ?? browserLanguage(), false);
  }

  /**
   * Speaks `code` from now on; with `keep`, remembers it as the reader's choice.
   * @param {string} code @param {boolean} [keep]
   */
  use(code, keep = true) {
    if (!LANGUAGES.includes(code)) throw new Error(`no language '${code}' (${LANGUAGES.join(' or ')})`);
    this.texts = JSON.parse(this.messagesOf(code));
    this.code = code;
    this.tellModule(code);
    if (keep) remember(code);
    document.documentElement.lang = code;
    this.apply(document);
    this.dispatchEvent(new CustomEvent('change', { detail: code }));
  }

  /** @param {string} key */
  has(key) {
    return Object.prototype.hasOwnProperty.call(this.texts, key);
  }

  /**
   * The text of `key` with its places filled; the key itself when the table
   * has none (a page's mistake, which the tests look for).
   * @param {string} key @param {...unknown} args
   */
  t(key, ...args) {
    return this.has(key) ? fill(this.texts[key], args) : key;
  }

  /** @param {ParentNode} root */
  apply(root) {
    for (const element of root.querySelectorAll('[data-msg]')) {
      element.textContent = this.t(/** @type {HTMLElement} */ (element).dataset.msg ?? '');
    }
    for (const [data, attribute] of [['msgTitle', 'title'], ['msgLabel', 'aria-label'], ['msgPlaceholder', 'placeholder']]) {
      const selector = `[data-${data.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`)}]`;
      for (const element of root.querySelectorAll(selector)) {
        element.setAttribute(attribute, this.t(/** @type {HTMLElement} */ (element).dataset[data] ?? ''));
      }
    }
  }

  /**
   * The bar's switch: a <select> of the languages by their own names.
   * @param {HTMLSelectElement} select
   */
  bindSwitch(select) {
    select.value = this.code;
    select.addEventListener('change', () => this.use(select.value));
    this.addEventListener('change', () => {
      select.value = this.code;
    });
  }
}
