// Helpers for the browser tests and the web bench: a static server for build/web, headless
// Debian Chromium through puppeteer-core, and the game's screen read from the page.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const here = path.dirname(new URL(import.meta.url).pathname);
export const root = path.resolve(here, '../..');
const puppeteer = require(path.join(root, 'web/node_modules/puppeteer-core'));

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
};

// Serves the files of `dir` on 127.0.0.1 (a free port); resolves to { url, close, served }.
export async function serveSite(dir) {
  const served = [];
  const server = createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir)) {
      res.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      served.push(path.basename(file));
      // As a static host serves it: compressed, and kept by the browser for a while.
      const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'max-age=86400' };
      const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
      if (gzip) headers['Content-Encoding'] = 'gzip';
      res.writeHead(200, headers);
      res.end(gzip ? gzipSync(body) : body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return { url: `http://127.0.0.1:${port}/`, served, close: () => server.close() };
}

// Headless Chromium from Debian, with a fresh profile that is removed again on close.
export async function launchBrowser() {
  const profile = mkdtempSync(path.join(tmpdir(), 'oq-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.OQ_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--autoplay-policy=user-gesture-required',
      `--user-data-dir=${profile}`,
    ],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

export { puppeteer };

// The screen as 25 lines of text, as the page keeps it for screen readers.
export async function screenLines(page) {
  const text = await page.$eval('#screen-text', (e) => e.textContent);
  const lines = text.split('\n');
  return lines.length === 25 ? lines : Array.from({ length: 25 }, (_, i) => lines[i] ?? '');
}

export async function screenText(page) {
  return (await screenLines(page)).join('\n');
}

// Waits until the screen shows `text` (a string or a RegExp); fails with the screen after `ms`.
export async function waitForText(page, text, ms = 15000) {
  const deadline = Date.now() + ms;
  for (;;) {
    const shown = await screenText(page);
    if (typeof text === 'string' ? shown.includes(text) : text.test(shown)) return shown;
    if (Date.now() > deadline) {
      throw new Error(`the screen never showed ${text}; it shows:\n${shown}`);
    }
    await new Promise((r) => setTimeout(r, 25));
  }
}
