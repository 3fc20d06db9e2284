#!/usr/bin/python3
"""The page's figures: each program's download (.wasm + .js, gzip), the
time from opening the page to its first frame and to the frame that shows
the logo, against a bare canvas page in the same run, and the time from a
key to the screen that shows it. Given a second page folder (a build of
the code before a change), its page opens in the same rounds, side by side.

    scripts/web_figures.py [WEB_DIR [BEFORE_WEB_DIR]]   (after make web; Debian's python)
"""
import functools
import gzip
import http.server
import os
import statistics
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

WEB = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/web")
BEFORE = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
PROGRAMS = ["logoshow", "logospin", "lumidir"]
GOAL_KB, GOAL_RATIO, GOAL_KEY_MS = 200, 1.5, 16
OPENS = 15

# A page with a canvas of the same size that draws one frame as soon as it
# can: what any page of a canvas costs.
BARE_PAGE = """<!DOCTYPE html><html><body><canvas id="screen" width="640" height="480">
</canvas><script>
const c = document.getElementById('screen').getContext('2d');
c.putImageData(new ImageData(640, 480), 0, 0);
window.lumi = { firstFrameMs: performance.now() };
</script></body></html>"""

# What a page of the programs cannot do without, each alone, then the same
# frame: IndexedDB opened and read (a database of its own), and the
# viewer's code loaded and compiled as the page loads it.
FLOOR_PAGES = {
    "floor_idb.html": """<!DOCTYPE html><html><body><canvas id="screen" width="640" height="480">
</canvas><script>
const request = indexedDB.open("lumi-floor", 1);
request.onupgradeneeded = () => request.result.createObjectStore("FILE_DATA");
request.onsuccess = () => {
  const all = request.result.transaction(["FILE_DATA"]).objectStore("FILE_DATA").getAll();
  all.onsuccess = () => {
    document.getElementById('screen').getContext('2d').putImageData(new ImageData(640, 480), 0, 0);
    window.lumi = { firstFrameMs: performance.now() };
  };
};
</script></body></html>""",
    "floor_code.html": """<!DOCTYPE html><html><body><canvas id="screen" width="640" height="480">
</canvas><script>
function load(file) {
  return new Promise((resolve) => {
    const script = document.createElement("script");
    script.src = file;
    script.onload = resolve;
    document.head.appendChild(script);
  });
}
const code = location.protocol === "file:"
  ? load("logoshow.wasm.js").then(() => {
      const text = atob(LumiWasm.logoshow), bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
      return WebAssembly.compile(bytes);
    })
  : Promise.all([WebAssembly.compileStreaming(fetch("logoshow.wasm")), load("logoshow.js")]);
code.then(() => {
  document.getElementById('screen').getContext('2d').putImageData(new ImageData(640, 480), 0, 0);
  window.lumi = { firstFrameMs: performance.now() };
});
</script></body></html>""",
}


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def browser(profile):
    options = webdriver.ChromeOptions()
    for flag in ["--headless=new", "--no-sandbox", "--disable-gpu",
                 "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
                 "--user-data-dir=" + profile]:
        options.add_argument(flag)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def wait_for(driver, expression):
    deadline = time.time() + 30
    while time.time() < deadline:
        value = driver.execute_script("return " + expression)
        if value:
            return value
        time.sleep(0.01)
    raise RuntimeError("the page never had " + expression)


# The first frame (the PC's screen as the program starts, blank before the
# logo) and the last one once the canvas has settled (the logo itself).
def frame_ms(driver, url):
    driver.get(url)
    wait_for(driver, "window.lumi && window.lumi.firstFrameMs > 0")
    time.sleep(0.3)
    return driver.execute_script("return [window.lumi.firstFrameMs, "
                                 "window.lumi.frameMs || window.lumi.firstFrameMs]")


def main():
    print("download, gzip -9 of .wasm + .js (goal <= %d KB):" % GOAL_KB)
    for program in PROGRAMS:
        total = 0
        for ext in (".wasm", ".js"):
            with open(os.path.join(WEB, program + ext), "rb") as f:
                total += len(gzip.compress(f.read(), 9))
        print("  %-9s %6.1f KB  %s" % (program, total / 1000, "ok" if total <= GOAL_KB * 1000
                                                               else "OVER"))

    with tempfile.TemporaryDirectory() as scratch:
        extra = dict(FLOOR_PAGES, **{"bare_canvas.html": BARE_PAGE})
        for name, text in extra.items():
            with open(os.path.join(WEB, name), "w") as f:
                f.write(text)
        # Each page folder its own server (and origin).
        builds = [("", WEB)] + ([(", before", BEFORE)] if BEFORE else [])
        servers, origins = [], {}
        for _, folder in builds:
            handler = functools.partial(QuietHandler, directory=folder)
            server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
            threading.Thread(target=server.serve_forever, daemon=True).start()
            servers.append(server)
            origins[folder] = "http://127.0.0.1:%d/" % server.server_address[1]
        driver = browser(os.path.join(scratch, "profile"))
        try:
            print("page open to a frame, median of %d, one browser (goal <= %.1fx):"
                  % (OPENS, GOAL_RATIO))
            for where in ("static server", "file://"):
                def base(folder):
                    return origins[folder] if where != "file://" else "file://" + folder + "/"
                times = {}

                def note(what, ms):
                    times.setdefault(what, []).append(ms)
                for _ in range(OPENS):
                    note("bare", frame_ms(driver, base(WEB) + "bare_canvas.html")[0])
                    for label, folder in builds:
                        ours = frame_ms(driver, base(folder) + "index.html?run=logo&size=640x480")
                        note("first frame" + label, ours[0])
                        note("the logo" + label, ours[1])
                    note("(only IndexedDB opened and read)",
                         frame_ms(driver, base(WEB) + "floor_idb.html")[0])
                    note("(only the viewer's code loaded)",
                         frame_ms(driver, base(WEB) + "floor_code.html")[0])
                b = statistics.median(times.pop("bare"))
                print("  %-13s bare %6.1f ms" % (where, b))
                for what, measured in times.items():
                    o = statistics.median(measured)
                    print("    %-32s %6.1f ms: %.2fx  %s"
                          % (what, o, o / b, "ok" if o / b <= GOAL_RATIO else "OVER"))

            for label, folder in builds:
                driver.get(origins[folder] + "index.html?run=dir&size=640x480")
                wait_for(driver, "window.lumi.frames > 0")
                time.sleep(0.5)
                driver.execute_script("document.getElementById('screen').focus()")
                for key in [Keys.ARROW_DOWN, Keys.ARROW_UP] * 10:
                    ActionChains(driver).send_keys(key).perform()
                    time.sleep(0.1)
                delays = driver.execute_script("return window.lumi.keyToFrameMs")
                print("key to screen in lumidir%s, %d keys (goal <= %d ms): median %.1f ms, "
                      "largest %.1f ms  %s" % (label, len(delays), GOAL_KEY_MS,
                                               statistics.median(delays), max(delays),
                                               "ok" if max(delays) <= GOAL_KEY_MS else "OVER"))
        finally:
            driver.quit()
            for server in servers:
                server.shutdown()
                server.server_close()
            for name in extra:
                os.remove(os.path.join(WEB, name))


main()
