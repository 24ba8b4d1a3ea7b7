// The page's memory over a whole game: a scripted player answers all 100 questions (every fifth
// wrong, sound on, so the verdicts' tones and the correct answer's window come too), and every ten
// questions the bench reads the page's memory. In Chromium: the JavaScript heap after a full
// garbage collection, the DOM's nodes and event listeners, and the anonymous resident memory of
// the renderer processes; in WebKitGTK: the elements and the web process's anonymous resident
// memory (WebKit collects garbage when it sees fit). Growth per question is the least-squares
// slope over the readings. Used by web_bench.mjs; alone: node bench/web_memory.mjs
// [chromium|webkit] [QUESTIONS] once the page is built.
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { serveSite, launchBrowser, screenLines, root } from '../tests/web/page_session.mjs';
import { launchWebKit } from './webkit_session.mjs';
import { loadBank, questionOnScreen, answerKey } from '../tests/web/question_bank.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The anonymous resident memory (KiB: heaps, the program's memory, the canvas; not the mapped
// browser binary, which all processes share) of the processes under `rootPid` whose command line
// holds `marker` (the renderers, the web process), together, from /proc.
function anonymousKiB(rootPid, marker) {
  let total = 0;
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const cmdline = readFileSync(`/proc/${name}/cmdline`, 'utf8');
      if (!cmdline.includes(marker)) continue;
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!isDescendant(ppid, rootPid)) continue;
      total += Number(/RssAnon:\s+(\d+)/.exec(readFileSync(`/proc/${name}/status`, 'utf8'))[1]);
    } catch {
      // the process ended meanwhile
    }
  }
  return total;
}
function isDescendant(pid, ancestor) {
  for (let p = pid; p > 1; ) {
    if (p === ancestor) return true;
    const stat = readFileSync(`/proc/${p}/stat`, 'utf8');
    p = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
  }
  return false;
}

// The least-squares slope of ys over xs.
function slope(xs, ys) {
  const n = xs.length;
  const mx = xs.reduce((a, b) => a + b) / n;
  const my = ys.reduce((a, b) => a + b) / n;
  let num = 0;
  let den = 0;
  for (let i = 0; i < n; ++i) {
    num += (xs[i] - mx) * (ys[i] - my);
    den += (xs[i] - mx) ** 2;
  }
  return num / den;
}

// The page in Chromium, as the game loop below drives it: keys typed, the screen's rows, and a
// reading of its memory after a full garbage collection.
async function chromiumPlayer(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 800 });
  const cdp = await page.createCDPSession();
  await cdp.send('Storage.clearDataForOrigin', { origin: new URL(url).origin, storageTypes: 'local_storage' });
  await page.goto(url);
  return {
    type: (key) => page.keyboard.type(key),
    lines: () => screenLines(page),
    async read() {
      await cdp.send('HeapProfiler.collectGarbage');
      const { usedSize } = await cdp.send('Runtime.getHeapUsage');
      const counters = await cdp.send('Memory.getDOMCounters');
      return { heapKiB: usedSize / 1024, nodes: counters.nodes, listeners: counters.jsEventListeners, processKiB: anonymousKiB(browser.process().pid, '--type=renderer') };
    },
    close: () => page.close(),
  };
}

// The page in WebKitGTK: keys as keydown events on the document (where the page takes them), and
// the web process's memory (WebKit has no call that collects garbage on demand).
async function webkitPlayer(url) {
  const webkit = await launchWebKit();
  await webkit.goto(url);
  await webkit.execute(() => localStorage.clear());
  await webkit.goto(url);
  return {
    type: (key) => webkit.execute((k) => document.dispatchEvent(new KeyboardEvent('keydown', { key: k, bubbles: true, cancelable: true })), key),
    lines: async () => (await webkit.execute(() => document.getElementById('screen-text').textContent)).split('\n'),
    async read() {
      const nodes = await webkit.execute(() => document.getElementsByTagName('*').length);
      return { heapKiB: NaN, nodes, listeners: NaN, processKiB: anonymousKiB(webkit.driverPid, 'WebKitWebProcess') };
    },
    close: () => webkit.close(),
  };
}

async function waitForScreen(player, wanted, ms = 15000) {
  for (const deadline = Date.now() + ms; ; await sleep(25)) {
    const lines = await player.lines();
    const text = lines.join('\n');
    if (typeof wanted === 'string' ? text.includes(wanted) : wanted.test(text)) return lines;
    if (Date.now() > deadline) throw new Error(`the screen never showed ${wanted}; it shows:\n${text}`);
  }
}

// Plays `questions` questions with `player` and returns the readings, one a ten questions (and
// one at the first), each { question, heapKiB, nodes, listeners, processKiB }.
export async function memoryOverGame(player, questions = 100) {
  const bank = loadBank();
  const steps = [
    ['Color or Monochrome (C/M)? C', 'C'],
    ['Do you want sound ON (Y/N)? Y', 'Y'],
    ["Ombrex Software Production's", ' '],
    ['Welcome aboard ORBITALQUIZ', ' '],
    ['Please press 1 or 2? [default = 1]', '1'],
    ['PRESS ANY KEY.', ' '],
  ];
  for (const [wanted, key] of steps) {
    await waitForScreen(player, wanted);
    await player.type(key);
  }
  const readings = [];
  for (let turn = 1; turn <= questions; ++turn) {
    await waitForScreen(player, new RegExp(`Question:\\s+${turn}\\b`));
    const lines = await waitForScreen(player, /Which answer do you choose: [\u2580\u2584\u258c\u2590]/);
    if (turn === 1 || turn % 10 === 0) readings.push({ question: turn, ...(await player.read()) });
    await player.type(answerKey(questionOnScreen(bank, lines), turn % 5 !== 0));
    await waitForScreen(player, '< Press any key to continue. >');
    await player.type(' ');
  }
  await player.close();
  return readings;
}

export const players = { chromium: chromiumPlayer, webkit: webkitPlayer };

// The figures of a run: the readings' first and last values and their growth per question.
export function memoryFigures(readings) {
  const xs = readings.map((r) => r.question);
  const of = (name) => {
    const ys = readings.map((r) => r[name]);
    return { first: ys[0], last: ys.at(-1), perQuestion: slope(xs, ys) };
  };
  return { heap: of('heapKiB'), nodes: of('nodes'), listeners: of('listeners'), process: of('processKiB') };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const engine = process.argv[2] || 'chromium';
  const questions = Number(process.argv[3] || 100);
  const site = await serveSite(path.join(root, 'build/web'));
  const browser = engine === 'chromium' ? await launchBrowser() : null;
  const player = engine === 'chromium' ? await players.chromium(browser, site.url) : await players.webkit(site.url);
  const readings = await memoryOverGame(player, questions);
  await browser?.close();
  site.close();
  for (const r of readings) {
    console.log(`question ${String(r.question).padStart(3)}: heap ${r.heapKiB.toFixed(0)} KiB, ${r.nodes} nodes, ${r.listeners} listeners, process ${(r.processKiB / 1024).toFixed(1)} MiB`);
  }
  const f = memoryFigures(readings);
  console.log(`per question: heap ${f.heap.perQuestion.toFixed(2)} KiB, nodes ${f.nodes.perQuestion.toFixed(2)}, listeners ${f.listeners.perQuestion.toFixed(2)}, process ${f.process.perQuestion.toFixed(1)} KiB`);
}
