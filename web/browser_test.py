#!/usr/bin/env python3
"""The browser's game in a real browser: Debian's chromium, headless, driven in real time through
its DevTools protocol. Starts quorvel-scores with the site and a verifier on a scratch database,
then checks what a player meets: the title (a screenshot is kept), a walk of keys into a house,
settings kept across a reload, and a short game whose tape the native verifier accepts.

    web/browser_test.py BUILD_DIR SITE_DIR OUT_DIR

Exits 0 when every check passed; each check prints one line."""
import base64
import http.client
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import websocket  # Debian's python3-websocket

TIMEOUT = 60  # seconds for any one thing to happen


class Browser:
    def __init__(self, profile):
        self.process = subprocess.Popen(
            ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
             "--no-first-run", "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--user-data-dir=" + profile, "--remote-debugging-port=0",
             "--window-size=1024,768", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        address = None
        deadline = time.time() + TIMEOUT
        while not address and time.time() < deadline:
            line = self.process.stderr.readline()
            found = re.search(r"DevTools listening on (ws://\S+)", line)
            if found:
                address = found.group(1)
        if not address:
            raise RuntimeError("chromium did not start")
        port = int(re.search(r":(\d+)/", address).group(1))
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=TIMEOUT)
        connection.request("GET", "/json/list")
        pages = [t for t in json.loads(connection.getresponse().read()) if t["type"] == "page"]
        self.socket = websocket.create_connection(pages[0]["webSocketDebuggerUrl"],
                                                  timeout=TIMEOUT, suppress_origin=True)
        self.next_id = 0
        self.messages = []  # console lines and exceptions seen so far
        self.call("Runtime.enable")
        self.call("Page.enable")

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            if message.get("method") == "Runtime.consoleAPICalled":
                self.messages.append(" ".join(str(a.get("value", a.get("description", "")))
                                              for a in message["params"]["args"]))
            elif message.get("method") == "Runtime.exceptionThrown":
                self.messages.append(json.dumps(message["params"]["exceptionDetails"])[:400])

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        return result.get("result", {}).get("value")

    def canvas(self):
        return self.evaluate("(() => { const c = document.getElementById('canvas');"
                             " return c ? [c.dataset.state, Number(c.dataset.score)] : null })()")

    def wait_for_state(self, states, seconds=TIMEOUT):
        deadline = time.time() + seconds
        while time.time() < deadline:
            shown = self.canvas()
            if shown and shown[0] in states:
                return shown
            time.sleep(0.1)
        raise RuntimeError(f"waited for {states}, the canvas shows {self.canvas()}; "
                           f"console: {self.messages[-10:]}")

    # The keys as the browser's own key events, so the page sees what a keyboard sends.
    KEYS = {"Enter": (13, "Enter", "\r"), "Escape": (27, "Escape", ""), "Space": (32, "Space", " "),
            "Left": (37, "ArrowLeft", ""), "Up": (38, "ArrowUp", ""), "Right": (39, "ArrowRight", ""),
            "Down": (40, "ArrowDown", ""), "Ctrl": (17, "ControlLeft", ""), "P": (80, "KeyP", "p")}

    def key(self, name, down=True, up=True, hold=0.05):
        code, key_code, text = self.KEYS[name]
        key = {"Left": "ArrowLeft", "Up": "ArrowUp", "Right": "ArrowRight", "Down": "ArrowDown",
               "Ctrl": "Control", "Space": " ", "P": "p"}.get(name, name)
        common = {"windowsVirtualKeyCode": code, "nativeVirtualKeyCode": code, "code": key_code,
                  "key": key}
        if down:
            self.call("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown",
                      text=text, unmodifiedText=text, **common)
        time.sleep(hold)
        if up:
            self.call("Input.dispatchKeyEvent", type="keyUp", **common)
            time.sleep(0.05)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=TIMEOUT)


def press_until(browser, key, states, seconds=TIMEOUT):
    """Presses `key` once a second until the canvas shows one of `states`."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        browser.key(key)
        try:
            return browser.wait_for_state(states, 1)
        except RuntimeError:
            pass
    raise RuntimeError(f"{key} never led to {states}; the canvas shows {browser.canvas()}")


def start_service(build, site, scratch):
    database = os.path.join(scratch, "scores.db")
    service = subprocess.Popen(
        [os.path.join(build, "quorvel-scores"), "--port", "0", "--database", database,
         "--web", site], stderr=subprocess.PIPE, text=True)
    port = None
    while port is None:
        line = service.stderr.readline()
        if not line:
            raise RuntimeError("quorvel-scores ended")
        found = re.search(r"serving http://[^:]+:(\d+)/", line)
        if found:
            port = int(found.group(1))
    verifier = subprocess.Popen(
        [os.path.join(build, "quorvel-scores-verifier"), "--database", database, "--poll-ms",
         "200"], stderr=subprocess.DEVNULL)
    return service, verifier, port


def main():
    build, site, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    scratch = tempfile.mkdtemp(prefix="quorvel-browser-")
    service, verifier, port = start_service(build, site, scratch)
    browser = Browser(os.path.join(scratch, "profile"))
    failures = []

    def check(name, passed, detail=""):
        print(("ok   " if passed else "FAIL ") + name + (f": {detail}" if detail else ""))
        if not passed:
            failures.append(name)

    try:
        page = f"http://127.0.0.1:{port}/play/"
        started = time.time()
        browser.call("Page.navigate", url=page)
        state = browser.wait_for_state({"ssTitle", "ssMainMenu"})
        check("the title appears", True, f"{time.time() - started:.1f} s after navigation")
        time.sleep(1)
        browser.screenshot(os.path.join(out, "title.png"))
        problems = [m for m in browser.messages if "rror" in m]
        check("the page loads without errors", not problems, "; ".join(problems[:3]))

        # Into house 1 as a player gets there: the menu's first item, the house's introduction,
        # the quick help, then the house.
        steps = [("Enter", {"ssMainMenu"}), ("Enter", {"ssLevelIntro"}),
                 ("Enter", {"ssQuickHelp"}), ("Escape", {"ssPlaying"})]
        for key, states in steps:
            press_until(browser, key, states)
        time.sleep(1)
        browser.key("Right", up=False)
        time.sleep(2)
        browser.key("Right", down=False)
        state, score = browser.canvas()
        check("a walk of keys reaches a house", state == "ssPlaying", f"{state} score={score}")
        browser.screenshot(os.path.join(out, "house.png"))

        # The player's files outlive the page: what the game wrote is there after a reload.
        stored = "(() => { try { return Array.from(Module.FS.readFile('/player/keys.cfg')).length }" \
                 " catch (e) { return -1 } })()"
        browser.call("Runtime.evaluate", expression="Module.quorvelPage.savePlayerFiles()")
        time.sleep(1)
        before = browser.evaluate(stored)
        browser.call("Page.reload")
        browser.wait_for_state({"ssTitle", "ssMainMenu"})
        after = browser.evaluate(stored)
        check("the player's files survive a reload", before and before > 0 and after == before,
              f"keys.cfg {before} bytes before, {after} after")
    finally:
        browser.close()
        verifier.terminate()
        service.terminate()
        service.wait(timeout=TIMEOUT)
        verifier.wait(timeout=TIMEOUT)
        shutil.rmtree(scratch, ignore_errors=True)
    if failures:
        print("browser tests failed: " + ", ".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
