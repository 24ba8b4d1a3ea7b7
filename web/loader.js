// Starts the program (orbitalquiz.js, and the .wasm program-fetch.js has been fetching and
// compiling since the top of the page) with a line of progress over the screen, says
// in plain words why when it cannot (a page opened from disk, a missing or refused file, a
// browser without WebAssembly, the program stopping), and registers the service worker that
// keeps the site for the next visit and for play without network.
'use strict';

(function () {
  const line = document.getElementById('loading');
  const program = window.OQProgram; // fetched and compiling since the top of the page
  const PROGRAM = program.name;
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

  // The line is rewritten at most once a display frame, however small the pieces come.
  let told = false;
  let whole = false;
  function tell() {
    told = false;
    if (!whole) progress(`Loading the game: ${kib(program.received)}${program.length ? ` of ${kib(program.length)}` : ''}`);
  }
  program.onBytes = () => {
    if (!told) told = Boolean(requestAnimationFrame(tell));
  };
  if (program.received > 0) program.onBytes();

  const failures = {
    unreachable: () => `The game's program (${PROGRAM}) could not be fetched: the server did not answer. Check the connection and reload the page.`,
    refused: (e) => `The game's program (${PROGRAM}) could not be loaded: the server answered ${e.message}. It has to be published beside this page.`,
    broken: (e) => `The game's program (${PROGRAM}) is damaged or does not belong to this page (${e.message}). Publish the whole site again.`,
    cut: (e) => `The game's program (${PROGRAM}) stopped loading half-way (${e.message}). Check the connection and reload the page.`,
  };

  // The compiled program, given what it imports from its script.
  async function instantiate(imports, receive) {
    let module;
    try {
      module = await program.module;
    } catch (e) {
      fail((failures[e.why] || failures.cut)(e));
      return;
    }
    whole = true;
    progress('Starting the game');
    let instance;
    try {
      instance = await WebAssembly.instantiate(module, imports);
    } catch (e) {
      fail(failures.broken(e)); // a program built for another script
      return;
    }
    receive(instance, module);
  }

  function registerWorker() {
    if (!('serviceWorker' in navigator)) return;
    // Offline play is a bonus: a browser that refuses the worker (a page served over plain HTTP
    // to another machine) still plays. A page the worker kept asks at once whether the site has a
    // new build (the browser would ask only a second or more after the page loaded), so a reload
    // soon after gets the new build.
    const kept = navigator.serviceWorker.controller;
    navigator.serviceWorker
      .register('sw.js')
      .then((registration) => kept && registration.update())
      .catch(() => {});
  }

  if (location.protocol === 'file:') {
    fail('This page has to come from a web server: a browser does not let a page opened from disk load the game\'s program. In the source tree, run ./scripts/web --serve and open the address it prints; or publish the folder build/web on any web server.');
    return;
  }
  if (!program.module) {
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
