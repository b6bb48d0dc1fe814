"""The browser build played in headless Chromium with real mouse and key events.

    python3 tests/web/test_browser.py      (after scripts/web-build, for both pages below, and
                                           the release build's build/release/wordpic)

Pages: build/web (the sample game) and build/web-arabic (variants/arabic over res). Each test
starts a fresh browser profile, so IndexedDB starts empty. Frames are compared with the native
game's headless screenshot of the same state, made from the same documents folder: a pixel
counts as different when a channel is more than 32 levels apart (font rasterisation and the
browser's GPU blending and scaling differ slightly at edges), and at most 4% of the pixels may
differ (1 to 2% do).
"""
import base64
import http.server
import json
import os
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import devtools  # noqa: E402
import png  # noqa: E402
import serve  # noqa: E402

NATIVE = os.path.join(ROOT, "build", "release", "wordpic")
CONTENT = (640, 1136)  # the desktop profile's content area: the page shows it one to one
CLOSE_LEVELS = 32
MAX_DIFFERENT = 0.04
SHOTS = os.environ.get("WORDPIC_WEB_SHOTS")  # keeps the frames there when set


class PageRun:
    """A fresh Chromium with one page of a build open."""

    def __init__(self, page_dir, host="127.0.0.1"):
        """`host`: the name the page is opened under (another resolves to this machine too)."""
        self.server = serve.serve(page_dir if os.path.isabs(page_dir) else os.path.join(ROOT, page_dir), 0)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://{host}:{self.server.server_address[1]}/"
        flags = [f"--host-resolver-rules=MAP {host} 127.0.0.1"] if host != "127.0.0.1" else []
        self.browser = devtools.Browser(*CONTENT, flags)
        self.page = self.browser.new_page()
        self.page.set_size(*CONTENT)

    def close(self):
        if self.browser is None:
            return
        self.browser.close()
        self.browser = None
        self.server.shutdown()
        self.server.server_close()

    def start(self, config=()):
        """Opens the page; `config` (NAME=VALUE texts) as the native game's --config takes them."""
        query = "&".join("config=" + urllib.parse.quote(value, safe="") for value in config)
        self.page.open(self.url + ("?" + query if query else ""))
        self.wait_ready()

    def wait_ready(self):
        """Until the game has started (the page loads it once its resources are there)."""
        self.page.evaluate("""new Promise(done => {
            const look = () => window.wordpic ? done(window.wordpic.ready) : setTimeout(look, 50);
            look();
        })""")

    def run(self, script):
        self.page.evaluate(f"window.wordpic.run({json.dumps(script)})")

    def dump(self):
        return self.page.evaluate("window.wordpic.dump()")

    def element(self, state, element_id):
        for element in state["elements"]:
            if element["id"] == element_id and element["visible"]:
                return element
        raise AssertionError(f"no visible {element_id} on {state['scene']}")

    def click(self, element_id):
        """A real click at the centre of the element, through the canvas's mapping."""
        state = self.dump()
        element = self.element(state, element_id)
        box = state["window"]["content"]
        scale = box["width"] / CONTENT[0]
        x = box["left"] + (element["left"] + element["width"] / 2) * scale
        y = box["top"] + (element["top"] + element["height"] / 2) * scale
        self.page.click(x, y)

    def documents(self):
        """The documents folder's files as the page keeps them (base64 of their bytes)."""
        return self.page.evaluate("""(() => {
            const files = {};
            for (const name of FS.readdir('/documents')) {
              if (name === '.' || name === '..') continue;
              if (FS.isFile(FS.stat('/documents/' + name).mode))
                files[name] = btoa(String.fromCharCode(...FS.readFile('/documents/' + name)));
            }
            return files;
        })()""")

    def wait_until_stored(self, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            storage = self.page.evaluate("window.wordpic.storage()")
            if storage["memoryOnly"]:
                raise AssertionError("the page plays from memory only: " + "\n".join(self.page.console_lines()))
            if not storage["syncing"] and storage["stored"]:
                return
            time.sleep(0.1)
        raise AssertionError("the documents did not reach IndexedDB")

    def stats(self):
        return self.page.evaluate("window.wordpic.stats()")

    def wait_until_resting(self, timeout=10):
        """Until the page rests (takes no animation frames); its stats then."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            stats = self.stats()
            if stats["resting"]:
                return stats
            time.sleep(0.1)
        raise AssertionError(f"the page never rested: {self.stats()}")

    def wait_for_ticks(self, since, count, timeout=10):
        """Until the loop has ticked `count` times after the stats `since`; its stats then."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and self.stats()["ticks"] - since["ticks"] < count:
            time.sleep(0.05)
        return self.stats()

    def audio(self):
        """The page's audio: the state of its context, or "quiet" when the game stopped it because
        nothing plays."""
        return self.page.evaluate("(() => { const s = Module.SDL2; if (!s || !s.audioContext) return 'none';"
                                  " return Module.wordpicAudioQuiet ? 'quiet' : s.audioContext.state; })()")

    def wait_for_audio(self, state, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and self.audio() != state:
            time.sleep(0.05)
        return self.audio()

    def wait_for_page(self, expression, value, timeout=10):
        """Until the page's JavaScript `expression` gives `value`; what it gives then."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and self.page.evaluate(expression) != value:
            time.sleep(0.05)
        return self.page.evaluate(expression)

    def screenshot(self, name, pixel_ratio=1):
        # At a higher pixel ratio the page is captured at its CSS size, as the native frame is.
        data = self.page.screenshot(scale=1 / pixel_ratio, size=CONTENT) if pixel_ratio != 1 \
            else self.page.screenshot()
        if SHOTS:
            os.makedirs(SHOTS, exist_ok=True)
            with open(os.path.join(SHOTS, f"{name}.web.png"), "wb") as out:
                out.write(data)
        return png.read_png(data)


def run_native(work, resources, script, config=()):
    """Plays `script` in the native game, headless, its documents in WORK/docs; gives that folder."""
    docs = os.path.join(work, "docs")
    with open(os.path.join(work, "run.script"), "w") as out:
        out.write(script + "\n")
    args = [NATIVE, "--headless", "--docs", docs, "--caches", os.path.join(work, "caches"),
            "--script", os.path.join(work, "run.script")]
    for folder in resources:
        args += ["--res", os.path.join(ROOT, folder)]
    for value in config:
        args += ["--config", value]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    result = subprocess.run(args, capture_output=True, text=True, env=env, timeout=120)
    if result.returncode != 0:
        raise AssertionError(f"native run failed: {result.stderr}")
    return docs


def native_frame(resources, documents, script, name):
    """The native game's headless frame after `script`, from a copy of the page's documents."""
    with tempfile.TemporaryDirectory(prefix="wordpic-web-native-") as work:
        docs = os.path.join(work, "docs")
        os.makedirs(docs)
        for file_name, data in documents.items():
            with open(os.path.join(docs, file_name), "wb") as out:
                out.write(base64.b64decode(data))
        shot = os.path.join(work, "frame.png")
        run_native(work, resources, script + f"\nscreenshot {shot}")
        with open(shot, "rb") as data:
            raw = data.read()
    if SHOTS:
        with open(os.path.join(SHOTS, f"{name}.native.png"), "wb") as out:
            out.write(raw)
    return png.read_png(raw)


class Service:
    """A local web service on a port of its own, as a studio's update and promotion servers are:
    fixed answers by path (404 for any other), every request recorded. Its answers carry the
    header that lets the page, served from another port, read them."""

    def __init__(self, answers):
        requests = self.requests = []

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                address = urllib.parse.urlsplit(self.path)
                requests.append((address.path, dict(urllib.parse.parse_qsl(address.query))))
                status, body = answers.get(address.path, (404, "no such service"))
                data = body.encode()
                self.send_response(status)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(data)))
                self.send_header("Access-Control-Allow-Origin", "*")
                self.end_headers()
                self.wfile.write(data)

            def log_message(self, format, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def url(self, path):
        return f"http://127.0.0.1:{self.server.server_address[1]}{path}"

    def asked(self, path):
        return [params for asked, params in self.requests if asked == path]

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def refusing_url(path):
    """An address where nothing listens: a port bound, then closed."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    return f"http://127.0.0.1:{port}{path}"


def native_debug_log(resources, config, script):
    """The native game's debug log after `script`, started with the same configuration."""
    with tempfile.TemporaryDirectory(prefix="wordpic-web-native-") as work:
        docs = run_native(work, resources, script, config)
        with open(os.path.join(docs, "debug.log"), encoding="utf-8") as log:
            return log.read()


class BrowserTest(unittest.TestCase):
    PAGE = "build/web"
    RESOURCES = ["res"]

    def setUp(self):
        self.run_ = PageRun(self.PAGE)
        self.addCleanup(lambda: self.run_.close())

    def assertLooksLikeNative(self, web, documents, script, name):
        native = native_frame(self.RESOURCES, documents, script, name)
        different, mean = png.compare(web, native, CLOSE_LEVELS)
        print(f"\n  {name}: {different:.2%} of the pixels differ from the native frame "
              f"(mean difference {mean:.2f} levels)", file=sys.stderr)
        self.assertLessEqual(different, MAX_DIFFERENT,
                             f"{name}: {different:.1%} of the pixels differ (mean {mean:.1f})")

    def assertScene(self, scene):
        state = self.run_.dump()
        self.assertEqual(state["scene"], scene)
        return state

    def popup_names(self):
        return [popup if isinstance(popup, str) else popup.get("name") for popup in self.run_.dump()["popups"]]


class SampleGameTest(BrowserTest):
    def solve_by_clicks(self, state):
        round_ = state["settings"]["roundObj"]
        used = set()
        for letter in round_["answernospace"]:
            key = next(k for k, v in sorted(round_["keys"].items(), key=lambda kv: int(kv[0]))
                       if v == letter and k not in used)
            used.add(key)
            self.run_.click(f"btn_key{key}")

    def solve_by_typing(self, state):
        """A wrong letter taken back with Backspace, then the answer, all from the keyboard."""
        round_ = state["settings"]["roundObj"]
        wrong = next(v for v in round_["keys"].values() if v not in round_["answernospace"])
        self.run_.page.type_letter(wrong.lower())
        self.run_.page.press_key("Backspace", "Backspace", 8)
        for letter in round_["answernospace"]:
            self.run_.page.type_letter(letter.lower())

    def test_play_two_rounds_then_reload_keeps_progress_and_hints(self):
        run = self.run_
        run.start()
        run.run("wait 500")
        self.assertScene("scn_mainmenu")
        menu = run.screenshot("menu")
        self.assertLooksLikeNative(menu, run.documents(), "wait 500", "menu")

        # Sound waits for the player's first click (the browsers' autoplay rule), then plays.
        self.assertNotIn(run.audio(), ("running", "quiet"))
        run.click("btn_start")
        run.run("wait 2500")
        self.assertIn(run.audio(), ("running", "quiet"))  # quiet: it played, and stopped after
        first = self.assertScene("scn_guess")
        self.solve_by_clicks(first)
        run.run("wait 1500")
        self.assertIn("pop_complete", json.dumps(run.dump()["popups"]))
        run.screenshot("solved")

        run.click("btn_continue")
        run.run("wait 2500")
        second = self.assertScene("scn_guess")
        self.assertNotEqual(second["settings"]["roundObj"]["round"], first["settings"]["roundObj"]["round"])
        self.solve_by_typing(second)
        run.run("wait 1500")
        self.assertIn("pop_complete", json.dumps(run.dump()["popups"]))
        run.click("btn_continue")
        run.run("wait 2500")

        third = self.assertScene("scn_guess")
        run.click("btn_reveal")
        run.run("wait 1500")
        spent = run.dump()["settings"]
        self.assertNotEqual(spent, third["settings"], "the reveal changed nothing")
        run.wait_until_stored()

        run.page.reload()
        run.wait_ready()
        run.run("wait 500")
        run.click("btn_start")
        run.run("wait 2500")
        again = self.assertScene("scn_guess")
        kept = again["settings"]
        self.assertEqual(kept["roundObj"]["round"], third["settings"]["roundObj"]["round"])
        for name, value in spent.items():
            if name in ("opentimes", "lastupdate") or name.startswith("u_"):
                continue  # counts of starts and visits move on with the reload
            self.assertEqual(kept.get(name), value, f"setting {name} after the reload")
        guess = run.screenshot("guess")
        self.assertLooksLikeNative(guess, run.documents(), "wait 500\ntap btn_start\nwait 2500", "guess")


class StillPageTest(BrowserTest):
    """A still page takes no animation frames; motion, timers and input still get theirs."""

    def test_a_still_menu_takes_no_frames_and_motion_still_gets_its_own(self):
        run = self.run_
        run.start()
        run.run("wait 500")
        before = run.wait_until_resting()
        time.sleep(3)
        after = run.stats()
        print(f"\n  still menu for 3 s: {after['frames'] - before['frames']} animation frames, "
              f"{after['ticks'] - before['ticks']} ticks", file=sys.stderr)
        # One wake-up may fall in the stretch: textures of the start's screens are released.
        self.assertLessEqual(after["frames"] - before["frames"], 2, after)
        self.assertLessEqual(after["ticks"] - before["ticks"], 2, after)

        # The way to the guess screen moves: it gets its frames, then the page rests again.
        run.click("btn_start")
        moving = run.stats()
        moved = run.wait_for_ticks(moving, 5)
        self.assertGreaterEqual(moved["ticks"] - moving["ticks"], 5, (moving, moved))
        run.wait_until_resting()
        self.assertScene("scn_guess")

        # The hint buttons' attention timer wakes the resting page for its shake: the script's
        # wait brings it near on the page's clock, so that the page wakes for it by itself.
        run.run("wait 6000")
        rested = run.wait_until_resting()
        run.wait_for_ticks(rested, 5, timeout=12)
        shaken = run.wait_until_resting()
        self.assertGreaterEqual(shaken["ticks"] - rested["ticks"], 5, "the shake never woke the page")
        print(f"\n  the shake's wake-up: {shaken['frames'] - rested['frames']} animation frames, "
              f"{shaken['ticks'] - rested['ticks']} ticks", file=sys.stderr)

    def test_a_key_after_a_rest_is_shown_in_the_first_animation_frame(self):
        run = self.run_
        run.start()
        run.run("wait 500\ntap btn_start\nwait 2500")
        round_ = self.assertScene("scn_guess")["settings"]["roundObj"]
        run.wait_until_resting()
        time.sleep(0.5)
        rested = run.wait_until_resting()  # as the key comes (a texture's release may have woken it)
        letter = round_["answernospace"][0].lower()
        run.page.send("Input.dispatchKeyEvent", {
            "type": "keyDown", "key": letter, "code": f"Key{letter.upper()}", "text": letter,
            "windowsVirtualKeyCode": ord(letter.upper()), "nativeVirtualKeyCode": ord(letter.upper())})
        run.page.next_frames(3)
        shown = run.stats()
        self.assertEqual(shown["shownAt"], rested["frames"] + 1,
                         f"the key's frame came {shown['shownAt'] - rested['frames']} animation frames "
                         f"after the rest ({rested} -> {shown})")
        self.assertEqual(run.element(run.dump(), "lbl_grid1")["text"], letter.upper())


    def test_a_hidden_page_rests_in_the_middle_of_motion_and_goes_on_when_shown(self):
        run = self.run_
        run.start()
        run.run("wait 500")
        run.click("btn_start")

        def show(visible):  # what the browser tells a page when its tab is hidden and shown
            state = "visible" if visible else "hidden"
            run.page.evaluate(
                f"Object.defineProperty(document, 'hidden', {{get: () => {str(not visible).lower()}, configurable: true}});"
                f"Object.defineProperty(document, 'visibilityState', {{get: () => '{state}', configurable: true}});"
                "document.dispatchEvent(new Event('visibilitychange'))")

        show(False)
        hidden = run.wait_until_resting()
        time.sleep(1)
        self.assertEqual(run.stats()["ticks"], hidden["ticks"], "a hidden page ticked")
        show(True)
        shown = run.wait_until_resting()
        self.assertGreater(shown["ticks"], hidden["ticks"])
        self.assertScene("scn_guess")


    def test_a_resized_page_wakes_follows_its_size_and_rests_again(self):
        run = self.run_
        run.start()
        run.run("wait 500")
        rested = run.wait_until_resting()
        run.page.set_size(480, 900)
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline and run.stats()["frames"] == rested["frames"]:
            time.sleep(0.05)
        again = run.wait_until_resting()
        self.assertGreater(again["shownAt"], rested["frames"], "the new size was not drawn")
        window = run.dump()["window"]
        self.assertEqual((window["width"], window["height"]), (480, 900))
        backing = run.page.evaluate("[canvas.width, canvas.height]")
        self.assertEqual(backing, [480, 900])
        content = window["content"]  # the content keeps its aspect, as wide as the page
        self.assertAlmostEqual(content["width"], 480, delta=1)
        self.assertAlmostEqual(content["height"], 480 * CONTENT[1] / CONTENT[0], delta=1)
        run.click("btn_start")  # and a click lands through the new mapping
        run.run("wait 2500")
        self.assertScene("scn_guess")

    def test_the_audio_stops_while_nothing_plays_and_starts_with_the_next_sound(self):
        run = self.run_
        run.start()
        run.run("wait 500")
        run.click("btn_start")  # lets the page's sound start, and plays the click
        self.assertEqual(run.wait_for_audio("quiet"), "quiet")
        self.assertEqual(run.wait_for_page("Module.SDL2.audioContext.state", "suspended"),
                         "suspended")
        run.run("wait 2500")
        letter = self.assertScene("scn_guess")["settings"]["roundObj"]["answernospace"][0]
        # Every state the context goes through: a key's sound is over in a tenth of a second,
        # sooner than a look from here may come.
        run.page.evaluate("window.audioStates = []; Module.SDL2.audioContext.addEventListener("
                          "'statechange', event => audioStates.push(event.target.state))")
        run.run(f"key {letter}")  # a key's sound, with no event of the page's to start the audio
        played = "audioStates.includes('running') && audioStates.at(-1) === 'suspended'"
        self.assertTrue(run.wait_for_page(played, True), run.page.evaluate("audioStates"))
        self.assertEqual(run.audio(), "quiet")


class BackgroundTest(BrowserTest):
    def test_background_in_the_page_comes_back_as_the_game_does_elsewhere(self):
        run = self.run_
        run.start()
        run.run("wait 500\ntap btn_start\nwait 2500")
        self.assertScene("scn_guess")
        run.run("background 3600\nwait 500")
        self.assertScene("scn_guess")  # away for an hour: back where it was
        run.run("background 3601\nwait 500")
        self.assertScene("scn_mainmenu")  # away for longer: back on the main menu


class PixelRatioTest(BrowserTest):
    def test_at_pixel_ratio_two_the_canvas_is_sharp_and_clicks_land(self):
        run = self.run_
        run.page.set_size(*CONTENT, pixel_ratio=2)
        run.start()
        run.run("wait 500")
        backing = run.page.evaluate("(() => { const c = document.getElementById('canvas');"
                                    " return [c.width, c.height, c.clientWidth, c.clientHeight,"
                                    " window.devicePixelRatio]; })()")
        self.assertEqual(backing, [2 * CONTENT[0], 2 * CONTENT[1], CONTENT[0], CONTENT[1], 2])
        run.click("btn_start")
        run.run("wait 2500")
        self.assertScene("scn_guess")
        frame = run.screenshot("guess-ratio-2", pixel_ratio=2)
        self.assertLooksLikeNative(frame, run.documents(), "wait 500\ntap btn_start\nwait 2500",
                                   "guess-ratio-2")


class OutsideAddressTest(BrowserTest):
    def test_the_share_composer_opens_the_sites_page_in_a_new_tab(self):
        run = self.run_
        # The page's window.open records instead of opening: the tests reach no outside address.
        run.page.before_each_document(
            "window.opened = []; window.open = (url, target, features) => "
            "{ window.opened.push([url, target, features]); return null; };")
        run.start()
        run.run("wait 500")
        run.click("btn_twitter")
        run.run("wait 1500")
        opened = run.page.evaluate("window.opened")
        self.assertEqual(len(opened), 1, opened)
        url, target, features = opened[0]
        self.assertTrue(url.startswith("https://twitter.com/intent/tweet?text="), url)
        self.assertEqual((target, features), ("_blank", "noopener"))
        self.assertEqual(run.dump()["scene"], "scn_mainmenu")


class ArabicGameTest(BrowserTest):
    PAGE = "build/web-arabic"
    RESOURCES = ["variants/arabic", "res"]

    def test_grid_is_mirrored(self):
        run = self.run_
        run.start()
        run.run("wait 500")
        run.click("btn_start")
        run.run("wait 2500")
        state = self.assertScene("scn_guess")
        cells = [run.element(state, f"btn_grid{i}") for i in range(1, 4)]
        lefts = [cell["left"] for cell in cells]
        self.assertEqual(lefts, sorted(lefts, reverse=True), "the first cells run right to left")
        frame = run.screenshot("arabic")
        self.assertLooksLikeNative(frame, run.documents(), "wait 500\ntap btn_start\nwait 2500", "arabic")


class DocumentsCopyTest(BrowserTest):
    """The documents folder's copies to IndexedDB: a save is done only once a copy holds it."""

    # IndexedDB's quota used up: every write of a copy is refused as the browser refuses it.
    QUOTA_FULL = ("window.realPut = IDBObjectStore.prototype.put;"
                  "IDBObjectStore.prototype.put = function () {"
                  "  throw new DOMException('the test has used up the quota', 'QuotaExceededError'); };")
    ROOM_AGAIN = "IDBObjectStore.prototype.put = window.realPut;"

    def wait_for_copies(self, timeout=10):
        """Until no copy is due or under way (whatever its outcome)."""
        deadline = time.monotonic() + timeout
        while self.run_.page.evaluate("window.wordpic.storage()")["syncing"]:
            if time.monotonic() > deadline:
                raise AssertionError("a copy to IndexedDB never ended")
            time.sleep(0.05)

    def save(self):
        return self.run_.dump()["save"]

    def test_a_save_is_pending_until_its_copy_commits_and_a_page_hide_copies_at_once(self):
        run = self.run_
        run.start()
        run.run("wait 500")
        run.wait_until_stored()
        self.assertEqual(self.save(), {"status": "saved", "problem": None})
        # Asked in the same turn as the save: the copy has not even begun.
        pending = run.page.evaluate(
            "window.wordpic.run('setting remove 7').then(() => window.wordpic.dump().save.status)")
        self.assertEqual(pending, "pending")
        run.wait_until_stored()
        self.assertEqual(self.save(), {"status": "saved", "problem": None})

        # The page going away cannot wait for the event loop: its copy begins as it hides.
        begun = run.page.evaluate("""window.wordpic.run('setting remove 8').then(() => {
            const due = wordpicDocs.due !== null;
            window.dispatchEvent(new Event('pagehide'));
            return [due, wordpicDocs.due === null && wordpicDocs.copying];
        })""")
        self.assertEqual(begun, [True, True])
        run.wait_until_stored()
        self.assertEqual(self.save()["status"], "saved")

    def test_a_failed_copy_is_told_once_play_goes_on_and_a_later_copy_mends_it(self):
        run = self.run_
        run.start()
        run.run("wait 500")
        run.wait_until_stored()
        run.page.evaluate(self.QUOTA_FULL)
        run.click("btn_start")  # the round shown is saved
        run.run("wait 2500")
        self.wait_for_copies()
        run.run("wait 100")  # the alert comes on a tick after the failure
        state = self.assertScene("scn_guess")
        self.assertEqual(state["save"], {"status": "failed", "problem": "the disk is full"})
        self.assertEqual(state["alert"]["message"], "Your progress cannot be saved: the disk is full")
        self.assertFalse(run.page.evaluate("window.wordpic.storage()")["stored"])
        run.run("alert 1")

        # Play goes on while the quota stays full: still failed, nothing more is said.
        for letter in state["settings"]["roundObj"]["answernospace"]:
            run.page.type_letter(letter.lower())
        run.run("wait 1500")
        run.click("btn_continue")
        run.run("wait 2500")
        self.wait_for_copies()
        run.run("wait 100")
        state = self.assertScene("scn_guess")
        self.assertEqual(state["settings"]["round"], 2)  # memory keeps the progress
        self.assertEqual(state["save"]["status"], "failed")
        self.assertIsNone(state["alert"])

        # Room again: the next save writes again and its copy commits.
        run.page.evaluate(self.ROOM_AGAIN)
        run.click("btn_reveal")
        run.run("wait 1500")
        run.wait_until_stored()
        state = run.dump()
        self.assertEqual(state["save"], {"status": "saved", "problem": None})
        self.assertEqual(len(state.get("alerts", [])), 1, state.get("alerts"))
        run.page.drain_events()
        said = run.page.console_lines()
        self.assertEqual(len([line for line in said if "cannot be saved" in line]), 1, said)
        self.assertEqual(len([line for line in said if "saved again" in line]), 1, said)

        spent = state["settings"]
        run.page.reload()
        run.wait_ready()
        run.run("wait 500")
        kept = run.dump()["settings"]
        self.assertEqual(kept["round"], spent["round"])
        self.assertEqual(kept["reveal"], spent["reveal"])

    def test_a_copy_that_fails_once_is_told_and_the_next_one_goes_through(self):
        cases = [
            # The next copy opens the database afresh.
            ("the browser closed the connection", "IDBFS.dbs['/documents'].close()",
             "InvalidStateError"),
            # As the copy begins, once (a store without the index IDBFS made).
            ("IndexedDB throws as the copy begins", """(() => {
                const index = IDBObjectStore.prototype.index;
                IDBObjectStore.prototype.index = function () {
                  IDBObjectStore.prototype.index = index;
                  throw new DOMException('the test took the index away', 'NotFoundError');
                };
            })()""", "NotFoundError"),
        ]
        for remove, (what, breaking, error) in enumerate(cases, start=41):
            with self.subTest(what):
                if self.run_.browser is None:
                    self.run_ = PageRun(self.PAGE)
                run = self.run_
                run.start()
                run.run("wait 500")
                run.wait_until_stored()
                run.page.evaluate(breaking)
                run.run(f"setting remove {remove}")
                # The failure is told (and its line lands in the error log, whose copy goes
                # through and carries the settings too).
                run.wait_until_stored()
                run.run("wait 100")
                state = run.dump()
                self.assertEqual(state["save"], {"status": "saved", "problem": None})
                self.assertEqual(state["alert"]["message"],
                                 "Your progress cannot be saved: its file cannot be written")
                run.page.drain_events()
                said = [line for line in run.page.console_lines() if "cannot be saved" in line]
                self.assertEqual(len(said), 1, said)
                self.assertIn(error, said[0])
                run.page.reload()
                run.wait_ready()
                self.assertEqual(run.dump()["settings"]["remove"], remove)
                run.close()

    def test_copies_never_overlap_and_the_last_change_is_the_one_kept(self):
        run = self.run_
        # Counts IndexedDB's write transactions open at once.
        run.page.before_each_document("""window.copies = {open: 0, most: 0, all: 0};
            const begin = IDBDatabase.prototype.transaction;
            IDBDatabase.prototype.transaction = function (stores, mode) {
              const transaction = begin.apply(this, arguments);
              if (mode !== 'readwrite') return transaction;
              const copies = window.copies;
              copies.all++;
              copies.most = Math.max(copies.most, ++copies.open);
              const end = () => copies.open--;
              transaction.addEventListener('complete', end);
              transaction.addEventListener('abort', end);
              return transaction;
            };""")
        run.start()
        run.run("wait 500")
        run.page.evaluate("""(async () => {
            for (let i = 1; i <= 12; i++) {
              await window.wordpic.run('setting remove ' + i);
              await new Promise(done => setTimeout(done, i % 3));
            }
        })()""")
        run.wait_until_stored()
        copies = run.page.evaluate("window.copies")
        self.assertEqual(copies["most"], 1, copies)
        self.assertGreater(copies["all"], 1, copies)
        self.assertEqual(self.save()["status"], "saved")
        run.page.reload()
        run.wait_ready()
        self.assertEqual(run.dump()["settings"]["remove"], 12)


class BadInputTest(BrowserTest):
    def wordpic_lines(self):
        self.run_.page.drain_events()
        return [line for line in self.run_.page.console_lines() if "wordpic" in line]

    def test_without_indexeddb_the_game_plays_on_from_memory_saying_so_once(self):
        run = self.run_
        run.page.before_each_document(
            "Object.defineProperty(window, 'indexedDB', {get: () => undefined, configurable: true});")
        run.start()
        run.run("wait 500")
        run.click("btn_start")
        run.run("wait 2500")
        for letter in self.assertScene("scn_guess")["settings"]["roundObj"]["answernospace"]:
            run.page.type_letter(letter.lower())
        run.run("wait 1500")
        run.click("btn_continue")
        run.run("wait 2500")
        self.assertEqual(self.assertScene("scn_guess")["settings"]["round"], 2)
        self.assertTrue(run.page.evaluate("window.wordpic.storage()")["memoryOnly"])
        # Kept in memory is no failed save: the page says it once, the game asks nothing more.
        state = run.dump()
        self.assertEqual(state["save"], {"status": "memory", "problem": None})
        self.assertEqual(state.get("alerts", []), [])
        said = self.wordpic_lines()
        self.assertEqual(len([line for line in said if "memory only" in line]), 1, said)

    def test_a_broken_settings_file_in_indexeddb_is_kept_aside_and_play_starts_fresh(self):
        run = self.run_
        run.start()
        run.page.evaluate("""(() => {
            FS.writeFile('/documents/settings.jsn', 'not JSON');
            return new Promise(done => FS.syncfs(false, done));
        })()""")
        run.page.reload()
        run.wait_ready()
        run.run("wait 500")
        run.click("btn_start")
        run.run("wait 2500")
        self.assertEqual(self.assertScene("scn_guess")["settings"]["roundObj"]["round"], 1)
        files = run.documents()
        aside = [name for name in files if name.startswith("settings.") and name != "settings.jsn"]
        self.assertEqual(len(aside), 1, sorted(files))
        self.assertEqual(base64.b64decode(files[aside[0]]), b"not JSON")
        run.wait_until_stored()
        # What was kept aside is in IndexedDB too: a second reload still has it, once.
        run.page.reload()
        run.wait_ready()
        self.assertEqual(sorted(run.documents()), sorted(files))

    def test_a_missing_resource_package_is_one_console_line(self):
        with tempfile.TemporaryDirectory(prefix="wordpic-web-page-") as page:
            built = os.path.join(ROOT, self.PAGE)
            for name in os.listdir(built):
                if name != "game.data":
                    os.symlink(os.path.join(built, name), os.path.join(page, name))
            self.run_.close()
            self.run_ = PageRun(page)
            self.run_.page.open(self.run_.url)
            deadline = time.monotonic() + 10
            while time.monotonic() < deadline and not self.wordpic_lines():
                time.sleep(0.1)
            time.sleep(0.5)  # anything else it would say
            said = self.wordpic_lines()
            self.assertEqual(len(said), 1, said)
            self.assertIn("game.data", said[0])
            self.assertFalse(any(event.get("method") == "Runtime.exceptionThrown"
                                 for event in self.run_.browser.events), "an uncaught exception")


class NetworkTest(BrowserTest):
    """The page's game asks its services as the desktop's does, configured through the page's
    address the way a QA run gives the native game --config."""

    # What the game's log says when an answer does not reach it: the update check, the feed.
    FAILURES = ("mgr_update.networkListener no answer", "xadbar.downloadFiletoCache failed")

    def wordpic_lines(self):
        self.run_.page.drain_events()
        return [line for line in self.run_.page.console_lines() if "wordpic" in line]

    def wait_for(self, done, what, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if done():
                return
            time.sleep(0.1)
        raise AssertionError(f"{what}; the console: {self.wordpic_lines()}")

    def debug_log(self):
        return self.run_.page.evaluate(
            "(() => { try { return FS.readFile('/documents/debug.log', {encoding: 'utf8'}); }"
            " catch (e) { return ''; } })()")

    def failure_lines(self, log):
        """The log's lines of answers that did not arrive: the message, the status or address,
        and why, in the words of the shared network where it says them (a status, a cap) and
        without the transport's own (which only says there was no connection)."""
        found = []
        for line in log.splitlines():
            for message in self.FAILURES:
                if message in line:
                    fields = line[line.index(message):].rstrip("\t").split("\t")
                    if not fields[-1].startswith(("HTTP status", "the answer is larger than")):
                        fields = fields[:2]
                    found.append(fields)
        return sorted(found)

    def play_a_round(self):
        run = self.run_
        run.click("btn_start")
        run.run("wait 2500")
        for letter in self.assertScene("scn_guess")["settings"]["roundObj"]["answernospace"]:
            run.page.type_letter(letter.lower())
        run.run("wait 1500")
        self.assertIn("pop_complete", json.dumps(run.dump()["popups"]))

    def test_a_failed_fetch_is_one_console_line_and_play_goes_on(self):
        too_large = '{"ads": "%s"}' % ("x" * (1024 * 1024))  # past the 1 MiB cap of an answer
        service = Service({"/update": (500, "oops"), "/big/update": (200, too_large),
                           "/big/ad/": (200, too_large)})
        self.addCleanup(service.close)
        cases = [
            ("nothing listens for the update check; the feed is not there",
             refusing_url("/update?"), service.url("/ad/"), ["/update failed", "/ad/ failed: HTTP status 404"]),
            ("the update check fails on the server; nothing listens for the feed",
             service.url("/update?"), refusing_url("/ad/"), ["/update failed: HTTP status 500", "/ad/ failed"]),
            ("both answers are too large", service.url("/big/update?"), service.url("/big/ad/"),
             ["/big/update failed: the answer is larger than", "/big/ad/ failed: the answer is larger than"]),
        ]
        for what, update, feed, said in cases:
            with self.subTest(what):
                if self.run_.browser is None:
                    self.run_ = PageRun(self.PAGE)
                config = [f"updateCheckUrl={update}", f"xadbarUrl={feed}", "debug=true",
                          "debuglog=true"]
                run = self.run_
                run.start(config)
                self.wait_for(lambda: len(self.wordpic_lines()) >= 2, "the page said no failure")
                self.play_a_round()
                lines = self.wordpic_lines()
                self.assertEqual(len(lines), 2, lines)
                for line, part in zip(sorted(lines, key=lambda l: "/ad/" in l), said):
                    self.assertIn(part, line)
                    self.assertNotIn("?", line, "the console shows the query's ids")

                # The game heard of each failure as the native game does from the same services.
                web = self.failure_lines(self.debug_log())
                native = self.failure_lines(native_debug_log(self.RESOURCES, config, "wait 3000"))
                self.assertEqual(len(web), 2, web)
                self.assertEqual(web, native)
                run.close()

    def test_a_page_served_from_elsewhere_takes_no_configuration_from_its_address(self):
        service = Service({"/update": (200, '{"update": {"remove": 9}}')})
        self.addCleanup(service.close)
        self.run_.close()
        self.run_ = PageRun(self.PAGE, host="studio.example")
        run = self.run_
        run.start([f"updateCheckUrl={service.url('/update?')}"])
        run.run("wait 500")
        time.sleep(1)  # time enough for a request to arrive
        self.assertEqual(service.requests, [])
        self.assertNotIn("remove", run.dump()["settings"])
        lines = self.wordpic_lines()
        self.assertEqual(len(lines), 1, lines)
        self.assertIn("?config= is ignored", lines[0])
        self.play_a_round()

    def test_an_answer_from_the_local_service_reaches_the_game(self):
        service = Service({"/update": (200, '{"update": {"remove": 9}}'), "/ad/": (200, '{"ads": []}')})
        self.addCleanup(service.close)
        run = self.run_
        run.start([f"updateCheckUrl={service.url('/update?')}", f"xadbarUrl={service.url('/ad/')}"])
        self.wait_for(lambda: run.dump()["settings"].get("remove") == 9, "the answer did not reach the game")
        self.assertEqual(service.asked("/update")[0]["cid"], "1")
        self.wait_for(lambda: service.asked("/ad/"), "the feed was not asked for")
        self.assertEqual(service.asked("/ad/")[0]["cid"], "1")
        self.play_a_round()
        self.assertEqual(self.wordpic_lines(), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
