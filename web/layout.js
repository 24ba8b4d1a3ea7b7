// The page's layout from the viewport: on a desktop the screen at the largest whole scale that
// fits; on a touch screen held sideways the screen as tall as it goes with the keys beside it;
// held upright the screen across the width with the question and its answers as keys under it.
// Also the full-screen button. The page's script calls OQLayout.refit() when what it shows moves.
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const fitBox = document.getElementById('fit');
  const credits = document.getElementById('credits');
  const fullscreen = document.getElementById('fullscreen');

  // Room kept beside or under the screen for the page's other parts, in CSS pixels.
  const SIDE_MIN = 150; // the keys' column when held sideways
  const DESKTOP_BELOW = 70; // the credits line and "Play again"
  const PORTRAIT_SHARE = 0.5; // of the height, at most, for the screen held upright

  function layoutFor() {
    if (!document.body.classList.contains('touch')) return 'desktop';
    return window.innerWidth > window.innerHeight ? 'landscape' : 'portrait';
  }

  // The room for the canvas, in CSS pixels, for each layout.
  const rooms = {
    desktop() {
      const top = fitBox.getBoundingClientRect().top + window.scrollY;
      return [document.documentElement.clientWidth - 16, window.innerHeight - top - DESKTOP_BELOW];
    },
    landscape: () => [document.documentElement.clientWidth - SIDE_MIN, window.innerHeight],
    portrait: () => [document.documentElement.clientWidth, window.innerHeight * PORTRAIT_SHARE],
  };

  // The largest whole number of device pixels for each of the screen's pixels that fits, so every
  // pixel is a sharp square. Where not even one fits, or on a dense screen held in the hand (a
  // phone's or a tablet's, where a whole number would leave up to a third of the room unused), the
  // screen fills the room by the nearest device pixel instead: still no blending, and at that
  // density a pixel one device pixel wider than its neighbour does not show.
  function fitScreen(layout) {
    const dpr = window.devicePixelRatio || 1;
    canvas.style.marginLeft = canvas.style.marginTop = '';
    const [wide, high] = rooms[layout]();
    // One CSS pixel spare: the alignment below may move the screen by up to one.
    const fits = Math.max(0.25, Math.min(((wide - 1) * dpr) / canvas.width, ((high - 1) * dpr) / canvas.height));
    const whole = Math.floor(fits);
    const inHand = layout !== 'desktop' && dpr >= 2;
    const scale = whole >= 1 && !inHand && (whole >= 2 || dpr < 2) ? whole : fits;
    canvas.style.width = `${Math.floor(canvas.width * scale) / dpr}px`;
    canvas.style.height = `${Math.floor(canvas.height * scale) / dpr}px`;
    // Start on a device pixel, or every pixel straddles two.
    const at = canvas.getBoundingClientRect();
    const offset = (v) => ((1 - ((v * dpr) % 1)) % 1) / dpr;
    canvas.style.marginLeft = `${offset(at.left)}px`;
    canvas.style.marginTop = `${offset(at.top)}px`;
    document.body.dataset.scale = String(scale);
  }

  // Upright and sideways, the credits open from a button of their own instead of taking a line.
  function placeCredits(layout) {
    const tucked = layout !== 'desktop' && 'popover' in HTMLElement.prototype;
    if (tucked && !credits.popover) credits.popover = 'auto';
    if (!tucked && credits.popover) {
      if (credits.matches(':popover-open')) credits.hidePopover();
      credits.removeAttribute('popover');
    }
    document.body.classList.toggle('tucked-credits', tucked);
  }

  // No fit before the browser has laid the page out of its own accord: measuring earlier, while
  // the page's script runs, makes the browser lay it out there and then, in the same long task.
  // The first fit comes as the first layout is done and before anything is painted.
  let laidOut = false;
  function refit() {
    if (!laidOut) return;
    const layout = layoutFor();
    document.body.dataset.layout = layout;
    placeCredits(layout);
    fitScreen(layout);
  }
  new ResizeObserver((_, observer) => {
    observer.disconnect();
    laidOut = true;
    refit();
  }).observe(fitBox);

  window.addEventListener('resize', refit);
  // A change of zoom or of screen changes the device pixel ratio without a resize on some
  // browsers.
  (function watchPixelRatio() {
    window
      .matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener('change', () => {
        refit();
        watchPixelRatio();
      }, { once: true });
  })();

  // ---- full screen ----
  // Held sideways the screen is at its largest; locking the orientation is refused by most
  // desktop browsers and by any page not in full screen, which changes nothing here.
  const root = document.documentElement;
  const enter = root.requestFullscreen || root.webkitRequestFullscreen;
  const exit = document.exitFullscreen || document.webkitExitFullscreen;
  const current = () => document.fullscreenElement || document.webkitFullscreenElement;
  if (enter && (document.fullscreenEnabled || document.webkitFullscreenEnabled)) {
    fullscreen.hidden = false;
    fullscreen.addEventListener('click', async () => {
      fullscreen.blur(); // the keyboard's Enter and Space stay the game's
      if (current()) {
        await Promise.resolve(exit.call(document)).catch(() => {});
        return;
      }
      await Promise.resolve(enter.call(root, { navigationUI: 'hide' })).catch(() => {});
      if (current() && document.body.classList.contains('touch')) {
        await screen.orientation?.lock?.('landscape').catch(() => {});
      }
    });
    const label = () => {
      fullscreen.textContent = current() ? 'Leave full screen' : 'Full screen';
      try {
        if (!current()) screen.orientation?.unlock?.();
      } catch {
        // no lock to undo
      }
    };
    document.addEventListener('fullscreenchange', label);
    document.addEventListener('webkitfullscreenchange', label);
  }

  window.OQLayout = { refit };
})();
