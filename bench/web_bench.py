#!/usr/bin/python3
"""The web build's figures, in one run, for scripts/bench: what the first visit transfers
(compressed with gzip, each file once), the navigation to the first frame against an empty page
with a 240 x 320 canvas and a trivial WebAssembly module, a tap to its frame, the longest the
program holds the page, and the tab's memory after a whole game; each against its budget.

Usage: web_bench.py SITE RUNS
"""
import gzip
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
import web_support as web  # noqa: E402

PEER_KIB = 48
FRAME_MS = 1000 / 60

# An empty page: the canvas, and a module of one function whose answer it draws with.
TRIVIAL_WASM = bytes([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, 0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7f,
                      0x03, 0x02, 0x01, 0x00, 0x07, 0x05, 0x01, 0x01, 0x66, 0x00, 0x00, 0x0a, 0x06, 0x01, 0x04,
                      0x00, 0x41, 0x2a, 0x0b])
EMPTY_PAGE = '''<!DOCTYPE html><html><head><meta charset="utf-8"><title>empty</title></head><body>
<canvas id="screen" width="240" height="320"></canvas><script>
WebAssembly.instantiateStreaming(fetch('trivial.wasm')).then(({instance}) => {
  const context = document.getElementById('screen').getContext('2d');
  context.fillStyle = 'rgb(' + instance.exports.f() + ',0,0)';
  context.fillRect(0, 0, 240, 320);
  window.firstFrameAt = performance.now();
});
</script></body></html>'''


def first_visit(site):
    """Every file the first visit asked for, the service worker's caching included, each once."""
    server = web.Site(site)
    browser = web.Browser()
    try:
        browser.open(server.origin + '/')
        browser.wait_until_waiting('the first frame')
        browser.wait_for(lambda: browser.script('return !!navigator.serviceWorker.controller'), 'the service worker')
        browser.script('return document.fonts.ready')
        paths = sorted(set(path.split('?')[0] for path in server.server.httpd.requested))
    finally:
        browser.close()
        server.stop()
    total = 0
    for path in paths:
        name = 'index.html' if path == '/' else path.lstrip('/')
        with open(os.path.join(site, name), 'rb') as file:
            total += len(gzip.compress(file.read(), 9))
    return paths, total


# When each step of our page's start was done, from the navigation's start: its scripts run, the
# store's lock held, the compiled module seen (once its scripts have run), the program started.
STEPS = ('[vornikPage.marks.launched, vornikPage.marks.locked, vornikPage.marks.compiled, '
         'vornikPage.run.startedAt]')


def first_frames(site, expression, steps=None):
    """The first frame of a first visit on a fresh profile, and of the visit after it; each visit's
    steps (STEPS) appended to `steps` when given."""
    server = web.Site(site)
    browser = web.Browser()
    try:
        times = []
        for _ in range(2):
            browser.open(server.origin + '/')
            times.append(browser.wait_for(lambda: browser.script('return ' + expression), 'the first frame'))
            if steps is not None:
                steps.append(browser.script('return ' + STEPS))
            browser.script('return document.fonts.ready')
            if len(times) == 1 and 'vornikPage' in expression:
                browser.wait_for(lambda: browser.script('return !!navigator.serviceWorker.controller'),
                                 'the service worker')
        return times
    finally:
        browser.close()
        server.stop()


def whole_game(site):
    """A tap's latency over a whole game, the longest run of the program, and the memory after it:
    the code yellow, blue, white; nine rows of one colour each, the tenth the code, the box's OK."""
    server = web.Site(site)
    browser = web.Browser(arguments=['--enable-precise-memory-info'])
    try:
        browser.put_in_store(server.origin, {'Program Files/Vornik/Vornik.dta': web.saved_game(6, 3, [2, 5, 0])})
        browser.open(server.origin + '/')
        browser.wait_until_waiting('the first frame')
        start = browser.script('return [vornikPage.run.startedAt, vornikPage.screen.firstWaitAt]')
        browser.script('''window.tapTimes = [];
            window.addEventListener('pointerdown', (event) => { window.tappedAt = event.timeStamp; }, true);''')
        latencies = []

        def tap(x, y):
            before = browser.script('return vornikPage.screen.frames')
            browser.click(x, y)
            browser.wait_until_waiting()
            shown = browser.script('return [vornikPage.screen.frames, vornikPage.screen.lastFrameAt, window.tappedAt]')
            if shown[0] > before:
                latencies.append(shown[1] - shown[2])

        for row in range(10):
            y = 29 + 24 * row + 10
            for hole in range(3):
                colour = row % 6 if row < 9 else (2, 5, 0)[hole]
                x = 4 + 24 * hole + 10
                tap(x, y)
                top = 320 - 122 if y + 122 > 320 else y
                tap(x + 21, top + 1 + 20 * colour + 10)
            tap(84, 307)
        tap(120, 182)
        heap = browser.cdp('Runtime.getHeapUsage')['usedSize']
        memory = browser.script('return vornikPage.programMemory')
        longest = browser.script('return vornikPage.screen.longestRun')
        return latencies, start[1] - start[0], longest, heap, memory
    finally:
        browser.close()
        server.stop()


def main(arguments):
    site, runs = arguments[0], int(arguments[1])
    reason = web.missing()
    if reason:
        print('web: not measured: ' + reason)
        return 0
    paths, total = first_visit(site)
    print('web: the first visit transfers %.1f KiB compressed with gzip, each file once (%s); '
          'the peer\'s Guess, %d KiB (budget <= 512 KiB: %s)'
          % (total / 1024, ' '.join(paths), PEER_KIB, 'met' if total <= 512 * 1024 else 'NOT met'))

    empty = tempfile.mkdtemp(prefix='vornik-empty-')
    with open(os.path.join(empty, 'index.html'), 'w') as file:
        file.write(EMPTY_PAGE)
    with open(os.path.join(empty, 'trivial.wasm'), 'wb') as file:
        file.write(TRIVIAL_WASM)
    ours, theirs, steps = [], [], []
    for _ in range(runs):
        steps.append([])
        ours.append(first_frames(site, 'vornikPage.screen.firstFrameAt', steps[-1]))
        theirs.append(first_frames(empty, 'window.firstFrameAt'))
    for visit, name in ((0, 'a first visit on a fresh profile'), (1, 'the visit after it')):
        our_ms = statistics.median(times[visit] for times in ours)
        their_ms = statistics.median(times[visit] for times in theirs)
        print('web: navigation to the first frame, %s (median of %d): %.1f ms; an empty page with a '
              '240 x 320 canvas and a trivial module, %.1f ms: %.2f x (budget <= 2: %s)'
              % (name, runs, our_ms, their_ms, our_ms / their_ms, 'met' if our_ms <= 2 * their_ms else 'NOT met'))
        step = [statistics.median(run[visit][i] for run in steps) for i in range(4)]
        print('web:   where its time goes (medians): the page\'s scripts run at %.1f ms, the store\'s lock held at '
              '%.1f, the compiled module seen at %.1f, the program started at %.1f, its first frame %.1f ms later'
              % (*step, statistics.median(times[visit] - run[visit][3] for times, run in zip(ours, steps))))

    latencies, start_run, longest, heap, memory = whole_game(site)
    print('web: a tap to its frame over a whole game (%d taps): median %.2f ms, longest %.2f ms '
          '(budget within one animation frame, %.1f ms: %s)'
          % (len(latencies), statistics.median(latencies), max(latencies), FRAME_MS,
             'met' if max(latencies) <= FRAME_MS else 'NOT met'))
    print('web: the program holds the page at most %.2f ms for one input, %.1f ms for its start'
          % (longest, start_run))
    total_memory = heap + memory
    print('web: tab memory after a whole game: JavaScript heap %.1f MiB + WebAssembly memory %.1f MiB = %.1f MiB '
          '(budget <= 32 MiB: %s)' % (heap / 2**20, memory / 2**20, total_memory / 2**20,
                                      'met' if total_memory <= 32 * 2**20 else 'NOT met'))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
