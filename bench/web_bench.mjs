// The browser edition's figures, printed beside their budgets (never asserted): the bytes a first
// visit downloads, the first game frame after navigation in a cold browser, key to screen, the CPU
// of the whole browser (every process of its tree, read from /proc) above about:blank's in the
// same run, the floor the browser's own compositing sets, memory over a whole game (Chromium and
// WebKitGTK), and Lighthouse's mobile scores over nine runs. Run through ./scripts/bench-web,
// which builds build/web and installs what this needs first.
import { readFileSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { serveSite, launchBrowser, waitForText, root } from '../tests/web/page_session.mjs';
import { memoryOverGame, memoryFigures, players } from './web_memory.mjs';

const seconds = Number(process.env.OQ_BENCH_SECONDS || 10);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const rows = [];
const figure = (name, value, budget, pass) =>
  rows.push({ name, value, budget, mark: pass === undefined ? '' : pass ? 'pass' : 'FAIL' });
const site = await serveSite(path.join(root, 'build/web'));

// ---- the whole browser's CPU: every process descended from the browser's, from /proc ----
const ticksPerSecond = 100; // USER_HZ on Linux
// The CPU ticks of each process of the browser's tree, by pid.
function treeTicks(rootPid) {
  const parent = new Map();
  const ticks = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(Number(name), Number(fields[1]));
      ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
    } catch {
      // the process ended meanwhile
    }
  }
  const tree = new Map();
  for (const [pid, t] of ticks) {
    for (let p = pid; p > 1; p = parent.get(p)) {
      if (p === rootPid) {
        tree.set(pid, t);
        break;
      }
    }
  }
  return tree;
}
// A process that ends during the window (a closed page's) takes its ticks with it: it is left out,
// where a sum over the whole tree would count it negative.
async function cpuPercent(browser) {
  const pid = browser.process().pid;
  const before = treeTicks(pid);
  await sleep(seconds * 1000);
  let used = 0;
  for (const [p, t] of treeTicks(pid)) used += t - (before.get(p) ?? 0);
  return (100 * used) / ticksPerSecond / seconds;
}

// Marks each animation frame that follows a change of the screen's text, and each keydown.
function markFrames() {
  window.keyAt = [];
  window.textShownAt = [];
  document.addEventListener('keydown', () => window.keyAt.push(performance.now()), true);
  document.addEventListener('DOMContentLoaded', () => {
    const text = document.getElementById('screen-text');
    new MutationObserver(() => {
      const content = text.textContent;
      requestAnimationFrame(() => window.textShownAt.push({ at: performance.now(), content }));
    }).observe(text, { childList: true, characterData: true, subtree: true });
  });
}
const firstShowing = (page, wanted) =>
  page.waitForFunction((w) => window.textShownAt.find((s) => s.content.includes(w))?.at, { polling: 20 }, wanted).then((h) => h.jsonValue());
// Keydown to the first frame after it that shows its answer (a change of the screen's text that
// shows `wanted`, or with `wanted` null any change of the text).
async function keyToScreen(page, key, wanted) {
  const from = await page.evaluate(() => window.textShownAt.length);
  const before = await page.$eval('#screen-text', (e) => e.textContent);
  await page.keyboard.press(key);
  const shown = await page
    .waitForFunction(
      (w, n, b) => window.textShownAt.slice(n).find((s) => (w === null ? s.content !== b : s.content.includes(w)))?.at,
      { polling: 10 },
      wanted,
      from,
      before,
    )
    .then((h) => h.jsonValue());
  return shown - (await page.evaluate(() => window.keyAt.at(-1)));
}

async function gamePage(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 800 });
  await page.evaluateOnNewDocument(markFrames);
  return page;
}

// ---- transfer size: every byte of body the server sent on a first visit, gzip where it helps,
// the service worker's keeping of the site included ----
{
  const browser = await launchBrowser();
  const page = await gamePage(browser);
  site.sent.length = 0;
  await page.goto(site.url);
  await waitForText(page, 'Color or Monochrome (C/M)? C');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await sleep(1000);
  const bytes = new Map();
  for (const { name, bytes: b } of site.sent) bytes.set(name, (bytes.get(name) ?? 0) + b);
  const total = [...bytes.values()].reduce((a, b) => a + b, 0);
  const sizes = [...bytes].sort().map(([name, b]) => `${name} ${(b / 1024).toFixed(1)}`);
  figure(`first visit, bytes sent (KiB; a file the worker kept from what the page had loaded costs a 304): ${sizes.join(', ')}`, `${(total / 1000).toFixed(1)} KB total (xterm.js page: 342 KB)`, '< 200 KB', total < 200 * 1000);
  await browser.close();
}

// ---- first game frame after navigation and the first key, each in a browser just started ----
const firstKeys = [];
{
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const browser = await launchBrowser();
    const page = await gamePage(browser);
    await page.goto(site.url);
    times.push(await firstShowing(page, 'Color or Monochrome (C/M)? C'));
    firstKeys.push(await keyToScreen(page, 'm', 'Do you want sound ON'));
    await browser.close();
  }
  figure(
    `first game frame after navigation, cold browser: ${times.map((t) => t.toFixed(0)).join(', ')} ms`,
    `median ${median(times).toFixed(0)} ms (xterm.js page: 1,119 ms)`,
    '< 400 ms',
    median(times) < 400,
  );
}

// ---- a repeat visit: the site as the service worker kept it on the first ----
{
  const browser = await launchBrowser();
  const page = await gamePage(browser);
  await page.goto(site.url);
  await waitForText(page, 'Color or Monochrome (C/M)? C');
  await page.evaluate(() => navigator.serviceWorker.ready);
  site.served.length = 0;
  await page.goto(site.url);
  const repeat = await firstShowing(page, 'Color or Monochrome (C/M)? C');
  const fetched = [...new Set(site.served)].join(', ') || 'nothing';
  figure(`first game frame on a repeat visit, from the kept site (fetched from the server: ${fetched})`, `${repeat.toFixed(0)} ms after navigation`, '', undefined);
  await browser.close();
}

// ---- CPU and key to screen, in one browser ----
const browser = await launchBrowser();
const blankPage = await browser.newPage();
await blankPage.goto('about:blank');
await sleep(3000); // the browser's own start-up work done
const blank = await cpuPercent(browser);
figure(`the whole browser with about:blank, ${seconds} s`, `${blank.toFixed(2)} %`, '', undefined);

// For a second or two after a tab opens and loads a page, the browser loads pages of its own (its
// address bar's, in a renderer of their own), which costs more than any page here: a figure of a
// page starts once that is over. An animation's first seconds carry one-time work too (the browser
// compiles its loop again with its optimising tier): an animated screen's figure starts as late,
// like the floors' it is held against.
const settleMs = 3000;

// A bare page whose canvas changes one 9x16 cell `perSecond` times a second: what the browser's
// own compositing costs at that rate.
async function floor(perSecond) {
  const page = await browser.newPage();
  await page.setContent(`<canvas width="756" height="432" style="image-rendering:pixelated"></canvas><script>
    const ctx = document.querySelector('canvas').getContext('2d', { alpha: false });
    let on = false;
    setInterval(() => { on = !on; ctx.fillStyle = on ? '#aaaaaa' : '#000000'; ctx.fillRect(288, 144, 9, 16); }, ${1000 / perSecond});
  </script>`);
  await sleep(settleMs);
  const used = await cpuPercent(browser);
  await page.close();
  return used;
}
const floor60 = await floor(60);

// The game's figures in one fresh page, from the start-up dialog to the answer prompt, each over
// `seconds`; then how often the prompt's frames reach the canvas, counted afterwards. The page has
// nothing of the bench's in it (no observer of its text).
async function gameFigures() {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 800 });
  await page.goto(site.url);
  await waitForText(page, 'Color or Monochrome (C/M)? C');
  await page.keyboard.press('c');
  await waitForText(page, 'Do you want sound ON (Y/N)? Y');
  await page.keyboard.press('n');
  await waitForText(page, "Ombrex Software Production's");
  await sleep(settleMs);
  const title = await cpuPercent(browser);
  await page.keyboard.press(' ');
  await waitForText(page, '< Press any key');
  await sleep(500);
  const plainWait = await cpuPercent(browser);
  await page.keyboard.press(' ');
  await waitForText(page, 'Please press 1 or 2?');
  await page.keyboard.press('1');
  await waitForText(page, 'PRESS ANY KEY.', 10000);
  await sleep(settleMs);
  const orderPage = await cpuPercent(browser);
  await page.keyboard.press(' ');
  await waitForText(page, 'Which answer do you choose');
  await sleep(settleMs);
  const prompt = await cpuPercent(browser);
  const promptRate = await page.evaluate(async () => {
    let frames = 0;
    const draw = OQ.drawScreen;
    OQ.drawScreen = (...args) => {
      frames += 1;
      draw(...args);
    };
    await new Promise((r) => setTimeout(r, 3000));
    OQ.drawScreen = draw;
    return frames / 3;
  });
  await page.close();
  return { title, plainWait, orderPage, prompt, promptRate };
}

// Two runs of the game's figures, each followed by the floors at its rates. A busy moment of the
// shared machine, or of the browser's own compositor, which now and then doubles its work for
// seconds with nothing on the page asking for it, raises one run and not the other: each figure,
// ours and the floors alike, is the quieter of its two.
const runs = [];
for (let run = 0; run < 2; ++run) {
  const game = await gameFigures();
  runs.push({ ...game, floorPrompt: await floor(game.promptRate), floorBlink: await floor(70 / 16) });
}
await blankPage.close();
const quieter = (name) => Math.min(...runs.map((r) => r[name]));
const [title, plainWait, orderPage, prompt, floorPrompt, floorBlink] = ['title', 'plainWait', 'orderPage', 'prompt', 'floorPrompt', 'floorBlink'].map(quieter);

// Key to screen, in a page that marks when each change of the text reaches the display.
const keysPage = await gamePage(browser);
await keysPage.goto(site.url);
await waitForText(keysPage, 'Color or Monochrome (C/M)? C');
const keys = [];
keys.push(await keyToScreen(keysPage, 'c', 'Do you want sound ON (Y/N)? Y'));
keys.push(await keyToScreen(keysPage, 'n', "Ombrex Software Production's"));
keys.push(await keyToScreen(keysPage, ' ', 'Welcome aboard ORBITALQUIZ'));
await waitForText(keysPage, '< Press any key');
// The answer-method window answers this key with its first, smallest box, then grows for a
// quarter of a second before its text is all there.
keys.push(await keyToScreen(keysPage, ' ', null));
await waitForText(keysPage, 'Please press 1 or 2?');
await keysPage.keyboard.press('1');
await waitForText(keysPage, 'PRESS ANY KEY.', 10000);
await keysPage.keyboard.press(' ');
await waitForText(keysPage, 'Which answer do you choose');
await sleep(500);
keys.push(await keyToScreen(keysPage, 'q', 'Are you sure you want to quit (Y/N)?'));
const blankAgain = await (async () => {
  await keysPage.goto('about:blank');
  await sleep(1000);
  return cpuPercent(browser);
})();
await browser.close();
figure(`the whole browser with about:blank again, at the end`, `${blankAgain.toFixed(2)} %`, '', undefined);

figure(
  `key to screen, keydown to the frame that shows its answer: ${keys.map((k) => k.toFixed(1)).join(', ')} ms`,
  `median ${median(keys).toFixed(1)} ms`,
  '< 20 ms',
  median(keys) < 20,
);
figure(
  `key to screen, the first key of a fresh page (M on the start-up dialog, cold browser): ${firstKeys.map((k) => k.toFixed(1)).join(', ')} ms`,
  `median ${median(firstKeys).toFixed(1)} ms`,
  '< 50 ms',
  median(firstKeys) < 50,
);
// Points above the quieter of the two about:blank figures: the machine is shared, and a busy
// moment of another program raises a baseline as much as a figure.
const baseline = Math.min(blank, blankAgain);
const points = (x) => `${x - baseline >= 0 ? '+' : ''}${(x - baseline).toFixed(2)} points (${x.toFixed(2)} %)`;
// Each CPU figure: the quieter of the two runs, and both runs after it.
const both = (name) => `; runs ${runs.map((r) => (r[name] - baseline).toFixed(2)).join(', ')}`;
figure(`whole browser above about:blank, a plain wait (instructions, sound off), ${seconds} s`, `${points(plainWait)}${both('plainWait')} (xterm.js page: 5.3-6.5 % in all)`, '< 0.5 points', plainWait - baseline < 0.5);
// Where the browser's own compositing costs more than a budget, the budget is a point above it.
const budget = (points, floorAt) => Math.max(points, floorAt - baseline + 1);
figure(
  `whole browser above about:blank, the answer prompt animating, from ${settleMs / 1000} s after it appears (${runs.map((r) => r.promptRate.toFixed(1)).join(' and ')} frames a second reach the canvas)`,
  `${points(prompt)}${both('prompt')} (xterm.js page: 32-37 % in all)`,
  `< 4 points, or within a point of the floor at its rate (${points(floorPrompt)}${both('floorPrompt')})`,
  prompt - baseline < budget(4, floorPrompt),
);
const blinkBudget = `< 2 points, or within a point of the floor at the blink's rate (${points(floorBlink)}${both('floorBlink')})`;
figure(`whole browser above about:blank, the title animating, from ${settleMs / 1000} s after it appears`, `${points(title)}${both('title')} (xterm.js page: 14-17 % in all)`, blinkBudget, title - baseline < budget(2, floorBlink));
figure(`whole browser above about:blank, the flashing order page, from ${settleMs / 1000} s after it appears`, `${points(orderPage)}${both('orderPage')}`, blinkBudget, orderPage - baseline < budget(2, floorBlink));
figure(
  `the browser's own floor: a bare canvas changing one cell 60 times a second, at the answer prompt's rate, and at the blink's rate`,
  `${points(floor60)}, ${points(floorPrompt)}, ${points(floorBlink)}`,
  '',
  undefined,
);

// ---- memory over a whole game, in Chromium and in WebKitGTK ----
{
  const kib = (x) => `${x.toFixed(0)} KiB`;
  const mib = (x) => `${(x / 1024).toFixed(1)} MiB`;
  const grows = (f) => `${f.perQuestion >= 0 ? '+' : ''}${f.perQuestion.toFixed(2)} KiB a question`;
  const memBrowser = await launchBrowser();
  const chromium = memoryFigures(await memoryOverGame(await players.chromium(memBrowser, site.url)));
  await memBrowser.close();
  figure(
    `memory over a whole game, Chromium: JavaScript heap after a full collection, questions 1 to 100 (DOM nodes ${chromium.nodes.first} to ${chromium.nodes.last}, listeners ${chromium.listeners.first} to ${chromium.listeners.last})`,
    `${kib(chromium.heap.first)} to ${kib(chromium.heap.last)}, ${grows(chromium.heap)}`,
    '< 4 KiB a question',
    chromium.heap.perQuestion < 4 && chromium.nodes.last <= chromium.nodes.first + 10,
  );
  figure(
    'memory over a whole game, Chromium: the renderers\' anonymous resident memory',
    `${mib(chromium.process.first)} to ${mib(chromium.process.last)}, ${grows(chromium.process)}`,
    '< 100 KiB a question',
    chromium.process.perQuestion < 100,
  );
  try {
    const webkit = memoryFigures(await memoryOverGame(await players.webkit(site.url)));
    figure(
      `memory over a whole game, WebKitGTK: the web process's anonymous resident memory (elements ${webkit.nodes.first} to ${webkit.nodes.last})`,
      `${mib(webkit.process.first)} to ${mib(webkit.process.last)}, ${grows(webkit.process)}`,
      '< 100 KiB a question',
      webkit.process.perQuestion < 100,
    );
  } catch (e) {
    figure('memory over a whole game, WebKitGTK', `could not run: ${e.message.split('\n')[0]}`, '< 100 KiB a question', false);
  }
}

// ---- Lighthouse, mobile preset, on Debian's Chromium, nine runs ----
// Its total blocking time is the sum, over the main thread's tasks after the first paint, of what
// each lasts beyond 50 ms on a phone four times slower than this machine: it swings from run to
// run on a shared machine, hence nine, with a static page's beside them in the same run.
try {
  const require = createRequire(import.meta.url);
  const lighthouse = (await import(require.resolve('lighthouse', { paths: [path.join(root, 'web')] }))).default;
  const audit = async (url, categories) => {
    const lhBrowser = await launchBrowser();
    const port = Number(new URL(lhBrowser.wsEndpoint()).port);
    const result = await lighthouse(url, { port, output: 'json', logLevel: 'error', onlyCategories: categories });
    await lhBrowser.close();
    return result.lhr;
  };
  const score = (lhr, c) => Math.round(lhr.categories[c].score * 100);
  const blocking = (lhr) => lhr.audits['total-blocking-time'].numericValue;
  const runs = [];
  const bare = [];
  const bareSite = await serveSite(path.join(root, 'bench/static-page'));
  for (let i = 0; i < 9; ++i) {
    runs.push(await audit(site.url, ['performance', 'accessibility', 'best-practices']));
    bare.push(await audit(bareSite.url, ['performance']));
  }
  bareSite.close();
  const perf = runs.map((r) => score(r, 'performance'));
  const [a11y, best] = ['accessibility', 'best-practices'].map((c) => Math.min(...runs.map((r) => score(r, c))));
  figure(
    `Lighthouse, mobile, nine runs: performance ${perf.join(', ')} / accessibility / best practices (lowest)`,
    `${Math.min(...perf)} / ${a11y} / ${best} (xterm.js page: 65 / 100 / 100)`,
    '>= 98 / 100 / 100',
    Math.min(...perf) >= 98 && a11y === 100 && best === 100,
  );
  const tbt = runs.map(blocking);
  figure(
    `Lighthouse, mobile, total blocking time, nine runs: ${tbt.map((t) => t.toFixed(0)).join(', ')} ms (a static page's: ${bare.map((r) => blocking(r).toFixed(0)).join(', ')} ms)`,
    `at most ${Math.max(...tbt).toFixed(0)} ms, median ${median(tbt).toFixed(0)} ms`,
    '< 100 ms',
    Math.max(...tbt) < 100,
  );
  const failing = new Set(runs.flatMap((lhr) => Object.values(lhr.audits).filter((a) => a.score !== null && a.score < 0.9 && a.scoreDisplayMode !== 'informative').map((a) => a.id)));
  if (failing.size) figure('Lighthouse audits below 0.9 in some run', [...failing].join(', '), '', undefined);
} catch (e) {
  figure('Lighthouse, mobile', `could not run: ${e.message.split('\n')[0]}`, '>= 98 / 100 / 100', false);
}

site.close();
console.log('OrbitalQuiz in a browser: headless Chromium on this machine\n');
for (const r of rows) console.log(`${r.mark.padEnd(4)}  ${r.name}\n      ${r.value}   budget ${r.budget}`);
