// The saved game in the page's localStorage, kept by one tab at a time, and the lines under the
// screen that tell the player when the game is not saved. The program reaches it through the
// global OQ_SAVES (src/console/web/page_bridge.cpp); the save's text is the program's business.
'use strict';

(function () {
  // Another volume's game is kept under keys of its own (forVolume), apart from ours.
  let SAVE_KEY = 'orbitalquiz.saved-game';
  // Saves that could not be used are kept as BAD_KEY, BAD_KEY-2, ... up to BAD_KEPT of them, the
  // order they were set aside in under BAD_ORDER_KEY; the next takes the oldest one's place.
  let BAD_KEY = 'orbitalquiz.saved-game.bad';
  const BAD_KEPT = 10;
  let BAD_ORDER_KEY = 'orbitalquiz.saved-game.bad-order';
  const badKey = (n) => (n === 1 ? BAD_KEY : `${BAD_KEY}-${n}`);
  // Only where the browser has no Web Locks (a page served over plain http to another machine).
  const OWNER_KEY = 'orbitalquiz.owner';
  const LOCK_NAME = 'orbitalquiz.saved-game';
  const notes = document.getElementById('saved-game-notes');

  // Every storage call may throw: storage turned off, a private window, a full quota.
  function storage() {
    try {
      return window.localStorage || null;
    } catch {
      return null;
    }
  }

  // ---- the tab that keeps the game ----
  // A Web Lock is held for the tab's life and freed by the browser when the tab goes, however it
  // goes (closed, reloaded, discarded, crashed). A reload's new page may ask while the old one is
  // still being torn down, so it waits a moment for the lock; a second tab waits as long and
  // then plays unsaved.
  const LOCK_WAIT_MS = 1000;
  let heartbeat = null; // the owner record's id, where the fallback is used

  // True when this tab holds the lock, false when another tab does, null when there are no locks.
  function claimByLock() {
    return new Promise((resolve) => {
      navigator.locks
        .request(LOCK_NAME, { signal: AbortSignal.timeout(LOCK_WAIT_MS) }, () => {
          resolve(true);
          return new Promise(() => {}); // held until the tab goes
        })
        // Out of time: another tab holds it. Anything else: the locks are not for this page.
        .catch((e) => resolve(e.name === 'TimeoutError' || e.name === 'AbortError' ? false : null));
    });
  }

  // Without Web Locks: an owner record the owning tab renews every few seconds; a record older
  // than STALE_MS belongs to a tab that is gone (or asleep long enough to lose the game to the
  // one now in front).
  const RENEW_MS = 2000;
  const STALE_MS = 10000;

  function ownerRecord(store) {
    try {
      return JSON.parse(store.getItem(OWNER_KEY)) || null;
    } catch {
      return null;
    }
  }

  function stillOwner(store) {
    const record = ownerRecord(store);
    if (!record || record.id === heartbeat || Date.now() - record.at > STALE_MS) {
      store.setItem(OWNER_KEY, JSON.stringify({ id: heartbeat, at: Date.now() }));
      return true;
    }
    return false;
  }

  function claimByHeartbeat(store) {
    heartbeat = `${Date.now()}-${Math.random()}`;
    if (!stillOwner(store)) return false;
    setInterval(() => {
      try {
        if (ownerRecord(store)?.id === heartbeat) stillOwner(store);
      } catch {}
    }, RENEW_MS);
    window.addEventListener('pagehide', () => {
      try {
        if (ownerRecord(store)?.id === heartbeat) store.removeItem(OWNER_KEY);
      } catch {}
    });
    return true;
  }

  // A line under the screen, for as long as the page is open.
  function note(text) {
    const line = document.createElement('p');
    line.textContent = text;
    notes.append(line);
    notes.hidden = false;
  }
  const UNSAVED = 'Your game will not be saved';

  // Whether this tab keeps the game; if not, says why under the screen.
  async function claim() {
    const store = storage();
    let owner = false;
    try {
      if (store) {
        store.getItem(SAVE_KEY);
        owner = navigator.locks ? await claimByLock() : null;
        owner ??= claimByHeartbeat(store);
        if (!owner) note('Another game is running in another tab or window: this one will not be saved.');
        return owner;
      }
    } catch {}
    note(`${UNSAVED}: this browser does not let the page keep anything (storage is turned off or private).`);
    return false;
  }
  // Asked as the page loads, while the program downloads: opening the storage and taking the
  // lock cost a first visit tens of milliseconds that would otherwise hold back the first screen.
  const claimed = claim();

  window.OQ_SAVES = {
    // The game of the volume `id` (its content hash) is kept from here on, never ours.
    forVolume(id) {
      SAVE_KEY = `orbitalquiz.volume-${id}.saved-game`;
      BAD_KEY = `${SAVE_KEY}.bad`;
      BAD_ORDER_KEY = `${SAVE_KEY}.bad-order`;
    },
    // Whether this tab keeps the game (asked once, as the page loads).
    claim() {
      return claimed;
    },
    // Whether a game waits in the storage; quietly false when the storage cannot be read, which
    // the claim says under the screen.
    has() {
      try {
        return storage()?.getItem(SAVE_KEY) != null;
      } catch {
        return false;
      }
    },
    // The saved text, or null when there is none or it cannot be read (said under the screen).
    load() {
      try {
        return storage().getItem(SAVE_KEY);
      } catch {
        note(`From here on this game is not saved: the browser's storage could not be read.`);
        return null;
      }
    },
    // Whether the text was kept; when not, says why, and this tab saves no more.
    store(text) {
      try {
        const store = storage();
        if (heartbeat !== null && !stillOwner(store)) {
          note(`From here on this game is not saved: another tab or window has taken OrbitalQuiz over.`);
          return false;
        }
        store.setItem(SAVE_KEY, text);
        return true;
      } catch {
        // An older state of this game left behind would be offered after a reload, even once
        // this game has ended.
        try {
          storage().removeItem(SAVE_KEY);
        } catch {}
        note(`From here on this game is not saved: the browser's storage is full or refused it.`);
        return false;
      }
    },
    remove() {
      try {
        storage().removeItem(SAVE_KEY);
      } catch {}
    },
    // Moves an unusable save to the first free bad key (or the oldest one's) and says so; false
    // when it could not be moved, and is left where it was.
    setAside(problem) {
      try {
        const store = storage();
        const text = store.getItem(SAVE_KEY);
        let order;
        try {
          order = JSON.parse(store.getItem(BAD_ORDER_KEY));
        } catch {}
        const keys = Array.from({ length: BAD_KEPT }, (_, i) => badKey(i + 1));
        // Saves set aside before the order was kept (or with it lost) count as older, by number.
        order = Array.isArray(order) ? order.filter((key) => keys.includes(key) && store.getItem(key) !== null) : [];
        order = [...keys.filter((key) => !order.includes(key) && store.getItem(key) !== null), ...order];
        let key = keys.find((k) => store.getItem(k) === null);
        const removed = key === undefined;
        if (removed) key = order[0];
        if (text !== null) store.setItem(key, text);
        store.setItem(BAD_ORDER_KEY, JSON.stringify([...order.filter((k) => k !== key), key]));
        store.removeItem(SAVE_KEY);
        note(`Your saved game could not be read (${problem}); it is kept in this site's storage as ${key}. A new game starts.`);
        if (removed) note(`Only ${BAD_KEPT} unreadable saved games are kept: the oldest, kept as ${key}, was removed to make room.`);
        return true;
      } catch {
        note(`Your saved game could not be read (${problem}) nor moved aside: it stays as it is, and this game will not be saved.`);
        return false;
      }
    },
  };
})();
