// The browser edition in headless Chromium: a whole game by keyboard, a whole game by touch on an
// emulated phone, the Web Audio scheduling of the answer figures, the canvas's pixels on a table
// of screens, and the game kept across a reload by one tab only. Run by CTest (web.browser) after
// ./scripts/web has built build/web/.
import assert from 'node:assert/strict';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { serveSite, launchBrowser, puppeteer, screenLines, screenText, waitForText, root } from './page_session.mjs';
import { loadBank, questionOnScreen, answerKey } from './question_bank.mjs';
import { decodePng } from './png.mjs';

const site = await serveSite(path.join(root, 'build/web'));
const browser = await launchBrowser();
const bank = loadBank();
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A page of the game, with every console error and page error collected. The site's storage is
// emptied first, so no game saved by an earlier scenario is offered, unless `keepSaves`.
async function openGame({ phone = false, sound = false, scale = 1, url = site.url, context = browser, keepSaves = false, script = null } = {}) {
  const page = await context.newPage();
  if (!keepSaves && url.startsWith('http')) {
    const cdp = await page.createCDPSession();
    await cdp.send('Storage.clearDataForOrigin', { origin: new URL(url).origin, storageTypes: 'local_storage' });
    await cdp.detach();
  }
  const problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  if (phone) await page.emulate(puppeteer.KnownDevices['iPhone 13']);
  // A scale of 0 keeps the browser's own (see launchBrowser).
  else await page.setViewport({ width: 1100, height: 800, deviceScaleFactor: scale });
  if (sound) await page.evaluateOnNewDocument(recordAudioCalls);
  if (script) await page.evaluateOnNewDocument(script);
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

// Waits until the game asks for `keys` (the on-screen keys it offers, in a desktop page too, where
// they are not shown): a prompt's text shows before the game has thrown away the keys typed too
// early, the keys only once it waits for the answer.
async function asks(page, keys) {
  await page.waitForFunction(
    (k) => [...document.querySelectorAll('#touch-keys button')].map((b) => b.dataset.key).join('') === k,
    { timeout: 5000 },
    keys,
  );
}

// The keys of the opening screens: colour, sound, title, instructions, answer method (reveal),
// order page. `press` types one key (keyboard) or taps one on-screen key (touch); `startup`
// answers the start-up dialog itself, and `at` is told each screen as it shows.
async function playOpening(page, press, { sound = false, mono = false, startup = null, at = async () => {} }) {
  await waitForText(page, 'Color or Monochrome (C/M)? C');
  assert.match(await screenText(page), /ORBITALQUIZ - VOLUME I/);
  await asks(page, 'CM');
  if (startup) {
    await startup();
  } else {
    await press(mono ? 'M' : 'C');
    await waitForText(page, 'Do you want sound ON (Y/N)? Y');
    await asks(page, 'YN');
    await press(sound ? 'Y' : 'N');
  }
  await waitForText(page, "Ombrex Software Production's");
  await at('title');
  await press(' ');
  await waitForText(page, 'Welcome aboard ORBITALQUIZ');
  await at('instructions');
  await press(' ');
  await waitForText(page, 'Please press 1 or 2? [default = 1]');
  await asks(page, '12');
  await press('1');
  await waitForText(page, 'PRESS ANY KEY.', 10000);
  await asks(page, ' q');
  await at('order page');
  await press(' ');
  await waitForText(page, 'Which answer do you choose');
}

// The answer prompt takes keys once its glyph turns: keys typed while the question is still being
// drawn are thrown away, as the prompt flushes the keyboard before it starts.
async function waitForAnswerPrompt(page) {
  await waitForText(page, /Which answer do you choose: [\u2580\u2584\u258c\u2590]/);
}

// Answers the question on screen right or wrong and checks the verdict and the status numbers.
async function answer(page, press, { right, turn, correct, credits, from = bank }) {
  await waitForText(page, new RegExp(`Question:\\s+${turn}\\b`));
  await waitForAnswerPrompt(page);
  let q = null;
  for (const deadline = Date.now() + 5000; !q; await sleep(50)) {
    try {
      q = questionOnScreen(from, await screenLines(page));
    } catch (e) {
      if (Date.now() > deadline) throw e;
    }
  }
  const key = answerKey(q, right);
  await press(key);
  const shown = await waitForText(page, right ? ' You got it right! ' : ' Wrong, you lost a credit! ').catch((e) => {
    e.message = `after ${key} for question ${q.number}: ${e.message}`;
    throw e;
  });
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
  // The end texts said for screen readers: the banner and the rank.
  assert.match(await announced(page), /^You have not yet finished ORBITALQUIZ! With \d+ points, your rank is .+!$/);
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

// The canvas: the 720x400 screen inside the border band, cells of 9x16 pixels.
const CANVAS_W = 756;
const BAND_X = 18;
const BAND_Y = 16;
const palette = new Set(
  ['000000', '0000aa', '00aa00', '00aaaa', 'aa0000', 'aa00aa', 'aa5500', 'aaaaaa', '555555', '5555ff', '55ff55', '55ffff', 'ff5555', 'ff55ff', 'ffff55', 'ffffff'].map((h) => parseInt(h, 16)),
);

// The colours (0xRRGGBB) a cell of the screen holds on the canvas.
async function cellColours(page, col, row) {
  const colours = await page.evaluate(
    (x, y) => {
      const pixels = document.getElementById('screen').getContext('2d').getImageData(x, y, 9, 16).data;
      const found = new Set();
      for (let i = 0; i < pixels.length; i += 4) found.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      return [...found];
    },
    BAND_X + (col - 1) * 9,
    BAND_Y + (row - 1) * 16,
  );
  return new Set(colours);
}

// The screen as the player sees it, in device pixels: every pixel one of the 16 palette colours
// (nothing smoothed, nor blended at the canvas's edges where it lies between device pixels), a
// cell that reads blank without a glyph (each pixel row one colour: a monochrome underline runs
// under spaces too), and a frame's lines unbroken across the edges of their cells.
async function checkScreenPixels(page, what) {
  const [box, dpr] = await page.$eval('#screen', (e) => [e.getBoundingClientRect().toJSON(), devicePixelRatio]);
  // The text and the picture of one moment, on an animating screen too.
  let shot = null;
  let lines = null;
  for (let tries = 0; tries < 20; ++tries) {
    const before = await screenText(page);
    shot = decodePng(await page.screenshot());
    lines = await screenLines(page);
    if (lines.join('\n') === before) break;
  }
  // The device pixels the browser paints the canvas on: it places the canvas on the nearest device
  // pixel, or under an emulated device scale (the phones here) on the nearest CSS pixel. Those of
  // both.
  const from = (v) => Math.ceil(Math.max(Math.round(v * dpr), Math.round(v) * dpr));
  const to = (v) => Math.floor(Math.min(Math.round(v * dpr), Math.round(v) * dpr));
  const [left, top] = [from(box.left), from(box.top)];
  const [width, height] = [to(box.right) - left, to(box.bottom) - top];
  const k = (box.width * dpr) / CANVAS_W;
  const colourAt = (x, y) => shot.rgba.readUIntBE(((top + y) * shot.width + left + x) * 4, 3);
  let strange = 0;
  let first = null;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      if (palette.has(colourAt(x, y))) continue;
      strange += 1;
      first ??= `(${x}, ${y}) ${colourAt(x, y).toString(16)}`;
    }
  }
  assert.equal(strange, 0, `${what}: ${strange} pixels outside the palette, the first at ${first}`);
  // Device pixels [from, to) of a cell's column or row, 1-based. Scaled by a fraction, the edge's
  // device pixel may show either cell: it is left out.
  const edge = Number.isInteger(k) && Number.isInteger(box.left * dpr) && Number.isInteger(box.top * dpr) ? 0 : 1;
  const span = (n, size, band) => [Math.round((band + (n - 1) * size) * k) + edge, Math.round((band + n * size) * k) - edge];
  const uniform = (xs, ys) => {
    const c = colourAt(xs[0], ys[0]);
    for (let y = ys[0]; y < ys[1]; ++y) for (let x = xs[0]; x < xs[1]; ++x) if (colourAt(x, y) !== c) return false;
    return true;
  };
  lines.forEach((line, r) => {
    [...line.padEnd(80)].forEach((ch, c) => {
      if (ch !== ' ') return;
      const [y0, y1] = span(r + 1, 16, BAND_Y);
      for (let y = y0; y < y1; ++y) {
        assert.ok(uniform(span(c + 1, 9, BAND_X), [y, y + 1]), `${what}: cell (${c + 1}, ${r + 1}) reads blank but shows a glyph`);
      }
    });
  });
  // The longest run of horizontal frame line on a row, and of vertical line down a column.
  let across = null;
  lines.forEach((line, r) => {
    for (const m of line.matchAll(/[─═]{3,}/g)) if (!across || m[0].length > across.length) across = { row: r + 1, col: m.index + 1, length: m[0].length };
  });
  let down = null;
  for (let c = 1; c <= 80; ++c) {
    for (let r = 1; r <= 25; ) {
      let n = 0;
      while (r + n <= 25 && /[│║]/.test(lines[r + n - 1][c - 1] ?? '')) n += 1;
      if (n >= 3 && (!down || n > down.length)) down = { row: r, col: c, length: n };
      r += Math.max(n, 1);
    }
  }
  if (across) {
    const [x0] = span(across.col, 9, BAND_X);
    const [, x1] = span(across.col + across.length - 1, 9, BAND_X);
    const [y0, y1] = span(across.row, 16, BAND_Y);
    const background = colourAt(x0, y0);
    let unbroken = false;
    for (let y = y0; y < y1 && !unbroken; ++y) unbroken = colourAt(x0, y) !== background && uniform([x0, x1], [y, y + 1]);
    assert.ok(unbroken, `${what}: the frame line on row ${across.row} is broken`);
  }
  if (down) {
    const [y0] = span(down.row, 16, BAND_Y);
    const [, y1] = span(down.row + down.length - 1, 16, BAND_Y);
    const [x0, x1] = span(down.col, 9, BAND_X);
    const background = colourAt(x0, y0);
    let unbroken = false;
    for (let x = x0; x < x1 && !unbroken; ++x) unbroken = colourAt(x, y0) !== background && uniform([x, x + 1], [y0, y1]);
    assert.ok(unbroken, `${what}: the frame line down column ${down.col} is broken`);
  }
  return { across, down };
}

// Records the keys the program takes from the page, as kind and value pairs: 0 a character, 1 a
// PC scan code, 2 Ctrl-Break.
async function recordTakenKeys(page) {
  await page.evaluate(() => {
    window.takenKeys = [];
    const take = window.OQ.takeKeys;
    window.OQ.takeKeys = (capacity) => {
      const keys = take(capacity);
      for (let i = 0; i < keys.length; i += 2) window.takenKeys.push([keys[i], keys[i + 1]]);
      return keys;
    };
  });
}

const announced = (page) => page.$eval('#announcements', (e) => e.textContent);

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

const exampleVolume = 'data/example-volume.txt';

// Drops a file on the page, as a player drags one there from the desktop.
async function dropFile(page, name, text) {
  await page.evaluate(
    (name, text) => {
      const carried = new DataTransfer();
      carried.items.add(new File([text], name, { type: 'text/plain' }));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: carried, bubbles: true, cancelable: true }));
    },
    name,
    text,
  );
}

const scenarios = {
  // A volume dropped on the page is played to its first verdict and remembered; ours is one tap
  // away; one published beside the page opens by its name; one with errors is answered under the
  // screen and ours is played.
  async volumes() {
    const { page, problems } = await openGame();
    const press = (key) => page.keyboard.type(key);
    await waitForText(page, 'Color or Monochrome (C/M)? C');
    assert.equal(await page.$eval('#our-volume', (b) => b.hidden), true);
    await Promise.all([page.waitForNavigation(), dropFile(page, 'sky.txt', readFileSync(path.join(root, exampleVolume), 'utf8'))]);
    await waitForText(page, 'ORBITALQUIZ - VOLUME III');
    assert.equal(await page.title(), 'OrbitalQuiz - Volume III');
    assert.equal(await page.$eval('h1', (e) => e.textContent), 'OrbitalQuiz - Volume III');
    await playOpening(page, press, {});
    await answer(page, press, { right: true, turn: 1, correct: 1, credits: 20, from: loadBank(exampleVolume) });
    // Remembered across a reload, with ours offered in one tap.
    await page.reload();
    await waitForText(page, 'ORBITALQUIZ - VOLUME III');
    await Promise.all([page.waitForNavigation(), page.click('#our-volume')]);
    await waitForText(page, /ORBITALQUIZ - VOLUME I\b/);
    assert.doesNotMatch(await screenText(page), /VOLUME III/);
    assert.equal(await page.title(), 'OrbitalQuiz - Volume I');
    // Published beside the page, by its name.
    await page.goto(new URL('?volume=example-volume.txt', site.url).href);
    await waitForText(page, 'ORBITALQUIZ - VOLUME III');
    // The volume's own game, left at its second question, is offered under it and only there.
    await waitForText(page, 'Go on with the game left at question 2 (Y/N)? Y');
    // A file with errors: its first errors, placed, under the screen; ours is played, afresh.
    await Promise.all([page.waitForNavigation(), dropFile(page, 'broken.txt', 'volume: VOLUME II\n== 1 ==\nline1: Caf\u20ac\n')]);
    await waitForText(page, 'Color or Monochrome (C/M)? C');
    assert.match(await screenText(page), /ORBITALQUIZ - VOLUME I\b/);
    const notes = await page.$eval('#volume-notes', (e) => e.textContent);
    assert.match(notes, /broken\.txt:3:11: error: '\u20ac' \(U\+20AC\) is not in code page 437/);
    assert.deepEqual(problems, []);
    await page.close();
  },

  async keyboard() {
    const { page, problems } = await openGame();
    const press = (key) => page.keyboard.type(key);
    // For screen readers: a title, a line on how to play, and the screen's text in the page.
    await waitForText(page, 'Color or Monochrome (C/M)? C');
    assert.equal(await page.title(), 'OrbitalQuiz - Volume I');
    assert.match(await page.$eval('#how-to-play', (e) => e.textContent), /1 to 4/);
    // The series guide: a link in the page's flow, clear of the screen, to a page of its own.
    const guideLink = await page.$('#guide-link');
    assert.equal(await guideLink.evaluate((a) => a.textContent), 'New to Skyguard? Read the series guide');
    const linkBox = await guideLink.boundingBox();
    const screenBox = await (await page.$('#fit')).boundingBox();
    assert.ok(linkBox.y + linkBox.height <= screenBox.y, 'the guide link covers the screen');
    const guide = await browser.newPage();
    const guideResponse = await guide.goto(new URL(await guideLink.evaluate((a) => a.getAttribute('href')), site.url).href);
    assert.equal(guideResponse.status(), 200);
    assert.equal(await guide.title(), 'Skyguard: the series guide');
    assert.equal(await guide.$$eval('#episodes ~ ol > li', (items) => items.length), 42);
    await guide.close();
    await recordTakenKeys(page);
    // A click on the page beside the screen leaves the keyboard the game's; a tap on the screen
    // takes composed text (an input method, a soft keyboard) as typed keys.
    const startup = async () => {
      await page.mouse.click(1090, 790);
      await asks(page, 'CM');
      await press('C');
      await waitForText(page, 'Do you want sound ON (Y/N)? Y');
      await asks(page, 'YN');
      await page.click('#screen');
      await page.keyboard.sendCharacter('n');
    };
    await playOpening(page, press, { startup });
    // Each question is said with its status and its numbered choices.
    await waitForAnswerPrompt(page);
    assert.match(await announced(page), /^Question: 1 {2}Correct: 0 {2}Bonus Credits: 20\. .+ 1: .+; 2: .+; Press 1, 2, 3 or 4/);
    const q = await answer(page, press, { right: true, turn: 1, correct: 1, credits: 20 });
    // The verdict in light green, as the VGA palette has it; said with the bonus fact.
    const lines = await screenLines(page);
    const verdictColumn = lines[19].indexOf('You got it right') + 1;
    assert.ok((await cellColours(page, verdictColumn, 20)).has(0x55ff55));
    const fact = lines[7].replace(/[│║]/g, '').trim();
    assert.ok(fact.length > 0, `no bonus fact for question ${q.number}`);
    assert.equal(await announced(page), `You got it right! ${fact}`);
    await press(' ');
    await answer(page, press, { right: false, turn: 2, correct: 1, credits: 19 });
    assert.match(await announced(page), /^Wrong, you lost a credit! THE CORRECT ANSWER: \S/);
    await press(' ');
    await waitForText(page, /Question:\s+3\b/);
    // An arrow, F1 and Esc reach the game as the console's keys: each asks whether to quit.
    for (const key of ['ArrowUp', 'F1', 'Escape']) {
      await waitForAnswerPrompt(page);
      await page.keyboard.press(key);
      await waitForText(page, 'Are you sure you want to quit (Y/N)?');
      if (key !== 'Escape') {
        await press('n');
      }
    }
    const taken = await page.evaluate(() => window.takenKeys);
    const named = taken.filter(([kind, value]) => kind === 1 || value === 27);
    assert.deepEqual(named, [[1, 72], [1, 59], [0, 27]]);
    assert.deepEqual(taken.slice(0, 2), [[0, 'C'.codePointAt(0)], [0, 'n'.codePointAt(0)]]);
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
  await asks(page, 'CM');
  await page.keyboard.type('C');
  await waitForText(page, 'Do you want sound ON (Y/N)? Y');
  await asks(page, 'YN');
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
  await asks(page, 'CM');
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

// What the game tells, written under the screen of a phone held upright in the page's own text
// size: its paragraphs, under the screen, in at least 16 px.
async function toldUnderScreen(page) {
  return page.evaluate(() => {
    const told = document.getElementById('told');
    const screen = document.getElementById('screen').getBoundingClientRect();
    const shown = !told.hidden && told.getBoundingClientRect().height > 0;
    return {
      paragraphs: shown ? [...told.querySelectorAll('p')].map((p) => p.textContent) : [],
      under: told.getBoundingClientRect().top >= screen.bottom,
      size: parseFloat(getComputedStyle(told).fontSize),
    };
  });
}

scenarios.touch = async function () {
  const { page, problems } = await openGame({ phone: true });
  const press = tapper(page);
  // The screen fills the phone's width and keeps its shape, scaled by the nearest device pixel.
  const box = await page.$eval('#screen', (e) => e.getBoundingClientRect().toJSON());
  const width = await page.evaluate(() => document.documentElement.clientWidth);
  assert.ok(box.width <= width && box.width > width * 0.9, `screen ${box.width} px wide on ${width}`);
  assert.ok(Math.abs(box.width / box.height - 756 / 432) < 0.01);
  const at = async (screen) => {
    if (screen !== 'instructions') return;
    const told = await toldUnderScreen(page);
    assert.ok(told.paragraphs.some((p) => p.startsWith('Welcome aboard ORBITALQUIZ')), JSON.stringify(told));
    assert.ok(told.under && told.size >= 16, `the instructions under the screen: ${JSON.stringify(told)}`);
  };
  await playOpening(page, press, { sound: false, at });
  await checkScreenPixels(page, 'phone, question screen');
  assert.deepEqual((await toldUnderScreen(page)).paragraphs, [], 'words left under the question');
  await answer(page, press, { right: true, turn: 1, correct: 1, credits: 20 });
  const verdict = await toldUnderScreen(page);
  assert.equal(verdict.paragraphs[0], 'You got it right!');
  assert.equal(verdict.paragraphs.length, 2, `the verdict and its fact: ${JSON.stringify(verdict)}`);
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

// The layouts on five devices: the screen's rows at least `row` CSS px high (`scale`: the whole
// scale expected), nothing to scroll, and on a touch screen every visible control 44 CSS px each
// way at least, the keys beside the screen held sideways and under it held upright, where the
// answer keys carry the answers' text as the screen shows them. The touch devices take turns on
// one page at a question (a turned phone resizes it); the desktop has a page of its own.
const phone = (like, width, height, deviceScaleFactor) => ({
  userAgent: puppeteer.KnownDevices[like].userAgent,
  viewport: { width, height, deviceScaleFactor, isMobile: true, hasTouch: true, isLandscape: width > height },
});
const layouts = [
  { name: 'iPhone 13', device: puppeteer.KnownDevices['iPhone 13'], layout: 'portrait', row: 8 },
  { name: 'iPhone 13 landscape', device: puppeteer.KnownDevices['iPhone 13 landscape'], layout: 'landscape', row: 14 },
  { name: '360x740 Android', device: phone('Pixel 5', 360, 740, 3), layout: 'portrait', row: 7.5 },
  // The smallest phones sold today: the iPhone SE of 2020 and 2022, and a small Android.
  { name: 'iPhone SE', device: phone('iPhone 13', 375, 667, 2), layout: 'portrait', row: 7.5 },
  { name: 'iPhone SE landscape', device: phone('iPhone 13 landscape', 667, 375, 2), layout: 'landscape', row: 10.5 },
  { name: '360x640 Android', device: phone('Pixel 5', 360, 640, 3), layout: 'portrait', row: 7.5 },
  { name: 'iPad Mini landscape', device: puppeteer.KnownDevices['iPad Mini landscape'], layout: 'landscape', row: 18 },
  { name: '1920x1080 desktop', viewport: { width: 1920, height: 1080 }, layout: 'desktop', row: 32, scale: '2' },
];

async function checkLayout(page, { name, layout, row, scale }) {
  await page.waitForFunction((l) => document.body.dataset.layout === l, { timeout: 5000 }, layout);
  const seen = await page.evaluate(() => {
    const box = (e) => e.getBoundingClientRect();
    const shown = (e) => box(e).width > 1 && getComputedStyle(e).visibility !== 'hidden';
    const controls = [...document.querySelectorAll('button, a[href], input')].filter(shown);
    return {
      screen: box(document.getElementById('screen')).toJSON(),
      keys: box(document.getElementById('touch-keys')).toJSON(),
      scrolls: document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth,
      small: controls.map((e) => [e.id || e.textContent, box(e).width, box(e).height]).filter(([, w, h]) => w < 44 || h < 44),
      // Controls not wholly in view: past the viewport, or scrolled out of a box that clips them.
      cut: controls
        .filter((e) => {
          const inside = (r, o) => r.left >= o.left - 0.5 && r.right <= o.right + 0.5 && r.top >= o.top - 0.5 && r.bottom <= o.bottom + 0.5;
          const r = box(e);
          if (!inside(r, { left: 0, top: 0, right: innerWidth, bottom: innerHeight })) return true;
          for (let up = e.parentElement; up; up = up.parentElement) {
            if (getComputedStyle(up).overflow !== 'visible' && up !== document.body && up !== document.documentElement && !inside(r, box(up))) return true;
          }
          return false;
        })
        .map((e) => e.id || e.textContent),
      // Pairs of the screen and the visible controls that overlap, by their names.
      overlaps: (() => {
        const named = [['screen', box(document.getElementById('screen'))], ...controls.map((e) => [e.id || e.textContent, box(e)])];
        const meet = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
        const found = [];
        named.forEach(([n, a], i) => named.slice(i + 1).forEach(([m, b]) => meet(a, b) && found.push(`${n} / ${m}`)));
        return found;
      })(),
      choices: [...document.querySelectorAll('#touch-keys button')].map((b) => b.innerText),
      question: document.getElementById('question').innerText,
      choiceSize: parseFloat(getComputedStyle(document.querySelector('#touch-keys button')).fontSize),
      scale: document.body.dataset.scale,
    };
  });
  const rowHeight = seen.screen.height / 27; // 25 rows of 16 pixels and the band's 2x16
  assert.ok(rowHeight >= row, `${name}: rows ${rowHeight.toFixed(2)} CSS px high`);
  assert.ok(!seen.scrolls, `${name}: the page scrolls`);
  assert.deepEqual(seen.overlaps, [], `${name}: overlapping`);
  assert.deepEqual(seen.cut, [], `${name}: cut off`);
  if (scale) assert.equal(seen.scale, scale, `${name}: scale`);
  if (layout === 'desktop') return;
  assert.deepEqual(seen.small, [], `${name}: controls under 44x44 CSS px`);
  if (layout === 'landscape') {
    // Beside the keys, the screen takes the whole height, or the whole width left (a tablet's
    // wider viewport runs out of width first).
    const [width, height] = await page.evaluate(() => [innerWidth, innerHeight]);
    const fills = Math.max(seen.screen.height / height, (seen.screen.width + seen.keys.width) / width);
    assert.ok(seen.keys.left >= seen.screen.right && fills > 0.95, `${name}: keys not beside a screen as large as the room allows: ${JSON.stringify([seen.screen, seen.keys])}`);
    return;
  }
  assert.ok(seen.keys.top >= seen.screen.bottom, `${name}: keys not under the screen`);
  const lines = await screenLines(page);
  const answers = [12, 14, 16, 18].map((y, i) => `${i + 1}  ${lines[y - 1].slice(5, 79).trim()}`);
  assert.deepEqual(seen.choices, [...answers, 'Q: quit'], `${name}: the choices`);
  assert.ok(seen.choiceSize >= 16, `${name}: choices in ${seen.choiceSize} px`);
  const asked = lines.slice(5, 7).map((l) => l.slice(1, 79).trim()).filter(Boolean).join(' ');
  assert.equal(seen.question, asked.replace(/\s+/g, ' '), `${name}: the question`);
}

scenarios.layouts = async function () {
  const { page, problems } = await openGame({ phone: true });
  await playOpening(page, (key) => page.keyboard.type(key), {});
  await waitForAnswerPrompt(page);
  for (const device of layouts.filter((d) => d.device)) {
    await page.emulate(device.device);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    await checkLayout(page, device);
  }
  assert.deepEqual(problems, []);
  await page.close();
  const desktop = layouts.find((d) => d.viewport);
  const { page: wide, problems: wideProblems } = await openGame();
  await wide.setViewport(desktop.viewport);
  await waitForText(wide, 'Color or Monochrome (C/M)? C');
  await checkLayout(wide, desktop);
  assert.deepEqual(wideProblems, []);
  await wide.close();
};

// The canvas's pixels on a table of screens, in colour and monochrome, at the display scales of
// desktops and laptops (1.25 to 1.75 are most Windows laptops' defaults), each a browser of its own
// with a screen of that scale.
scenarios.screens = async function () {
  const framed = ['order page', 'question screen'];
  for (const scale of [1, 1.25, 1.5, 1.75, 2]) {
    const scaled = await launchBrowser({ deviceScale: scale });
    try {
      for (const mono of [false, true]) {
        const { page, problems } = await openGame({ scale: 0, context: scaled });
        // On a desktop the screen takes a whole number of device pixels a pixel at any scale.
        const [ratio, whole] = await page.evaluate(() => [devicePixelRatio, document.body.dataset.scale]);
        assert.equal(ratio, scale);
        assert.match(whole, /^[1-9]$/, `scale ${scale}`);
        const press = (key) => page.keyboard.type(key);
        const at = async (screen) => {
          const what = `${screen}, ${mono ? 'monochrome' : 'colour'}, scale ${scale}`;
          const { across, down } = await checkScreenPixels(page, what);
          if (framed.includes(screen)) assert.ok(across && down, `${what}: no frame found`);
        };
        await playOpening(page, press, { mono, at });
        await waitForAnswerPrompt(page);
        await at('question screen');
        assert.deepEqual(problems, []);
        await page.close();
      }
    } finally {
      await scaled.close();
    }
  }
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

// The game kept in the page's storage: a reload at question 3 offers it again, and Y goes on with
// the same counts and credits; a save that cannot be read is set aside with a line under the
// screen, and a new game starts.
const SAVE_KEY = 'orbitalquiz.saved-game';
const savedNotes = (page) => page.$eval('#saved-game-notes', (e) => (e.hidden ? '' : e.textContent));
scenarios.savedGame = async function () {
  const { page, problems } = await openGame();
  const press = (key) => page.keyboard.type(key);
  await playOpening(page, press, {});
  await answer(page, press, { right: true, turn: 1, correct: 1, credits: 20 });
  await press(' ');
  await answer(page, press, { right: false, turn: 2, correct: 1, credits: 19 });
  await press(' ');
  await waitForAnswerPrompt(page);
  const status = (await screenLines(page))[1];
  assert.match(status, /Question:\s+3\s+Correct:\s+1\s+Bonus Credits:\s+19/);
  assert.ok(await page.evaluate((key) => localStorage.getItem(key), SAVE_KEY), 'nothing saved');

  await page.reload();
  await waitForText(page, 'Go on with the game left at question 3 (Y/N)? Y');
  await asks(page, 'YN');
  await press('Y');
  await waitForAnswerPrompt(page);
  assert.equal((await screenLines(page))[1], status);
  assert.equal(await savedNotes(page), '');

  await page.evaluate((key) => localStorage.setItem(key, 'not a saved game'), SAVE_KEY);
  await page.reload();
  await waitForText(page, 'Color or Monochrome (C/M)? C');
  assert.match(await savedNotes(page), /^Your saved game could not be read \(.+\); it is kept in this site's storage as orbitalquiz\.saved-game\.bad\. A new game starts\.$/);
  const kept = await page.evaluate((key) => [localStorage.getItem(key), localStorage.getItem(`${key}.bad`)], SAVE_KEY);
  assert.deepEqual(kept, [null, 'not a saved game']);

  // Every bad save is kept, up to ten; the eleventh takes the oldest one's place, said so (those
  // put there by hand, as by an older page, count as older than any the page set aside).
  await page.evaluate((key) => {
    for (let n = 2; n <= 10; n++) localStorage.setItem(`${key}.bad-${n}`, `bad ${n}`);
    localStorage.setItem(key, 'the eleventh');
  }, SAVE_KEY);
  await page.reload();
  await waitForText(page, 'Color or Monochrome (C/M)? C');
  assert.match(await savedNotes(page), /^Your saved game could not be read \(.+\); it is kept in this site's storage as orbitalquiz\.saved-game\.bad-2\. A new game starts\.Only 10 unreadable saved games are kept: the oldest, kept as orbitalquiz\.saved-game\.bad-2, was removed to make room\.$/);
  const all = await page.evaluate((key) => [`${key}.bad`, `${key}.bad-2`, `${key}.bad-10`].map((k) => localStorage.getItem(k)), SAVE_KEY);
  assert.deepEqual(all, ['not a saved game', 'the eleventh', 'bad 10']);
  assert.deepEqual(problems, []);
  await page.close();
};

// A second tab plays unsaved and says so under its screen, leaving the first tab's game alone:
// with Web Locks, and with the owner record of browsers without them.
scenarios.twoTabs = async function () {
  const withoutLocks = () => Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined });
  for (const script of [null, withoutLocks]) {
    const what = script ? 'without locks' : 'with locks';
    const first = await openGame({ script });
    await waitForText(first.page, 'Color or Monochrome (C/M)? C');
    const second = await openGame({ keepSaves: true, script });
    const press = (key) => second.page.keyboard.type(key);
    await playOpening(second.page, press, {});
    assert.match(await savedNotes(second.page), /^Another game is running in another tab or window: this one will not be saved\.$/, what);
    await answer(second.page, press, { right: true, turn: 1, correct: 1, credits: 20 });
    assert.equal(await second.page.evaluate((key) => localStorage.getItem(key), SAVE_KEY), null, what);
    assert.equal(await savedNotes(first.page), '', what);
    assert.deepEqual([...first.problems, ...second.problems], [], what);
    await second.page.close();
    await first.page.close();
  }
};

// Storage that refuses (full, or turned off) never stops the game: it plays unsaved, said once.
scenarios.storageRefused = async function () {
  const cases = [
    {
      what: 'full',
      script: () => {
        Storage.prototype.setItem = () => {
          throw new DOMException('full', 'QuotaExceededError');
        };
      },
      says: /^From here on this game is not saved: the browser's storage is full or refused it\.$/,
    },
    {
      what: 'turned off',
      script: () => {
        Object.defineProperty(window, 'localStorage', {
          get() {
            throw new DOMException('denied', 'SecurityError');
          },
        });
      },
      says: /^Your game will not be saved: this browser does not let the page keep anything \(.+\)\.$/,
    },
  ];
  for (const { what, script, says } of cases) {
    const { page, problems } = await openGame({ script });
    const press = (key) => page.keyboard.type(key);
    await playOpening(page, press, {});
    await answer(page, press, { right: true, turn: 1, correct: 1, credits: 20 });
    await press(' ');
    await answer(page, press, { right: false, turn: 2, correct: 1, credits: 19 });
    assert.match(await savedNotes(page), says, what);
    assert.deepEqual(problems, [], what);
    await page.close();
  }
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

// The names of the files sent whole more than once.
function wholeAgain(sent) {
  const whole = sent.filter((s) => s.bytes > 0).map((s) => s.name);
  return [...new Set(whole.filter((name, i) => whole.indexOf(name) !== i))];
}

// A new build published while a player has the site. The reload just after it still starts the
// kept build (the worker has not heard of the new one yet) and asks for the new one; the first
// navigation once the worker has kept the new site is the new build, its page and its program,
// and the new build costs the player only the files it changed.
scenarios.newBuild = async function () {
  const copy = await serveCopy();
  const context = await browser.createBrowserContext();
  const { page, problems } = await openGame({ url: copy.url, context });
  await waitForText(page, 'Color or Monochrome (C/M)? C');
  await page.evaluate(() => navigator.serviceWorker.ready);
  const running = () =>
    page.evaluate(() => [[...new XMLSerializer().serializeToString(document).matchAll(/<!-- build (\d+) -->/g)].at(-1)?.[1] ?? '0', String(window.oqBuild ?? 0)]);
  for (const build of [1, 2]) {
    const sw = path.join(copy.dir, 'sw.js');
    writeFileSync(sw, readFileSync(sw, 'utf8').replace(/const VERSION = '[^']*'/, `const VERSION = 'build-${build}'`));
    appendFileSync(path.join(copy.dir, 'index.html'), `<!-- build ${build} -->\n`);
    appendFileSync(path.join(copy.dir, 'orbitalquiz.js'), `\nwindow.oqBuild = ${build};\n`);
    copy.sent.length = 0;
    await page.reload();
    await waitForText(page, 'Color or Monochrome (C/M)? C');
    assert.deepEqual(await running(), [String(build - 1), String(build - 1)], `build ${build}: the reload at once`);
    // Kept: the new build's cache is there and no worker is still filling it.
    await page.waitForFunction(
      async (name) => (await caches.keys()).includes(name) && !(await navigator.serviceWorker.getRegistration()).installing,
      { timeout: 10000, polling: 50 },
      `orbitalquiz-build-${build}`,
    );
    await page.reload();
    await waitForText(page, 'Color or Monochrome (C/M)? C');
    assert.deepEqual(await running(), [String(build), String(build)], `build ${build}: the next navigation`);
    const whole = copy.sent.filter((s) => s.bytes > 0).map((s) => s.name);
    assert.deepEqual(whole.sort(), ['index.html', 'orbitalquiz.js', 'sw.js'], `build ${build}: sent whole`);
  }
  assert.deepEqual(problems, []);
  await context.close();
  copy.close();
  copy.remove();
};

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
  // The first visit downloads each file once: the worker keeps what the page has just loaded
  // from the browser's cache, asking the server only whether it is still the same.
  assert.deepEqual(wholeAgain(copy.sent), [], 'sent whole twice on the first visit');
  // Chromium's own test of an installable app: manifest, icons, worker, secure origin (this
  // scenario's browser context is a private one, where nothing installs).
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'), []);
  assert.deepEqual((await cdp.send('Page.getAppManifest')).errors, []);

  // A new build: another version in the worker, and a changed script.
  const sw = path.join(copy.dir, 'sw.js');
  writeFileSync(sw, readFileSync(sw, 'utf8').replace(/const VERSION = '[^']*'/, "const VERSION = 'next-build'"));
  appendFileSync(path.join(copy.dir, 'index.html'), '<!-- next build -->\n');
  await page.reload();
  for (const deadline = Date.now() + 15000; (await kept()).names.join() !== 'orbitalquiz-next-build'; await sleep(100)) {
    assert.ok(Date.now() < deadline, `caches: ${(await kept()).names}`);
  }

  // No network at all: the new page and the program come from what the browser kept.
  await page.setOfflineMode(true);
  copy.close();
  await page.reload();
  await waitForText(page, 'Color or Monochrome (C/M)? C');
  await asks(page, 'CM');
  await page.keyboard.type('C');
  await waitForText(page, 'Do you want sound ON (Y/N)? Y');
  assert.match(await page.evaluate(async () => (await fetch('index.html')).text()), /next build/);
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
const startingPages = new Set(await browser.pages());
// A scenario that fails is run once more, and fails the test only if it fails again: on a loaded
// machine a key has now and then gone unanswered (twice in CI, never here on demand). The first
// failure is printed whole, to be looked into.
async function attempt(name, run) {
  const started = Date.now();
  try {
    await run();
    return { ok: true, took: `${((Date.now() - started) / 1000).toFixed(1)} s` };
  } catch (e) {
    return { ok: false, stack: e.stack };
  } finally {
    // A scenario that failed half-way leaves its pages open, and with them the saved game's lock,
    // which the next scenarios' pages would find taken.
    for (const left of await browser.pages()) if (!startingPages.has(left)) await left.close();
  }
}
for (const [name, run] of Object.entries(scenarios)) {
  if (only && only !== name) continue;
  const first = await attempt(name, run);
  if (first.ok) {
    console.log(`ok   ${name} (${first.took})`);
    continue;
  }
  console.log(`RETRY ${name}, after: ${first.stack}`);
  const second = await attempt(name, run);
  if (second.ok) {
    console.log(`ok   ${name} (${second.took}, at the second try)`);
  } else {
    failed += 1;
    console.log(`FAIL ${name}: ${second.stack}`);
  }
}
await browser.close();
site.close();
process.exit(failed ? 1 : 0);
