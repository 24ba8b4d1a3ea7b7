// The page's side of the game: the canvas the program draws the screen on, the screen's text for
// screen readers, the keys typed or touched, the speaker, the border, the on-screen keys and
// "Play again". The program reaches all of it through the global OQ
// (src/console/web/page_bridge.cpp).
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const screenText = document.getElementById('screen-text');
  const announcements = document.getElementById('announcements');
  const compose = document.getElementById('compose');
  const touchKeys = document.getElementById('touch-keys');
  const question = document.getElementById('question');
  const told = document.getElementById('told');
  const gameOver = document.getElementById('game-over');
  const playAgain = document.getElementById('play-again');

  // ---- the screen: the program's picture inside the border band ----
  // Its size is the program's to tell (describeScreen), before the first frame.
  let SCREEN_W = 0;
  let SCREEN_H = 0;
  let BAND_X = 0;
  let BAND_Y = 0;
  function describeScreen(width, height) {
    SCREEN_W = width;
    SCREEN_H = height;
    BAND_X = (canvas.width - width) / 2;
    BAND_Y = (canvas.height - height) / 2;
  }
  const ctx = canvas.getContext('2d', { alpha: false });
  // The canvas's first drawing sets up its pixels, which takes a browser tens of milliseconds:
  // done now, while the program downloads, rather than on the first frame.
  ctx.fillRect(0, 0, canvas.width, canvas.height);

  // `pixels`: the program's RGBA screen, a view of its memory; `rects`: x, y, width, height of
  // each part that changed. putImageData costs what the image it is given holds, whatever part of
  // it is drawn, so each part goes as an image of its own size. Small ones are kept for the next
  // part of that size: an animation that changes a cell or two makes no garbage.
  const parts = new Map();
  const KEPT_PIXELS = 16 * 9 * 16;
  function drawScreen(pixels, rects) {
    for (let i = 0; i + 3 < rects.length; i += 4) {
      const x = rects[i];
      const y = rects[i + 1];
      ctx.putImageData(part(pixels, x, y, rects[i + 2], rects[i + 3]), BAND_X + x, BAND_Y + y);
    }
  }
  function part(pixels, x, y, width, height) {
    if (width === SCREEN_W && height === SCREEN_H) return new ImageData(pixels, SCREEN_W, SCREEN_H);
    const size = width * 1000 + height;
    let image = parts.get(size);
    if (!image) {
      image = new ImageData(width, height);
      if (width * height <= KEPT_PIXELS) parts.set(size, image);
    }
    for (let row = 0; row < height; ++row) {
      const from = ((y + row) * SCREEN_W + x) * 4;
      image.data.set(pixels.subarray(from, from + width * 4), row * width * 4);
    }
    return image;
  }

  function setBorder(rgb) {
    ctx.fillStyle = '#' + rgb.toString(16).padStart(6, '0');
    ctx.fillRect(0, 0, canvas.width, BAND_Y);
    ctx.fillRect(0, BAND_Y + SCREEN_H, canvas.width, BAND_Y);
    ctx.fillRect(0, BAND_Y, BAND_X, SCREEN_H);
    ctx.fillRect(BAND_X + SCREEN_W, BAND_Y, BAND_X, SCREEN_H);
  }

  // ---- the screen's text, for screen readers ----
  // A text node a row, each but the last ending in a line end: a frame that changes one row
  // changes one node, and the browser lays out only that.
  const rows = [];
  function showRows(lines) {
    lines.forEach((line, i) => {
      const text = i + 1 < lines.length ? line + '\n' : line;
      if (!rows[i]) rows[i] = screenText.appendChild(document.createTextNode(''));
      if (rows[i].data !== text) rows[i].data = text;
    });
    for (const extra of rows.splice(lines.length)) extra.remove();
  }

  // ---- keys ----
  // What reaches the program: a typed character (a Unicode code point; the program finds its code
  // page 437 byte), a PC scan code (a key without a character), or Ctrl-Break.
  const CHAR = 0;
  const SCAN = 1;
  const BREAK = 2;
  // keydown's names of the keys the console knows, with what each types: the program's own table
  // of named keys, told to the page as it starts (OQ.describeKey). Tab stays the page's (moving
  // between its controls); F11, F12 and the rest stay the browser's.
  const pageKeys = Object.create(null);
  const browsersKeys = new Set(['Tab', 'F11', 'F12']);
  // What a keydown types, or nothing when it is not the game's (a browser shortcut, a modifier
  // alone, a key the console does not have).
  function keyOf(e) {
    // Ctrl-C, as in a terminal, and Ctrl-Break itself ("Cancel") on a PC keyboard.
    const onlyCtrl = e.ctrlKey && !e.altKey && !e.metaKey;
    if (e.key === 'Cancel' || (onlyCtrl && (e.key === 'c' || e.key === 'C'))) return [BREAK, 0];
    const altGr = e.getModifierState && e.getModifierState('AltGraph');
    if (e.metaKey || ((e.ctrlKey || e.altKey) && !altGr)) return null;
    if (pageKeys[e.key]) return pageKeys[e.key];
    const chars = [...e.key];
    return chars.length === 1 ? [CHAR, e.key.codePointAt(0)] : null;
  }

  const speaker = new WebSpeaker();
  const keys = []; // kind and value pairs not yet taken by the program
  let wakeProgram = null; // ends the program's wait for input
  let startNewGame = null; // ends the program's wait after a game

  function give(kind, value) {
    speaker.gestured();
    keys.push(kind, value);
    if (wakeProgram) wakeProgram();
  }
  function type(text) {
    for (const ch of text) give(CHAR, ch.codePointAt(0));
  }

  // Keys are taken on the document, whatever has the focus, so a click beside the screen never
  // silences the keyboard. Enter and Space on a link or button of the page are that control's.
  const control = 'a[href], button, select, textarea, input:not(#compose)';
  document.addEventListener('keydown', (e) => {
    if (!gameOver.hidden || e.isComposing || e.keyCode === 229) return;
    if ((e.key === 'Enter' || e.key === ' ') && e.target.closest?.(control)) return;
    const key = keyOf(e);
    if (!key) return;
    e.preventDefault(); // no scrolling, no browser help on F1, no typing into the hidden input
    give(key[0], key[1]);
  });

  // Input an input method or a soft keyboard composes arrives as text in the hidden input, which
  // a tap on the screen focuses.
  const inputKeys = { insertLineBreak: [CHAR, 13], deleteContentBackward: [CHAR, 8] };
  compose.addEventListener('compositionend', (e) => {
    if (gameOver.hidden && e.data) type(e.data);
    compose.value = '';
  });
  compose.addEventListener('input', (e) => {
    if (e.isComposing) return;
    if (gameOver.hidden) {
      if (e.inputType === 'insertText' && e.data) type(e.data);
      else if (inputKeys[e.inputType]) give(...inputKeys[e.inputType]);
    }
    compose.value = '';
  });
  canvas.addEventListener('click', () => compose.focus({ preventScroll: true }));

  // Any gesture lets the speaker resume, even one that types nothing.
  for (const gesture of ['keydown', 'pointerdown', 'touchstart']) {
    document.addEventListener(gesture, () => speaker.gestured(), { capture: true });
  }

  // ---- touch ----
  const touchLabels = { ' ': 'Continue', Q: 'Q: quit', q: 'q: quit' };
  function useTouch() {
    document.body.classList.add('touch');
    OQLayout.refit();
  }
  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) useTouch();
  document.addEventListener('touchstart', useTouch, { passive: true, once: true });

  // `choices`: while a choice is asked (a question, the answer method), what it is about and then
  // the texts of its keys 1 to 4, one a line, which the keys carry where the layout has room for
  // them ("1  Hoddak").
  const tapGuard = new TapGuard();
  function showTouchKeys(list, choices) {
    tapGuard.offered(list, performance.now());
    const [asked, ...answers] = choices ? choices.split('\n') : [''];
    question.textContent = asked;
    question.hidden = !choices;
    touchKeys.classList.toggle('choices', Boolean(choices));
    touchKeys.replaceChildren();
    for (const key of list) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = touchLabels[key] || key;
      const answer = answers['1234'.indexOf(key)];
      if (answer !== undefined) {
        const text = document.createElement('span');
        text.className = 'answer';
        text.textContent = `  ${answer}`;
        button.append(text);
      }
      button.dataset.key = key;
      if (key === ' ') button.className = 'continue';
      button.addEventListener('click', () => {
        if (tapGuard.take(key, performance.now())) type(key);
        button.blur(); // the keyboard's Enter and Space stay the game's
      });
      touchKeys.append(button);
    }
  }

  OQLayout.refit();

  playAgain.addEventListener('click', () => {
    gameOver.hidden = true;
    keys.length = 0; // keys pressed on the last screen do not answer the next game
    const start = startNewGame;
    startNewGame = null;
    playAgain.blur();
    if (start) start();
  });

  window.OQ = {
    describeScreen,
    drawScreen,
    setBorder,
    setScreenText(text) {
      showRows(text.split('\n'));
    },
    announce(text) {
      // A new element each time, so the same words said twice are announced twice.
      const said = document.createElement('p');
      said.textContent = text;
      announcements.replaceChildren(said);
    },
    waitForInput(timeoutMs) {
      if (keys.length > 0) return Promise.resolve();
      return new Promise((resolve) => {
        let timer = null;
        wakeProgram = () => {
          clearTimeout(timer);
          wakeProgram = null;
          resolve();
        };
        if (timeoutMs >= 0) timer = setTimeout(wakeProgram, timeoutMs);
      });
    },
    keysWaiting() {
      return keys.length > 0;
    },
    takeKeys(capacity) {
      return Int32Array.from(keys.splice(0, capacity - (capacity % 2)));
    },
    speaker(atMs, hz) {
      speaker.change(atMs, hz);
    },
    describeKey(name, kind, value) {
      if (!browsersKeys.has(name)) pageKeys[name] = [kind, value];
    },
    describeSpeaker(amplitude, lowPassHz, dcBlockHz) {
      speaker.describe(amplitude, lowPassHz, dcBlockHz);
    },
    soundChosen(on) {
      speaker.choose(on);
    },
    // What the game told since the last wait, a paragraph a line: shown under the screen where
    // the screen is too small to read (a phone held upright).
    setTold(text) {
      told.replaceChildren(...(text ? text.split('\n') : []).map((line) => {
        const paragraph = document.createElement('p');
        paragraph.textContent = line;
        return paragraph;
      }));
      told.hidden = !text;
    },
    setTouchKeys(list, choices) {
      showTouchKeys(list, choices);
    },
    gameEnded(exitCode) {
      return new Promise((resolve) => {
        startNewGame = resolve;
        gameOver.hidden = false;
        gameOver.dataset.exitCode = String(exitCode);
        playAgain.focus();
      });
    },
  };
})();
