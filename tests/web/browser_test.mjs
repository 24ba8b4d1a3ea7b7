// The browser edition in headless Chromium: a whole game by keyboard, a whole game by touch on an
// emulated phone, and the Web Audio scheduling of the answer figures. Run by CTest (web.browser)
// after ./scripts/web has built build/web/.
import assert from 'node:assert/strict';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { serveSite, launchBrowser, puppeteer, screenLines, screenText, waitForText, root } from './page_session.mjs';
import { loadBank, questionOnScreen, answerKey } from './question_bank.mjs';

const site = await serveSite(path.join(root, 'build/web'));
const browser = await launchBrowser();
const bank = loadBank();
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A page of the game, with every console error and page error collected.
async function openGame({ phone = false, sound = false, url = site.url, context = browser } = {}) {
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  if (phone) await page.emulate(puppeteer.KnownDevices['iPhone 13']);
  else await page.setViewport({ width: 1100, height: 800 });
  if (sound) await page.evaluateOnNewDocument(recordAudioCalls);
  await page.evaluateOnNewDocument(watchAudioContexts);
  await page.goto(url);
  return { page, problems };
}

// Records each AudioContext made, with the event the page was handling then (none, unless it was
// made inside a key's or a touch's handler).
function watchAudioContexts() {
  window.audioContextsMade = [];
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      window.audioContextsMade.push(window.event ? window.event.type : 'none');
    }
  };
}

// Records every scheduled value of the speaker's oscillator frequency and gain.
function recordAudioCalls() {
  window.audioCalls = [];
  const name = (param, what) => Object.defineProperty(param, 'oqName', { value: what });
  const createOscillator = BaseAudioContext.prototype.createOscillator;
  BaseAudioContext.prototype.createOscillator = function () {
    const node = createOscillator.call(this);
    name(node.frequency, 'frequency');
    return node;
  };
  const createGain = BaseAudioContext.prototype.createGain;
  BaseAudioContext.prototype.createGain = function () {
    const node = createGain.call(this);
    name(node.gain, 'gain');
    return node;
  };
  window.audioFilters = [];
  const createIIRFilter = BaseAudioContext.prototype.createIIRFilter;
  BaseAudioContext.prototype.createIIRFilter = function (feedforward, feedback) {
    window.audioFilters.push({ feedforward, feedback, rate: this.sampleRate });
    return createIIRFilter.call(this, feedforward, feedback);
  };
  const setValueAtTime = AudioParam.prototype.setValueAtTime;
  AudioParam.prototype.setValueAtTime = function (value, time) {
    window.audioCalls.push({ param: this.oqName, value, time });
    return setValueAtTime.call(this, value, time);
  };
}

// The keys of the opening screens: colour, sound, title, instructions, answer method (reveal),
// order page. `press` types one key (keyboard) or taps one on-screen key (touch).
async function playOpening(page, press, { sound }) {
  await waitForText(page, 'Color or Monochrome (C/M)? C');
  assert.match(await screenText(page), /ORBITALQUIZ - VOLUME I/);
  await press('C');
  await waitForText(page, 'Do you want sound ON (Y/N)? Y');
  await press(sound ? 'Y' : 'N');
  await waitForText(page, "Ombrex Software Production's");
  await press(' ');
  await waitForText(page, 'Welcome aboard ORBITALQUIZ');
  await press(' ');
  await waitForText(page, 'Please press 1 or 2? [default = 1]');
  await press('1');
  await waitForText(page, 'PRESS ANY KEY.', 10000);
  await press(' ');
  await waitForText(page, 'Which answer do you choose');
}

// The answer prompt takes keys once its glyph turns: keys typed while the question is still being
// drawn are thrown away, as the prompt flushes the keyboard before it starts.
async function waitForAnswerPrompt(page) {
  await waitForText(page, /Which answer do you choose: [\u2580\u2584\u258c\u2590]/);
}

// Answers the question on screen right or wrong and checks the verdict and the status numbers.
async function answer(page, press, { right, turn, correct, credits }) {
  await waitForText(page, new RegExp(`Question:\\s+${turn}\\b`));
  await waitForAnswerPrompt(page);
  let q = null;
  for (const deadline = Date.now() + 5000; !q; await sleep(50)) {
    try {
      q = questionOnScreen(bank, await screenLines(page));
    } catch (e) {
      if (Date.now() > deadline) throw e;
    }
  }
  await press(answerKey(q, right));
  const shown = await waitForText(page, right ? ' You got it right! ' : ' Wrong, you lost a credit! ');
  const status = shown.split('\n')[1];
  assert.match(status, new RegExp(`Question:\\s+${turn}\\s+Correct:\\s+${correct}\\s+Bonus Credits:\\s+${credits}`));
  await waitForText(page, '< Press any key to continue. >');
  if (!right) assert.match(shown, /THE CORRECT ANSWER/);
  return q;
}

// The closing screens after a quit: end of game, order page, the other-games screen that stays.
async function playClosing(page, press) {
  await waitForText(page, 'Are you sure you want to quit (Y/N)?');
  await press('Y');
  await waitForText(page, 'You have not yet finished ORBITALQUIZ!');
  await waitForText(page, '< Press any key to end game. >');
  await press(' ');
  await waitForText(page, 'PRESS ANY KEY.');
  await press(' ');
  await waitForText(page, 'Quennelbrook');
  await page.waitForSelector('#play-again', { visible: true });
  await sleep(500);
  const last = await screenText(page);
  assert.match(last, /Have a nice day,\nQuennelbrook/);
  assert.match(last, /An Ombrex Software Production/);
}

// The foreground of a cell as 0xRRGGBB (the page's terminal holds direct colours).
async function foregroundAt(page, col, row) {
  return page.evaluate(
    (x, y) => {
      const buffer = window.OQ.term.buffer.active;
      return buffer.getLine(buffer.viewportY + y - 1).getCell(x - 1).getFgColor();
    },
    col,
    row,
  );
}

// The speaker's changes as (ms, Hz) from the recorded calls: a frequency, or 0 for silence.
function speakerChanges(calls) {
  const changes = [];
  for (const c of calls) {
    if (c.param === 'frequency') changes.push({ ms: c.time * 1000, hz: c.value });
    else if (c.param === 'gain' && c.value === 0) changes.push({ ms: c.time * 1000, hz: 0 });
  }
  return changes;
}

// The changes the speaker makes for `figure` (steps of Hz and pause ms, then silence), at the
// times they play: the console ignores tones of 18 Hz and below (the tone before goes on), and a
// change with no pause before it is held 0.4 ms, as the terminal's speaker holds it; a tone the
// speaker already plays is no change.
function expectedChanges(figure) {
  const changes = [];
  let meant = 0;
  let played = -Infinity;
  const change = (hz) => {
    played = Math.min(Math.max(played + 0.4, meant), meant + 300);
    changes.push({ hz, ms: played });
  };
  for (const step of figure) {
    if (step.hz > 18 && step.hz !== changes.at(-1)?.hz) change(step.hz);
    meant += step.pause;
  }
  change(0);
  return changes;
}

// Finds the changes of `figure` among the recorded ones and checks that each plays on time. A
// page that stalls longer than the speaker's lead (a loaded machine) moves the rest of a figure
// later: one such step is forgiven. Returns the figure's length in ms.
function checkFigure(changes, figure, what) {
  const expected = expectedChanges(figure);
  const start = changes.findIndex((c, i) => expected.every((e, k) => changes[i + k]?.hz === e.hz));
  assert.ok(start >= 0, `the ${what} figure was never scheduled`);
  let late = [];
  let shift = 0;
  expected.forEach((e, k) => {
    const at = changes[start + k].ms - changes[start].ms;
    if (Math.abs(at - shift - e.ms) >= 1) {
      late.push(`change ${k} (${e.hz} Hz) at ${at.toFixed(1)} ms, not ${e.ms.toFixed(1)}`);
      shift = at - e.ms;
    }
  });
  assert.ok(late.length <= 1, `${what}: ${late.join('; ')}`);
  return changes[start + expected.length - 1].ms - changes[start].ms - shift;
}

const rightFigure = [];
for (let k = 5; k <= 15; ++k) rightFigure.push({ hz: Math.floor((k * k * k) / 3), pause: k });
const wrongFigure = [];
for (let i = 25; i >= 1; --i) {
  for (let j = 20; j >= 1; --j) wrongFigure.push({ hz: i * j, pause: Math.floor(j / 3) });
}

const scenarios = {
  async keyboard() {
    const { page, problems } = await openGame();
    const press = (key) => page.keyboard.type(key);
    // For screen readers: a title, a line on how to play, and the screen's text in the page.
    await waitForText(page, 'Color or Monochrome (C/M)? C');
    assert.equal(await page.title(), 'OrbitalQuiz - Volume I');
    assert.match(await page.$eval('#how-to-play', (e) => e.textContent), /1 to 4/);
    await page.waitForFunction(() =>
      document.querySelector('.xterm-accessibility-tree')?.textContent.includes('Color or Monochrome (C/M)? C'),
    );
    await playOpening(page, press, { sound: false });
    await answer(page, press, { right: true, turn: 1, correct: 1, credits: 20 });
    // The verdict in light green, as the VGA palette has it.
    const verdictColumn = (await screenLines(page))[19].indexOf('You got it right') + 1;
    assert.equal(await foregroundAt(page, verdictColumn, 20), 0x55ff55);
    await press(' ');
    await answer(page, press, { right: false, turn: 2, correct: 1, credits: 19 });
    await press(' ');
    await waitForText(page, /Question:\s+3\b/);
    await waitForAnswerPrompt(page);
    await press('Q');
    await playClosing(page, press);
    assert.equal(await page.$eval('#game-over', (e) => e.dataset.exitCode), '0');
    await page.click('#play-again');
    await waitForText(page, 'Color or Monochrome (C/M)? C');
    assert.equal(await page.$eval('#game-over', (e) => e.hidden), true);
    // With sound off the page never made its audio.
    assert.deepEqual(await page.evaluate(() => window.audioContextsMade), []);
    assert.deepEqual(problems, []);
    await page.close();
  },
};

// Ctrl-C is the PC's Ctrl-Break: the game ends with "^C" and exit code 255, and the keyboard
// alone starts the next game (the focused "Play again"), where an arrow key answers the first
// question as Esc does, with the default.
scenarios.ctrlBreak = async function () {
  const { page, problems } = await openGame();
  await waitForText(page, 'Color or Monochrome (C/M)? C');
  await page.keyboard.type('C');
  await waitForText(page, 'Do you want sound ON (Y/N)? Y');
  await page.keyboard.type('N');
  await waitForText(page, "Ombrex Software Production's");
  await page.keyboard.down('Control');
  await page.keyboard.press('c');
  await page.keyboard.up('Control');
  await page.waitForSelector('#play-again', { visible: true });
  assert.equal(await page.$eval('#game-over', (e) => e.dataset.exitCode), '255');
  assert.match(await screenText(page), /\^C/);
  await page.keyboard.press('Enter');
  await waitForText(page, 'Color or Monochrome (C/M)? C');
  await page.keyboard.press('ArrowUp');
  await waitForText(page, 'Do you want sound ON (Y/N)? Y');
  assert.deepEqual(problems, []);
  await page.close();
};

scenarios.sound = async function () {
  const { page, problems } = await openGame({ sound: true });
  const press = (key) => page.keyboard.type(key);
  await playOpening(page, press, { sound: true });
  await answer(page, press, { right: true, turn: 1, correct: 1, credits: 20 });
  await press(' ');
  await answer(page, press, { right: false, turn: 2, correct: 1, credits: 19 });
  await sleep(2000); // the wrong answer's figure is scheduled as it plays
  const calls = await page.evaluate(() => window.audioCalls);
  const changes = speakerChanges(calls);
  const right = checkFigure(changes, rightFigure, 'right answer');
  const wrong = checkFigure(changes, wrongFigure, 'wrong answer');
  assert.ok(Math.abs(right - 110) < 1 && Math.abs(wrong - 1575) < 50, `lengths ${right}, ${wrong} ms`);
  // The audio was made once, after the key that chose sound had gone to the game.
  assert.deepEqual(await page.evaluate(() => window.audioContextsMade), ['none']);
  // The key click (350 Hz for 40 ms), the speaker's level and its filters.
  assert.ok(changes.some((c, i) => c.hz === 350 && changes[i + 1]?.hz === 0 && Math.abs(changes[i + 1].ms - c.ms - 40) < 1));
  assert.ok(calls.some((c) => c.param === 'gain' && Math.abs(c.value - 0.3) < 1e-9));
  const [lowPass, dcBlock] = await page.evaluate(() => window.audioFilters);
  const g = 1 - Math.exp((-2 * Math.PI * 5000) / lowPass.rate);
  assert.deepEqual(lowPass.feedforward.map((x) => x.toFixed(9)), [g.toFixed(9)]);
  assert.deepEqual(dcBlock.feedforward, [1, -1]);
  assert.ok(Math.abs(dcBlock.feedback[1] + 1 - (2 * Math.PI * 10) / dcBlock.rate) < 1e-12);
  assert.deepEqual(problems, []);
  await page.close();
};

// Taps one on-screen key as a player does: the keys ignore a tap for a second after the last one
// (until the screen offers other keys) and a key in its first 300 ms.
// With `againMs`, the same spot is tapped a second time that much later, as a double tap.
function tapper(page) {
  let lastTap = -Infinity;
  return async (key, againMs) => {
    const selector = `#touch-keys button[data-key="${key === ' ' ? ' ' : key.toUpperCase()}"]`;
    const button = await page.waitForSelector(selector, { visible: true });
    await sleep(Math.max(350, 1050 - (Date.now() - lastTap)));
    const box = await button.boundingBox();
    const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
    await page.touchscreen.tap(x, y);
    if (againMs !== undefined) {
      await sleep(againMs);
      await page.touchscreen.tap(x, y);
    }
    lastTap = Date.now();
  };
}

scenarios.touch = async function () {
  const { page, problems } = await openGame({ phone: true });
  const press = tapper(page);
  // The screen fills the phone's width and keeps its shape.
  const box = await page.$eval('#border', (e) => e.getBoundingClientRect().toJSON());
  const width = await page.evaluate(() => document.documentElement.clientWidth);
  assert.ok(box.width <= width && box.width > width * 0.9, `screen ${box.width} px wide on ${width}`);
  await playOpening(page, press, { sound: false });
  await answer(page, press, { right: true, turn: 1, correct: 1, credits: 20 });
  await press(' ');
  await waitForText(page, /Question:\s+2\b/);
  await waitForAnswerPrompt(page);
  await press('Q');
  await playClosing(page, press);
  await page.tap('#play-again');
  await waitForText(page, 'Color or Monochrome (C/M)? C');
  await page.waitForSelector('#touch-keys button[data-key="M"]', { visible: true });
  assert.deepEqual(problems, []);
  await page.close();
};

// A double tap on an answer (a bouncing finger, a tap meant twice) must not skip the verdict: the
// second tap lands while the verdict's tone plays, or on "Continue" where the answer's key was.
scenarios.doubleTap = async function () {
  const { page, problems } = await openGame({ phone: true });
  const press = tapper(page);
  await playOpening(page, press, { sound: true });
  const turns = [
    { right: false, turn: 1, correct: 0, credits: 19 },
    { right: true, turn: 2, correct: 1, credits: 19 },
    { right: false, turn: 3, correct: 1, credits: 18 },
  ];
  for (const turn of turns) {
    await answer(page, (key) => press(key, 150), turn);
    await sleep(700); // time for a second tap to have skipped the verdict
    const shown = await screenText(page);
    assert.match(shown, turn.right ? / You got it right! / : / Wrong, you lost a credit! /);
    assert.match(shown, /< Press any key to continue\. >/);
    await press(' ');
  }
  await waitForText(page, /Question:\s+4\b/);
  assert.deepEqual(problems, []);
  await page.close();
};

// The site as a copy in a temporary folder, served on a port of its own (an origin of its own, so
// no service worker of another scenario serves it); `change` edits the copy first.
async function serveCopy(change = () => {}) {
  const dir = mkdtempSync(path.join(tmpdir(), 'oq-site-'));
  cpSync(path.join(root, 'build/web'), dir, { recursive: true });
  change(dir);
  const served = await serveSite(dir);
  return { ...served, dir, remove: () => rmSync(dir, { recursive: true, force: true }) };
}

// The first visit keeps the site and the page can be installed; a new build replaces the kept site
// at the next visit; without network the page starts a game from what it kept.
scenarios.offline = async function () {
  const copy = await serveCopy();
  const context = await browser.createBrowserContext();
  const { page, problems } = await openGame({ url: copy.url, context });
  await waitForText(page, 'Color or Monochrome (C/M)? C');
  const kept = () =>
    page.evaluate(async () => {
      const late = new Promise((resolve, reject) => setTimeout(() => reject(new Error('no service worker')), 10000));
      await Promise.race([navigator.serviceWorker.ready, late]);
      const names = await caches.keys();
      const files = names.length === 1 ? await (await caches.open(names[0])).keys() : [];
      return { names, files: files.map((r) => new URL(r.url).pathname.slice(1)).sort() };
    });
  const first = await kept();
  assert.equal(first.names.length, 1);
  assert.ok(first.files.includes('orbitalquiz.wasm') && first.files.includes('index.html'), first.files.join(' '));
  assert.deepEqual(first.files.filter((f) => f.endsWith('.gz')), []);
  // Chromium's own test of an installable app: manifest, icons, worker, secure origin (this
  // scenario's browser context is a private one, where nothing installs).
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'), []);
  assert.deepEqual((await cdp.send('Page.getAppManifest')).errors, []);

  // A new build: another version in the worker, and a changed style.
  const sw = path.join(copy.dir, 'sw.js');
  writeFileSync(sw, readFileSync(sw, 'utf8').replace(/const VERSION = '[^']*'/, "const VERSION = 'next-build'"));
  appendFileSync(path.join(copy.dir, 'page.css'), '/* next build */\n');
  await page.reload();
  for (const deadline = Date.now() + 15000; (await kept()).names.join() !== 'orbitalquiz-next-build'; await sleep(100)) {
    assert.ok(Date.now() < deadline, `caches: ${(await kept()).names}`);
  }

  // No network at all: the page, the program and the new style come from what the browser kept.
  await page.setOfflineMode(true);
  copy.close();
  await page.reload();
  await waitForText(page, 'Color or Monochrome (C/M)? C');
  await page.keyboard.type('C');
  await waitForText(page, 'Do you want sound ON (Y/N)? Y');
  assert.match(await page.evaluate(async () => (await fetch('page.css')).text()), /next build/);
  assert.deepEqual(problems, []);
  await context.close();
  copy.remove();
};

// The page says why the game cannot start instead of showing an empty screen, and shows its
// progress while the program loads.
scenarios.loading = async function () {
  const missing = await serveCopy((dir) => {
    for (const f of ['orbitalquiz.wasm', 'orbitalquiz.wasm.gz']) rmSync(path.join(dir, f));
  });
  const cases = [
    { what: 'the .wasm missing', url: missing.url, says: /orbitalquiz\.wasm.*404/ },
    { what: 'opened from disk', url: `file://${path.join(root, 'build/web/index.html')}`, says: /\.\/scripts\/web --serve/ },
    {
      what: 'no WebAssembly',
      url: site.url,
      before: () => delete window.WebAssembly,
      says: /cannot run WebAssembly/,
    },
  ];
  for (const c of cases) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    if (c.before) await page.evaluateOnNewDocument(c.before);
    await page.goto(c.url);
    const message = await page.waitForSelector('#loading.failed', { visible: true, timeout: 10000 });
    assert.match(await message.evaluate((e) => e.textContent), c.says, c.what);
    assert.equal(await message.evaluate((e) => e.getAttribute('role')), 'alert', c.what);
    await context.close();
  }
  missing.close();
  missing.remove();

  // A slow .wasm: a line of progress until the game starts, then the screen.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.url().endsWith('.wasm')) setTimeout(() => request.continue(), 1500);
    else request.continue();
  });
  await page.goto(site.url);
  const line = await page.$eval('#loading', (e) => ({ text: e.textContent, hidden: e.hidden }));
  assert.equal(line.hidden, false);
  assert.match(line.text, /Loading the game/);
  await waitForText(page, 'Color or Monochrome (C/M)? C');
  assert.equal(await page.$eval('#loading', (e) => e.hidden), true);
  await context.close();
};

const only = process.argv[2];
let failed = 0;
for (const [name, run] of Object.entries(scenarios)) {
  if (only && only !== name) continue;
  const started = Date.now();
  try {
    await run();
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed += 1;
    console.log(`FAIL ${name}: ${e.stack}`);
  }
}
await browser.close();
site.close();
process.exit(failed ? 1 : 0);
