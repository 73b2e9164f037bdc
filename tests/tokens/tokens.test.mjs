// Real token tools on what `lumora-cli export --tokens` writes: Style Dictionary builds CSS
// variables from it whose colours are those of Lumora's own CSS export, and Terrazzo's parser,
// which validates against the Design Tokens Format Module, takes the file without complaint.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import StyleDictionary from 'style-dictionary';
import { parse, defineConfig } from '@terrazzo/parser';
import Color from 'colorjs.io';

const cli = process.env.LUMORA_CLI;
const home = mkdtempSync(join(tmpdir(), 'lumora-tokens-'));
const env = {
  ...process.env,
  XDG_DATA_HOME: join(home, 'data'),
  XDG_CONFIG_HOME: join(home, 'config'),
  LUMORA_BRIDGE_KEY: 'Lumora-Test-Key-0123456789ab',
};

// Every colour syntax a palette holds, a translucent colour, a reference, a value that is no colour.
const theme = {
  id: 'tokens-1', name: '晨雾 & 令牌', author: '绘匣', version: 2, createdAt: '',
  light: {
    '--bg': '#F2F3F5', '--card': '#fff', '--ink': 'rgb(28, 31, 36)', '--blue': 'oklch(0.55 0.15 260)',
    '--line': 'hsl(214 20% 88%)', '--muted': 'lab(60 0 -5)', '--shadow': 'rgba(0, 0, 0, .25)',
    '--red': 'crimson', '--link': 'var(--blue)', '--radius': '12px',
  },
  dark: {
    '--bg': '#13151A', '--card': '#1E2128', '--ink': '#ECF0F5', '--blue': 'oklch(0.75 0.12 260)',
    '--line': 'hsl(220 12% 23%)', '--muted': '#929AA6', '--shadow': 'rgba(0, 0, 0, .6)',
    '--red': '#ff6b6b', '--link': 'var(--blue)', '--radius': '12px',
  },
  extraCSS: '.card { letter-spacing: .02em; }', description: '', sig: '',
};

let tokensFile;
let cssFile;
let themeFile;

function run(args) {
  return execFileSync(cli, args, { env }).toString();
}

// The custom properties of a block of our CSS export, references followed.
function variables(block) {
  const found = {};
  for (const [, name, value] of block.matchAll(/^\s*(--[\w-]+):\s*(.+);$/gm)) found[name] = value;
  for (const name of Object.keys(found)) {
    let value = found[name];
    for (let i = 0; i < 8 && /^var\((--[\w-]+)\)$/.test(value); i++) value = found[value.slice(4, -1)];
    found[name] = value;
  }
  return found;
}

// 8-bit sRGB, mapped into the gamut as CSS does, so that two writings of a colour compare.
function rgb(text) {
  const colour = new Color(text).to('srgb').toGamut();
  return [...colour.coords.map((c) => Math.round((c ?? 0) * 255)), Math.round((colour.alpha ?? 1) * 100)];
}

function assertSameColour(actual, expected, what) {
  const a = rgb(actual);
  const b = rgb(expected);
  assert.ok(a.every((c, i) => Math.abs(c - b[i]) <= 1), `${what}: ${actual} (${a}) is not ${expected} (${b})`);
}

before(() => {
  themeFile = join(home, 'theme.themepack');
  writeFileSync(join(home, 'in.json'), JSON.stringify(theme));
  run(['import', join(home, 'in.json')]);
  const id = run(['list']).split('\t')[0];
  tokensFile = join(home, 'theme.tokens.json');
  cssFile = join(home, 'theme.css');
  run(['export', id, '--tokens', tokensFile]);
  run(['export', id, '--css', cssFile]);
  run(['export', id, themeFile]);
});

after(() => rmSync(home, { recursive: true, force: true }));

test('Style Dictionary builds the same colours as our CSS export', async () => {
  const sd = new StyleDictionary({
    source: [tokensFile],
    log: { verbosity: 'silent', warnings: 'disabled' },
    platforms: {
      css: { transformGroup: 'css', buildPath: `${join(home, 'sd')}/`, files: [{ destination: 'vars.css', format: 'css/variables' }] },
    },
  });
  await sd.buildAllPlatforms();
  const built = variables(readFileSync(join(home, 'sd', 'vars.css'), 'utf8'));
  const css = readFileSync(cssFile, 'utf8');
  const light = variables(css.slice(css.indexOf(':root {'), css.indexOf('@media')));
  const dark = variables(css.slice(css.indexOf('@media')));
  let compared = 0;
  for (const [mode, ours] of [['light', light], ['dark', dark]]) {
    for (const [name, value] of Object.entries(ours)) {
      if (name === '--radius') {
        assert.equal(built[`--${mode}-radius`], undefined, 'a value that is no colour is not a colour token');
        continue;
      }
      assertSameColour(built[`--${mode}-${name.slice(2)}`], value, `${mode} ${name}`);
      compared++;
    }
  }
  assert.equal(compared, 18);
});

test("Terrazzo's parser takes the file as valid tokens", async () => {
  const config = defineConfig({}, { cwd: pathToFileURL(`${home}/`) });
  const result = await parse([{ filename: pathToFileURL(tokensFile), src: readFileSync(tokensFile, 'utf8') }], { config });
  const colours = Object.values(result.tokens).filter((token) => token.$type === 'color');
  assert.equal(colours.length, 18);
});

test('the tokens and the stylesheet are the theme, to the last field', () => {
  for (const file of [tokensFile, cssFile]) {
    const diff = spawnSync(cli, ['diff', themeFile, file], { env });
    assert.equal(diff.status, 0, `${file}: ${diff.stdout}${diff.stderr}`);
  }
});
