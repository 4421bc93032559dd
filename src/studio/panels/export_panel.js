// The studio's export panel: Export .html (a download) and Share link
// (shown, ready to copy). What makes them is export.js, loaded on the
// first click.
import { safeFolderName } from '../../ports/web/names.js';
import { downloadBlob, errorMessage } from '../../ports/web/module_io.js';

/**
 * @typedef {import('../main.js').StudioContext} StudioContext
 */

/**
 * The panel: Export .html (a download) and Share link (shown, ready to
 * copy); window.studio.exportHtml() and shareLink() for tests.
 * @param {HTMLElement} element
 * @param {StudioContext} studio
 */
export function mountExport(element, studio) {
  const { t } = studio;
  const share = () => import('./export.js');
  element.innerHTML = '<h2 data-msg="export.title"></h2><div class="export-tools">' +
    '<button type="button" data-action="html" data-msg="export.html" data-msg-title="export.html.title"></button> ' +
    '<button type="button" data-action="link" data-msg="export.link" data-msg-title="export.link.title"></button>' +
    '</div><input type="text" readonly class="export-link" data-msg-label="export.link.box" hidden>' +
    '<p class="export-status" role="status"></p>';
  const status = /** @type {HTMLElement} */ (element.querySelector('.export-status'));
  const linkBox = /** @type {HTMLInputElement} */ (element.querySelector('.export-link'));
  /** @type {() => string} the status, said again in another language */
  let said = () => '';
  const say = (/** @type {() => string} */ text) => {
    said = text;
    status.textContent = text();
  };
  studio.events.addEventListener('language', () => say(said));
  const failed = (/** @type {unknown} */ e) => say(() => errorMessage(e));

  /** @type {HTMLButtonElement} */ (element.querySelector('[data-action=html]')).addEventListener('click', () => {
    say(() => t('export.packing'));
    share().then((m) => m.exportHtml(studio)).then((html) => {
      const name = `${safeFolderName(studio.project().name)}.html`;
      downloadBlob(html, name, 'text/html');
      const size = Math.ceil(new TextEncoder().encode(html).length / 1024);
      say(() => t('export.made', name, size));
    }, failed);
  });
  /** @type {HTMLButtonElement} */ (element.querySelector('[data-action=link]')).addEventListener('click', () => {
    linkBox.hidden = true;
    say(() => t('export.making-link'));
    share().then((m) => m.shareLink(studio)).then((url) => {
      linkBox.value = url;
      linkBox.hidden = false;
      linkBox.select();
      navigator.clipboard?.writeText(url).then(() => say(() => t('export.copied')), () => say(() => t('export.copy-it')));
    }, failed);
  });

  studio.expose('exportHtml', async () => (await share()).exportHtml(studio));
  studio.expose('shareLink', async () => (await share()).shareLink(studio));
  // A screen too small for the studio plays the game instead: by its link,
  // or the player page when the game is too large for one.
  document.getElementById('small-screen-play')?.addEventListener('click', () => {
    share().then((m) => m.shareLink(studio)).then((url) => location.assign(url), () => location.assign('index.html'));
  });
}
