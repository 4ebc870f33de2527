#!/usr/bin/env node
// Reads GRF files back with an independent ZPL renderer and compares its dots with the dots the
// program's document held. For each NAME.grf in FOLDER, NAME.dots holds "width height" and then
// one line of 0 and 1 per row (1 black). The label places the graphic at the origin; the margin
// of white around it on the label must stay white. A label job NAME.zpl is printed as it is,
// with NAME.g1.dots, NAME.g2.dots ... for its graphics, each "width height left top" first.
// usage: render_check.js RENDERER_MODULE FOLDER      (exit 77: the renderer does not run here)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const SKIP = 77;
const DOTS_PER_MM = 8;
const MARGIN = 16;

function decodePng(buffer) {
  const signature = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);
  if (!buffer.subarray(0, 8).equals(signature)) throw new Error('the renderer gave no PNG');
  let width, height, depth, colourType, palette;
  const compressed = [];
  for (let at = 8; at < buffer.length;) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const data = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      [width, height, depth, colourType] =
          [data.readUInt32BE(0), data.readUInt32BE(4), data[8], data[9]];
      if (data[12] !== 0) throw new Error('interlaced PNG');
    } else if (type === 'PLTE') palette = data;
    else if (type === 'IDAT') compressed.push(data);
    at += 12 + length;
  }
  const channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colourType];
  const bitsPerPixel = channels * depth;
  const stride = Math.ceil(width * bitsPerPixel / 8);
  const step = Math.max(1, bitsPerPixel / 8);
  const raw = zlib.inflateSync(Buffer.concat(compressed));
  const rows = [];
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const start = y * (stride + 1);
    const filter = raw[start];
    const row = Buffer.from(raw.subarray(start + 1, start + 1 + stride));
    for (let i = 0; i < stride; i++) {
      const left = i >= step ? row[i - step] : 0;
      const up = previous[i];
      const upLeft = i >= step ? previous[i - step] : 0;
      let add = 0;
      if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      row[i] = (row[i] + add) & 255;
    }
    rows.push(row);
    previous = row;
  }
  const sample = (row, index) => depth === 8 ? row[index] :
      (row[index * depth >> 3] >> (8 - depth - (index * depth & 7))) & ((1 << depth) - 1);
  const max = (1 << depth) - 1;
  // Brightness 0..1 of the pixel at (x, y).
  const brightness = (x, y) => {
    const row = rows[y];
    if (colourType === 3) {
      const i = sample(row, x);
      return (palette[i * 3] + palette[i * 3 + 1] + palette[i * 3 + 2]) / 765;
    }
    if (colourType === 0 || colourType === 4) return sample(row, x * channels) / max;
    return (sample(row, x * channels) + sample(row, x * channels + 1) +
            sample(row, x * channels + 2)) / (3 * max);
  };
  return {width, height, brightness};
}

// "width height", or for a graphic placed on a job's label "width height left top", then the rows.
function readDots(file) {
  const [size, ...lines] = fs.readFileSync(file, 'latin1').split('\n').filter(Boolean);
  const [width, height, left = 0, top = 0] = size.split(' ').map(Number);
  if (lines.length !== height || lines.some((line) => line.length !== width))
    throw new Error(`${file} does not hold ${width} x ${height} dots`);
  return {width, height, left, top, black: (x, y) => lines[y][x] === '1'};
}

function labelFor(grfText) {
  const name = /^~DG([^,]*),/i.exec(grfText.replace(/[\r\n ]/g, ''));
  if (!name) throw new Error('the file does not begin with a ~DG command');
  return `${grfText}^XA^FO0,0^XG${name[1]},1,1^FS^XZ`;
}

// Renders the label and compares every dot of it, up to a white margin past the graphics, with
// the graphics placed on it.
async function check(api, folder, file, label, placed) {
  const right = Math.max(...placed.map((dots) => dots.left + dots.width));
  const bottom = Math.max(...placed.map((dots) => dots.top + dots.height));
  const widthMm = Math.ceil((right + MARGIN) / DOTS_PER_MM);
  const heightMm = Math.ceil((bottom + MARGIN) / DOTS_PER_MM);
  const what = `${file} (${placed.map((dots) => `${dots.width} x ${dots.height}`).join(', ')} dots)`;
  let png;
  try {
    png = Buffer.from(await api.zplToBase64Async(label, widthMm, heightMm, DOTS_PER_MM), 'base64');
  } catch (error) {
    console.log(`FAIL: ${what}: the renderer refused the label: ${error.message}`);
    return false;
  }
  const rendered = path.join(folder, file + '.rendered.png');
  fs.writeFileSync(rendered, png);
  const image = decodePng(png);
  const blackAt = (x, y) => placed.some((dots) => x >= dots.left && x < dots.left + dots.width &&
      y >= dots.top && y < dots.top + dots.height && dots.black(x - dots.left, y - dots.top));
  const wrong = [];
  for (let y = 0; y < bottom + MARGIN && y < image.height; y++)
    for (let x = 0; x < right + MARGIN && x < image.width; x++)
      if ((image.brightness(x, y) < 0.5) !== blackAt(x, y)) wrong.push(`(${x},${y})`);
  if (image.width < right + MARGIN || image.height < bottom + MARGIN)
    wrong.push(`label only ${image.width} x ${image.height}`);
  if (wrong.length === 0) {
    console.log(`ok: ${what}: the renderer's dots equal the document's`);
    return true;
  }
  console.log(`FAIL: ${what}: ${wrong.length} dots differ, first ${wrong.slice(0, 8).join(' ')}` +
              `; rendered image in ${rendered}`);
  return false;
}

function checkGrf(api, folder, base) {
  const grf = fs.readFileSync(path.join(folder, base + '.grf'), 'latin1');
  return check(api, folder, base + '.grf', labelFor(grf), [readDots(path.join(folder, base + '.dots'))]);
}

// A label job is printed as it stands, with the dots of each of its graphics where it places them.
function checkJob(api, folder, base, files) {
  const job = fs.readFileSync(path.join(folder, base + '.zpl'), 'latin1');
  const placed = files.filter((f) => f.startsWith(base + '.g') && f.endsWith('.dots')).sort()
                     .map((f) => readDots(path.join(folder, f)));
  if (placed.length === 0) {
    console.log(`FAIL: ${base}.zpl has no dots beside it`);
    return false;
  }
  return check(api, folder, base + '.zpl', job, placed);
}

async function main() {
  const [modulePath, folder] = process.argv.slice(2);
  let api;
  try {
    ({api} = await require(modulePath).ready);
  } catch (error) {
    console.log(`SKIP: the renderer does not load here: ${error.message}`);
    return SKIP;
  }
  const files = fs.readdirSync(folder);
  const basesOf = (extension) =>
      files.filter((f) => f.endsWith(extension)).map((f) => f.slice(0, -extension.length)).sort();
  const checks = [...basesOf('.grf').map((base) => () => checkGrf(api, folder, base)),
                  ...basesOf('.zpl').map((base) => () => checkJob(api, folder, base, files))];
  if (checks.length === 0) {
    console.log(`FAIL: no GRF files or label jobs in ${folder}`);
    return 1;
  }
  let passed = 0;
  for (const run of checks) if (await run()) passed++;
  console.log(`${passed} passed, ${checks.length - passed} failed`);
  return passed === checks.length ? 0 : 1;
}

main().then((code) => process.exit(code), (error) => {
  console.log(`FAIL: ${error.stack}`);
  process.exit(1);
});
