// The on-screen keys' guard against double taps (web/tap-guard.js), on a table of tap sequences.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import vm from 'node:vm';

const source = readFileSync(new URL('../../web/tap-guard.js', import.meta.url), 'utf8');
const TapGuard = vm.runInNewContext(`${source}\nTapGuard`);

// Each step offers keys or taps one at a time in ms; `taken` lists which taps reached the game.
const cases = [
  {
    name: 'a second tap on the answer, now where Continue appeared, is dropped',
    steps: [['offer', '1234Q', 0], ['tap', '1', 1000], ['offer', ' ', 1040], ['tap', ' ', 1150]],
    taken: [true, false],
  },
  {
    name: 'while the keys stay the same (a verdict tone playing), a second tap is dropped',
    steps: [['offer', '1234Q', 0], ['tap', '1', 1000], ['tap', '1', 1700]],
    taken: [true, false],
  },
  {
    name: 'a second later the keys take taps again, though the game ignored the first',
    steps: [['offer', '1234Q', 0], ['tap', '1', 1000], ['tap', '2', 2000]],
    taken: [true, true],
  },
  {
    name: 'a key that has just appeared takes a tap from its 300th ms on',
    steps: [['offer', 'CM', 0], ['tap', 'C', 299], ['tap', 'C', 300]],
    taken: [false, true],
  },
  {
    name: 'new keys end the hold; a key offered before keeps its age, a new one is fresh',
    steps: [['offer', 'YN', 0], ['tap', 'Y', 500], ['offer', 'YNQ', 600], ['tap', 'Q', 650], ['tap', 'N', 950]],
    taken: [true, false, true],
  },
  {
    name: 'a key no longer offered takes nothing',
    steps: [['offer', '12', 0], ['offer', ' ', 500], ['tap', '1', 900]],
    taken: [false],
  },
];

for (const c of cases) {
  test(c.name, () => {
    const guard = new TapGuard();
    const taken = [];
    for (const [what, key, at] of c.steps) {
      if (what === 'offer') guard.offered(key, at);
      else taken.push(guard.take(key, at));
    }
    assert.deepEqual(taken, c.taken);
  });
}
