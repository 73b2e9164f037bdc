// The LAN upload page in Debian's Chromium, against `lumora-cli serve` on 127.0.0.1.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import http from 'node:http';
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
let port;
const chromiumArgs = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

function theme(name) {
  return JSON.stringify({
    id: `id-${name}`, name, author: '绘匣', version: 2, createdAt: '', light: { '--bg': '#F2F3F5' },
    dark: {}, extraCSS: '', description: '', sig: '',
  });
}

function library() {
  return JSON.parse(execFileSync(cli, ['list', '--json'], { env }).toString());
}

// Returns once the server has answered; the status line may still show the last outcome.
async function upload(path) {
  await page.setInputFiles('#f', path);
  const answered = page.waitForResponse((response) => response.request().method() === 'POST');
  await page.click('button');
  await answered;
}

before(async () => {
  // Port 0: the server binds a free port and prints the address it got.
  serve = spawn(cli, ['serve', '--port', '0', '--address', '127.0.0.1'], { env });
  port = await new Promise((resolve, reject) => {
    let printed = '';
    serve.stdout.on('data', (chunk) => {
      printed += chunk.toString();
      const address = printed.match(/http:\/\/127\.0\.0\.1:(\d+)/);
      if (address) resolve(Number(address[1]));
    });
    serve.on('exit', (code) => reject(new Error(`serve ended with ${code}`)));
  });
  browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: chromiumArgs,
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

test('a file over the size limit is refused before sending, and the page says so', async () => {
  const file = join(home, 'huge.themepack');
  writeFileSync(file, Buffer.alloc(13 * 1024 * 1024, 0x20));
  let posted = false;
  const watch = (request) => { if (request.method() === 'POST') posted = true; };
  page.on('request', watch);
  await page.setInputFiles('#f', file);
  await page.click('button');
  await page.waitForFunction(() => document.getElementById('s').textContent.startsWith('文件过大'));
  page.off('request', watch);
  assert.equal(await page.textContent('#s'), '文件过大（13 MiB），一次最多上传 12 MiB');
  assert.equal(posted, false);
  assert.equal(library().length, 3);
});

test('an upload of too many themes is refused with the reason', async () => {
  const file = join(home, 'many.json');
  writeFileSync(file, `[${Array.from({ length: 1001 }, (_, i) => theme(`T${i}`)).join(',')}]`);
  await upload(file);
  await page.waitForFunction(() => document.getElementById('s').textContent === '一次最多导入 1000 个主题');
  assert.equal(library().length, 3);
});

function uploadBody(name) {
  return JSON.stringify({ base64: Buffer.from(theme(name)).toString('base64'), name: `${name}.themepack` });
}

test('a page of another site cannot write into the library', async () => {
  const other = http.createServer((request, response) => {
    response.setHeader('Content-Type', 'text/html; charset=utf-8');
    response.end('<!doctype html><title>别的网站</title>');
  });
  await new Promise((resolve) => other.listen(0, '127.0.0.1', resolve));
  const visited = await browser.newPage();
  try {
    await visited.goto(`http://127.0.0.1:${other.address().port}/`);
    // A form-like request needs no permission from the server: only the server can refuse it.
    await visited.evaluate(async ({ url, body }) => {
      await fetch(url, { method: 'POST', mode: 'no-cors', headers: { 'Content-Type': 'text/plain' }, body })
        .catch(() => {});
    }, { url: `http://127.0.0.1:${port}/`, body: uploadBody('入侵') });
    const read = await visited.evaluate(async (url) => {
      try { await (await fetch(url, { method: 'POST', body: '{}' })).text(); return 'read'; } catch { return 'blocked'; }
    }, `http://127.0.0.1:${port}/`);
    assert.equal(read, 'blocked');
  } finally {
    await visited.close();
    other.close();
  }
  assert.equal(library().length, 3);
});

test('a host name that someone points here (DNS rebinding) is refused', async () => {
  const rebinding = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: [...chromiumArgs, '--host-resolver-rules=MAP rebind.example 127.0.0.1'],
  });
  try {
    const visited = await rebinding.newPage();
    const response = await visited.goto(`http://rebind.example:${port}/`);
    assert.equal(response.status(), 403);
    // Same-origin for the browser now, so nothing but the server stands in the way.
    const status = await visited.evaluate(async (body) => (await fetch('/', {
      method: 'POST', headers: { 'Content-Type': 'application/json' }, body,
    })).status, uploadBody('改绑'));
    assert.equal(status, 403);
  } finally {
    await rebinding.close();
  }
  assert.equal(library().length, 3);
});

// Last: it stops the server.
test('with the server stopped the page says it cannot reach it', async () => {
  const ended = new Promise((resolve) => serve.on('exit', resolve));
  serve.kill('SIGTERM');
  await ended;
  const file = join(home, 'late.themepack');
  writeFileSync(file, theme('迟到'));
  await page.setInputFiles('#f', file);
  await page.click('button');
  await page.waitForFunction(() => document.getElementById('s').textContent.startsWith('无法连接'));
  assert.equal(await page.textContent('#s'), '无法连接到绘匣：请确认这台设备上的局域网导入仍在运行');
  assert.equal(await page.isEnabled('button'), true);
});
