#!/usr/bin/env python3
"""The page's build against the native one: the programs under node give
the native dumps for the same key scripts, and the page in headless
Chromium (from file://, no network) shows them on its canvas.

    web_test.py NATIVE_BUILD WEB_DIR [unittest arguments]
"""
import base64
import functools
import http.server
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_pixels import read_png  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NODE_RUN = os.path.join(SOURCE, "display", "web", "page", "node_run.js")
NATIVE = WEB = None  # set from the command line

# A program's run: its arguments and key script, and the snapshot compared.
# lumidir's listing comes in the order the host lists the folder (node's
# is sorted); its key script sorts it by name (Alt-N) before the snapshot,
# so that order does not show.
NODE_CASES = [
    ("logo picture", "logoshow", [], "Snap:shot Esc", "shot.png"),
    ("text logo", "logoshow", ["LOGO.LGO"], "Snap:shot Esc", "shot.txt"),
    ("lumidir keys", "lumidir", ["*.*", "1"],
     "Down Down Up Tab Alt-N Tab F2 Esc Snap:shot Esc", "shot.txt"),
]


def fixture_drive(parent):
    """A copy of the native build's drive C, its LUMIVENT the working folder."""
    drive = os.path.join(parent, "C")
    shutil.copytree(os.path.join(NATIVE, "drive", "C"), drive)
    return drive


def run(native, program, args, keys, drive, snaps):
    env = dict(os.environ, LUMI_DISPLAY="headless", LUMI_KEYS=keys, LUMI_DRIVE_C=drive,
               LUMI_SNAP_DIR=snaps, LUMI_TIME="10:00:00")
    if native:
        command = [os.path.join(NATIVE, "bin", program)] + args
    else:
        env["NODE_PATH"] = "/usr/share/nodejs"
        command = ["node", "--no-experimental-fetch", NODE_RUN,
                   os.path.join(WEB, program + ".js")] + args
    done = subprocess.run(command, env=env, cwd=os.path.join(drive, "LUMIVENT"),
                          capture_output=True, timeout=120)
    return done.returncode, done.stderr.decode(errors="replace")


def snapshot(path):
    with open(path, "rb") as f:
        data = f.read()
    return read_png(data) if path.endswith(".png") else data


class NodeRuns(unittest.TestCase):
    def test_same_dumps_as_native(self):
        for name, program, args, keys, snap in NODE_CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as parent:
                drive = fixture_drive(parent)
                shots = {}
                for native in (True, False):
                    snaps = os.path.join(parent, "native" if native else "node")
                    os.mkdir(snaps)
                    code, errors = run(native, program, args, keys, drive, snaps)
                    self.assertEqual(code, 0, errors)
                    shots[native] = snapshot(os.path.join(snaps, snap))
                self.assertEqual(shots[True], shots[False])


# The page in headless Chromium, from file:// (or a server of the test's
# own on the loopback address) with every host name unresolvable, so
# nothing can come from a network.
CHROMIUM_FLAGS = ["--headless=new", "--no-sandbox", "--disable-gpu",
                  "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
                  "--autoplay-policy=no-user-gesture-required", "--window-size=1500,1300"]
WAIT_S = 30


def native_snapshot(program, args, keys, snap):
    """The native build's snapshot for a key script, on a fresh drive."""
    with tempfile.TemporaryDirectory() as parent:
        drive = fixture_drive(parent)
        code, errors = run(True, program, args, keys, drive, parent)
        assert code == 0, errors
        return snapshot(os.path.join(parent, snap))


def scaled(rows, width, height, border):
    """The RGBA bytes of a canvas of that size showing the 640 x 350 picture
    as the window lays it out: 640 x 480 times a whole number, centred, the
    nearest picture pixel under each canvas pixel, the rest border."""
    scale = min(width // 640, height // 480)
    w, h = 640 * scale, 480 * scale
    left, top = (width - w) // 2, (height - h) // 2
    frame_h, frame_w = len(rows), len(rows[0])
    out = bytearray()
    outside = bytes(border) + b"\xff"
    for y in range(height):
        if not top <= y < top + h:
            out += outside * width
            continue
        row = rows[(y - top) * frame_h // h]
        line = bytearray(outside * left)
        for x in range(w):
            line += bytes(row[x * frame_w // w]) + b"\xff"
        line += outside * (width - left - w)
        out += line
    return bytes(out)


def without_clock(dump):
    """A text dump with lumidir's clock taken out: the page runs on the
    real time of day, the native run on LUMI_TIME."""
    text = dump.decode("utf-8", errors="replace")
    return re.sub(r" *\d{1,2}:\d\d:\d\d [ap]\.m\. *", " CLOCK ", text)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class PageRuns(unittest.TestCase):
    """Each test its own browser profile, so IndexedDB starts empty."""

    def setUp(self):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        self.profile = tempfile.TemporaryDirectory()
        options = webdriver.ChromeOptions()
        for flag in CHROMIUM_FLAGS + ["--user-data-dir=" + self.profile.name]:
            options.add_argument(flag)
        self.browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)

    def tearDown(self):
        self.browser.quit()
        self.profile.cleanup()

    def open(self, query, origin=None):
        """The page from the disk, or from origin (a static server)."""
        base = origin + "/" if origin else "file://" + WEB + "/"
        self.browser.get(base + "index.html?" + query)

    def lumi(self, expression):
        return self.browser.execute_script("return window.lumi." + expression)

    def wait_for(self, expression, what):
        deadline = time.time() + WAIT_S
        while time.time() < deadline:
            value = self.lumi(expression)
            if value:
                return value
            time.sleep(0.05)
        self.fail("the page never had " + what)

    def settle(self):
        """Until the canvas has not changed for a quarter of a second."""
        self.wait_for("frames > 0", "a frame")
        deadline = time.time() + WAIT_S
        while time.time() < deadline:
            if self.browser.execute_script("return performance.now() - window.lumi.frameMs") > 250:
                return
            time.sleep(0.05)

    def canvas_bytes(self):
        data = self.browser.execute_script("""
            const c = document.getElementById('screen');
            const bytes = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let text = '';
            for (let i = 0; i < bytes.length; i += 0x8000)
              text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
            return btoa(text);""")
        return base64.b64decode(data)

    def keys(self, *keys):
        from selenium.webdriver.common.action_chains import ActionChains
        # Focused without a click, which would reach the program's mouse.
        self.browser.execute_script("document.getElementById('screen').focus()")
        for key in keys:
            actions = ActionChains(self.browser)
            if isinstance(key, tuple):
                actions.key_down(key[0]).send_keys(key[1]).key_up(key[0])
            else:
                actions.send_keys(key)
            actions.perform()
            self.settle()

    def saved_screen(self):
        self.browser.find_element("id", "save").click()
        self.wait_for("saved", "a saved screen")
        return bytes(self.lumi("saved.bytes"))

    def test_logo_canvas_is_the_native_snapshot_and_esc_ends_it(self):
        _, _, rows = native_snapshot("logoshow", [], "Snap:shot Esc", "shot.png")
        # A static server on the loopback address, which fetches the .wasm
        # itself instead of its script.
        handler = functools.partial(QuietHandler, directory=WEB)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        origin = "http://127.0.0.1:%d" % server.server_address[1]
        for size, where in (("640x480", None), ("1400x1000", None), ("640x480", origin)):
            with self.subTest(size=size, origin=where or "file://"):
                width, height = map(int, size.split("x"))
                self.open("run=logo&size=" + size, where)
                self.settle()
                self.assertEqual(self.canvas_bytes(), scaled(rows, width, height, (0, 0, 0)))
        from selenium.webdriver.common.keys import Keys
        self.keys(Keys.ESCAPE)
        self.wait_for("ended.length", "an end")
        self.assertEqual(self.lumi("ended"), [{"program": "logoshow", "code": 0}])

    def test_lumidir_takes_keys_and_a_click(self):
        from selenium.webdriver.common.keys import Keys
        from selenium.webdriver.common.action_chains import ActionChains
        native = native_snapshot("lumidir", ["C:\\LUMIVENT\\*.*", "1"],
                                 "Down Down Up Tab Alt-N Tab F2 Esc Mouse:30,7 Click:Left "
                                 "Snap:shot Esc", "shot.txt")
        self.open("run=dir&size=640x480")
        self.settle()
        self.keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_UP, Keys.TAB, (Keys.ALT, "n"),
                  Keys.TAB, Keys.F2, Keys.ESCAPE)
        # The first place of the pointer only tells where it is; then 30
        # cells right and 7 down, as the script's move, each at a cell's
        # centre of the 8 x 16 cells shown 640 x 400 in 640 x 480.
        canvas = self.browser.find_element("id", "screen")

        def centre(col, row):
            return col * 8 + 4 - 320, -(-((row * 16 + 8) * 480) // 400) - 240

        actions = ActionChains(self.browser)
        actions.move_to_element_with_offset(canvas, *centre(1, 1))
        actions.move_to_element_with_offset(canvas, *centre(31, 8)).click()
        actions.perform()
        self.settle()
        self.assertEqual(without_clock(self.saved_screen()), without_clock(native))
        self.keys(Keys.ESCAPE)
        self.wait_for("ended.length", "an end")
        self.assertEqual(self.lumi("ended"), [{"program": "lumidir", "code": 0}])

    def test_text_logo(self):
        native = native_snapshot("logoshow", ["LOGO.LGO"], "Snap:shot Esc", "shot.txt")
        self.open("run=text&size=640x480")
        self.settle()
        self.assertEqual(self.saved_screen(), native)

    def pick_then_the_logo_twice(self):
        """The picker then the logo, then the logo again from the page's
        button: the picked logo's canvas, checked unlike the bundled one and
        the same both times."""
        from selenium.webdriver.common.keys import Keys
        _, _, rows = native_snapshot("logoshow", [], "Snap:shot Esc", "shot.png")
        bundled = scaled(rows, 640, 480, (0, 0, 0))
        self.open("run=pick&size=640x480")
        self.wait_for("ended.length == 1", "the picker's end")
        self.assertEqual(self.lumi("ended"), [{"program": "logospin", "code": 0}])
        self.settle()
        picked = self.canvas_bytes()
        self.assertNotEqual(picked, bundled)
        self.keys(Keys.ESCAPE)
        self.wait_for("ended.length == 2", "the logo's end")
        # The same page runs the logo again, from the code it already has.
        self.browser.find_element("css selector", "button[data-run=logo]").click()
        self.wait_for("running == 'logo'", "the second logo")
        self.settle()
        self.assertEqual(self.canvas_bytes(), picked)
        return picked

    def test_picker_changes_the_logo_and_the_change_survives_a_reload(self):
        from selenium.webdriver.common.keys import Keys
        picked = self.pick_then_the_logo_twice()
        self.keys(Keys.ESCAPE)
        self.wait_for("ended.length == 3", "the second logo's end")
        self.assertEqual(self.lumi("ended")[2], {"program": "logoshow", "code": 0})
        self.open("run=logo&size=640x480")
        self.settle()
        self.assertEqual(self.canvas_bytes(), picked)

    def test_without_indexeddb_the_programs_run_and_the_page_says_so(self):
        # Storage turned off: every open of a database fails, as the page
        # meets it. The drive passes from the picker to the logos in memory.
        self.browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            IDBFactory.prototype.open = function () {
              throw new DOMException("storage is turned off", "SecurityError");
            };"""})
        self.pick_then_the_logo_twice()
        self.assertIn("storage is turned off", self.browser.find_element("id", "note").text)

    def test_a_run_stopped_before_its_program_starts_keeps_the_drive(self):
        from selenium.webdriver.common.keys import Keys
        # The next instantiation fails, as a browser out of memory makes it.
        self.browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            const instantiate = WebAssembly.instantiate;
            WebAssembly.instantiate = function () {
              if (window.failNext) return Promise.reject(new Error("no memory for it"));
              return instantiate.apply(this, arguments);
            };"""})
        picked = self.pick_then_the_logo_twice()
        self.keys(Keys.ESCAPE)
        self.wait_for("ended.length == 3", "the second logo's end")
        self.browser.execute_script("window.failNext = true")
        self.browser.find_element("css selector", "button[data-run=logo]").click()
        self.wait_for("ended.length == 4", "the stopped run's end")
        self.assertEqual(self.lumi("ended")[3], {"program": "logoshow", "code": -1})
        self.assertIn("no memory for it", self.browser.find_element("id", "end").text)
        # The picker's logo is still in IndexedDB.
        self.open("run=logo&size=640x480")
        self.settle()
        self.assertEqual(self.canvas_bytes(), picked)

    def test_a_page_put_up_without_its_drive_says_so(self):
        partial = tempfile.TemporaryDirectory()
        self.addCleanup(partial.cleanup)
        page = os.path.join(partial.name, "web")
        shutil.copytree(WEB, page, ignore=shutil.ignore_patterns("drive.js"))
        self.browser.get("file://" + page + "/index.html?run=logo&size=640x480")
        self.wait_for("ended.length", "an end")
        self.assertEqual(self.lumi("ended"), [{"program": "logoshow", "code": -1}])
        self.assertIn("drive.js did not load", self.browser.find_element("id", "end").text)

    def add_files(self, *names):
        """The page's file button, as a user picks files: copies of a sample
        GIF, or text, under the names given."""
        own = tempfile.TemporaryDirectory()
        self.addCleanup(own.cleanup)
        paths = []
        for name in names:
            path = os.path.join(own.name, name)
            if name.endswith(".gif"):
                shutil.copy(os.path.join(NATIVE, "drive", "C", "LUMIVENT", "RINGS.GIF"), path)
            else:
                with open(path, "w") as f:
                    f.write("not a picture")
            paths.append(path)
        self.browser.find_element("id", "gifs").send_keys("\n".join(paths))
        note = self.browser.find_element("id", "note")
        deadline = time.time() + WAIT_S
        while "GIF file(s)" not in note.text and time.time() < deadline:
            time.sleep(0.05)
        return note.text

    def listing(self):
        """lumidir's screen of C:\\LUMIVENT, then Esc and its end."""
        from selenium.webdriver.common.keys import Keys
        self.settle()
        listing = self.saved_screen()
        ended = self.lumi("ended.length")
        self.keys(Keys.ESCAPE)
        self.wait_for("ended.length > %d" % ended, "lumidir's end")
        return listing

    def test_added_gif_files_go_into_c_lumivent_and_stay(self):
        # A GIF of the user's and a file that is none, which stays out.
        self.open("size=640x480")
        self.assertIn("1 GIF file(s) go into C:\\LUMIVENT", self.add_files("mine.gif", "notes.txt"))
        for opened in ("the run after the files came", "a reload"):
            with self.subTest(opened):
                if opened == "a reload":
                    self.open("run=dir&size=640x480")
                else:
                    self.browser.find_element("css selector", "button[data-run=dir]").click()
                listing = self.listing()
                self.assertIn(b"MINE.GIF", listing)
                self.assertNotIn(b"NOTES", listing)

    def test_a_program_ending_in_one_tab_keeps_what_another_tab_added(self):
        from selenium.webdriver.common.keys import Keys
        self.open("run=dir&size=640x480")
        self.settle()
        first = self.browser.current_window_handle
        # Meanwhile, in a second tab of the page, a GIF goes into the drive.
        self.browser.switch_to.new_window("tab")
        self.open("size=640x480")
        self.add_files("mine.gif")
        self.browser.find_element("css selector", "button[data-run=dir]").click()
        self.assertIn(b"MINE.GIF", self.listing())
        # The first tab's lumidir ends, and its drive goes back.
        self.browser.switch_to.window(first)
        self.keys(Keys.ESCAPE)
        self.wait_for("ended.length", "the first tab's end")
        self.open("run=dir&size=640x480")
        self.assertIn(b"MINE.GIF", self.listing())

    def test_bell_is_a_square_wave_of_its_frequency(self):
        # A missing text logo is named with a bell; the page's tone, rendered
        # by the same nodes into an offline context, is counted back.
        # The page shows the end and the program's last line.
        self.open("run=logo&args=GONE.LGO&size=640x480")
        self.wait_for("ended.length", "an end")
        tone = self.lumi("tones[0]")
        self.assertEqual(tone["frequency"], 896)
        # The end, and the line the program left, under the screen.
        end = self.browser.find_element("id", "end").text
        self.assertIn("LOGOSHOW ended with exit code 0.", end)
        self.assertIn('Unknown filename: "GONE.LGO"', end)
        measured = self.browser.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const rate = 48000, tone = window.lumi.tones[0];
            const offline = new OfflineAudioContext(1, rate, rate);
            window.lumi.squareWave(offline, offline.destination, tone.frequency, 0, 1000);
            offline.startRendering().then((buffer) => {
              const samples = buffer.getChannelData(0);
              let rises = 0;
              for (let i = 1; i < samples.length; ++i)
                if (samples[i - 1] <= 0 && samples[i] > 0) ++rises;
              done(rises);
            });""")
        self.assertAlmostEqual(measured, 896, delta=2)


if __name__ == "__main__":
    # Both builds show file times in the same zone.
    os.environ["TZ"] = "UTC"
    NATIVE, WEB = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
