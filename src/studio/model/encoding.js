// The level file as text and back: its bytes are decoded once into Unicode
// for the editor, and the edited text is written back in the file's own
// encoding (Windows-1251, or UTF-8 with or without its byte-order mark) and
// its own line endings. A line the author did not touch keeps its very
// bytes, so a file opened and written unchanged is byte-identical, and so is
// every untouched line of an edited one. A character the encoding cannot
// hold is reported with its line, never written as "?".
import { rules } from './rules.js';

/**
 * @typedef {{encoding: 'cp1251' | 'utf-8', bom: boolean, eol: '\r\n' | '\n'}} TextFormat
 * @typedef {{format: TextFormat, text: string, lines: {text: string, bytes: Uint8Array}[]}} DecodedText
 * @typedef {{line: number, message: string}} EncodingProblem
 */

const cp1251Decoder = new TextDecoder('windows-1251');
/** The Unicode character of each CP1251 byte, and the way back. */
const CP1251_CHARS = cp1251Decoder.decode(Uint8Array.from({ length: 256 }, (_, i) => i));
/** @type {Map<number, number>} */
const CP1251_BYTES = new Map();
for (let i = 0; i < 256; ++i) CP1251_BYTES.set(CP1251_CHARS.charCodeAt(i), i);

const utf8Decoder = new TextDecoder('utf-8');

/**
 * The file's bytes split after each LF (the last piece may lack one).
 * @param {Uint8Array} bytes
 * @returns {Uint8Array[]}
 */
function splitLines(bytes) {
  const out = [];
  let start = 0;
  for (let i = 0; i < bytes.length; ++i) {
    if (bytes[i] === 0x0a) {
      out.push(bytes.subarray(start, i + 1));
      start = i + 1;
    }
  }
  out.push(bytes.subarray(start));
  return out;
}

/**
 * Reads a level file as the game reads it (the module's reading decides):
 * a file with a byte-order mark, or one whose lines are mostly UTF-8, is
 * UTF-8, and those of its lines the game reads as Windows-1251 are read so
 * here too; any other file is Windows-1251. The line endings are the first
 * line's.
 * @param {Uint8Array} bytes
 * @returns {DecodedText}
 */
export function decodeLevel(bytes) {
  const reading = bytes.length === 0 ? { utf8: false, bom: false, cp1251Lines: [] } : rules().readText(bytes);
  const bom = reading.bom;
  const body = bom ? bytes.subarray(3) : bytes;
  const firstLf = body.indexOf(0x0a);
  /** @type {TextFormat} */
  const format = {
    encoding: reading.utf8 ? 'utf-8' : 'cp1251',
    bom,
    eol: firstLf < 0 || (firstLf > 0 && body[firstLf - 1] === 0x0d) ? '\r\n' : '\n',
  };
  const cp1251Lines = new Set(reading.cp1251Lines);
  const lines = [];
  const texts = [];
  let number = 0;
  for (const piece of splitLines(body)) {
    ++number;
    let end = piece.length;
    if (end > 0 && piece[end - 1] === 0x0a) --end;
    if (end > 0 && piece[end - 1] === 0x0d) --end;
    const content = piece.subarray(0, end);
    const text = reading.utf8 && !cp1251Lines.has(number) ? utf8Decoder.decode(content) : cp1251Decoder.decode(content);
    lines.push({ text, bytes: piece });
    texts.push(text);
  }
  return { format, text: texts.join('\n'), lines };
}

/**
 * The bytes of one line's text in the format, or the problem with it.
 * @param {string} text
 * @param {TextFormat} format
 * @returns {Uint8Array | string}
 */
function encodeLineText(text, format) {
  if (format.encoding === 'utf-8') {
    // TextEncoder would write a lone surrogate as U+FFFD without a word.
    const lone = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/.exec(text);
    if (lone) {
      return `column ${lone.index + 1}: a lone surrogate (U+${lone[0].charCodeAt(0).toString(16).toUpperCase()}) ` +
        'is no character and cannot be written in UTF-8';
    }
    return new TextEncoder().encode(text);
  }
  const out = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) {
    const byte = CP1251_BYTES.get(text.charCodeAt(i));
    if (byte === undefined) {
      const point = text.codePointAt(i) ?? 0;
      const shown = point >= 0xd800 && point <= 0xdfff ? 'a lone surrogate' : `"${String.fromCodePoint(point)}"`;
      return `column ${i + 1}: ${shown} (U+${point.toString(16).toUpperCase().padStart(4, '0')}) ` +
        'has no place in Windows-1251, the encoding of this file; write it otherwise, or save the file as UTF-8';
    }
    out[i] = byte;
  }
  return out;
}

/**
 * Writes `text` back in the format of `original` (the file as decoded):
 * untouched lines keep their bytes, new and changed ones take the file's
 * encoding and line ending. Problems, when there are any, name their
 * 1-based lines, and then there are no bytes. `written` is the new file as
 * decoded (its lines with their bytes), so that it need not be read again.
 * @param {string} text
 * @param {DecodedText} original
 * @returns {{bytes: Uint8Array | null, problems: EncodingProblem[], written: DecodedText | null}}
 */
export function encodeLevel(text, original) {
  const { format } = original;
  const lines = text.split('\n');
  /** @type {Uint8Array[]} */
  const parts = [];
  /** @type {EncodingProblem[]} */
  const problems = [];
  /** @type {{text: string, bytes: Uint8Array}[]} */
  const written = [];
  const eol = format.eol === '\r\n' ? Uint8Array.of(13, 10) : Uint8Array.of(10);
  if (format.bom) parts.push(Uint8Array.of(0xef, 0xbb, 0xbf));
  for (let i = 0; i < lines.length; ++i) {
    const last = i === lines.length - 1;
    const kept = original.lines[i];
    // The same text at the same place, and the same position as the last
    // line or not, keeps its bytes (and its own line ending).
    if (kept && kept.text === lines[i] && (last === (i === original.lines.length - 1))) {
      parts.push(kept.bytes);
      written.push(kept);
      continue;
    }
    const encoded = encodeLineText(lines[i], format);
    if (typeof encoded === 'string') {
      if (problems.length < 100) problems.push({ line: i + 1, message: encoded });
      continue;
    }
    const piece = last ? encoded : concat([encoded, eol]);
    parts.push(piece);
    written.push({ text: lines[i], bytes: piece });
  }
  if (problems.length > 0) return { bytes: null, problems, written: null };
  return { bytes: concat(parts), problems, written: { format, text, lines: written } };
}

/** @param {Uint8Array[]} parts */
function concat(parts) {
  let size = 0;
  for (const p of parts) size += p.length;
  const bytes = new Uint8Array(size);
  let at = 0;
  for (const p of parts) {
    bytes.set(p, at);
    at += p.length;
  }
  return bytes;
}

/**
 * The format of a level the studio writes anew (a template's): Windows-1251
 * with CR LF, as the game's own files are.
 * @returns {TextFormat}
 */
export function defaultFormat() {
  return { encoding: 'cp1251', bom: false, eol: '\r\n' };
}
