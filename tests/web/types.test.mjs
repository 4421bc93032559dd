// The pages' modules (the player's and the studio's) pass the type checker
// over their JSDoc types, and the checker does see through them: a member
// renamed on one side and not the other is an error.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const src = process.env.TIRVA_SRC;
const tsc = path.join(src, 'build-web/npm/node_modules/typescript/bin/tsc');

function check(project) {
  return spawnSync(process.execPath, [tsc, '--noEmit', '-p', project], { encoding: 'utf8' });
}

test('tsc --noEmit --checkJs passes over the pages\' modules', () => {
  for (const project of ['src/ports/web', 'src/studio']) {
    const r = check(path.join(src, project));
    assert.equal(r.status, 0, `${project}: ${r.stdout}${r.stderr}`);
  }
});

test('a misnamed member of the project object, the editor\'s view or the module is an error', () => {
  const dir = path.join(src, 'build-web/types-probe');
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  const web = path.relative(dir, path.join(src, 'src/ports/web'));
  const studio = path.relative(dir, path.join(src, 'src/studio'));
  fs.writeFileSync(path.join(dir, 'tsconfig.json'), JSON.stringify({
    extends: `${web}/tsconfig.json`,
    compilerOptions: { paths: { 'fflate/browser': ['../npm/node_modules/fflate/esm/browser.d.ts'], '*': ['../npm/node_modules/*'] } },
    include: ['probe.js'],
  }));
  fs.writeFileSync(path.join(dir, 'probe.js'), [
    `import { Project } from '${studio}/model/project.js';`,
    `import { Editor } from '${studio}/panels/editor.js';`,
    `import { Engine } from '${studio}/bridge/engine.js';`,
    '/** @param {Project} p @param {Editor} e @param {Engine} g */',
    'export function probe(p, e, g) {',
    "  p.setTxt('x', 'api');",
    '  e.view.dispatchh({});',
    "  g.chek();",
    '}',
  ].join('\n'));
  const r = check(dir);
  assert.notEqual(r.status, 0);
  for (const name of ['setTxt', 'dispatchh', 'chek']) {
    assert.match(r.stdout, new RegExp(`probe\\.js\\(\\d+,\\d+\\): error TS\\d+: Property '${name}' does not exist`), r.stdout);
  }
  fs.rmSync(dir, { recursive: true, force: true });
});

// The studio's bridge (src/studio/bridge/) is its one door to the module:
// no panel, model or language module calls the module itself. (The preview
// hands the module to the player's runner, which is the player's own door.)
test('no studio panel, model or language module calls the module past the bridge', () => {
  const reach = /\.ccall\(|\bM\._[a-z]|\.M\.(?!\w*\s*=)|\bHEAP(U8|32|F32)\b|engine\(\)\.M\b/;
  const found = [];
  for (const folder of ['panels', 'model', 'lang']) {
    const dir = path.join(src, 'src/studio', folder);
    for (const name of fs.readdirSync(dir).filter((n) => n.endsWith('.js'))) {
      fs.readFileSync(path.join(dir, name), 'utf8').split('\n').forEach((line, i) => {
        if (reach.test(line)) found.push(`src/studio/${folder}/${name}:${i + 1}: ${line.trim()}`);
      });
    }
  }
  assert.deepEqual(found, []);
});
