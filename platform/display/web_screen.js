// The device's screen in a page: the canvas that shows the program's frames, scaled by CSS by the
// largest whole factor of device pixels that fits, centred; the stylus (Pointer Events: touch, pen
// or mouse, one pointer at a time, captured from press to release); the keys, as the desktop
// window gives them; and below the screen, where there is room, the device's hardware buttons.
//
// The program takes the input one record at a time (web_page.js): six numbers, as web_backend.cpp
// reads them.
class VornikScreen {
  // The record's first number.
  static STYLUS_DOWN = 1;
  static STYLUS_MOVE = 2;
  static STYLUS_UP = 3;
  static KEY = 4;
  static CHARACTER = 5;
  static CLOSE = 6;
  // The device's virtual keys for the keys the desktop window gives the program.
  static NAMED_KEYS = {
    ArrowUp: 0x26, ArrowDown: 0x28, ArrowLeft: 0x25, ArrowRight: 0x27, Home: 0x24, End: 0x23,
    Enter: 0x0d, Tab: 0x09, Escape: 0x1b, Backspace: 0x08,
  };
  // The buttons' row, in CSS pixels: shown only when that much is free below the screen.
  static BUTTONS_HEIGHT = 150;
  // How many frames after a layout the page looks for a late change of the viewport.
  static SETTLING_FRAMES = 30;

  // `words` are the buttons' names in the player's language; `onIdleTap` is told of a tap while no
  // program runs.
  constructor(document, words, onIdleTap) {
    this.document = document;
    this.canvas = document.getElementById('screen');
    // The device's screen is the canvas's backing store, as the page's markup sizes it.
    this.context = this.canvas.getContext('2d');
    this.buttons = document.getElementById('buttons');
    this.message = document.getElementById('message');
    this.onIdleTap = onIdleTap;
    this.queue = [];
    this.wake = null;
    this.accepting = false;
    this.closePending = false;
    this.pointer = null;
    this.lastTaken = null;
    this.longestRun = 0;
    this.firstWaitAt = 0;
    this.frames = 0;
    this.firstFrameAt = 0;
    this.lastFrameAt = 0;
    // Told once, when the page's first frame is drawn.
    this.onFirstFrame = null;
    this.name(words);
    this.listen();
    this.fit();
  }

  // A program starts: what came before is not for it. A close asked for before it ran is its first input.
  begin() {
    this.queue = this.closePending ? [[VornikScreen.CLOSE, 0, 0, 0, 0, 0]] : [];
    this.closePending = false;
    this.accepting = true;
  }

  // The program has ended: nothing is queued for it any more.
  end() {
    this.accepting = false;
    this.queue = [];
    this.wake = null;
    this.pointer = null;
  }

  show(bytes, left, top, width, height) {
    const pixels = new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length), width, height);
    this.context.putImageData(pixels, left, top);
    const now = performance.now();
    if (this.frames++ === 0) {
      this.firstFrameAt = now;
      if (this.onFirstFrame) this.onFirstFrame();
    }
    this.lastFrameAt = now;
  }

  takeInput() {
    const record = this.queue.shift() || null;
    if (record) this.lastTaken = record;
    return record;
  }

  // `wake` winds the program on; called at once when input waits already.
  waitForInput(wake) {
    if (!this.firstWaitAt) this.firstWaitAt = performance.now();
    if (this.queue.length) wake();
    else this.wake = wake;
  }

  // Whether the program waits with nothing to take: the canvas then shows its latest frame.
  get waiting() {
    return this.wake !== null && this.queue.length === 0;
  }

  // The close a desktop's SIGTERM makes, carried out before this returns when a program runs.
  requestClose() {
    if (this.accepting) this.push([VornikScreen.CLOSE, 0, 0, 0, 0, 0]);
    else this.closePending = true;
  }

  push(record) {
    if (!this.accepting) return;
    const last = this.queue[this.queue.length - 1];
    // Of moves in a row only the latest matters.
    if (record[0] === VornikScreen.STYLUS_MOVE && last && last[0] === VornikScreen.STYLUS_MOVE) {
      this.queue[this.queue.length - 1] = record;
    } else {
      this.queue.push(record);
    }
    const wake = this.wake;
    this.wake = null;
    if (!wake) return;
    // The program runs now, within this event, until it waits again: the page's longest such run
    // is what it blocks a frame for.
    const began = performance.now();
    wake();
    this.longestRun = Math.max(this.longestRun, performance.now() - began);
  }

  say(text) {
    this.message.textContent = text || '';
    this.message.hidden = !text;
  }

  name(words) {
    for (const button of this.buttons.querySelectorAll('button')) {
      const label = words[button.dataset.word];
      button.setAttribute('aria-label', label);
      button.title = label;
    }
  }

  listen() {
    const canvas = this.canvas;
    canvas.addEventListener('pointerdown', (event) => this.press(event));
    canvas.addEventListener('pointermove', (event) => {
      if (event.pointerId === this.pointer) this.stylus(VornikScreen.STYLUS_MOVE, event);
    });
    const release = (event) => {
      if (event.pointerId !== this.pointer) return;
      this.pointer = null;
      this.stylus(VornikScreen.STYLUS_UP, event);
    };
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) canvas.addEventListener(type, release);
    // No menu, selection or gesture of the browser's under the stylus.
    for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart']) {
      this.document.addEventListener(type, (event) => event.preventDefault());
    }
    this.document.defaultView.addEventListener('keydown', (event) => this.key(event));
    for (const button of this.buttons.querySelectorAll('button')) {
      button.addEventListener('pointerdown', (event) => {
        event.preventDefault();
        if (button.dataset.key) this.push([VornikScreen.KEY, 0, 0, Number(button.dataset.key), 0, 0]);
        else this.toggleFullScreen();
      });
    }
    const fullScreen = this.buttons.querySelector('[data-word="fullScreen"]');
    const doc = this.document;
    fullScreen.hidden = !(doc.fullscreenEnabled || doc.webkitFullscreenEnabled);
    const view = this.document.defaultView;
    view.addEventListener('resize', () => this.fit());
    view.addEventListener('orientationchange', () => this.fit());
    if (view.visualViewport) view.visualViewport.addEventListener('resize', () => this.fit());
  }

  press(event) {
    if (this.pointer !== null || !event.isPrimary || (event.pointerType === 'mouse' && event.button !== 0)) return;
    event.preventDefault();
    if (!this.accepting) {
      this.onIdleTap();
      return;
    }
    this.pointer = event.pointerId;
    try {
      this.canvas.setPointerCapture(event.pointerId);
    } catch (error) {
      // A pointer that is already gone: its release follows.
    }
    this.stylus(VornikScreen.STYLUS_DOWN, event);
  }

  // The screen pixel under the pointer, kept on the screen while the pointer is captured beyond it.
  stylus(type, event) {
    event.preventDefault();
    const { width, height } = this.canvas, box = this.canvas.getBoundingClientRect();
    const clamp = (value, size) => Math.min(size - 1, Math.max(0, Math.floor(value)));
    const x = clamp(((event.clientX - box.left) * width) / box.width, width);
    const y = clamp(((event.clientY - box.top) * height) / box.height, height);
    this.push([type, x, y, 0, 0, 0]);
  }

  key(event) {
    if (event.isComposing) return;
    if (event.key === 'F11') {
      event.preventDefault();
      this.toggleFullScreen();
      return;
    }
    if (event.altKey || event.metaKey) return;
    let virtualKey = event.ctrlKey ? VornikScreen.controlLetterOf(event) : 0;
    let shift = event.shiftKey;
    // A letter is a key, as on the device, whose character the program's layer makes; its Shift is
    // the case it types, Caps Lock included.
    if (!virtualKey && !event.ctrlKey && /^[a-z]$/i.test(event.key)) {
      virtualKey = event.key.toUpperCase().charCodeAt(0);
      shift = event.key !== event.key.toLowerCase();
    }
    if (!virtualKey) virtualKey = VornikScreen.NAMED_KEYS[event.key] || (/^[0-9]$/.test(event.key) ? event.key.charCodeAt(0) : 0);
    if (virtualKey) {
      event.preventDefault();
      this.push([VornikScreen.KEY, 0, 0, virtualKey, (shift ? 1 : 0) | (event.ctrlKey ? 2 : 0), 0]);
      return;
    }
    // Ctrl with anything else types no text; the keyboard types Latin-1, as the desktop window's.
    if (event.ctrlKey || [...event.key].length !== 1) return;
    const character = event.key.codePointAt(0);
    if (character < 0x20 || character === 0x7f || character > 0xff) return;
    event.preventDefault();
    this.push([VornikScreen.CHARACTER, 0, 0, 0, 0, character]);
  }

  // Ctrl+letter: the letter the key shows, or on a layout without Latin letters the letter of the
  // key's place, as shortcuts are found there.
  static controlLetterOf(event) {
    if (/^[a-z]$/i.test(event.key)) return event.key.toUpperCase().charCodeAt(0);
    const place = /^Key([A-Z])$/.exec(event.code || '');
    return place ? place[1].charCodeAt(0) : 0;
  }

  toggleFullScreen() {
    const doc = this.document, page = doc.documentElement;
    if (doc.fullscreenElement || doc.webkitFullscreenElement) {
      (doc.exitFullscreen || doc.webkitExitFullscreen).call(doc);
    } else if (page.requestFullscreen || page.webkitRequestFullscreen) {
      const asked = (page.requestFullscreen || page.webkitRequestFullscreen).call(page);
      if (asked && asked.catch) asked.catch(() => {});
    }
  }

  // The screen at the largest whole factor of device pixels that fits the viewport, centred on whole
  // device pixels, and the buttons below it when they fit there too.
  fit() {
    const view = this.document.defaultView;
    const ratio = view.devicePixelRatio || 1;
    const width = view.innerWidth, height = view.innerHeight, device = this.canvas;
    const factor = Math.max(1, Math.floor(Math.min((width * ratio) / device.width, (height * ratio) / device.height)));
    const screenWidth = (device.width * factor) / ratio, screenHeight = (device.height * factor) / ratio;
    const withButtons = height - screenHeight >= VornikScreen.BUTTONS_HEIGHT;
    const used = screenHeight + (withButtons ? VornikScreen.BUTTONS_HEIGHT : 0);
    const onPixel = (value) => Math.round(value * ratio) / ratio;
    const left = onPixel((width - screenWidth) / 2), top = onPixel((height - used) / 2);
    Object.assign(this.canvas.style, {
      width: screenWidth + 'px', height: screenHeight + 'px', left: left + 'px', top: top + 'px',
    });
    this.buttons.hidden = !withButtons;
    this.buttons.style.top = top + screenHeight + 'px';
    this.message.style.top = top + screenHeight / 2 + 'px';
    // A window moved to a screen of another density may not be resized: told by the density itself.
    if (this.density) this.density.removeEventListener('change', this.refit);
    this.refit = this.refit || (() => this.fit());
    this.density = view.matchMedia('(resolution: ' + ratio + 'dppx)');
    this.density.addEventListener('change', this.refit);
    this.fitted = { width, height, ratio };
    this.settle(view);
  }

  // A resize may come before the density it brings, and Chromium then tells no listener of the
  // density: the layout is looked at again for a few frames after each one.
  settle(view) {
    this.framesToSettle = VornikScreen.SETTLING_FRAMES;
    if (this.settling) return;
    this.settling = true;
    const look = () => {
      const { width, height, ratio } = this.fitted;
      if ((view.devicePixelRatio || 1) !== ratio || view.innerWidth !== width || view.innerHeight !== height) this.fit();
      if (--this.framesToSettle > 0) view.requestAnimationFrame(look);
      else this.settling = false;
    };
    view.requestAnimationFrame(look);
  }
}
