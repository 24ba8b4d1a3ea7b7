// Which taps on the on-screen keys reach the game. The game keeps keys typed while a verdict's
// tone plays and takes the first as "any key", so a second tap meant for the answer (a double tap,
// a finger that bounces) would skip the verdict and the right answer. After a tap the keys take no
// further tap until the screen offers other keys, or until HOLD_MS has passed (so a tap the game
// ignored cannot freeze them); a key that has just appeared ignores taps for its first FRESH_MS.
// The keyboard keeps the game's own rules.
'use strict';

class TapGuard {
  static HOLD_MS = 1000;
  static FRESH_MS = 300;

  constructor() {
    this.appearedAt = new Map(); // key -> when it was first offered, in ms
    this.tappedAt = null; // the last tap that reached the game, until the keys change
  }

  // The screen offers `keys` (a string of key characters) from time `now` on. A key offered
  // before keeps its age; a change of keys ends the hold of the last tap.
  offered(keys, now) {
    const ages = new Map();
    for (const key of keys) ages.set(key, this.appearedAt.get(key) ?? now);
    if (keys !== this.keys) this.tappedAt = null;
    this.keys = keys;
    this.appearedAt = ages;
  }

  // Whether a tap on `key` at time `now` goes to the game; a tap that does holds the keys.
  take(key, now) {
    if (this.tappedAt !== null && now - this.tappedAt < TapGuard.HOLD_MS) return false;
    const appeared = this.appearedAt.get(key);
    if (appeared === undefined || now - appeared < TapGuard.FRESH_MS) return false;
    this.tappedAt = now;
    return true;
  }
}
