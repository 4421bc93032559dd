// The studio's level language module: what it colours, line by line in
// context; which open and close lines it matches; what it offers at the
// cursor. The module is plain JavaScript and runs here without a browser,
// with the keyword table of the studio's own WebAssembly module.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { studioModuleInNode } from './studio_lib.mjs';

const src = process.env.TIRVA_SRC;
await studioModuleInNode();
const lang = await import(pathToFileURL(path.join(src, 'src/studio/lang/level_language.js')).href);

// Each line's words as "type:text", read in order from the text's start.
function colours(text) {
  const state = lang.startState();
  return text.split('\n').map((line) => lang.tokenizeLine(line, state)
    .map((t) => `${t.type}:${line.slice(t.from, t.to)}`).join(' '));
}

test('what each line of a level is coloured as, in its context', () => {
  const cases = [
    // [line, what it is]
    ['Ключ и клад: a comment at the top', 'comment:Ключ и клад: a comment at the top'],
    ['клетка', 'block:клетка'],
    ['  символ .', 'keyword:символ name:.'],
    ['картинка .\\images\\grass.bmp', 'keyword:картинка name:.\\images\\grass.bmp'],
    ['анимация 5', 'keyword:анимация number:5'],
    ['действие "попытка пройти"', 'block:действие string:"попытка пройти"'],
    ['тирва', 'section:тирва'],
    ['сказать "Стена. Тут не пройти."', 'command:сказать string:"Стена. Тут не пройти."'],
    ['-тирва', 'section:-тирва'],
    ['изменитьрядом 0 -1 d', 'command:изменитьрядом number:0 number:-1 name:d'],
    ['Сказать "capital letters are keywords too"', 'command:Сказать string:"capital letters are keywords too"'],
    ['сказат "misspelt"', 'invalid:сказат string:"misspelt"'],
    ['ждать', 'command:ждать'],
    ['-действие', 'block:-действие'],
    ['картика x', 'invalid:картика name:x'],
    ['-клетка', 'block:-клетка'],
    ['-клетка', 'comment:-клетка'],  // a closer with nothing open is a top-level line
    ['предмет ключ', 'block:предмет name:ключ'],
    ['приобрести', 'keyword:приобрести'],
    ['действие Повертеть', 'block:действие name:Повертеть'],
    ['-предмет', 'block:-предмет'],  // closes the action left open, too
    ['карта', 'block:карта'],
    ['#..#', 'map:#..#'],
    ['начало', 'map:начало'],  // inside the map every line is a row
    ['-карта', 'block:-карта'],
    ['начало 1 2', 'keyword:начало number:1 number:2'],
    ['"unclosed quote', 'comment:"unclosed quote'],
    ['', ''],
  ];
  assert.deepEqual(colours(cases.map((c) => c[0]).join('\n')), cases.map((c) => c[1]));
});

test('keywords are compared as the game compares them: in small letters in cells, scripts and at the top, exactly in items and closing lines', () => {
  const cases = [
    // [line, what it is], read in order
    ['Клетка', 'block:Клетка'],
    ['ДЕЙСТВИЕ "попытка пройти"', 'block:ДЕЙСТВИЕ string:"попытка пройти"'],
    ['Сказать "Стой."', 'command:Сказать string:"Стой."'],
    // The game ends an action at "-действие" alone: this is a script line.
    ['-Действие', 'invalid:-Действие'],
    ['-действие', 'block:-действие'],
    ['-Клетка', 'block:-Клетка'],
    ['предмет ключ', 'block:предмет name:ключ'],
    ['Картинка x', 'invalid:Картинка name:x'],
    ['картинка x', 'keyword:картинка name:x'],
    ['-Предмет', 'invalid:-Предмет'],
    ['-предмет', 'block:-предмет'],
    ['карта', 'block:карта'],
    ['-Карта', 'map:-Карта'],
    ['-карта', 'block:-карта'],
    ['ТИРВА', 'section:ТИРВА'],
  ];
  assert.deepEqual(colours(cases.map((c) => c[0]).join('\n')), cases.map((c) => c[1]));
  // So "-Действие" folds nothing shut: the action runs to the real closer.
  const lines = ['клетка', 'действие x', 'сказать a', '-Действие', 'ждать', '-действие', '-клетка'];
  assert.deepEqual(lang.scanBlocks(lines), [
    { open: 0, close: 6, kind: 'cell' },
    { open: 1, close: 5, kind: 'action' },
  ]);
});

test('a quoted text is one word, blanks and all; an unclosed one runs to the line\'s end', () => {
  assert.deepEqual(lang.words('сказать  "a  b"  c').map((w) => w.text), ['сказать', '"a  b"', 'c']);
  assert.deepEqual(lang.words('сказать "a b').map((w) => w.text), ['сказать', '"a b']);
  assert.deepEqual(lang.words(' \t ').map((w) => w.text), []);
});

test('blocks: each open line matched with its close line, nested ones too; an unclosed block has none', () => {
  const text = [
    'клетка',           // 0
    'символ .',
    'действие x',       // 2
    'ждать',
    '-действие',        // 4
    '-клетка',          // 5
    'карта',            // 6
    '-клетка',          // a row of the map, not a closer
    '-карта',           // 8
    'предмет ключ',     // 9
    'действие',         // 10
    '-предмет',         // 11 closes both
    'клетка',           // 12, never closed
  ].join('\n').split('\n');
  assert.deepEqual(lang.scanBlocks(text), [
    { open: 0, close: 5, kind: 'cell' },
    { open: 2, close: 4, kind: 'action' },
    { open: 6, close: 8, kind: 'map' },
    { open: 9, close: 11, kind: 'item' },
    { open: 10, close: 11, kind: 'action' },
  ]);
});

test('completion offers what fits at the cursor', () => {
  const level = [
    'клетка', 'символ .', 'картинка .\\images\\grass.bmp', '-клетка',
    'клетка', 'символ #', '-клетка',
    'предмет ключ', '-предмет',
    'клетка', 'символ d', 'действие "попытка пройти"', 'приобрести монета', '-действие', '-клетка',
  ].join('\n').split('\n');
  const names = { ...lang.levelNames(level), pictures: lang.picturePaths(['images/grass.bmp', 'images/level.txt', 'images/Key.BMP']) };
  assert.deepEqual(names.items.sort(), ['ключ', 'монета']);
  assert.deepEqual(names.symbols, ['.', '#', 'd']);
  assert.deepEqual(names.pictures, ['.\\images\\grass.bmp', '.\\images\\Key.BMP']);
  const stateOf = (...lines) => {
    const s = lang.startState();
    for (const l of lines) lang.tokenizeLine(l, s);
    return s;
  };
  const labels = (before, state) => lang.completionsAt(before, state, names).options.map((o) => o.label);
  const top = stateOf();
  const cell = stateOf('клетка');
  const action = stateOf('клетка', 'действие "попытка пройти"');
  const map = stateOf('карта');
  const item = stateOf('предмет ключ');
  assert.deepEqual(labels('', top).slice(0, 4), ['клетка', 'предмет', 'карта', 'начало']);
  assert.ok(!labels('', top).includes('сказать'));
  assert.deepEqual(labels('  ', cell).slice(0, 5), ['символ', 'картинка', 'анимация', 'действие', '-клетка']);
  assert.deepEqual(labels('', item).slice(0, 4), ['картинка', 'приобрести', 'действие', '-предмет']);
  assert.ok(labels('ска', action).includes('сказать'));
  assert.ok(labels('', action).includes('-действие'));
  assert.ok(!labels('', action).includes('символ'));
  assert.deepEqual(labels('картинка ', cell), names.pictures);
  assert.deepEqual(labels('действие ', cell), ['"попытка пройти"', ...names.items]);
  assert.deepEqual(labels('потерять ', action), names.items);
  assert.deepEqual(labels('изменить ', action), names.symbols);
  assert.deepEqual(labels('изменитьрядом 0 1 ', action), names.symbols);
  assert.deepEqual(labels('изменитьрядом 0 ', action), []);
  assert.deepEqual(labels('', map), [...names.symbols, '-карта']);
  // The word under the cursor starts where it starts.
  assert.equal(lang.completionsAt('  сим', cell, names).from, 2);
});
