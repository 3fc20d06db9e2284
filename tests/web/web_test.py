#!/usr/bin/env python3
"""The page's build against the native one: the programs under node give
the native dumps for the same key scripts, and the page in headless
Chromium (from file://, no network) shows them on its canvas.

    web_test.py NATIVE_BUILD WEB_DIR [unittest arguments]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_pixels import read_png  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NODE_RUN = os.path.join(SOURCE, "display", "web", "page", "node_run.js")
NATIVE = WEB = None  # set from the command line

# A program's run: its arguments and key script, and the snapshot compared.
# lumidir shows its listing sorted by name, so the order in which the host
# lists a folder (node's is sorted) does not show in its screen.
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


if __name__ == "__main__":
    NATIVE, WEB = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
