"""What the web tests and the web benchmarks share: the site served by a server of their own, a
headless Chromium on a fresh profile driven through chromium-driver, the screen's pixels read back
from the canvas, taps by mouse and by touch, and the desktop's headless run for the pixels the page
must show.

Debian's python3-selenium is only seen by Debian's own Python (/usr/bin/python3)."""
import base64
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools', 'web'))
import serve  # noqa: E402

CHROMIUM = '/usr/bin/chromium'
CHROMEDRIVER = '/usr/bin/chromedriver'
WIDTH, HEIGHT = 240, 320
# Bounds against hangs, never timings: a loaded machine may take its time, up to these.
PATIENCE = 60


def missing():
    """Why the browser tests cannot run here, or None."""
    for path, package in ((CHROMIUM, 'chromium'), (CHROMEDRIVER, 'chromium-driver')):
        if not os.access(path, os.X_OK):
            return '%s is missing (Debian package %s)' % (path, package)
    try:
        import selenium  # noqa: F401
    except ImportError:
        return 'python3-selenium is missing'
    return None


def read_png(path):
    """A PNG of 8-bit RGB or RGBA as rows of (r, g, b) tuples, as the snapshots are written."""
    with open(path, 'rb') as file:
        data = file.read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path
    position, chunks, header = 8, [], None
    while position < len(data):
        length, kind = struct.unpack('>I4s', data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            chunks.append(body)
        position += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, 'an unexpected PNG form in ' + path
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(b''.join(chunks))
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[i] = (line[i] + near[2]) & 0xFF
        rows.append([tuple(line[x * step:x * step + 3]) for x in range(width)])
        previous = line
    return rows


def differences(shown, expected, area=(0, 0, WIDTH, HEIGHT)):
    """The pixels of `area` (left, top, right, bottom) where two screens differ, the first few."""
    left, top, right, bottom = area
    found = []
    for y in range(top, bottom):
        for x in range(left, right):
            if shown[y][x] != expected[y][x]:
                found.append((x, y, shown[y][x], expected[y][x]))
    return found


def describe(found):
    head = ', '.join('(%d, %d) shows %s, not %s' % item for item in found[:5])
    return '%d pixels differ: %s' % (len(found), head)


class DesktopRun:
    """The desktop's own program, headless, with the tests' pinned font, on a device folder of its
    own: the pixels the page must show for the same input."""

    def __init__(self, executable, font):
        self.executable = executable
        self.font = font

    def snapshots(self, commands, saved_game=None, language=None):
        """Runs the script `commands` (lines of the headless display's script) and answers the
        snapshot of each `snapshot` line, in order, as rows of pixels."""
        return self.run(commands, saved_game, language)[0]

    def run(self, commands, saved_game=None, language=None):
        """The snapshots, and the saved game the run leaves (None when it leaves none)."""
        folder = tempfile.mkdtemp(prefix='vornik-desktop-')
        try:
            device = os.path.join(folder, 'device')
            saved = os.path.join(device, 'Program Files', 'Vornik', 'Vornik.dta')
            os.makedirs(os.path.dirname(saved))
            if saved_game is not None:
                with open(saved, 'wb') as file:
                    file.write(saved_game)
            lines, shots = [], []
            for command in commands:
                if command == 'snapshot':
                    shots.append(os.path.join(folder, 'shot%d.png' % len(shots)))
                    command = 'snapshot ' + shots[-1]
                lines.append(command)
            script = os.path.join(folder, 'script')
            with open(script, 'w') as file:
                file.write('\n'.join(lines) + '\n')
            environment = {'PATH': '/usr/bin:/bin', 'HOME': folder, 'VORNIK_DEVICE_DIR': device,
                           'VORNIK_DISPLAY': 'headless', 'VORNIK_FONT': self.font, 'VORNIK_SCRIPT': script}
            if language:
                environment['LANGUAGE'] = language
                environment['LANG'] = 'en_US.UTF-8'
            subprocess.run([self.executable], env=environment, check=True, timeout=PATIENCE,
                           stdout=subprocess.DEVNULL)
            left = None
            if os.path.exists(saved):
                with open(saved, 'rb') as file:
                    left = file.read()
            return [read_png(shot) for shot in shots], left
        finally:
            shutil.rmtree(folder, ignore_errors=True)


def saved_game(colours, holes, secret, rows=()):
    """The saved game's bytes, little-endian as the program writes them: the header, the secret's
    record, then each scored row's (pegs, misplaced, well placed)."""
    def record(pegs, misplaced=0, well_placed=0):
        return struct.pack('<H%dHHH' % len(pegs), len(pegs), *pegs, misplaced, well_placed)
    data = struct.pack('<HHHiH', colours, holes, 10, 1, len(rows)) + record(secret)
    for pegs, misplaced, well_placed in rows:
        data += record(pegs, misplaced, well_placed)
    return data


class Browser:
    """A headless Chromium on a fresh profile, its window `size` CSS pixels, with `languages` as
    navigator.languages."""

    def __init__(self, size=(600, 900), languages='fr-FR,fr', arguments=()):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        self.profile = tempfile.mkdtemp(prefix='vornik-chromium-')
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        flags = ['--headless=new', '--user-data-dir=' + self.profile, '--window-size=%d,%d' % size,
                 '--lang=' + languages.split(',')[0], '--no-first-run', '--disable-gpu',
                 # A container's /dev/shm is often too small for the browser's shared memory.
                 '--disable-dev-shm-usage']
        # Chromium's sandbox refuses to run as root; anyone else keeps it.
        if os.geteuid() == 0:
            flags.append('--no-sandbox')
        for flag in flags + list(arguments):
            options.add_argument(flag)
        options.add_experimental_option('prefs', {'intl.accept_languages': languages})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.set_script_timeout(PATIENCE)
        self.cdp('Emulation.setUserAgentOverride', {'userAgent': self.driver.execute_script('return navigator.userAgent'),
                                                    'acceptLanguage': languages})

    def close(self):
        """Once, however often it is called."""
        driver, self.driver = self.driver, None
        try:
            if driver:
                driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def cdp(self, command, parameters=None):
        return self.driver.execute_cdp_cmd(command, parameters or {})

    def script(self, source, *arguments):
        return self.driver.execute_script(source, *arguments)

    def open(self, url):
        self.driver.get(url)

    def wait_for(self, condition, what, patience=PATIENCE):
        """Polls `condition` (a function of the browser) until it is true."""
        deadline = time.monotonic() + patience
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError('waited %d s for %s' % (patience, what))
            time.sleep(0.05)

    def program_waits(self):
        """Whether the page's program waits for input with none queued: the canvas then shows its
        latest frame."""
        return self.script('return !!(window.vornikPage && vornikPage.state === "running" && vornikPage.screen.waiting)')

    def wait_until_waiting(self, what='the program to wait for input'):
        self.wait_for(self.program_waits, what)

    def pixels(self):
        """The canvas's backing store, 240 x 320, as rows of (r, g, b)."""
        encoded = self.script('''
            const canvas = document.getElementById('screen');
            const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            let text = '';
            for (let i = 0; i < data.length; i += 4) text += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
            return btoa(text);''')
        raw = base64.b64decode(encoded)
        return [[tuple(raw[(y * WIDTH + x) * 3:(y * WIDTH + x) * 3 + 3]) for x in range(WIDTH)] for y in range(HEIGHT)]

    def screen_point(self, x, y):
        """The page's point (CSS pixels) at the centre of screen pixel (x, y)."""
        box = self.script('const b = document.getElementById("screen").getBoundingClientRect();'
                          'return [b.left, b.top, b.width, b.height];')
        return box[0] + (x + 0.5) * box[2] / WIDTH, box[1] + (y + 0.5) * box[3] / HEIGHT

    def click(self, x, y):
        """The mouse's left button pressed and released over screen pixel (x, y)."""
        page_x, page_y = self.screen_point(x, y)
        for kind in ('mouseMoved', 'mousePressed', 'mouseReleased'):
            self.cdp('Input.dispatchMouseEvent', {'type': kind, 'x': page_x, 'y': page_y, 'button': 'left',
                                                  'buttons': 1 if kind == 'mousePressed' else 0, 'clickCount': 1})

    def touch(self, x, y):
        """A finger's tap on screen pixel (x, y)."""
        page_x, page_y = self.screen_point(x, y)
        point = {'x': page_x, 'y': page_y, 'id': 1, 'radiusX': 4, 'radiusY': 4, 'force': 1}
        self.cdp('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [point]})
        self.cdp('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    def key(self, key, code, virtual_key, text=''):
        for kind in ('keyDown', 'keyUp'):
            self.cdp('Input.dispatchKeyEvent', {'type': kind if text or kind == 'keyUp' else 'rawKeyDown',
                                                'key': key, 'code': code, 'windowsVirtualKeyCode': virtual_key,
                                                'text': text if kind == 'keyDown' else ''})

    def put_in_store(self, origin, files):
        """Files of the device's store, put in the site's storage (a path from the store's root to
        its bytes) before the page starts: the store keeps them as the page's own store does."""
        self.open(origin + '/licences.txt')
        for path, data in files.items():
            self.script('localStorage.setItem(arguments[0], arguments[1])', 'vornik:store:' + path,
                        'f666:' + base64.b64encode(data).decode('ascii'))

    def stored(self, path):
        """A file of the store as the site's storage holds it, or None."""
        value = self.script('return localStorage.getItem(arguments[0])', 'vornik:store:' + path)
        if value is None:
            return None
        return base64.b64decode(value.split(':', 1)[1])


class Site:
    """The built site, served on a free port of 127.0.0.1 by a server of the test's own."""

    def __init__(self, folder):
        self.folder = folder
        self.server = serve.Server(folder)
        self.origin = 'http://127.0.0.1:%d' % self.server.port

    def stop(self):
        self.server.stop()
