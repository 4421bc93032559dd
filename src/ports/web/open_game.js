// A game a person gives a page: a file picked (a .zip, or whatever else the
// page takes), a folder picked, or either dropped on the page. Each comes to
// the page as one thing to open: its name, the file when it is one, and a
// load that reads its files (game_files.js checks them).
import { filesOfZip, filesOfFolder, listDroppedFolder } from './game_files.js';

/**
 * @typedef {{parts: string[], data: Uint8Array}} GameFile
 * @typedef {{name: string, file: File | null, load: () => Promise<GameFile[]>}} GivenGame
 */

/**
 * A picked or dropped file, read as a zip when it is loaded, within the
 * bounds `limits` gives then (the module's: game_files.js).
 * @param {File} file
 * @param {() => Promise<{maxLevelBytes?: number}>} [limits]
 * @returns {GivenGame}
 */
export function givenFile(file, limits = async () => ({})) {
  return {
    name: file.name.replace(/\.zip$/i, ''),
    file,
    load: async () => filesOfZip(new Uint8Array(await file.arrayBuffer()), `“${file.name}”`, await limits()),
  };
}

/**
 * The files of a picked folder (an input with webkitdirectory), or null
 * when it holds none.
 * @param {FileList | File[]} files
 * @returns {GivenGame | null}
 */
export function givenFolder(files) {
  const list = [...files].map((file) => ({ path: file.webkitRelativePath || file.name, file }));
  if (list.length === 0) return null;
  const name = list[0].path.split('/')[0];
  return { name, file: null, load: () => filesOfFolder(list, `The folder “${name}”`) };
}

/**
 * What was dropped: a folder, or a file; null when no file is in it.
 * @param {DataTransfer} data
 * @param {() => Promise<{maxLevelBytes?: number}>} [limits] for a zip, as givenFile's
 * @returns {GivenGame | null}
 */
export function givenDrop(data, limits) {
  const item = [...data.items].find((i) => i.kind === 'file');
  if (!item) return null;
  const entry = item.webkitGetAsEntry ? item.webkitGetAsEntry() : null;
  if (entry && entry.isDirectory) {
    const dir = /** @type {FileSystemDirectoryEntry} */ (entry);
    return { name: dir.name, file: null, load: async () => filesOfFolder(await listDroppedFolder(dir), `The folder “${dir.name}”`) };
  }
  const file = item.getAsFile();
  return file ? givenFile(file, limits) : null;
}

/**
 * Takes games from the page's file and folder inputs and from drops on the
 * window, handing each to `take`. A drop `ignoreDrop` says is not for it
 * (text dropped on an editor) is left alone; `dragging` hears a drag come
 * over the page and leave it; a zip is read within `limits`.
 * @param {{
 *   fileInput: HTMLInputElement, folderInput: HTMLInputElement,
 *   take: (game: GivenGame) => unknown,
 *   ignoreDrop?: (event: DragEvent) => boolean,
 *   dragging?: (over: boolean) => void,
 *   limits?: () => Promise<{maxLevelBytes?: number}>,
 * }} options
 */
export function takeGivenGames({ fileInput, folderInput, take, ignoreDrop = () => false, dragging = () => {}, limits }) {
  fileInput.addEventListener('change', () => {
    const file = fileInput.files?.[0];
    fileInput.value = '';
    if (file) take(givenFile(file, limits));
  });
  folderInput.addEventListener('change', () => {
    const game = givenFolder(folderInput.files ?? []);
    folderInput.value = '';
    if (game) take(game);
  });
  window.addEventListener('dragover', (event) => {
    event.preventDefault();
    dragging(true);
  });
  window.addEventListener('dragleave', (event) => {
    if (event.relatedTarget === null) dragging(false);
  });
  window.addEventListener('drop', (event) => {
    if (!event.dataTransfer || ignoreDrop(event)) return;
    event.preventDefault();
    dragging(false);
    const game = givenDrop(event.dataTransfer, limits);
    if (game) take(game);
  });
}
