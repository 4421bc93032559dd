// The studio's pictures panel through the page: a PNG dropped becomes a
// 24-bit bitmap of the same size whose pixels are the PNG's; a bitmap is
// kept byte for byte; a file that is no picture, and one whose header
// claims 60 000 x 60 000 pixels, are refused with their names; a picture the
// level names is said to be in use, with its lines; a picture the check
// misses is offered the one just added; a GIF of 500 frames gives its first.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { siteAndBrowser, readBmp, fflate, solidBmp } from './lib.mjs';
import { openStudio, tempDir } from './studio_lib.mjs';
import fs from 'node:fs';
import path from 'node:path';

const site = siteAndBrowser();

const CRC = (() => {
  const t = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c >>> 0;
  }
  return (bytes) => {
    let c = 0xffffffff;
    for (const b of bytes) c = t[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
})();

// A truecolour PNG of w x h from a pixel function (0xRRGGBB), or with a
// header that claims another size.
function png(w, h, rgb, claim = [w, h]) {
  const chunk = (type, data) => {
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    out.write(type, 4, 'latin1');
    Buffer.from(data).copy(out, 8);
    out.writeUInt32BE(CRC(out.subarray(4, 8 + data.length)), 8 + data.length);
    return out;
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(claim[0], 0);
  ihdr.writeUInt32BE(claim[1], 4);
  ihdr[8] = 8;
  ihdr[9] = 2;
  const raw = Buffer.alloc(h * (1 + w * 3));
  for (let y = 0; y < h; ++y)
    for (let x = 0; x < w; ++x) {
      const i = y * (1 + w * 3) + 1 + x * 3, c = rgb(x, y);
      raw[i] = c >> 16;
      raw[i + 1] = (c >> 8) & 255;
      raw[i + 2] = c & 255;
    }
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', ihdr),
    chunk('IDAT', fflate.zlibSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

async function readFile(page, p) {
  const b64 = await page.evaluate(async (q) => {
    const bytes = await window.studio.readFile(q);
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }, p);
  return Buffer.from(b64, 'base64');
}

test('pictures: a dropped PNG becomes the same pixels as a bitmap, a bitmap stays as it is, and refusals say the name', async () => {
  const page = await openStudio(site.browser, site.url);
  await page.evaluate(() => window.studio.newProject('template'));
  await page.evaluate(() => window.studio.settled());
  const pixel = (x, y) => ((x * 37) << 16) | ((y * 53) << 8) | ((x + y) * 11 & 255);
  const pngBytes = png(5, 3, pixel);
  // A real drop on the panel.
  await page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const data = new DataTransfer();
    data.items.add(new File([bytes], 'Stripes.png', { type: 'image/png' }));
    document.querySelector('[data-panel="pictures"]').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  }, pngBytes.toString('base64'));
  await page.waitForFunction(() => window.studio.project().files.some((f) => f.path === 'images/Stripes.bmp'));
  const bmpFile = path.join(tempDir('tirva-pic-'), 'x.bmp');
  fs.writeFileSync(bmpFile, await readFile(page, 'images/Stripes.bmp'));
  const bmp = readBmp(bmpFile);
  assert.deepEqual([bmp.width, bmp.height], [5, 3]);
  for (let y = 0; y < 3; ++y) for (let x = 0; x < 5; ++x) assert.equal(bmp.rgb(x, y), pixel(x, y), `pixel ${x}, ${y}`);

  // A bitmap byte for byte (a tall one: its thumbnail is narrower than wide ones').
  const solid = solidBmp(7, 90, 0x336699);
  await page.evaluate(async (b) => window.studio.pictures.add('rock.bmp', new Uint8Array(b)), [...solid]);
  assert.deepEqual(new Uint8Array(await readFile(page, 'images/rock.bmp')), solid);

  // A GIF of 500 frames, 2 x 1 pixels: the first frame red, every later one
  // blue over it. The bitmap is the first frame.
  const frame = (index) => [0x21, 0xf9, 0x04, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x2c, 0, 0, 0, 0, 2, 0, 1, 0, 0,
    // LZW, 2-bit minimum: clear, the index twice, end (3-bit codes).
    0x02, 0x02, index === 0 ? 0x04 : 0x4c, 0x0a, 0x00];
  const gif = new Uint8Array([...Buffer.from('GIF89a', 'latin1'), 2, 0, 1, 0, 0x80, 0, 0,
    0xff, 0x00, 0x00, 0x00, 0x00, 0xff, ...frame(0), ...Array.from({ length: 499 }, () => frame(1)).flat(), 0x3b]);
  const gifSaid = await page.evaluate(async (b) => window.studio.pictures.add('blink.gif', new Uint8Array(b)), [...gif]);
  assert.match(gifSaid, /blink\.gif: added as images\/blink\.bmp/);
  const gifFile = path.join(tempDir('tirva-gif-'), 'g.bmp');
  fs.writeFileSync(gifFile, await readFile(page, 'images/blink.bmp'));
  const first = readBmp(gifFile);
  assert.deepEqual([first.width, first.height, first.rgb(0, 0), first.rgb(1, 0)], [2, 1, 0xff0000, 0xff0000]);

  // Refusals, each with its name; the project keeps what it had.
  const before = await page.evaluate(() => window.studio.project().files.length);
  const huge = await page.evaluate(async (b) => window.studio.pictures.add('huge.png', new Uint8Array(b)), [...png(1, 1, () => 0, [60000, 60000])]);
  assert.match(huge, /huge\.png: refused, it is 60000 x 60000 pixels/);
  const text = await page.evaluate(async () => window.studio.pictures.add('notes.png', new TextEncoder().encode('just words')));
  assert.match(text, /notes\.png: refused, it is no picture/);
  assert.equal(await page.evaluate(() => window.studio.project().files.length), before);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('pictures in use are said with their lines; a missing picture is offered the one just added', async () => {
  const page = await openStudio(site.browser, site.url);
  await page.evaluate(() => window.studio.newProject('template'));
  await page.evaluate(() => window.studio.settled());
  const text = await page.evaluate(() => window.studio.text());
  const line = text.split('\n').findIndex((l) => l === 'картинка .\\images\\meadow.bmp') + 1;
  assert.ok(line > 0);
  assert.equal(await page.evaluate(() => window.studio.pictures.uses('images/meadow.bmp')), `the level names it at line ${line}`);
  assert.equal(await page.evaluate(() => window.studio.pictures.uses('images/tirva.bmp')), 'the game loads it by its name');
  const removed = await page.evaluate(() => window.studio.pictures.remove('images/meadow.bmp'));
  assert.equal(removed.inUse, `the level names it at line ${line}`);
  await page.evaluate(() => window.studio.settled());
  const missing = (await page.evaluate(() => window.studio.diagnostics())).find((d) => d.line === line);
  assert.ok(missing, 'the check misses the picture');

  await page.evaluate(async (b) => window.studio.pictures.add('grass.bmp', new Uint8Array(b)), [...solidBmp(128, 96, 0x22aa22)]);
  await page.evaluate(() => window.studio.settled());
  const offers = await page.evaluate(() => window.studio.pictures.offers());
  assert.deepEqual(offers, [`Use images/grass.bmp as images/meadow.bmp (line ${line})`]);
  await page.evaluate(() => window.studio.pictures.acceptOffer(0));
  await page.evaluate(() => window.studio.settled());
  assert.equal((await page.evaluate(() => window.studio.diagnostics())).some((d) => d.line === line), false);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('renaming and adding pictures: the level and paths outside images/ are refused, onto a picture asks first', async () => {
  const page = await openStudio(site.browser, site.url);
  await page.evaluate(() => window.studio.newProject('template'));
  await page.evaluate(() => window.studio.settled());
  const read = (p) => page.evaluate(async (path) => [...await window.studio.readFile(path)], p);
  const level = await read('images/level.txt');
  const meadow = await read('images/meadow.bmp');
  const tirva = await read('images/tirva.bmp');
  const status = () => page.textContent('.pictures-status');
  const refusals = [
    ['images/level.txt', /images\/meadow\.bmp is not renamed: images\/level\.txt is the level/],
    ['Images/Level.TXT', /is not renamed: Images\/Level\.TXT is the level/],
    ['../../x.bmp', /is not renamed: “\.\.\/\.\.\/x\.bmp” is not a plain path inside the game's folder/],
    ['images\\..\\..\\x.bmp', /is not a plain path/],
    ['meadow.bmp', /is not renamed: “meadow\.bmp” is outside images\//],
    ['images/a\rb.bmp', /“images\/a\\rb\.bmp” is not a plain path/],
  ];
  for (const [to, message] of refusals) {
    const r = await page.evaluate((t) => window.studio.pictures.rename('images/meadow.bmp', t), to);
    assert.equal(r.ok, false, to);
    assert.match(await status(), message, to);
  }
  // Onto another picture: asked first; no keeps both, yes replaces.
  const asked = [];
  page.once('dialog', (d) => { asked.push(d.message()); d.dismiss(); });
  assert.equal((await page.evaluate(() => window.studio.pictures.rename('images/meadow.bmp', 'images/tirva.bmp'))).ok, false);
  assert.match(asked[0] ?? '', /images\/tirva\.bmp exists already .* Replace it with images\/meadow\.bmp\?/);
  assert.match(await status(), /images\/tirva\.bmp exists and was kept/);
  assert.deepEqual(await read('images/tirva.bmp'), tirva);
  assert.deepEqual(await read('images/meadow.bmp'), meadow);
  page.once('dialog', (d) => d.accept());
  assert.equal((await page.evaluate(() => window.studio.pictures.rename('images/meadow.bmp', 'images/tirva.bmp'))).ok, true);
  assert.deepEqual(await read('images/tirva.bmp'), meadow);
  // A picture added under the level's name, or as it, is refused.
  const said = await page.evaluate(async (b) => window.studio.pictures.add('level.txt', new Uint8Array(b)), [...solidBmp(8, 8, 0x112233)]);
  assert.match(said, /level\.txt: refused, images\/level\.txt is the level/);
  const as = await page.evaluate(async (b) => window.studio.pictures.add('x.bmp', new Uint8Array(b), '../x.bmp'), [...solidBmp(8, 8, 0x112233)]);
  assert.match(as, /x\.bmp: refused, “\.\.\/x\.bmp” is not a plain path/);
  await page.evaluate(() => window.studio.settled());
  assert.deepEqual(await read('images/level.txt'), level);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
