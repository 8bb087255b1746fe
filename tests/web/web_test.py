"""The site played in a real browser (headless Chromium), as a person plays it: by mouse, by touch,
by keys and by the page's own buttons; checked on the canvas's pixels against the desktop program's
headless run of the same input, and on what the site's storage keeps.

Run one test as ctest does: /usr/bin/python3 web_test.py Class.test; the environment names the site
(VORNIK_WEB_SITE), the desktop program (VORNIK_DESKTOP) and the pinned font (VORNIK_TEST_FONT). A
machine without Chromium skips them with the reason (exit code 77)."""
import json
import os
import sys
import time
import unittest

import web_support as web

SAVED_GAME = 'Program Files/Vornik/Vornik.dta'
COLOURS = 6
# 6 colours, 3 holes, the secret yellow, blue, white; one row scored (white, yellow, red: two
# misplaced), so the next guess goes in row 1.
RESUMED = web.saved_game(COLOURS, 3, [2, 5, 0], [([0, 2, 3], 2, 0)])
VALIDATE_BUTTON = (84, 307)
MENU_BUTTON = (20, 307)


def hole(row, index):
    return 4 + 24 * index + 10, 29 + 24 * row + 10


def swatch(tap, colour, colours=COLOURS):
    """The centre of a swatch of the palette that a tap at `tap` opens, moved to stay on the screen."""
    width, height = 42, 20 * colours + 2
    left = web.WIDTH - width if tap[0] + width > web.WIDTH else tap[0]
    top = web.HEIGHT - height if tap[1] + height > web.HEIGHT else tap[1]
    return left + 1 + 20, top + 1 + 20 * colour + 10


def row_taps(row, colours):
    """The taps that put `colours` in the holes of `row`, each through the palette opened there."""
    taps = []
    for index, colour in enumerate(colours):
        taps += [hole(row, index), swatch(hole(row, index), colour)]
    return taps


class SiteTest(unittest.TestCase):
    """A test with the site served and a browser of its own, closed at the end."""

    def setUp(self):
        reason = web.missing()
        if reason:
            self.skipTest(reason)
        folder = os.environ.get('VORNIK_WEB_SITE', '')
        if not os.path.isfile(os.path.join(folder, 'index.html')):
            self.skipTest('no site at "%s": scripts/web --build or scripts/test builds it' % folder)
        self.site = web.Site(folder)
        self.addCleanup(self.site.stop)
        self.desktop = web.DesktopRun(os.environ['VORNIK_DESKTOP'], os.environ['VORNIK_TEST_FONT'])

    def browser(self, **options):
        browser = web.Browser(**options)
        self.addCleanup(browser.close)
        return browser

    def start(self, browser, store=None):
        if store:
            browser.put_in_store(self.site.origin, store)
        browser.open(self.site.origin + '/')
        browser.wait_until_waiting('the first frame')

    def assertShows(self, browser, expected, what, area=(0, 0, web.WIDTH, web.HEIGHT)):
        # The program draws as it takes input; once it waits again the canvas is its latest frame.
        browser.wait_until_waiting(what)
        found = web.differences(browser.pixels(), expected, area)
        self.assertFalse(found, what + ': ' + web.describe(found))

    def play(self, browser, steps, saved_game=None, language=None):
        """Each step (a script line of the desktop's, and what the page does for it) played on both;
        after each the page shows what the desktop does."""
        commands = ['snapshot']
        for command, _ in steps:
            commands += [command, 'snapshot']
        expected = self.desktop.snapshots(commands, saved_game, language)
        self.assertShows(browser, expected[0], 'the screen before any input')
        for (command, act), shot in zip(steps, expected[1:]):
            act()
            self.assertShows(browser, shot, 'after "%s"' % command)
        return expected


class FirstScreen(SiteTest):
    def test_equals_the_desktop_build(self):
        browser = self.browser()
        self.start(browser)
        self.assertEqual(browser.script('return document.title'), 'Vornik')
        self.assertEqual(browser.script('const c = document.getElementById("screen"); return [c.width, c.height]'),
                         [web.WIDTH, web.HEIGHT])
        self.assertShows(browser, self.desktop.snapshots(['snapshot'])[0], 'the first screen')


class Taps(SiteTest):
    """The palette opened at the tap, pegs placed and the row scored, by mouse and by touch."""

    def test_by_mouse_and_by_touch(self):
        for tap in (web.Browser.click, web.Browser.touch):
            with self.subTest(tap.__name__):
                browser = self.browser()
                self.start(browser, {SAVED_GAME: RESUMED})
                steps = [('tap %d %d' % point, lambda point=point: tap(browser, *point))
                         for point in row_taps(1, [1, 5, 2]) + [VALIDATE_BUTTON]]
                self.play(browser, steps, RESUMED)
                browser.close()


class Resume(SiteTest):
    """The page ended by the browser closes the program as a close request does (the game saved as
    at exit), and the next start resumes it: scored rows kept, the current row empty, an open
    palette gone."""

    def check_resumed(self, leave, come, starts):
        browser = self.browser()
        self.start(browser, {SAVED_GAME: RESUMED})
        # Row 1 scored, one peg in row 2, and the palette open on row 2's second hole.
        points = row_taps(1, [1, 5, 2]) + [VALIDATE_BUTTON] + row_taps(2, [3]) + [hole(2, 1)]
        for point in points:
            browser.click(*point)
            browser.wait_until_waiting()
        closed = self.desktop.run(['tap %d %d' % point for point in points] + ['close'], RESUMED)[1]
        leave(browser)
        come(browser)
        self.assertEqual(browser.stored(SAVED_GAME), closed, 'the game kept as the desktop keeps it at a close')
        self.assertShows(browser, self.desktop.snapshots(['snapshot'], closed)[0], 'the resumed game')
        self.assertEqual(browser.script('return vornikPage.starts'), starts)

    def test_after_a_reload(self):
        # A new page: its first start.
        self.check_resumed(lambda browser: browser.driver.refresh(), lambda browser: None, 1)

    def test_after_the_page_is_frozen_then_resumed(self):
        def freeze(browser):
            browser.cdp('Page.setWebLifecycleState', {'state': 'frozen'})

        def resume(browser):
            browser.cdp('Page.setWebLifecycleState', {'state': 'active'})
        # The same page: its second start, in a fresh instance of the module.
        self.check_resumed(freeze, resume, 2)


class Hidden(SiteTest):
    """A hidden page: closed and resumed where the browser freezes no page (and may end a hidden one
    without a word), left running where it does."""

    HIDE = ('Object.defineProperty(document, "visibilityState", {configurable: true, get: () => window.hidden ? "hidden" : "visible"});')

    def hide(self, browser, hidden):
        browser.script('window.hidden = arguments[0]; document.dispatchEvent(new Event("visibilitychange"));', hidden)

    def test_closed_only_where_pages_are_not_frozen(self):
        for freezes in (False, True):
            with self.subTest(freezes=freezes):
                browser = self.browser()
                browser.cdp('Page.addScriptToEvaluateOnNewDocument',
                            {'source': self.HIDE + ('' if freezes else 'delete Document.prototype.onfreeze;')})
                self.start(browser, {SAVED_GAME: RESUMED})
                for point in row_taps(1, [1, 5, 2]) + [VALIDATE_BUTTON]:
                    browser.click(*point)
                    browser.wait_until_waiting()
                self.hide(browser, True)
                self.assertEqual(browser.script('return vornikPage.results'), [] if freezes else [0])
                self.hide(browser, False)
                browser.wait_until_waiting('the game after the page shows again')
                self.assertEqual(browser.script('return vornikPage.starts'), 1 if freezes else 2)
                scored = web.saved_game(COLOURS, 3, [2, 5, 0], [([0, 2, 3], 2, 0), ([1, 5, 2], 1, 1)])
                if not freezes:
                    self.assertEqual(browser.stored(SAVED_GAME), scored)
                self.assertShows(browser, self.desktop.snapshots(['snapshot'], scored)[0], 'the game', (0, 0, 240, 290))
                browser.close()


class Quit(SiteTest):
    def test_a_tap_starts_the_program_again_after_quitting(self):
        browser = self.browser()
        self.start(browser, {SAVED_GAME: RESUMED})
        # Ctrl+Q is "Quitter", as in the desktop window.
        for kind in ('rawKeyDown', 'keyUp'):
            browser.cdp('Input.dispatchKeyEvent', {'type': kind, 'key': 'q', 'code': 'KeyQ',
                                                   'windowsVirtualKeyCode': 0x51, 'modifiers': 2})
        browser.wait_for(lambda: browser.script('return vornikPage.state') == 'over', 'the program to end')
        self.assertEqual(browser.script('return vornikPage.results'), [0])
        self.assertIn('Touchez', browser.script('return document.getElementById("message").textContent'))
        browser.click(120, 160)
        browser.wait_until_waiting('the program started again')
        self.assertEqual(browser.script('return vornikPage.starts'), 2)
        self.assertTrue(browser.script('return document.getElementById("message").hidden'))
        self.assertShows(browser, self.desktop.snapshots(['snapshot'], RESUMED)[0], 'the game resumed')


class OneCopyPerStore(SiteTest):
    """A second tab waits, saying so, and runs nothing until the first has saved and let go; then it
    takes over and resumes what the first saved."""

    def check_takeover(self, origin, secure, arguments=()):
        browser = self.browser(arguments=arguments)
        if origin is None:
            origin = self.site.origin
        browser.put_in_store(origin, {SAVED_GAME: RESUMED})
        browser.open(origin + '/')
        browser.wait_until_waiting('the first tab')
        first = browser.driver.current_window_handle
        for point in row_taps(1, [1, 5, 2]) + [VALIDATE_BUTTON]:
            browser.click(*point)
            browser.wait_until_waiting()
        browser.driver.switch_to.new_window('tab')
        second = browser.driver.current_window_handle
        browser.open(origin + '/')
        browser.wait_for(lambda: browser.script('const m = document.getElementById("message");'
                                                'return !m.hidden && m.textContent'), 'the second tab to wait')
        self.assertIn('ouverte dans un autre onglet', browser.script('return document.getElementById("message").textContent'))
        self.assertEqual(browser.script('return isSecureContext'), secure)
        # While the first runs, the second has started nothing, however long it waits.
        time.sleep(1.5)
        self.assertEqual(browser.script('return [vornikPage.state, vornikPage.starts]'), ['locking', 0])
        browser.driver.switch_to.window(first)
        browser.driver.close()
        browser.driver.switch_to.window(second)
        browser.wait_until_waiting('the second tab to take over')
        self.assertTrue(browser.script('return document.getElementById("message").hidden'))
        # Row 1 was scored in the first tab and saved only when it closed: the second started after.
        closed = web.saved_game(COLOURS, 3, [2, 5, 0], [([0, 2, 3], 2, 0), ([1, 5, 2], 1, 1)])
        self.assertShows(browser, self.desktop.snapshots(['snapshot'], closed)[0], 'the game the first tab saved')

    def test_with_web_locks(self):
        self.check_takeover(None, True)

    def test_over_plain_http_from_another_machine(self):
        # No secure context there: no Web Locks, no service worker; the store's own lock instead.
        origin = 'http://vornik.test:%d' % self.site.server.port
        self.check_takeover(origin, False, ['--host-resolver-rules=MAP vornik.test 127.0.0.1'])


class Offline(SiteTest):
    def test_a_reload_without_network_starts_the_game(self):
        browser = self.browser()
        self.start(browser)
        browser.wait_for(lambda: browser.script('return !!navigator.serviceWorker.controller'),
                         'the service worker to take the page')
        expected = browser.pixels()
        self.site.stop()
        browser.driver.refresh()
        self.assertShows(browser, expected, 'the first screen, from the cache')


class Installable(SiteTest):
    def test_the_manifest_makes_the_site_installable(self):
        browser = self.browser()
        self.start(browser)
        manifest = browser.cdp('Page.getAppManifest')
        self.assertEqual(manifest['errors'], [])
        data = json.loads(manifest['data'])
        self.assertEqual((data['name'], data['short_name'], data['display'], data['orientation']),
                         ('Vornik', 'Vornik', 'standalone', 'portrait'))
        self.assertIn('theme_color', data)
        for icon in data['icons']:
            with open(os.path.join(self.site.folder, icon['src']), 'rb') as file:
                header = file.read(24)
            width, height = int.from_bytes(header[16:20], 'big'), int.from_bytes(header[20:24], 'big')
            self.assertEqual('%dx%d' % (width, height), icon['sizes'])
        self.assertEqual(sorted(icon['sizes'] for icon in data['icons']), ['192x192', '512x512'])


class Language(SiteTest):
    """navigator.languages walked to its first French or English entry; English when it names neither."""

    def test_the_menu_in_the_first_language_named(self):
        cases = [('de-DE,en-US,fr', 'en'), ('fr-CA,en', 'fr'), ('de-DE,it', 'en')]
        for languages, language in cases:
            with self.subTest(languages):
                browser = self.browser(languages=languages)
                self.start(browser)
                self.assertEqual(browser.script('return navigator.languages.join(",")'), languages)
                steps = [('tap %d %d' % MENU_BUTTON, lambda: browser.click(*MENU_BUTTON))]
                self.play(browser, steps, language='en' if language == 'en' else None)
                self.assertEqual(browser.script('return document.documentElement.lang'), language)
                browser.close()


class Keys(SiteTest):
    """The keyboard, and the page's buttons for the device's own, reach the program as the desktop
    window's keys do."""

    def button(self, browser, word):
        def press():
            centre = browser.script('const b = document.querySelector(\'[data-word="\' + arguments[0] + \'"]\')'
                                    '.getBoundingClientRect(); return [b.left + b.width / 2, b.top + b.height / 2];', word)
            for kind in ('mousePressed', 'mouseReleased'):
                browser.cdp('Input.dispatchMouseEvent', {'type': kind, 'x': centre[0], 'y': centre[1],
                                                         'button': 'left', 'clickCount': 1})
        return press

    def test_keyboard_and_buttons(self):
        browser = self.browser(size=(600, 1000))
        self.start(browser, {SAVED_GAME: RESUMED})
        self.assertFalse(browser.script('return document.getElementById("buttons").hidden'))
        steps = [
            ('key Right', lambda: browser.key('ArrowRight', 'ArrowRight', 0x27)),
            ('key Right', self.button(browser, 'right')),
            ('key Down', self.button(browser, 'down')),
            ('key Up', self.button(browser, 'up')),
            ('key Left', self.button(browser, 'left')),
            ('key Home', lambda: browser.key('Home', 'Home', 0x24)),
            ('key 2', lambda: browser.key('2', 'Digit2', 0x32, '2')),
            ('key 6', lambda: browser.key('6', 'Numpad6', 0x66, '6')),
            ('key End', lambda: browser.key('End', 'End', 0x23)),
            ('key Down', lambda: browser.key('ArrowDown', 'ArrowDown', 0x28)),
            ('key Enter', self.button(browser, 'action')),
        ]
        self.play(browser, steps, RESUMED)

    def test_the_hint_button_and_the_h_key_send_the_hint_key(self):
        for name, key in (('the hint button', lambda browser: self.button(browser, 'hint')()),
                          ('the H key', lambda browser: browser.key('h', 'KeyH', ord('H'), 'h'))):
            with self.subTest(name):
                browser = self.browser(size=(600, 1000))
                self.start(browser, {SAVED_GAME: RESUMED})
                browser.script('vornikPage.screen.lastTaken = null')
                # The row filled by the hint, as the desktop's H key fills it.
                self.play(browser, [('key H', lambda: key(browser))], RESUMED)
                # The virtual key 'H', unshifted, as the desktop window's H key.
                self.assertEqual(browser.script('return vornikPage.screen.lastTaken'), [4, 0, 0, ord('H'), 0, 0])
                browser.close()


class Storage(SiteTest):
    """A full storage is a full disk: the save fails and the game kept before stays whole."""

    def test_a_full_storage_keeps_the_previous_game(self):
        browser = self.browser()
        browser.put_in_store(self.site.origin, {SAVED_GAME: RESUMED})
        filled = browser.script('''
            let size = 1 << 20, count = 0;
            const block = (n) => 'x'.repeat(n);
            while (size >= 16) {
              try { localStorage.setItem('filler' + count, block(size)); count++; } catch (e) { size >>= 1; }
            }
            return count;''')
        self.assertGreater(filled, 0)
        browser.open(self.site.origin + '/')
        browser.wait_until_waiting('the first frame')
        for point in row_taps(1, [1, 5, 2]) + [VALIDATE_BUTTON]:
            browser.click(*point)
            browser.wait_until_waiting()
        browser.driver.refresh()
        browser.wait_until_waiting('the game after the reload')
        self.assertEqual(browser.stored(SAVED_GAME), RESUMED)
        self.assertShows(browser, self.desktop.snapshots(['snapshot'], RESUMED)[0], 'the game kept before')


class RefusedStorage(SiteTest):
    """A browser that gives the page no storage at all: the game plays, and keeps nothing."""

    REFUSED = ('Object.defineProperty(window, "localStorage", '
               '{get() { throw new DOMException("refused", "SecurityError"); }});')

    def test_the_game_plays_without_storage(self):
        browser = self.browser()
        browser.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': self.REFUSED})
        self.start(browser)
        steps = [('tap %d %d' % point, lambda point=point: browser.click(*point)) for point in row_taps(0, [4, 1])]
        self.play(browser, steps)
        browser.driver.refresh()
        self.assertShows(browser, self.desktop.snapshots(['snapshot'])[0], 'a new game after the reload')


class Screen(SiteTest):
    """The canvas at the largest whole factor of device pixels that fits, centred on whole device
    pixels, and the page's buttons below it when they fit, never over it."""

    def test_scaled_to_the_viewport(self):
        cases = [(360, 740, 3), (1024, 768, 1), (800, 600, 1.25), (740, 360, 2.625), (300, 400, 1), (180, 250, 2)]
        browser = self.browser()
        self.start(browser)
        for width, height, ratio in cases:
            with self.subTest(viewport=(width, height, ratio)):
                browser.cdp('Emulation.setDeviceMetricsOverride', {'width': width, 'height': height,
                                                                   'deviceScaleFactor': ratio, 'mobile': False})
                browser.wait_for(lambda: browser.script('return [innerWidth, devicePixelRatio]') == [width, ratio],
                                 'the new viewport')
                factor = max(1, int(min(width * ratio / web.WIDTH, height * ratio / web.HEIGHT)))

                def laid_out():
                    return browser.script('''
                        const b = document.getElementById('screen').getBoundingClientRect();
                        const p = document.getElementById('buttons');
                        return [[b.left, b.top, b.width, b.height],
                                p.hidden ? null : [p.getBoundingClientRect().top, p.getBoundingClientRect().bottom]];''')
                # Laid out again once the page hears of the change, which a loaded machine may tell it late.
                browser.wait_for(lambda: abs(laid_out()[0][2] * ratio - web.WIDTH * factor) <= 0.1,
                                 'the screen laid out for the new viewport', patience=10)
                box, shown = laid_out()
                # Layout keeps positions in 64ths of a CSS pixel: a tenth of a device pixel is exact.
                self.assertAlmostEqual(box[2] * ratio, web.WIDTH * factor, delta=0.1)
                self.assertAlmostEqual(box[3] * ratio, web.HEIGHT * factor, delta=0.1)
                self.assertAlmostEqual(box[0] * ratio, round(box[0] * ratio), delta=0.1)
                self.assertAlmostEqual(box[1] * ratio, round(box[1] * ratio), delta=0.1)
                self.assertLessEqual(abs(box[0] + box[2] / 2 - width / 2), 1)
                room = height - box[3]
                self.assertEqual(shown is not None, room >= 150)
                if shown:
                    self.assertGreaterEqual(shown[0], box[1] + box[3] - 0.01)
                    self.assertLessEqual(shown[1], height + 0.01)
        browser.cdp('Emulation.clearDeviceMetricsOverride')


def main(names):
    if names == ['--list']:
        for case in unittest.defaultTestLoader.loadTestsFromModule(sys.modules[__name__]):
            for test in case:
                print(test.id().split('.', 1)[1])
        return 0
    suite = unittest.defaultTestLoader.loadTestsFromNames(names, sys.modules[__name__])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if result.skipped and result.testsRun == len(result.skipped):
        return 77
    return 0 if result.wasSuccessful() else 1


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
