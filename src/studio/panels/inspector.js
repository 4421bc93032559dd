// The inspector: while the preview plays, what the world is doing — the
// character's place and state, the inventory with the selected item, the
// cell underfoot and the script line that runs, which is marked in the
// editor as it runs; the preview can be paused, stepped one tick at a time
// and let go on. It also holds "play from here": a cell, the character and
// the items held, and the preview starts in play there.

/**
 * @typedef {import('../main.js').StudioContext} StudioContext
 */

/**
 * @param {HTMLElement} element
 * @param {StudioContext} studio
 */
export function mountInspector(element, studio) {
  const { t } = studio;
  const heading = document.createElement('h2');
  heading.dataset.msg = 'studio.panel.inspector';
  const controls = document.createElement('div');
  controls.className = 'inspector-controls';
  const pause = button('inspector.pause');
  const step = button('inspector.step');
  const go = button('inspector.go');
  controls.append(pause, step, go);

  const table = document.createElement('dl');
  table.className = 'inspector';
  /** @type {Record<string, HTMLElement>} */
  const fields = {};
  for (const key of ['place', 'state', 'inventory', 'cell', 'script']) {
    const dt = document.createElement('dt');
    dt.dataset.msg = `inspector.${key}`;
    const dd = document.createElement('dd');
    dd.dataset.field = key;
    fields[key] = dd;
    table.append(dt, dd);
  }

  // Play from here: a cell and the items held (the level's items).
  const from = document.createElement('form');
  from.className = 'play-from';
  from.dataset.msgLabel = 'inspector.play-from';
  const column = number('inspector.column');
  const row = number('inspector.row');
  // The items held, chosen from the level's items; none ticked: what the
  // level gives.
  const holding = document.createElement('fieldset');
  holding.className = 'play-from-items';
  const holdingLegend = document.createElement('legend');
  holdingLegend.dataset.msg = 'inspector.holding';
  holding.append(holdingLegend);
  /** @type {string[]} the item names the boxes stand for */
  let itemNames = [];
  /** @param {string[]} names */
  function offerItems(names) {
    if (names.length === itemNames.length && names.every((n, i) => n === itemNames[i])) return;
    const ticked = new Set(chosenItems() ?? []);
    itemNames = [...names];
    holding.replaceChildren(holdingLegend, ...names.map((name) => {
      const label = document.createElement('label');
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.value = name;
      box.checked = ticked.has(name);
      label.append(box, ` ${name}`);
      return label;
    }));
  }
  /** The ticked items in the level's order, or null when none is ticked. */
  function chosenItems() {
    const names = [...holding.querySelectorAll('input:checked')].map((b) => /** @type {HTMLInputElement} */ (b).value);
    return names.length ? names : null;
  }
  const start = document.createElement('button');
  start.type = 'submit';
  start.dataset.msg = 'inspector.play-from';
  const fromStart = button('inspector.from-start');
  const said = document.createElement('p');
  said.className = 'play-from-status';
  said.setAttribute('role', 'status');
  from.append(column.label, row.label, holding, start, fromStart, said);
  element.append(heading, controls, table, from);

  const preview = studio.preview;
  let dirty = false;
  function schedule() {
    if (dirty) return;
    dirty = true;
    requestAnimationFrame(() => {
      dirty = false;
      show();
    });
  }

  /** @type {() => string} what play from here said, said again in another language */
  let saidText = () => '';
  studio.events.addEventListener('language', () => {
    said.textContent = saidText();
    show();
  });

  function show() {
    let seen = null;
    try {
      seen = studio.engine().inspect();
    } catch (e) {
      seen = null;
    }
    pause.disabled = preview.paused;
    go.disabled = !preview.paused;
    if (!seen) return;
    offerItems(seen.items ?? []);
    fields.place.textContent = t('inspector.at', seen.x, seen.y);
    // The state's name in words; one the table does not know, as the game names it.
    fields.state.textContent = t(`inspector.state.${seen.state}`);
    fields.inventory.replaceChildren(...(seen.inventory.length === 0 ? [document.createTextNode(t('inspector.nothing'))] : seen.inventory.map((name, i) => {
      const item = document.createElement('span');
      item.className = i === seen.selected ? 'item selected' : 'item';
      item.textContent = name;
      if (i === seen.selected) item.setAttribute('aria-current', 'true');
      return item;
    })));
    fields.cell.textContent = seen.cell === null ? t('inspector.off-map') : `"${seen.cell}"`;
    fields.script.textContent = seen.script ? `${seen.script.file}:${seen.script.line}` : t('inspector.no-script');
    studio.editor.markRunning(seen.script ? seen.script.line : 0);
  }

  preview.events.addEventListener('tick', schedule);
  preview.events.addEventListener('started', schedule);
  pause.addEventListener('click', () => {
    preview.pause();
    show();
  });
  step.addEventListener('click', () => {
    preview.pause();
    preview.tickOnce();
    show();
  });
  go.addEventListener('click', () => {
    preview.resume();
    show();
  });

  /** @param {{character: number, column: number, row: number, holding?: string[] | null}} place */
  function playFrom({ character, column: c, row: r, holding: items = null }) {
    const result = preview.playFrom(Number(character) === 1 ? 1 : 0, Math.trunc(c), Math.trunc(r), items);
    saidText = () => (result.ok ? t('inspector.playing', c, r) : t('inspector.not-played', result.error));
    said.textContent = saidText();
    show();
    return result;
  }

  from.addEventListener('submit', (event) => {
    event.preventDefault();
    playFrom({ character: preview.character, column: Number(column.input.value), row: Number(row.input.value), holding: chosenItems() });
    preview.canvas.focus();
  });
  fromStart.addEventListener('click', () => {
    preview.fromStart();
    saidText = () => '';
    said.textContent = '';
  });
  // The map's "play from here" fills the cell in.
  studio.events.addEventListener('pick-cell', (event) => {
    const { column: c, row: r, character, play } = /** @type {CustomEvent} */ (event).detail;
    column.input.value = String(c);
    row.input.value = String(r);
    if (!play) return;
    playFrom({ character, column: c, row: r, holding: chosenItems() });
  });

  studio.expose('playFrom', async (/** @type {any} */ place) => {
    await studio.settled();
    const result = playFrom(place);
    if (!result.ok) throw new Error(result.error);
  });
  studio.expose('inspect', () => {
    const seen = studio.engine().inspect();
    if (!seen) return null;
    return { state: seen.state, x: seen.x, y: seen.y, inventory: seen.inventory, selected: seen.selected, cell: seen.cell, script: seen.script };
  });
  studio.expose('inspectorItems', () => {
    show();
    return itemNames.map((name) => ({ name, held: chosenItems()?.includes(name) ?? false }));
  });
  studio.expose('inspector', {
    show,
    /** The line marked as running in the editor (0: none). */
    marked: () => studio.editor.running,
    /** @param {number} n */
    reveal: (n) => studio.editor.goToLine(n),
    pause: () => pause.click(),
    step: () => step.click(),
    go: () => go.click(),
  });
}

/** @param {string} key its text's */
function button(key) {
  const b = document.createElement('button');
  b.type = 'button';
  b.dataset.msg = key;
  return b;
}

/** @param {string} key its label's */
function number(key) {
  const label = document.createElement('label');
  const input = document.createElement('input');
  input.type = 'number';
  input.min = '0';
  input.value = '0';
  input.size = 4;
  const text = document.createElement('span');
  text.dataset.msg = key;
  label.append(text, ' ', input);
  return { label, input };
}
