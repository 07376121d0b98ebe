"""The page's outside services over the browser's fetch, against a loopback server of the test.

A first visit queues an event with no collector set; a settings file then names the test's
collector and configuration address (both on this machine), and the next visit sends the event
queued by the first and stores the fetched tuning values for the start after.
"""
import http.server
import json
import threading
import time
import unittest

from browser import Browser, PageServer
import test_page as page

TUNING = {"Level": 3, "Coins Per Level": 25}


class Services(http.server.BaseHTTPRequestHandler):
    """A collector at /collect and a tuning table at /config, open to the page's origin."""
    batches = []

    def cors(self, status):
        self.send_response(status)
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Access-Control-Allow-Methods", "GET, POST")
        self.send_header("Access-Control-Allow-Headers", "Content-Type")

    def do_OPTIONS(self):
        self.cors(204)
        self.end_headers()

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        Services.batches.append(json.loads(body))
        self.cors(200)
        self.end_headers()

    def do_GET(self):
        text = json.dumps(TUNING).encode()
        self.cors(200 if self.path == "/config" else 404)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(text)))
        self.end_headers()
        self.wfile.write(text)

    def log_message(self, *args):
        pass


class ServicesTest(unittest.TestCase):
    def setUp(self):
        Services.batches = []
        self.services = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Services)
        threading.Thread(target=self.services.serve_forever, daemon=True).start()
        self.server = PageServer()
        self.browser = Browser()

    def tearDown(self):
        self.browser.close()
        self.server.close()
        self.services.shutdown()
        self.services.server_close()

    def test_an_event_queued_before_a_reload_is_delivered_and_the_tuning_is_fetched(self):
        page.start(self.browser, self.server.url)
        self.browser.tap(*page.PLAY)
        page.wait_for_event(self.browser, "level_started", 1)
        queued = page.events(self.browser)[0]["id"]
        self.browser.wait_for("Module.rgStorage && !Module.rgStorage.copying",
                              what="the queue to be stored")
        self.assertEqual(Services.batches, [])

        base = f"http://127.0.0.1:{self.services.server_port}"
        settings = {"analyticsCollectorUrl": base + "/collect", "remoteConfigUrl": base + "/config"}
        self.browser.evaluate(
            f"FS.writeFile('/persist/settings.json', {json.dumps(json.dumps(settings))});"
            "new Promise((done) => FS.syncfs(false, done))")

        page.start(self.browser, self.server.url)
        deadline = time.time() + 30
        while time.time() < deadline and not Services.batches:
            time.sleep(0.2)
        delivered = [e["id"] for batch in Services.batches for e in batch["events"]]
        self.assertIn(queued, delivered, self.browser.log())

        self.browser.wait_for("FS.analyzePath('/persist/remote-config.json').exists",
                              what="the tuning values to be stored")
        stored = json.loads(self.browser.evaluate(
            "FS.readFile('/persist/remote-config.json', {encoding: 'utf8'})"))
        self.assertEqual(stored, TUNING)


if __name__ == "__main__":
    unittest.main()
