// The browser edition's figures, printed with their budgets (never asserted): the page's gzip
// transfer size by file, the first frame after the load event, key to screen, and the CPU of the
// page's renderer at a plain wait and while animating (Chromium's own TaskDuration over a time).
// Run through ./scripts/bench-web, which builds build/web first.
import { readdirSync, readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { serveSite, launchBrowser, waitForText, root } from '../tests/web/page_session.mjs';

const seconds = Number(process.env.OQ_BENCH_SECONDS || 10);
const site = path.join(root, 'build/web');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const rows = [];
const figure = (name, value, budget, pass) =>
  rows.push({ name, value, budget, mark: pass === undefined ? '' : pass ? 'pass' : 'FAIL' });

// ---- transfer size: what a server sends with gzip ----
let total = 0;
const sizes = [];
// The build's .gz twins are the same files, for hosts that send them as they are.
for (const name of readdirSync(site).sort().filter((n) => !n.endsWith('.gz'))) {
  const gz = gzipSync(readFileSync(path.join(site, name)), { level: 9 }).length;
  total += gz;
  sizes.push(`${name} ${(gz / 1024).toFixed(1)}`);
}
figure('page transfer, gzip (KiB): ' + sizes.join(', '), `${(total / 1024).toFixed(1)} KiB total`, '< 500 KB', total < 500 * 1000);

const server = await serveSite(site);
const browser = await launchBrowser();
const page = await browser.newPage();
await page.setViewport({ width: 1100, height: 800 });
const cdp = await page.createCDPSession();
await cdp.send('Performance.enable');

// Marks the load event and the first animation frame whose screen holds `text`.
await page.evaluateOnNewDocument(() => {
  window.addEventListener('load', () => (window.loadedAt = performance.now()));
  window.keyAt = [];
  const look = (t) => {
    const buffer = window.OQ && window.OQ.term.buffer.active;
    let shown = '';
    for (let y = 0; buffer && y < 25; ++y) shown += buffer.getLine(y).translateToString();
    if (shown.includes('Color or Monochrome (C/M)? C')) window.firstDialogAt = t;
    else requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
  document.addEventListener('keydown', () => window.keyAt.push(performance.now()), true);
  // How long the page's audio takes to build (it blocks the page meanwhile).
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...args) {
      const started = performance.now();
      super(...args);
      window.audioBuiltInMs = performance.now() - started;
    }
  };
});
// The time of the first animation frame whose screen shows `text` (or, with `gone`, no longer
// shows it).
const frameShowing = (text, gone = false) =>
  page.evaluate(
    (wanted, absent) =>
      new Promise((resolve) => {
        // The clock when the frame's callbacks run: the frame's own timestamp can be older than
        // the key.
        const look = () => {
          const buffer = window.OQ.term.buffer.active;
          let shown = '';
          for (let y = 0; y < 25; ++y) shown += buffer.getLine(y).translateToString() + '\n';
          if (shown.includes(wanted) !== absent) resolve(performance.now());
          else requestAnimationFrame(look);
        };
        requestAnimationFrame(look);
      }),
    text,
    gone,
  );

async function renderTaskMs() {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value * 1000;
}
async function cpuPercent(what) {
  const before = await renderTaskMs();
  await sleep(seconds * 1000);
  const used = (await renderTaskMs()) - before;
  return (100 * used) / (seconds * 1000);
}
// The time from a key's keydown to the animation frame that shows `text`.
async function keyToScreen(key, text, gone = false) {
  const shown = frameShowing(text, gone);
  await page.keyboard.press(key);
  const at = await shown;
  const keyAt = await page.evaluate(() => window.keyAt.at(-1));
  return at - keyAt;
}

await page.goto(server.url);
await page.waitForFunction(() => window.firstDialogAt !== undefined && window.loadedAt !== undefined);
const first = await page.evaluate(() => window.firstDialogAt - window.loadedAt);
const sinceStart = await page.evaluate(() => window.firstDialogAt);
figure(
  `first frame of the start-up dialog after the load event (${sinceStart.toFixed(0)} ms after navigation)`,
  `${first.toFixed(0)} ms`,
  '< 300 ms',
  first < 300,
);

const waitStartup = await cpuPercent();
const keys = [];
keys.push(await keyToScreen('c', 'Do you want sound ON (Y/N)? Y'));
figure('the first key of a fresh page (C at the start-up question) to its frame', `${keys[0].toFixed(1)} ms`, '< 50 ms', keys[0] < 50);
keys.push(await keyToScreen('n', 'Do you want sound ON', true));
const animTitle = await cpuPercent();
await page.keyboard.press(' ');
await waitForText(page, '< Press any key. >');
await sleep(500); // the last of the page drawn
const waitInstructions = await cpuPercent();
await page.keyboard.press(' ');
await waitForText(page, 'Please press 1 or 2?');
await page.keyboard.press('1');
await waitForText(page, 'PRESS ANY KEY.', 10000);
await page.keyboard.press(' ');
await waitForText(page, /\n│ 1 +\S/);
await sleep(200);
const animPrompt = await cpuPercent();
keys.push(await keyToScreen('1', 'Which answer do you choose: 1'));
await waitForText(page, '< Press any key to continue. >');
keys.push(await keyToScreen(' ', 'Question:   2'));
keys.sort((a, b) => a - b);
const median = keys[Math.floor(keys.length / 2)];
figure(
  `key to screen, keydown to the frame (start-up C and N, an answer, the next question): ${keys.map((k) => k.toFixed(1)).join(', ')} ms`,
  `median ${median.toFixed(1)} ms`,
  '< 20 ms',
  median < 20,
);
figure(
  `renderer CPU at a plain wait (start-up question, instructions), ${seconds} s`,
  `${waitStartup.toFixed(2)}, ${waitInstructions.toFixed(2)} %`,
  '< 1 %',
  Math.max(waitStartup, waitInstructions) < 1,
);
figure(
  `renderer CPU while animating (title, answer prompt), ${seconds} s`,
  `${animTitle.toFixed(2)}, ${animPrompt.toFixed(2)} %`,
  '< 5 %',
  Math.max(animTitle, animPrompt) < 5,
);
figure('renderer', await page.evaluate(() => document.body.dataset.renderer), '', undefined);

// ---- a repeat visit: the site as the service worker kept it ----
await page.evaluate(() => navigator.serviceWorker.ready);
server.served.length = 0;
await page.goto(server.url);
await page.waitForFunction(() => window.firstDialogAt !== undefined);
const repeat = await page.evaluate(() => window.firstDialogAt);
figure(
  `first frame of the start-up dialog on a repeat visit, from the kept site (${sinceStart.toFixed(0)} ms after navigation on the first; fetched from the server now: ${server.served.join(', ') || 'nothing'})`,
  `${repeat.toFixed(0)} ms after navigation`,
  '',
  undefined,
);
await keyToScreen('c', 'Do you want sound ON (Y/N)? Y');
const soundKey = await keyToScreen('y', 'Do you want sound ON', true);
await sleep(500);
const audioMs = await page.evaluate(() => window.audioBuiltInMs);
figure(
  `the key that turns sound on (Y) to the title's first frame: its click, and the page's audio built after the key's first frame (in ${audioMs.toFixed(0)} ms)`,
  `${soundKey.toFixed(1)} ms`,
  '',
  undefined,
);

await browser.close();
server.close();
console.log('OrbitalQuiz in a browser: headless Chromium on this machine\n');
for (const r of rows) console.log(`${r.mark.padEnd(4)}  ${r.name}\n      ${r.value}   budget ${r.budget}`);
