// The volume the game plays: ours, one opened here (with "Open a volume" or dropped on the page)
// or one published beside the page (?volume=NAME.txt). The last one opened is remembered for the
// next visit, and ours is one tap away. The program asks through the global OQ_VOLUME
// (src/console/web/page_bridge.cpp) and reads the text itself.
'use strict';

(function () {
  const KEY = 'orbitalquiz.volume';
  // A file name beside the page, nothing more: no path, no other site, no address a script runs.
  const SAFE_NAME = /^[A-Za-z0-9][A-Za-z0-9._-]*\.txt$/;
  // A volume is at most 1 MiB; the program says so of anything larger, by its first bytes.
  const MAX_BYTES = 1024 * 1024 + 1;
  const openButton = document.getElementById('open-volume');
  const oursButton = document.getElementById('our-volume');
  const chooser = document.getElementById('volume-file');
  const notes = document.getElementById('volume-notes');
  const guideLink = document.getElementById('guide-link');
  const heading = document.querySelector('h1');

  function note(text) {
    const line = document.createElement('p');
    line.textContent = text;
    notes.append(line);
    notes.hidden = false;
  }

  function storage() {
    try {
      return window.localStorage || null;
    } catch {
      return null;
    }
  }

  function remembered() {
    try {
      const volume = JSON.parse(storage()?.getItem(KEY));
      return volume && typeof volume.name === 'string' && typeof volume.text === 'string' ? volume : null;
    } catch {
      return null;
    }
  }

  function remember(volume) {
    try {
      storage()?.setItem(KEY, JSON.stringify(volume));
    } catch {
      note(`The volume ${volume.name} is played, but the browser cannot keep it for the next visit.`);
    }
  }

  function forget() {
    try {
      storage()?.removeItem(KEY);
    } catch {}
  }

  // Back to the page's own address, which plays the remembered volume (or ours).
  const reload = () => window.location.replace(window.location.pathname);

  async function published(name) {
    if (!SAFE_NAME.test(name)) {
      note(`"${name}" is not the name of a volume beside this page (letters, digits, "." "-" "_", ending in .txt): volume I is played.`);
      return null;
    }
    try {
      const answer = await fetch(name, { cache: 'no-cache' });
      if (!answer.ok) throw new Error(`the site answers ${answer.status}`);
      return { name, text: (await answer.text()).slice(0, MAX_BYTES) };
    } catch (e) {
      note(`The volume ${name} could not be fetched (${e.message}): volume I is played.`);
      return null;
    }
  }

  async function choose() {
    const name = new URLSearchParams(window.location.search).get('volume');
    const volume = name === null ? remembered() : await published(name);
    if (volume && name !== null) remember(volume);
    oursButton.hidden = !volume;
    return volume;
  }

  function open(file) {
    file
      .slice(0, MAX_BYTES)
      .text()
      .then((text) => {
        remember({ name: file.name, text });
        reload();
      })
      .catch(() => note(`The file ${file.name} could not be read.`));
  }

  openButton.addEventListener('click', () => chooser.click());
  chooser.addEventListener('change', () => {
    if (chooser.files.length > 0) open(chooser.files[0]);
  });
  const carriesFiles = (e) => Array.from(e.dataTransfer?.types ?? []).includes('Files');
  document.addEventListener('dragover', (e) => {
    if (carriesFiles(e)) e.preventDefault();
  });
  document.addEventListener('drop', (e) => {
    const file = e.dataTransfer?.files?.[0];
    if (!file) return;
    e.preventDefault();
    open(file);
  });
  oursButton.addEventListener('click', () => {
    forget();
    reload();
  });

  window.OQ_VOLUME = {
    // The volume to play ({ name, text }), or null for ours.
    ready: choose(),
    taken: null,
    // The program plays it: the page's title and heading name it, and its guide, if it has one,
    // is the page's guide link.
    played(name, guide) {
      document.title = `OrbitalQuiz - ${name}`;
      heading.textContent = document.title;
      if (!guide) return;
      guideLink.href = guide;
      guideLink.textContent = "Read this volume's guide";
    },
    // The program refused it: its errors under the screen, and ours is played.
    refused(errors) {
      forget();
      oursButton.hidden = true;
      note('This volume has errors, so volume I is played instead:');
      for (const line of errors.trim().split('\n')) note(line);
    },
  };
})();
