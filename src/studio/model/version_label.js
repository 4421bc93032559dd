// What a settled version changed, said for the history: a label ("3 lines
// changed", "2 cells painted", "picture images/door.bmp drawn"), and a diff
// of the level text against the version before it.

/**
 * @typedef {{kind: ' ' | '-' | '+', text: string, old: number, new: number}} DiffLine
 *   one line of a diff: kept, taken out, or put in; `old` and `new` are its
 *   1-based lines in the two texts (0 where it has none)
 * @typedef {{path: string, change: 'added' | 'changed' | 'removed'}} FileChange
 */

/** Past this many lines between the first and the last change, the diff is said in one block. */
const MAX_DIFF_SPAN = 4000;

/**
 * The lines of `before` and `after` with the changes between them: the
 * common start and end kept, the rest matched line by line (longest common
 * subsequence).
 * @param {string} before
 * @param {string} after
 * @returns {DiffLine[]}
 */
export function diffLines(before, after) {
  const a = before.split('\n'), b = after.split('\n');
  let start = 0;
  while (start < a.length && start < b.length && a[start] === b[start]) ++start;
  let endA = a.length, endB = b.length;
  while (endA > start && endB > start && a[endA - 1] === b[endB - 1]) {
    --endA;
    --endB;
  }
  /** @type {DiffLine[]} */
  const out = [];
  for (let i = 0; i < start; ++i) out.push({ kind: ' ', text: a[i], old: i + 1, new: i + 1 });
  const n = endA - start, m = endB - start;
  if (n > 0 && m > 0 && n * m <= MAX_DIFF_SPAN * MAX_DIFF_SPAN / 16) {
    // lengths[i][j]: the common lines of a[start+i..] and b[start+j..].
    const lengths = Array.from({ length: n + 1 }, () => new Uint32Array(m + 1));
    for (let i = n - 1; i >= 0; --i)
      for (let j = m - 1; j >= 0; --j)
        lengths[i][j] = a[start + i] === b[start + j] ? lengths[i + 1][j + 1] + 1 : Math.max(lengths[i + 1][j], lengths[i][j + 1]);
    let i = 0, j = 0;
    while (i < n || j < m) {
      if (i < n && j < m && a[start + i] === b[start + j]) {
        out.push({ kind: ' ', text: a[start + i], old: start + i + 1, new: start + j + 1 });
        ++i;
        ++j;
      } else if (i < n && (j === m || lengths[i + 1][j] >= lengths[i][j + 1])) {
        out.push({ kind: '-', text: a[start + i], old: start + i + 1, new: 0 });
        ++i;
      } else {
        out.push({ kind: '+', text: b[start + j], old: 0, new: start + j + 1 });
        ++j;
      }
    }
  } else {
    for (let i = start; i < endA; ++i) out.push({ kind: '-', text: a[i], old: i + 1, new: 0 });
    for (let j = start; j < endB; ++j) out.push({ kind: '+', text: b[j], old: 0, new: j + 1 });
  }
  for (let i = endA, j = endB; i < a.length; ++i, ++j) out.push({ kind: ' ', text: a[i], old: i + 1, new: j + 1 });
  return out;
}

/**
 * The diff as text: the changed lines with two lines of context around
 * them, "-" and "+" before each taken out and put in, "@@ line N" where a
 * part starts.
 * @param {DiffLine[]} lines
 */
export function diffText(lines) {
  const shown = new Set();
  lines.forEach((l, i) => {
    if (l.kind === ' ') return;
    for (let k = Math.max(0, i - 2); k <= Math.min(lines.length - 1, i + 2); ++k) shown.add(k);
  });
  const out = [];
  let last = -2;
  for (let i = 0; i < lines.length; ++i) {
    if (!shown.has(i)) continue;
    const l = lines[i];
    if (i !== last + 1) out.push(`@@ line ${l.new || l.old}`);
    out.push(`${l.kind}${l.text}`);
    last = i;
  }
  return out.join('\n');
}

/**
 * The words for what a version changed.
 * @param {string} before the level text of the version before ('' for the first)
 * @param {string} after
 * @param {FileChange[]} files the other files that changed (pictures)
 * @param {string} origin what made the change: 'editor', 'map', 'history', 'api', ...
 * @param {boolean} first there is no version before it
 */
export function versionLabel(before, after, files, origin, first) {
  const parts = [];
  if (first) parts.push('first version');
  else if (before !== after) {
    const diff = diffLines(before, after);
    const out = diff.filter((l) => l.kind === '-'), put = diff.filter((l) => l.kind === '+');
    // A map stroke rewrites rows in place: the cells it changed are counted.
    let cells = 0;
    if (origin === 'map' && out.length === put.length) {
      for (let i = 0; i < out.length; ++i) {
        const x = out[i].text, y = put[i].text;
        if (x.length !== y.length) {
          cells = -1;
          break;
        }
        for (let k = 0; k < x.length; ++k) if (x[k] !== y[k]) ++cells;
      }
    }
    if (origin === 'history') parts.push('restored');
    if (cells > 0) parts.push(`${cells} ${cells === 1 ? 'cell' : 'cells'} painted`);
    else {
      const changed = Math.max(out.length, put.length);
      parts.push(out.length === 0 ? `${put.length} ${put.length === 1 ? 'line' : 'lines'} added`
        : put.length === 0 ? `${out.length} ${out.length === 1 ? 'line' : 'lines'} taken out`
          : `${changed} ${changed === 1 ? 'line' : 'lines'} changed`);
    }
  }
  for (const f of files) {
    const verb = f.change === 'added' ? 'added' : f.change === 'removed' ? 'removed' : 'drawn';
    parts.push(`${/\.bmp$/i.test(f.path) ? 'picture ' : 'file '}${f.path} ${verb}`);
  }
  return parts.join(', ') || 'no change';
}

/**
 * The kind of edit a version is, for keeping a run of quick edits of the
 * same kind as one version: typing, painting the map, a picture drawn.
 * @param {string} origin
 * @param {FileChange[]} files
 */
export function editKind(origin, files) {
  if (files.length > 0) return `files:${files.map((f) => f.path).join('|')}`;
  return origin;
}
