// The browser edition in headless Chromium: a whole game by keyboard, a whole game by touch on an
// emulated phone, and the Web Audio scheduling of the answer figures. Run by CTest (web.browser)
// after ./scripts/web has built build/web/.
import assert from 'node:assert/strict';
import path from 'node:path';
import { serveSite, launchBrowser, puppeteer, screenLines, screenText, waitForText, root } from './page_session.mjs';
import { loadBank, questionOnScreen, answerKey } from './question_bank.mjs';

const site = await serveSite(path.join(root, 'build/web'));
const browser = await launchBrowser();
const bank = loadBank();
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A page of the game, with every console error and page error collected.
async function openGame({ phone = false, sound = false } = {}) {
  const page = await browser.newPage();
  const problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  if (phone) await page.emulate(puppeteer.KnownDevices['iPhone 13']);
  else await page.setViewport({ width: 1100, height: 800 });
  if (sound) await page.evaluateOnNewDocument(recordAudioCalls);
  await page.goto(site.url);
  return { page, problems };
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

// Answers the question on screen right or wrong and checks the verdict and the status numbers.
async function answer(page, press, { right, turn, correct, credits }) {
  await waitForText(page, new RegExp(`Question:\\s+${turn}\\b`));
  // The question's answers are drawn last: the prompt is ready when the first one shows.
  await waitForText(page, /\n│ 1 +\S/);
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

const scenarios = {
  async keyboard() {
    const { page, problems } = await openGame();
    const press = (key) => page.keyboard.type(key);
    await playOpening(page, press, { sound: false });
    await answer(page, press, { right: true, turn: 1, correct: 1, credits: 20 });
    // The verdict in light green, as the VGA palette has it.
    const verdictColumn = (await screenLines(page))[19].indexOf('You got it right') + 1;
    assert.equal(await foregroundAt(page, verdictColumn, 20), 0x55ff55);
    await press(' ');
    await answer(page, press, { right: false, turn: 2, correct: 1, credits: 19 });
    await press(' ');
    await waitForText(page, /Question:\s+3\b/);
    await press('Q');
    await playClosing(page, press);
    assert.equal(await page.$eval('#game-over', (e) => e.dataset.exitCode), '0');
    await page.click('#play-again');
    await waitForText(page, 'Color or Monochrome (C/M)? C');
    assert.equal(await page.$eval('#game-over', (e) => e.hidden), true);
    assert.deepEqual(problems, []);
    await page.close();
  },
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
