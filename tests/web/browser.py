"""Headless Chromium driven through its DevTools protocol, and the page served on loopback.

The browser is started with a new empty profile and nothing that reaches beyond this machine;
the page runs in a phone-sized, touch-emulating viewport.
"""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request

import importlib.machinery
import importlib.util

import websocket

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PAGE_DIR = os.environ.get("RG_WEB_PAGE", os.path.join(ROOT, "build", "web"))


def _load_server_module():
    path = os.path.join(ROOT, "scripts", "web-serve")
    loader = importlib.machinery.SourceFileLoader("web_serve", path)
    spec = importlib.util.spec_from_loader("web_serve", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


class PageServer:
    """scripts/web-serve's server on a free loopback port, in a thread."""

    def __init__(self, folder=PAGE_DIR):
        self.server = _load_server_module().serve(folder, 0)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    @property
    def url(self):
        return f"http://127.0.0.1:{self.server.server_port}/"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def _read(file):
    try:
        with open(file) as text:
            return text.read()
    except FileNotFoundError:
        return ""


def find_chromium():
    for name in (os.environ.get("RG_CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise RuntimeError("no Chromium found on PATH (set RG_CHROMIUM)")


class Browser:
    """One Chromium with one page, spoken to over the DevTools protocol."""

    def __init__(self, width=540, height=960, profile=None):
        self.profile = profile or tempfile.mkdtemp(prefix="rg-chromium-")
        self.own_profile = profile is None
        flags = [
            "--headless=new", "--disable-gpu", "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-default-apps", "--disable-extensions", "--mute-audio",
            "--autoplay-policy=no-user-gesture-required",
            f"--window-size={width},{height}", "--remote-debugging-port=0",
            f"--user-data-dir={self.profile}", "about:blank",
        ]
        # Chromium refuses to start as root with its sandbox; users run it with theirs.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")
        self.process = subprocess.Popen([find_chromium()] + flags, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.console = []
        self._next_id = 0
        self._events = []
        self.socket = websocket.create_connection(self._page_socket_url(), timeout=60)
        for method in ("Page.enable", "Runtime.enable"):
            self.call(method)
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=1, mobile=True)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)

    def _page_socket_url(self):
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not _read(port_file).strip():
            if time.time() > deadline or self.process.poll() is not None:
                raise RuntimeError("Chromium did not open its DevTools port")
            time.sleep(0.1)
        port = _read(port_file).split()[0]
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as answer:
            targets = json.load(answer)
        return next(t for t in targets if t["type"] == "page")["webSocketDebuggerUrl"]

    def call(self, method, **params):
        self._next_id += 1
        request_id = self._next_id
        self.socket.send(json.dumps({"id": request_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == request_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self._note_event(message)

    def _note_event(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"]["args"]
            self.console.append(" ".join(str(a.get("value", "")) for a in args))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            frames = details.get("stackTrace", {}).get("callFrames", [])
            self.console.append("exception: " +
                                details.get("exception", {}).get("description", details["text"]) +
                                "".join("\n    at " + f["functionName"] for f in frames))

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=60, what=None):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.evaluate(expression):
                return
            time.sleep(0.1)
        raise AssertionError(f"timed out waiting for {what or expression}; console:\n" +
                             "\n".join(self.console[-40:]))

    def open(self, url):
        self.console.clear()
        self.call("Page.navigate", url=url)
        self.wait_for("document.readyState === 'complete'", what="the page to load")

    def reload(self):
        self.console.clear()
        self.call("Page.reload", ignoreCache=True)
        time.sleep(0.2)
        self.wait_for("document.readyState === 'complete'", what="the page to reload")

    def screenshot(self, file=None):
        data = base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])
        if file:
            with open(file, "wb") as out:
                out.write(data)
        return data

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, x, y, hold=0.08):
        self.touch("touchStart", x, y)
        time.sleep(hold)
        self.touch("touchEnd", x, y)

    def swipe(self, start, end, seconds=0.25, steps=10):
        self.touch("touchStart", *start)
        for i in range(1, steps + 1):
            time.sleep(seconds / steps)
            t = i / steps
            self.touch("touchMove", start[0] + (end[0] - start[0]) * t,
                       start[1] + (end[1] - start[1]) * t)
        self.touch("touchEnd", *end)

    def log(self):
        return self.evaluate("(window.rgLog || []).join('\\n')") or ""

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
            if self.own_profile:
                shutil.rmtree(self.profile, ignore_errors=True)
