// Packs a game folder (the one holding images/) into a deflated zip, as the
// site ships the demo:  node pack_game.mjs FFLATE_ESM GAME_FOLDER OUT.zip
// Entries are sorted and dated 1980-01-01, so the same folder gives the same
// bytes.
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [fflatePath, folder, outFile] = process.argv.slice(2);
const { zipSync } = await import(pathToFileURL(path.resolve(fflatePath)).href);

const files = {};
const walk = (dir, prefix) => {
  for (const name of fs.readdirSync(dir).sort()) {
    const full = path.join(dir, name);
    if (fs.statSync(full).isDirectory()) walk(full, `${prefix}${name}/`);
    // Made on Unix, a plain file, as src/ports/web/zip_entry.js says why.
    else files[prefix + name] = [new Uint8Array(fs.readFileSync(full)), { mtime: new Date(1980, 0, 1), os: 3, attrs: (0o100644 << 16) >>> 0 }];
  }
};
walk(folder, '');
fs.writeFileSync(outFile, zipSync(files, { level: 9 }));
