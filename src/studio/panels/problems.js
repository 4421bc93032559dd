// The problems panel: the checker's lines as `tirva --check` prints them,
// one entry each; a click on one (or Enter on it) goes to its line.
import { rules } from '../model/rules.js';

/**
 * @typedef {import('../main.js').StudioContext} StudioContext
 * @typedef {import('../model/project.js').Diagnostic} Diagnostic
 */

/**
 * @param {HTMLElement} element
 * @param {StudioContext} studio
 */
export function mountProblems(element, studio) {
  const { say } = studio;
  const heading = document.createElement('h2');
  heading.dataset.msg = 'studio.panel.problems';
  heading.textContent = 'Problems';
  const summary = document.createElement('p');
  summary.className = 'summary';
  summary.setAttribute('role', 'status');
  const list = document.createElement('ul');
  list.id = 'problems';
  list.setAttribute('aria-label', 'Problems the check found');
  list.dataset.msgLabel = 'problems.label';
  element.append(heading, summary, list);

  /** @type {Diagnostic[]} */
  let shown = [];
  studio.events.addEventListener('language', () => show(shown));
  // A settled change, and the explorer's verdict on it when it comes.
  for (const name of ['settled', 'problems']) {
    studio.events.addEventListener(name, (event) => {
      const { diagnostics } = /** @type {CustomEvent} */ (event).detail;
      show(diagnostics);
    });
  }

  /** @param {Diagnostic[]} diagnostics */
  function show(diagnostics) {
    shown = diagnostics;
    const errors = diagnostics.filter((d) => d.severity === 'error').length;
    const warnings = diagnostics.length - errors;
    // The summary's words and their plural forms are the module's, as `tirva --check` ends.
    const language = document.documentElement.lang || 'en';
    summary.textContent = diagnostics.length === 0 ? say('problems.none', 'No problems: the check finds nothing.')
      : studio.engine().checkSummary(errors, warnings, language);
    list.replaceChildren(...diagnostics.slice(0, 500).map((d) => {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.className = `problem ${d.severity}`;
      button.dataset.line = String(d.line);
      button.textContent = `${d.file}${d.line > 0 ? ':' + d.line : ''}: ${d.severity}: ${d.message}`;
      button.addEventListener('click', () => {
        if (d.file.toLowerCase() === rules().levelPath) studio.editor.goToLine(d.line);
      });
      item.append(button);
      // A picture the line says is missing is one click from being drawn.
      const wanted = studio.pictures?.missing().find((m) => m.line === d.line &&
        (d.file === m.path || (d.file === studio.project().levelPath && d.message.includes(m.windowsPath))));
      if (wanted) {
        const draw = document.createElement('button');
        draw.type = 'button';
        draw.className = 'draw-missing';
        draw.textContent = say('problems.draw', 'Draw it');
        draw.setAttribute('aria-label', say('problems.draw.label', `Make ${wanted.path} at the size the game draws it, and draw it`, wanted.path));
        draw.addEventListener('click', () => studio.pictures?.newPicture(wanted.path, wanted.use));
        item.append(' ', draw);
      }
      return item;
    }));
  }
}
