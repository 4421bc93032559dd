// The panels beside the editor and the preview, each a module of its own
// that mounts itself into its slot of studio.html (an element with
// data-panel="NAME") and talks to the rest through the studio context
// (docs/studio.md says what it holds). A panel added to the studio is one
// line here.
import { mountProblems } from './problems.js';
import { mountHistory } from './history_panel.js';
import { mountExport } from './export_panel.js';
import { mountMap } from './map_panel.js';
import { mountExplorer } from './explorer_panel.js';
import { mountPictures } from './pictures_panel.js';
import { mountTutorial } from './tutorial_panel.js';
import { mountPicturePanel } from './picture_panel.js';
import { mountInspector } from './inspector.js';

/**
 * @typedef {import('../main.js').StudioContext} StudioContext
 * @typedef {{slot: string, mount: (element: HTMLElement, studio: StudioContext) => void}} Panel
 */

/** @type {Panel[]} */
export const PANELS = [
  { slot: 'inspector', mount: mountInspector },
  { slot: 'problems', mount: mountProblems },
  { slot: 'explorer', mount: mountExplorer },
  { slot: 'pictures', mount: mountPictures },
  { slot: 'map', mount: mountMap },
  { slot: 'picture', mount: mountPicturePanel },
  { slot: 'export', mount: mountExport },
  { slot: 'history', mount: mountHistory },
  { slot: 'tutorial', mount: mountTutorial },
];
