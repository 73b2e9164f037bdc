// For each picture of the set, Material Color Utilities' first seed (QuantizerCelebi, then
// Score, as its sourceColorFromImage does) beside ours, and how far apart their hues are, in
// OKLCH, for both.
// Usage: node compare.mjs DIR OURS   (OURS: lines "file #RRGGBB" from picture_bench seeds)
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { PNG } from 'pngjs';
// The modules themselves, by path: the package's index imports a file this version does not
// ship, and its exports name no module inside it.
import { QuantizerCelebi } from './node_modules/@material/material-color-utilities/quantize/quantizer_celebi.js';
import { Score } from './node_modules/@material/material-color-utilities/score/score.js';
import { hexFromArgb } from './node_modules/@material/material-color-utilities/utils/string_utils.js';

const [dir, oursFile] = process.argv.slice(2);

function hue(hex) {
  const channel = (i) => {
    const c = parseInt(hex.slice(i, i + 2), 16) / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  const [r, g, b] = [channel(1), channel(3), channel(5)];
  const l = Math.cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  const m = Math.cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  const s = Math.cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  const a = 1.9779984951 * l - 2.428592205 * m + 0.4505937099 * s;
  const bb = 0.0259040371 * l + 0.7827717662 * m - 0.808675766 * s;
  return { h: (Math.atan2(bb, a) * 180 / Math.PI + 360) % 360, c: Math.hypot(a, bb) };
}

const gap = (x, y) => { const d = Math.abs(x - y) % 360; return Math.min(d, 360 - d); };

const rows = readFileSync(oursFile, 'utf8').trim().split('\n').map((line) => line.split(' '));
let within15 = 0, within30 = 0, counted = 0;
for (const [file, ours] of rows) {
  const png = PNG.sync.read(readFileSync(join(dir, file)));
  const pixels = [];
  for (let i = 0; i < png.data.length; i += 4) {
    if (png.data[i + 3] < 255) continue;
    pixels.push(((255 << 24) | (png.data[i] << 16) | (png.data[i + 1] << 8) | png.data[i + 2]) >>> 0);
  }
  const theirs = hexFromArgb(Score.score(QuantizerCelebi.quantize(pixels, 128))[0]).toUpperCase();
  const [a, b] = [hue(ours), hue(theirs)];
  const apart = gap(a.h, b.h);
  // A near-grey seed has no hue worth comparing.
  const greys = a.c < 0.03 || b.c < 0.03;
  if (!greys) {
    counted++;
    if (apart <= 15) within15++;
    if (apart <= 30) within30++;
  }
  console.log(`${file}  ours ${ours}  mcu ${theirs}  hue apart ${greys ? '(grey)' : apart.toFixed(1) + '°'}`);
}
console.log(`top seed hue within 15° of Material Color Utilities': ${within15} of ${counted}; within 30°: ${within30} of ${counted}`);
