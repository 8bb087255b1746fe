// One running copy of the program per store: the tabs of one site share its storage, so one tab at
// a time holds the store's lock, from before its program starts until after it has ended (its game
// saved). The Web Locks API holds it; where the page is no secure context (plain http from another
// machine) and has no Web Locks, a key of the storage does, which its holder keeps fresh (a
// heartbeat) and answers for on a broadcast channel, so that a holder that died is told from one
// that merely sleeps in a background tab.
class VornikDeviceLock {
  static KEY = 'vornik:lock';
  // A heartbeat this old is asked after; a holder that then says nothing within ANSWER is gone.
  static STALE = 3000;
  static ANSWER = 1000;
  static BEAT = 1000;

  constructor(name) {
    this.name = name;
  }

  // Resolves with the function that releases the lock once it is held; `onWait` is called first
  // when another tab holds it. `early` is a first try already made (the page's head makes one, so
  // that the lock is there before the program is): its release, or null when the lock was taken.
  acquire(onWait, early) {
    if (window.isSecureContext && navigator.locks) return this.webLock(onWait, early);
    return this.keyLock(onWait);
  }

  webLock(onWait, early) {
    const tried = early || new Promise((held) => {
      navigator.locks.request(this.name, { ifAvailable: true }, (lock) => {
        if (!lock) return held(null);
        return new Promise((release) => held(release));
      });
    });
    return tried.then((release) => release || new Promise((granted) => {
      onWait();
      navigator.locks.request(this.name, () => new Promise((release) => granted(release)));
    }));
  }

  keyLock(onWait) {
    let storage;
    try {
      storage = window.localStorage;
      storage.getItem(VornikDeviceLock.KEY);
    } catch (error) {
      // No storage, so no store to keep one copy of.
      return Promise.resolve(() => {});
    }
    const me = Math.random().toString(36).slice(2) + Date.now().toString(36);
    const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(this.name) : null;
    const holder = () => {
      try {
        const entry = JSON.parse(storage.getItem(VornikDeviceLock.KEY));
        return entry && typeof entry.owner === 'string' && typeof entry.beat === 'number' ? entry : null;
      } catch (error) {
        return null;
      }
    };
    const beat = () => {
      try {
        storage.setItem(VornikDeviceLock.KEY, JSON.stringify({ owner: me, beat: Date.now() }));
      } catch (error) {
        // A full storage keeps the older beat: the channel still answers for this holder.
      }
    };
    return new Promise((granted) => {
      let waited = false, claiming = false, held = false, timer = 0, lastAnswer = 0, asked = 0;
      const hold = () => {
        held = true;
        clearTimeout(timer);
        window.removeEventListener('storage', look);
        const heart = setInterval(beat, VornikDeviceLock.BEAT);
        if (channel) {
          channel.onmessage = (message) => {
            if (!message.data || !message.data.ask) return;
            beat();
            channel.postMessage({ here: me });
          };
        }
        granted(() => {
          clearInterval(heart);
          if (channel) channel.close();
          const entry = holder();
          if (entry && entry.owner === me) storage.removeItem(VornikDeviceLock.KEY);
        });
      };
      const wait = (after) => {
        if (!waited) onWait();
        waited = true;
        clearTimeout(timer);
        timer = setTimeout(look, after);
      };
      const claim = () => {
        claiming = true;
        asked = 0;
        beat();
        // Two tabs may claim at once: the one whose claim stands a moment later holds it.
        setTimeout(() => {
          claiming = false;
          const entry = holder();
          if (entry && entry.owner === me) hold();
          else wait(VornikDeviceLock.ANSWER / 2);
        }, 100);
      };
      if (channel) {
        channel.onmessage = (message) => {
          if (message.data && message.data.here) lastAnswer = Date.now();
        };
      }
      function look() {
        if (held || claiming) return;
        const entry = holder(), now = Date.now();
        if (!entry || entry.owner === me) return claim();
        if (now - entry.beat < VornikDeviceLock.STALE || now - lastAnswer < VornikDeviceLock.STALE) {
          asked = 0;
          return wait(VornikDeviceLock.ANSWER / 2);
        }
        // A heartbeat gone still: asked once, and taken over when nobody answers.
        if (!channel) return claim();
        if (!asked) {
          asked = now;
          channel.postMessage({ ask: me });
        }
        if (now - asked < VornikDeviceLock.ANSWER) return wait(VornikDeviceLock.ANSWER - (now - asked));
        return claim();
      }
      window.addEventListener('storage', look);
      look();
    });
  }
}
