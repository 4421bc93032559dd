// Shared parts of the export tests: the page's own modules (the link's
// encoder, the packer) bundled for Node with the site's esbuild, so the
// tests make links and read shared files with the code the pages run.
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { env } from './lib.mjs';

const npm = path.join(env.src, 'build-web/npm/node_modules');
const esbuild = createRequire(path.join(npm, 'noop.js'))('esbuild');

// The ES module `file` (relative to src/ports/web) bundled with its imports.
export async function importPageModule(file) {
  const result = await esbuild.build({
    entryPoints: [path.join(env.src, 'src/ports/web', file)],
    bundle: true, write: false, format: 'esm', platform: 'neutral', nodePaths: [npm], logLevel: 'warning',
  });
  return import(`data:text/javascript;base64,${Buffer.from(result.outputFiles[0].contents).toString('base64')}`);
}

// A game folder's files as [{path, data}], paths with '/'.
export function filesOfFolder(dir, prefix = '') {
  const out = [];
  for (const name of fs.readdirSync(dir).sort()) {
    const full = path.join(dir, name);
    if (fs.statSync(full).isDirectory()) out.push(...filesOfFolder(full, `${prefix}${name}/`));
    else out.push({ path: prefix + name, data: new Uint8Array(fs.readFileSync(full)) });
  }
  return out;
}
