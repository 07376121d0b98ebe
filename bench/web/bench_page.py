"""The browser build's figures in headless Chromium with its software WebGL (SwiftShader).

Prints the page's time to its first frame (median of a few loads), the frames per second over
30 s of an autoplayed level at 540x960, the size of rimguard.wasm + rimguard.js gzipped (goal:
at most 4 MB) and the tab's peak memory (the renderer process's peak resident size).
Run through `make bench-web` (and `make bench` once build/web exists).
"""
import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
from browser import PAGE_DIR, Browser, PageServer  # noqa: E402

LOADS = 3
FPS_SECONDS = 30
SIZE_GOAL_BYTES = 4 * 1024 * 1024
# Counts the frames the browser hands the page; the game draws one in each.
FRAME_COUNTER = ("window.rgFrames = 0; (function count() { ++window.rgFrames; "
                 "requestAnimationFrame(count); })();")


def gzipped_size():
    total = 0
    for name in ("rimguard.wasm", "rimguard.js"):
        with open(os.path.join(PAGE_DIR, name), "rb") as data:
            total += len(gzip.compress(data.read(), compresslevel=9))
    return total


def descendants(pid):
    children = {}
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{entry}/stat") as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            continue
        children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def renderer_peak_kib(browser):
    """The largest peak resident size among this browser's renderer processes."""
    peak = 0
    for pid in descendants(browser.process.pid):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if b"--type=renderer" not in f.read():
                    continue
            with open(f"/proc/{pid}/status") as f:
                status = f.read()
        except OSError:
            continue
        for line in status.splitlines():
            if line.startswith("VmHWM:"):
                peak = max(peak, int(line.split()[1]))
    return peak


def first_frame_ms(server):
    browser = Browser(540, 960)
    try:
        browser.open(server.url)
        browser.wait_for("!!window.rgFirstFrameMs", what="the first frame")
        return browser.evaluate("window.rgFirstFrameMs")
    finally:
        browser.close()


def autoplay_fps(server):
    browser = Browser(540, 960)
    try:
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=FRAME_COUNTER)
        browser.open(server.url + "?autoplay")
        browser.wait_for("!!window.rgFirstFrameMs", what="the first frame")
        time.sleep(3)  # the level is under way
        start_frames, start = browser.evaluate("window.rgFrames"), time.time()
        time.sleep(FPS_SECONDS)
        frames, seconds = browser.evaluate("window.rgFrames") - start_frames, time.time() - start
        return frames / seconds, renderer_peak_kib(browser)
    finally:
        browser.close()


def main():
    size = gzipped_size()
    server = PageServer()
    try:
        loads = [first_frame_ms(server) for _ in range(LOADS)]
        fps, peak_kib = autoplay_fps(server)
    finally:
        server.close()
    print(f"web time to first frame: median {statistics.median(loads):.0f} ms "
          f"(of {LOADS} loads: {', '.join(f'{ms:.0f}' for ms in loads)})")
    print(f"web autoplayed level at 540x960: {fps:.1f} frames per second over {FPS_SECONDS} s")
    print(f"web rimguard.wasm + rimguard.js gzipped: {size / 1048576:.2f} MiB "
          f"(goal at most {SIZE_GOAL_BYTES / 1048576:.0f} MiB)")
    print(f"web tab peak memory (renderer resident): {peak_kib / 1024:.0f} MiB")
    return 0 if size <= SIZE_GOAL_BYTES else 1


if __name__ == "__main__":
    sys.exit(main())
