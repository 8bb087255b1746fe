// The page's start-up: the language, the program's start in a fresh WebAssembly instance once the
// store's lock is held, its close when the browser may end the page, and its start again when the
// page is shown or resumed (the saved game is then resumed, as after any restart of the device).
class VornikPage {
  static WORDS = {
    fr: {
      otherTab: 'La partie est ouverte dans un autre onglet. Elle reprendra ici quand cet onglet sera fermé.',
      ended: 'Vornik est fermé. Touchez l\u2019écran pour le relancer.',
      failed: 'Vornik s\u2019est arrêté sur une erreur. Touchez l\u2019écran pour le relancer.',
      unsupported: 'Ce navigateur ne peut pas faire fonctionner Vornik : il lui faut WebAssembly.',
      up: 'Haut', down: 'Bas', left: 'Gauche', right: 'Droite', action: 'Action', hint: 'Indice',
      fullScreen: 'Plein écran',
    },
    en: {
      otherTab: 'The game is open in another tab. It will go on here once that tab is closed.',
      ended: 'Vornik has closed. Tap the screen to start it again.',
      failed: 'Vornik stopped on an error. Tap the screen to start it again.',
      unsupported: 'This browser cannot run Vornik: it needs WebAssembly.',
      up: 'Up', down: 'Down', left: 'Left', right: 'Right', action: 'Action', hint: 'Hint',
      fullScreen: 'Full screen',
    },
  };

  // As LANGUAGE's list is walked on the desktop: the first French or English entry decides, and
  // English is the language of a player whose list names neither.
  static chooseLanguage(languages) {
    for (const tag of languages) {
      const language = String(tag).toLowerCase().split(/[-_]/)[0];
      if (language === 'fr' || language === 'en') return language;
    }
    return 'en';
  }

  constructor(window) {
    this.window = window;
    const document = window.document, navigator = window.navigator;
    this.language = VornikPage.chooseLanguage(navigator.languages || [navigator.language || '']);
    this.words = VornikPage.WORDS[this.language];
    document.documentElement.lang = this.language;
    this.screen = new VornikScreen(document, this.words, () => this.start());
    this.lock = new VornikDeviceLock('vornik-store');
    // 'idle', 'locking' (another tab holds the store), 'starting', 'running', or 'over' (the
    // program ended by itself: a tap starts it again).
    this.state = 'idle';
    // The browser may end the page: the program was closed and starts again when the page is back.
    this.away = false;
    this.starts = 0;
    this.results = [];
    this.release = null;
    // When each step of the first start was done, for the benchmarks.
    this.marks = {};
    // The page's head started these as early as it could (index.html): the module, the font and
    // a first try for the store's lock (its name is the one the head asks for).
    this.early = window.vornikFetched.lock;
    if (typeof WebAssembly !== 'object') {
      if (this.early) this.early.then((release) => release && release());
      this.screen.say(this.words.unsupported);
      return;
    }
    this.module = window.vornikFetched.module;
    this.module.then(() => this.mark('compiled'), () => {});
    this.font = window.vornikFetched.font;
    this.watchLifecycle();
    this.start();
    // The offline copy is made once the first frame shows: its fetches never compete with the start.
    this.screen.onFirstFrame = () => setTimeout(() => this.offline(), 0);
  }

  // pagehide and freeze, and hidden where the browser freezes no page (and so may end a hidden one
  // without a word): where freeze exists, merely switching tabs does not close.
  watchLifecycle() {
    const window = this.window, document = window.document;
    window.addEventListener('pagehide', () => this.leave());
    window.addEventListener('pageshow', (event) => {
      if (event.persisted) this.come();
    });
    document.addEventListener('freeze', () => this.leave());
    document.addEventListener('resume', () => this.come());
    if (!('onfreeze' in document)) {
      document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'hidden') this.leave();
        else this.come();
      });
    }
  }

  leave() {
    this.away = true;
    // A running program closes at once, its game saved, before this returns.
    if (this.state === 'running' || this.state === 'starting') this.screen.requestClose();
  }

  come() {
    if (!this.away) return;
    this.away = false;
    this.screen.closePending = false;
    if (this.state === 'idle') this.start();
  }

  // The store's lock first; meanwhile the module's run time is set up, and the program starts
  // once the lock, the compiled module and the font are all there.
  start() {
    if (this.state !== 'idle' && this.state !== 'over') return;
    this.state = 'locking';
    const early = this.early;
    this.early = null;
    const locked = this.lock.acquire(() => this.screen.say(this.words.otherTab), early).then((release) => {
      if (this.away) {
        // Hidden meanwhile: started again when the page is back.
        release();
        this.state = 'idle';
        return null;
      }
      this.release = release;
      this.mark('locked');
      this.state = 'starting';
      this.screen.say(null);
      return release;
    });
    this.launch(locked);
  }

  mark(step) {
    if (!this.marks[step]) this.marks[step] = performance.now();
  }

  // A fresh instance of the module: the program's static state as at a first start.
  launch(locked) {
    this.mark('launched');
    const run = { ended: false, module: null, startedAt: 0 };
    const page = {
      language: this.language,
      fontBytes: null,
      show: (bytes, left, top, width, height) => this.screen.show(bytes, left, top, width, height),
      takeInput: () => this.screen.takeInput(),
      waitForInput: (wake) => this.screen.waitForInput(wake),
      programEnded: (result) => this.ended(run, result),
      begun: () => (run.startedAt = performance.now()),
    };
    const begin = (module, font, imports, receive) => {
      this.run = run;
      this.starts++;
      page.fontBytes = font;
      this.screen.begin();
      this.state = 'running';
      // Compiled already: the instance is made at once, without another turn of the page.
      receive(new WebAssembly.Instance(module, imports), module);
    };
    createVornik({
      vornikPage: page,
      instantiateWasm: (imports, receive) => {
        Promise.all([locked, this.module, this.font]).then(([release, module, font]) => {
          if (release) begin(module, font, imports, receive);
        }).catch((error) => this.failed(error, run));
        return {};
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => this.failed(what, run),
    }).then((instance) => {
      if (!run.ended) run.module = instance;
    }, (error) => this.failed(error, run));
  }

  // The running program's memory, in bytes (for the benchmarks).
  get programMemory() {
    return this.run && this.run.module ? this.run.module.HEAPU8.byteLength : 0;
  }

  ended(run, result) {
    if (run.ended) return;
    run.ended = true;
    // The instance is done with: its memory goes with it.
    run.module = null;
    this.results.push(result);
    this.screen.end();
    if (this.release) this.release();
    this.release = null;
    this.state = this.away ? 'idle' : 'over';
    if (this.state === 'over') this.screen.say(this.words.ended);
  }

  failed(error, run) {
    console.error('vornik:', error);
    if (run) this.ended(run, -1);
    else this.state = 'over';
    if (!this.away) this.screen.say(this.words.failed);
  }

  // The site cached for a start without network; only a secure context has service workers.
  offline() {
    const navigator = this.window.navigator;
    if (this.window.isSecureContext && navigator.serviceWorker) {
      navigator.serviceWorker.register('service-worker.js').catch((error) => console.warn('vornik: no offline copy:', error));
    }
  }
}

window.vornikPage = new VornikPage(window);
