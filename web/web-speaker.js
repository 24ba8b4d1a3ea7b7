// The PC speaker in Web Audio: one square-wave oscillator, whose phase runs on across frequency
// changes, switched by a gain and filtered like the terminal's speaker (a one-pole low-pass as a
// small speaker's cone, then a DC blocker). Changes arrive stamped with the program's clock
// (performance.now()) and are scheduled on the audio clock, so each step of a figure lasts what
// the program meant however late the page's timers wake. Audio exists only while the player has
// sound on, and runs only while something plays.
'use strict';

class WebSpeaker {
  // The audio clock runs this far ahead of the program's, so a change is never scheduled late. A
  // page that stalls for longer makes it grow, up to MAX_LEAD_S.
  static LEAD_S = 0.03;
  static MAX_LEAD_S = 0.15;
  // After this long in silence the audio context is suspended: no audio work while nothing plays.
  static REST_MS = 3000;
  // Changes made while the context is being built wait this long at most.
  static WAIT_MS = 2000;

  constructor() {
    this.ctx = null;
    this.figures = { amplitude: 0.3, lowPassHz: 5000, dcBlockHz: 10 };
    this.offsetS = null; // audio time minus program time, in seconds
    this.leadS = WebSpeaker.LEAD_S;
    this.on = false;
    this.restTimer = null;
    this.wanted = false; // the player's choice of sound, told by the program
    this.building = false;
    this.waiting = []; // [atMs, hz] changes made while the context is being built
    document.addEventListener('visibilitychange', () => this.hidden());
  }

  // The level and filter corners, from the program (the terminal speaker's figures).
  describe(amplitude, lowPassHz, dcBlockHz) {
    this.figures = { amplitude, lowPassHz, dcBlockHz };
  }

  // The player's choice of sound. Off: no audio context at all (a context costs CPU while it
  // merely exists). On: the context is built once the frame answering the key is painted, because
  // building one can take a fifth of a second; changes that come meanwhile wait for it.
  choose(on) {
    this.wanted = on;
    if (!on) {
      this.close();
      return;
    }
    if (this.ctx || this.building) return;
    this.building = true;
    requestAnimationFrame(() =>
      setTimeout(() => {
        this.building = false;
        if (this.wanted && !this.ctx) this.build();
      }, 0),
    );
  }

  build() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      // A browser without Web Audio plays the game silent.
      this.wanted = false;
      this.waiting.length = 0;
      return;
    }
    const ctx = new Context();
    const rate = ctx.sampleRate;
    // The same difference equations as the terminal's synthesiser, with coefficients for this
    // sample rate: y += g (x - y), and y = x - x1 + p y1.
    const g = 1 - Math.exp((-2 * Math.PI * this.figures.lowPassHz) / rate);
    const p = 1 - (2 * Math.PI * this.figures.dcBlockHz) / rate;
    this.osc = ctx.createOscillator();
    this.osc.type = 'square';
    this.gain = ctx.createGain();
    this.gain.gain.value = 0;
    const lowPass = ctx.createIIRFilter([g], [1, -(1 - g)]);
    const dcBlock = ctx.createIIRFilter([1, -1], [1, -p]);
    this.osc.connect(this.gain).connect(lowPass).connect(dcBlock).connect(ctx.destination);
    this.osc.start();
    this.ctx = ctx;
    // A figure that began while the context was being built plays now, its steps at their
    // lengths.
    for (const [atMs, hz] of this.waiting.splice(0)) this.change(atMs, hz);
    this.rest();
  }

  close() {
    clearTimeout(this.restTimer);
    this.waiting.length = 0;
    if (!this.ctx) return;
    this.ctx.close();
    this.ctx = null;
    this.offsetS = null;
    this.leadS = WebSpeaker.LEAD_S;
    this.on = false;
  }

  // A key or a touch. Some browsers let a suspended context resume only inside a gesture: the
  // speaker is made ready for the sound the key may bring.
  gestured() {
    const ctx = this.ctx;
    if (!ctx || ctx.state !== 'suspended' || document.hidden) return;
    ctx.resume();
    this.rest();
  }

  // No audio work in a page nobody sees; the next sound or gesture brings it back.
  hidden() {
    if (this.ctx && document.hidden) this.ctx.suspend();
  }

  // After REST_MS of silence the context is suspended.
  rest() {
    clearTimeout(this.restTimer);
    if (this.on) return;
    const ctx = this.ctx;
    this.restTimer = setTimeout(() => {
      if (!this.on && ctx.state === 'running') ctx.suspend();
    }, WebSpeaker.REST_MS);
  }

  // The speaker plays `hz` (0: silence) from program time `atMs` on.
  change(atMs, hz) {
    if (!this.wanted) return;
    const ctx = this.ctx;
    if (!ctx) {
      // Only the last moments wait (a hidden page builds nothing until it is shown again).
      while (this.waiting.length > 0 && atMs - this.waiting[0][0] > WebSpeaker.WAIT_MS) this.waiting.shift();
      this.waiting.push([atMs, hz]);
      return;
    }
    if (ctx.state === 'suspended' && !document.hidden) ctx.resume();
    clearTimeout(this.restTimer);
    const t = this.audioTime(atMs);
    if (hz > 0) {
      this.osc.frequency.setValueAtTime(hz, t);
      if (!this.on) this.gain.gain.setValueAtTime(this.figures.amplitude, t);
      this.on = true;
    } else {
      if (this.on) this.gain.gain.setValueAtTime(0, t);
      this.on = false;
      this.rest();
    }
  }

  // A figure keeps one mapping from its first change to its last, so its steps keep their
  // lengths; a new figure maps afresh, its first change leadS ahead of the audio clock (its stamp
  // may be a little old when the page was busy), so the two clocks never drift apart. When the
  // page stalls longer than the lead in the middle of a figure, the rest of the figure moves later
  // by the stall, and later figures get a longer lead.
  audioTime(atMs) {
    const now = this.ctx.currentTime;
    const mapped = this.offsetS === null ? -1 : atMs / 1000 + this.offsetS;
    const stale = mapped < now || mapped > now + 4 * this.leadS;
    if (this.offsetS === null || (!this.on && stale)) {
      this.offsetS = now + this.leadS - atMs / 1000;
      return now + this.leadS;
    }
    if (mapped < now) {
      this.offsetS += now - mapped;
      this.leadS = Math.min(WebSpeaker.MAX_LEAD_S, this.leadS * 2);
      return now;
    }
    return mapped;
  }
}
