// The page's side of the game: the terminal (xterm.js) the program draws on, the keys typed or
// touched, the speaker, the border, the on-screen keys and "Play again". The program reaches all
// of it through the global OQ (src/console/web/page_bridge.cpp).
'use strict';

(function () {
  const screenBox = document.getElementById('screen');
  const fitBox = document.getElementById('fit');
  const borderBox = document.getElementById('border');
  const touchKeys = document.getElementById('touch-keys');
  const gameOver = document.getElementById('game-over');
  const playAgain = document.getElementById('play-again');

  const term = new Terminal({
    cols: 80,
    rows: 25,
    scrollback: 0,
    fontSize: 16,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
    cursorBlink: false,
    customGlyphs: true,
    screenReaderMode: true,
    theme: { background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa' },
  });
  term.open(screenBox);
  // WebGL draws the box-drawing and block glyphs itself, cell-exact; without a graphics card
  // (software WebGL costs more than it saves) the DOM renderer draws them with the font.
  // ?renderer=webgl or ?renderer=dom chooses.
  function hasFastWebgl() {
    const gl = document.createElement('canvas').getContext('webgl2');
    if (!gl) return false;
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
    gl.getExtension('WEBGL_lose_context')?.loseContext();
    return !/swiftshader|llvmpipe|software/i.test(name);
  }
  const asked = new URLSearchParams(location.search).get('renderer');
  let renderer = 'dom';
  if (window.WebglAddon && asked !== 'dom' && (asked === 'webgl' || hasFastWebgl())) {
    try {
      const webgl = new WebglAddon.WebglAddon();
      webgl.onContextLoss(() => {
        webgl.dispose();
        document.body.dataset.renderer = 'dom';
      });
      term.loadAddon(webgl);
      renderer = 'webgl';
    } catch (e) {
      renderer = 'dom';
    }
  }
  document.body.dataset.renderer = renderer;

  const speaker = new WebSpeaker();
  const encoder = new TextEncoder();
  const typed = []; // bytes not yet taken by the program
  let wakeProgram = null; // ends the program's wait for input
  let startNewGame = null; // ends the program's wait after a game

  function type(text) {
    speaker.gestured();
    for (const byte of encoder.encode(text)) typed.push(byte);
    if (wakeProgram) wakeProgram();
  }
  term.onData(type);
  // Any gesture lets the speaker resume, even one the terminal does not see.
  for (const gesture of ['keydown', 'pointerdown', 'touchstart']) {
    document.addEventListener(gesture, () => speaker.gestured(), { capture: true });
  }

  // ---- touch ----
  const touchLabels = { ' ': 'Continue', Q: 'Q: quit' };
  function useTouch() {
    document.body.classList.add('touch');
    fitScreen();
  }
  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) useTouch();
  document.addEventListener('touchstart', useTouch, { passive: true, once: true });

  const tapGuard = new TapGuard();
  function showTouchKeys(keys) {
    tapGuard.offered(keys, performance.now());
    touchKeys.replaceChildren();
    for (const key of keys) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = touchLabels[key] || key;
      button.dataset.key = key;
      if (key === ' ') button.className = 'continue';
      button.addEventListener('click', () => {
        if (tapGuard.take(key, performance.now())) type(key);
      });
      touchKeys.append(button);
    }
  }

  // ---- the screen fills the page's width (and no more than the window's height), keeping its
  // shape ----
  function fitScreen() {
    borderBox.style.transform = '';
    const natural = borderBox.getBoundingClientRect();
    const top = fitBox.getBoundingClientRect().top + window.scrollY;
    const roomWide = document.querySelector('main').clientWidth - 16; // less its padding
    const below = document.body.classList.contains('touch') ? 150 : 70;
    const roomHigh = window.innerHeight - top - below;
    const scale = Math.max(0.25, Math.min(roomWide / natural.width, roomHigh / natural.height, 2));
    borderBox.style.transform = `scale(${scale})`;
    fitBox.style.width = `${natural.width * scale}px`;
    fitBox.style.height = `${natural.height * scale}px`;
  }
  window.addEventListener('resize', fitScreen);
  fitScreen();

  function focusGame() {
    if (!document.body.classList.contains('touch')) term.focus();
  }
  focusGame();

  playAgain.addEventListener('click', () => {
    gameOver.hidden = true;
    typed.length = 0; // keys pressed on the last screen do not answer the next game
    const start = startNewGame;
    startNewGame = null;
    focusGame();
    if (start) start();
  });

  window.OQ = {
    term,
    writeScreen(text) {
      term.write(text);
    },
    waitForInput(timeoutMs) {
      if (typed.length > 0) return Promise.resolve();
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
    takeInput(capacity) {
      return Uint8Array.from(typed.splice(0, capacity));
    },
    speaker(atMs, hz) {
      speaker.change(atMs, hz);
    },
    describeSpeaker(amplitude, lowPassHz, dcBlockHz) {
      speaker.describe(amplitude, lowPassHz, dcBlockHz);
    },
    soundChosen(on) {
      speaker.choose(on);
    },
    setBorder(rgb) {
      borderBox.style.background = '#' + rgb.toString(16).padStart(6, '0');
    },
    setTouchKeys(keys) {
      showTouchKeys(keys);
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
