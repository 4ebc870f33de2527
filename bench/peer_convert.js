// Converts one RGBA picture to GRF data with the npm converter, once for each "go" line on its
// standard input, and answers each with the milliseconds that took.
// usage: node peer_convert.js MODULE_DIR RGBA_FILE WIDTH
'use strict';
const fs = require('fs');
const readline = require('readline');
const converter = require(process.argv[2]);
const rgba = fs.readFileSync(process.argv[3]);
const width = Number(process.argv[4]);

const lines = readline.createInterface({ input: process.stdin });
lines.on('line', (line) => {
  if (line !== 'go') return;
  const start = process.hrtime.bigint();
  const graphic = converter.rgbaToACS(rgba, width, { black: 50, notrim: true });
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  process.stdout.write(`${ms} ${graphic.length}\n`);
});
