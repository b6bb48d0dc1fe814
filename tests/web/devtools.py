"""Headless Chromium driven over the DevTools protocol, with nothing but the standard library.

Chromium is started with --remote-debugging-pipe: it reads NUL-terminated JSON commands on its
fd 3 and writes answers and events on its fd 4. A Page is one tab attached in flat mode; its
clicks and keys are real input events at page coordinates.
"""
import base64
import json
import os
import select
import shutil
import subprocess
import tempfile
import time

CHROMIUM_FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--enable-unsafe-swiftshader",
    "--use-angle=swiftshader", "--no-first-run", "--no-default-browser-check",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--autoplay-policy=user-gesture-required", "--mute-audio",
]


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise RuntimeError("no chromium on PATH (scripts/install-deps installs Debian's)")


class ProtocolError(RuntimeError):
    pass


class Browser:
    def __init__(self, width, height, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="wordpic-chromium-")
        to_chromium_r, self._to_chromium = os.pipe()  # both ends close on exec
        self._from_chromium, from_chromium_w = os.pipe()

        def give_pipes():  # in the child: chromium's fd 3 is what we write, its fd 4 what it writes
            os.dup2(to_chromium_r, 3)
            os.dup2(from_chromium_w, 4)

        self.process = subprocess.Popen(
            [find_chromium(), *CHROMIUM_FLAGS, *extra_flags, "--remote-debugging-pipe",
             f"--user-data-dir={self.profile}", f"--window-size={width},{height}", "about:blank"],
            preexec_fn=give_pipes, close_fds=False, stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_chromium_r)
        os.close(from_chromium_w)
        self._buffer = b""
        self._next_id = 1
        self.events = []

    def close(self):
        try:
            self.send("Browser.close", timeout=5)
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._to_chromium)
        os.close(self._from_chromium)
        shutil.rmtree(self.profile, ignore_errors=True)

    def _read_message(self, deadline):
        while b"\0" not in self._buffer:
            if time.monotonic() > deadline:
                raise TimeoutError("chromium did not answer in time")
            ready, _, _ = select.select([self._from_chromium], [], [], 0.2)
            if ready:
                chunk = os.read(self._from_chromium, 1 << 20)
                if not chunk:
                    raise ProtocolError("chromium closed its pipe")
                self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=None, timeout=60):
        message_id = self._next_id
        self._next_id += 1
        message = {"id": message_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._to_chromium, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            answer = self._read_message(deadline)
            if answer.get("id") == message_id:
                if "error" in answer:
                    raise ProtocolError(f"{method}: {answer['error']}")
                return answer.get("result", {})
            self.events.append(answer)

    def wait_for_event(self, method, session=None, timeout=60):
        deadline = time.monotonic() + timeout
        for i, event in enumerate(self.events):
            if event.get("method") == method and (session is None or event.get("sessionId") == session):
                return self.events.pop(i)
        while True:
            event = self._read_message(deadline)
            if event.get("method") == method and (session is None or event.get("sessionId") == session):
                return event
            self.events.append(event)

    def new_page(self):
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        return Page(self, session)


class Page:
    def __init__(self, browser, session):
        self.browser = browser
        self.session = session
        self.send("Page.enable")
        self.send("Runtime.enable")

    def send(self, method, params=None, timeout=60):
        return self.browser.send(method, params, self.session, timeout)

    def set_size(self, width, height, pixel_ratio=1):
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": pixel_ratio, "mobile": False})

    def before_each_document(self, source):
        """Runs the script in every document the page opens, before the document's own."""
        self.send("Page.addScriptToEvaluateOnNewDocument", {"source": source})

    def open(self, url, timeout=60):
        self.send("Page.navigate", {"url": url})
        self.browser.wait_for_event("Page.loadEventFired", self.session, timeout)

    def reload(self, timeout=60):
        self.send("Page.reload", {"ignoreCache": False})
        self.browser.wait_for_event("Page.loadEventFired", self.session, timeout)

    def evaluate(self, expression, timeout=60):
        """The value of a JavaScript expression (a promise is waited for)."""
        result = self.send("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                                "returnByValue": True}, timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise ProtocolError(f"{expression}: {text}")
        return result["result"].get("value")

    def next_frames(self, count=2):
        """Waits until the page has drawn `count` more animation frames."""
        self.evaluate("new Promise(done => { let left = %d; const step = () => "
                      "--left > 0 ? requestAnimationFrame(step) : done(); "
                      "requestAnimationFrame(step); })" % count)

    def click(self, x, y):
        """A press and, some frames later, its release, as a player's click is."""
        self.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
        self.send("Input.dispatchMouseEvent", {"type": "mousePressed", "x": x, "y": y,
                                               "button": "left", "buttons": 1, "clickCount": 1})
        self.next_frames()
        self.send("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": x, "y": y,
                                               "button": "left", "buttons": 0, "clickCount": 1})
        self.next_frames()

    def press_key(self, key, code, key_code, text=None):
        down = {"type": "keyDown", "key": key, "code": code, "windowsVirtualKeyCode": key_code,
                "nativeVirtualKeyCode": key_code}
        if text:
            down["text"] = text
        self.send("Input.dispatchKeyEvent", down)
        self.next_frames(1)
        self.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                             "windowsVirtualKeyCode": key_code,
                                             "nativeVirtualKeyCode": key_code})
        self.next_frames(1)

    def type_letter(self, letter):
        upper = letter.upper()
        self.press_key(letter, f"Key{upper}", ord(upper), letter)

    def screenshot(self, jpeg_quality=None, scale=1.0, size=None):
        """The page as PNG, or as JPEG of that quality; scaled (with the page's size given)."""
        params = {"format": "png"}
        if jpeg_quality:
            params = {"format": "jpeg", "quality": jpeg_quality}
        if scale != 1.0:
            params["clip"] = {"x": 0, "y": 0, "width": size[0], "height": size[1], "scale": scale}
        data = self.send("Page.captureScreenshot", params)["data"]
        return base64.b64decode(data)

    def console_lines(self):
        """The console's lines so far (console.* calls and uncaught exceptions)."""
        lines = []
        for event in self.browser.events:
            if event.get("sessionId") != self.session:
                continue
            if event.get("method") == "Runtime.consoleAPICalled":
                args = event["params"].get("args", [])
                lines.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
            elif event.get("method") == "Runtime.exceptionThrown":
                details = event["params"]["exceptionDetails"]
                lines.append(details.get("exception", {}).get("description") or details.get("text"))
        return lines

    def drain_events(self):
        """Reads what Chromium has sent meanwhile without waiting for anything."""
        try:
            self.send("Runtime.evaluate", {"expression": "0"})
        except ProtocolError:
            pass
