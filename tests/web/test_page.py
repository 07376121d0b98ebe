"""The browser build played in headless Chromium with touch input, end to end.

Needs build/web (make web). What the game did is read from its own event log in the page's
file system (the same lines the desktop game writes) and from the page's screenshots.
"""
import io
import json
import time
import unittest

from PIL import Image

from browser import Browser, PageServer

WIDTH, HEIGHT = 540, 960
# Where the start panel puts the PLAY button (off its lettering) and the level's first tutorial stroke, in a
# 540x960 viewport.
PLAY = (130, 700)
STROKE = ((270, 610), (270, 360))


def events(browser):
    text = browser.evaluate(
        "FS.analyzePath('/persist/events.jsonl').exists ? "
        "FS.readFile('/persist/events.jsonl', {encoding: 'utf8'}) : ''")
    return [json.loads(line) for line in text.splitlines() if line.strip()]


def wait_for_event(browser, kind, level, timeout=60):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if any(e["kind"] == kind and e["level"] == level for e in events(browser)):
            return
        time.sleep(0.25)
    raise AssertionError(f"no {kind} event for level {level}; events: {events(browser)}; "
                         f"log:\n{browser.log()}")


def start(browser, url):
    browser.open(url)
    browser.wait_for("!!window.rgFirstFrameMs", what="the first frame")
    # The start panel fades in over the first second.
    time.sleep(1.5)


def picture(browser):
    return Image.open(io.BytesIO(browser.screenshot())).convert("RGB")


def settled_picture(browser, timeout=15):
    """A picture once two taken half a second apart barely differ (only idle moves)."""
    deadline = time.time() + timeout
    last = picture(browser)
    while time.time() < deadline:
        time.sleep(0.5)
        current = picture(browser)
        if difference(last, current) < 0.02:
            return current
        last = current
    raise AssertionError("the screen never settled")


def difference(a, b):
    """The share of pixels that changed clearly between two pictures."""
    changed = sum(1 for p, q in zip(a.getdata(), b.getdata())
                  if sum(abs(x - y) for x, y in zip(p, q)) > 60)
    return changed / (a.width * a.height)


class PageTest(unittest.TestCase):
    def setUp(self):
        self.server = PageServer()
        self.browser = Browser(WIDTH, HEIGHT)

    def tearDown(self):
        self.browser.close()
        self.server.close()

    def test_start_panel_then_a_tap_starts_the_level_and_a_swipe_launches_the_defender(self):
        start(self.browser, self.server.url)
        panel = picture(self.browser)
        self.assertGreater(panel.height, panel.width)
        self.assertGreater(len(set(panel.resize((135, 240)).getdata())), 500, "too few colours")
        r, g, b = panel.getpixel(PLAY)
        self.assertTrue(g > r + 60 and g > b + 60, f"no green PLAY button at {PLAY}: {(r, g, b)}")
        self.assertEqual(events(self.browser), [])

        self.browser.tap(*PLAY)
        wait_for_event(self.browser, "level_started", 1)
        # The camera moves in and the stroke's hint fades in; then the level waits for it.
        before = settled_picture(self.browser)

        self.browser.swipe(*STROKE, seconds=0.5, steps=20)
        time.sleep(0.5)
        # The launch ends the stroke's hint over the court and the defender jumps.
        self.assertGreater(difference(before, picture(self.browser)), 0.2,
                           "the court did not change after the swipe")

    def test_autoplay_finishes_the_level_and_a_reload_keeps_the_progress(self):
        start(self.browser, self.server.url + "?autoplay")
        wait_for_event(self.browser, "level_completed", 1, timeout=180)
        self.browser.wait_for("Module.rgStorage && !Module.rgStorage.copying",
                              what="the progress to be stored")

        self.browser.open(self.server.url)
        self.browser.wait_for("!!window.rgFirstFrameMs", what="the first frame after reload")
        time.sleep(1.5)
        self.browser.tap(*PLAY)
        wait_for_event(self.browser, "level_started", 2)

    def test_a_damaged_progress_file_is_set_aside_and_the_game_starts_afresh(self):
        start(self.browser, self.server.url)
        self.browser.evaluate(
            "FS.writeFile('/persist/progress.db', 'not a database, just words '.repeat(200));"
            "new Promise((done) => FS.syncfs(false, done))")

        start(self.browser, self.server.url)
        files = self.browser.evaluate("FS.readdir('/persist')")
        self.assertTrue(any(f.startswith("progress.db.corrupt-") for f in files), files)
        self.browser.tap(*PLAY)
        wait_for_event(self.browser, "level_started", 1)


if __name__ == "__main__":
    unittest.main()
