// Loads the program (orbitalquiz.js and its .wasm) with a line of progress over the screen, says
// in plain words why when it cannot (a page opened from disk, a missing or refused file, a
// browser without WebAssembly, the program stopping), and registers the service worker that
// keeps the site for the next visit and for play without network.
'use strict';

(function () {
  const line = document.getElementById('loading');
  const PROGRAM = 'orbitalquiz.wasm';
  let failed = false;

  function progress(text) {
    if (!failed) line.textContent = text;
  }

  // The message takes the screen's place for good, with the reason and what to do.
  function fail(text) {
    failed = true;
    line.textContent = text;
    line.setAttribute('role', 'alert');
    line.classList.add('failed');
    line.hidden = false;
  }

  const kib = (bytes) => `${Math.round(bytes / 1024)} KB`;

  // The .wasm fetched here rather than by the program's script, to count its bytes as they come
  // and to tell a missing file from a broken one. It compiles while it downloads.
  async function instantiate(imports, receive) {
    let response;
    try {
      response = await fetch(PROGRAM, { credentials: 'same-origin' });
    } catch {
      fail(`The game's program (${PROGRAM}) could not be fetched: the server did not answer. Check the connection and reload the page.`);
      return;
    }
    if (!response.ok) {
      const answer = [response.status, response.statusText].filter(Boolean).join(' ');
      fail(`The game's program (${PROGRAM}) could not be loaded: the server answered ${answer}. It has to be published beside this page.`);
      return;
    }
    // A compressed response's length counts compressed bytes, not the ones read here.
    const length = response.headers.get('Content-Encoding') ? NaN : Number(response.headers.get('Content-Length'));
    // The line is rewritten at most once a display frame, however small the pieces come.
    let received = 0;
    let told = false;
    let whole = false;
    const tell = () => {
      told = false;
      if (!whole) progress(`Loading the game: ${kib(received)}${length ? ` of ${kib(length)}` : ''}`);
    };
    const counted = response.body.pipeThrough(
      new TransformStream({
        transform(chunk, out) {
          received += chunk.length;
          if (!told) told = Boolean(requestAnimationFrame(tell));
          out.enqueue(chunk);
        },
      }),
    );
    try {
      const typed = new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
      const result = await WebAssembly.instantiateStreaming(typed, imports);
      whole = true;
      progress('Starting the game');
      receive(result.instance, result.module);
    } catch (e) {
      const broken = e instanceof WebAssembly.CompileError || e instanceof WebAssembly.LinkError;
      fail(
        broken
          ? `The game's program (${PROGRAM}) is damaged or does not belong to this page (${e.message}). Publish the whole site again.`
          : `The game's program (${PROGRAM}) stopped loading half-way (${e.message}). Check the connection and reload the page.`,
      );
    }
  }

  function registerWorker() {
    if (!('serviceWorker' in navigator)) return;
    // Offline play is a bonus: a browser that refuses the worker (a page served over plain HTTP
    // to another machine) still plays.
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  if (location.protocol === 'file:') {
    fail('This page has to come from a web server: a browser does not let a page opened from disk load the game\'s program. In the source tree, run ./scripts/web --serve and open the address it prints; or publish the folder build/web on any web server.');
    return;
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiateStreaming !== 'function') {
    fail('This browser cannot run WebAssembly, which the game is made of. Use a current Firefox, Chrome, Edge or Safari, with WebAssembly and JavaScript allowed.');
    return;
  }

  window.Module = {
    instantiateWasm(imports, receive) {
      instantiate(imports, receive);
      return {}; // the exports come later, through `receive`
    },
    onRuntimeInitialized() {
      line.hidden = true;
      registerWorker();
    },
    onAbort(what) {
      fail(`The game stopped on an error (${what}). Reload the page to play again.`);
    },
  };
  const script = document.createElement('script');
  script.src = 'orbitalquiz.js';
  script.onerror = () => fail("The game's program (orbitalquiz.js) could not be loaded. It has to be published beside this page; check the connection and reload.");
  document.body.append(script);
})();
