// Helpers for the browser tests and the web bench: a static server for build/web, headless
// Debian Chromium through puppeteer-core, and the game's screen read from the page.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { createSiteServer } from '../../web/site-server.mjs';

const require = createRequire(import.meta.url);
const here = path.dirname(new URL(import.meta.url).pathname);
export const root = path.resolve(here, '../..');
const puppeteer = require(path.join(root, 'web/node_modules/puppeteer-core'));

// Serves the files of `dir` on 127.0.0.1 (a free port) as `./scripts/web --serve` does; resolves
// to { url, close, served, sent }: the names of the files asked for, and each with the bytes of
// body sent (0 when answered 304).
export async function serveSite(dir) {
  const served = [];
  const sent = [];
  const onServed = (name, bytes) => {
    served.push(name);
    sent.push({ name, bytes });
  };
  const server = createSiteServer(dir, { onServed });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return { url: `http://127.0.0.1:${port}/`, served, sent, close: () => server.close() };
}

// Headless Chromium from Debian, with a fresh profile that is removed again on close. With
// `deviceScale`, the browser's screen has that many device pixels a CSS pixel, as a display set to
// 125 % has 1.25: unlike an emulated device scale, the page is laid out in those pixels.
export async function launchBrowser({ deviceScale = null } = {}) {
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
      ...(deviceScale ? [`--force-device-scale-factor=${deviceScale}`] : []),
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
