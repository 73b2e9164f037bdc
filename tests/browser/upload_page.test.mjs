// The LAN upload page in Debian's Chromium, against `lumora-cli serve` on 127.0.0.1.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import net from 'node:net';
import { chromium } from 'playwright-core';

const cli = process.env.LUMORA_CLI;
const home = mkdtempSync(join(tmpdir(), 'lumora-browser-'));
const env = {
  ...process.env,
  XDG_DATA_HOME: join(home, 'data'),
  XDG_CONFIG_HOME: join(home, 'config'),
  LUMORA_BRIDGE_KEY: 'Lumora-Test-Key-0123456789ab',
};
let serve;
let browser;
let page;

function theme(name) {
  return JSON.stringify({
    id: `id-${name}`, name, author: '绘匣', version: 2, createdAt: '', light: { '--bg': '#F2F3F5' },
    dark: {}, extraCSS: '', description: '', sig: '',
  });
}

function library() {
  return JSON.parse(execFileSync(cli, ['list', '--json'], { env }).toString());
}

function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Returns once the server has answered; the status line may still show the last outcome.
async function upload(path) {
  await page.setInputFiles('#f', path);
  const answered = page.waitForResponse((response) => response.request().method() === 'POST');
  await page.click('button');
  await answered;
}

before(async () => {
  const port = await freePort();
  serve = spawn(cli, ['serve', '--port', String(port), '--address', '127.0.0.1'], { env });
  await new Promise((resolve, reject) => {
    serve.stdout.on('data', (chunk) => { if (chunk.toString().includes('http://')) resolve(); });
    serve.on('exit', (code) => reject(new Error(`serve ended with ${code}`)));
  });
  browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  page = await browser.newPage();
  await page.goto(`http://127.0.0.1:${port}/`);
});

after(async () => {
  await browser?.close();
  if (serve && serve.exitCode === null) {
    const ended = new Promise((resolve) => serve.on('exit', resolve));
    serve.kill('SIGTERM');
    await ended;
  }
  rmSync(home, { recursive: true, force: true });
});

test('the page is the upload form', async () => {
  assert.equal(await page.title(), '绘匣 · 局域网导入');
  assert.equal(await page.textContent('h1'), '绘匣 · 主题包导入');
  assert.equal(await page.textContent('button'), '上传到绘匣');
});

test('pressing the button without a file asks for one and sends nothing', async () => {
  await page.click('button');
  assert.equal(await page.textContent('#s'), '请先选择文件');
  assert.deepEqual(library(), []);
});

test('a theme file is imported', async () => {
  const file = join(home, 'ocean.themepack');
  writeFileSync(file, theme('晨雾'));
  await upload(file);
  await page.waitForFunction(() => document.getElementById('s').textContent === '导入成功 ✓');
  assert.deepEqual(library(), [{ id: 'id-晨雾', name: '晨雾', folder: null }]);
});

test('a JSON array of themes is imported as a bundle', async () => {
  const file = join(home, 'two.json');
  writeFileSync(file, `[${theme('A')},${theme('B')}]`);
  await upload(file);
  await page.waitForFunction(() => document.getElementById('s').textContent === '导入成功 ✓');
  assert.deepEqual(library().map((t) => t.name), ['B', 'A', '晨雾']);
});

test('a broken file is refused', async () => {
  const file = join(home, 'broken.themepack');
  writeFileSync(file, '{"name": "no other members"}');
  await upload(file);
  await page.waitForFunction(() => document.getElementById('s').textContent === '导入失败，请检查格式');
  assert.equal(library().length, 3);
});

test('a file over the size limit is refused, and the page says so', async () => {
  const file = join(home, 'huge.themepack');
  writeFileSync(file, Buffer.alloc(13 * 1024 * 1024, 0x20));
  await upload(file);
  await page.waitForFunction(() => document.getElementById('s').textContent === '导入失败，请检查格式',
    null, { timeout: 60000 });
  assert.equal(library().length, 3);
});

test('an upload of too many themes is refused with the reason', async () => {
  const file = join(home, 'many.json');
  writeFileSync(file, `[${Array.from({ length: 1001 }, (_, i) => theme(`T${i}`)).join(',')}]`);
  await upload(file);
  await page.waitForFunction(() => document.getElementById('s').textContent === '一次最多导入 1000 个主题');
  assert.equal(library().length, 3);
});
