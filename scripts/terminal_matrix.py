#!/usr/bin/env python3
"""The programs in real terminals, each on an X server of its own (Xvfb).

For each terminal of the table below: logoshow shows the bundled logo, and
a screenshot of it is measured against the PC's own pixels (the headless
backend's snapshot); lumidir gets keys, an Alt key and a mouse click from
xdotool, and tells through LUMI_CHOSEN_FILE what it chose; the terminal's
screen before each program is compared with the screen after it. One row
a terminal, printed as a table; with --quick only the rows make test runs,
and a cell that differs from the row's expected value fails the run.
Used by scripts/terminal_matrix.sh, which installs what the rows need.

The program records no picture format anywhere, so logoshow runs under
script(1) and the format is read from what it wrote: a kitty graphics
transmission, an iTerm2 file, a sixel, or characters (half blocks only:
blocks, else symbols).
"""

import argparse
import dataclasses
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

# Every wait is bounded; long enough for a loaded machine.
START_TIMEOUT = 30.0  # a terminal's window and its shell
DRAW_TIMEOUT = 10.0  # a program's first screen
KEY_TIMEOUT = 3.0  # a key's change of the screen
END_TIMEOUT = 8.0  # a program's end after its last key
POLL = 0.1
OBSERVE = 1.5  # seconds that show whether a cursor blinks

SCREEN = (1280, 1024)  # each X server's
COLS, ROWS = 100, 32  # every terminal's size: the PC's 80 x 25 and room around it

# The PC's picture: 640 x 350, shown at 4:3.
PC_WIDTH, PC_HEIGHT = 640, 350

# lumidir's folder: DOS order is the host's, so that sorting by name shows.
FILE_NAMES = ["MANGO", "KIWI", "APPLE", "PEAR", "FIG", "LIME", "DATE", "PLUM", "GRAPE",
              "CHERRY", "BANANA", "OLIVE"]

# The key runs: what xdotool sends, and the same keys as a headless key script,
# whose choice is the one expected. F2's help takes the Down after it.
KEYS_X = ["Right", "Tab", "Down", "F2", "Down", "Return"]
KEYS_SCRIPT = "Right Tab Down F2 Down Enter"
ALT_X = ["alt+n", "Down", "Return"]
ALT_SCRIPT = "Alt-N Down Enter"
UNSORTED_SCRIPT = "Down Enter"  # the same without Alt-N: must differ
# The click: the bar on the first file, the pointer 4 rows down (one look
# at the mouse, one line), then a quick click. A move of a cell sideways
# before it is within lumidir's slack and moves nothing.
CLICK_X = ["Down", "click"]
CLICK_SCRIPT = "Down Mouse:0,32 Click:Left"
CLICK_ROWS = 4

# lumidir's runs, in their order: the cell, the keys, whether each key
# must change the screen.
LUMIDIR_RUNS = [("keys", KEYS_X, True), ("alt", ALT_X, False), ("click", CLICK_X, False)]


@dataclasses.dataclass
class Terminal:
    name: str
    program: str  # looked up on PATH; missing: "not installed"
    argv: object  # (the row, program path, script path, row folder) -> the command line
    quick: bool = False  # one of make test's rows
    size: tuple = (COLS, ROWS)  # cells
    env: dict = dataclasses.field(default_factory=dict)
    pixels: tuple = None  # the window resized to these pixels before the picture
    picture_only: bool = False
    window: bool = False  # the program's own window, no terminal
    note: str = ""  # said in the row when the terminal cannot run here
    # The cells checked: format exactly, edges and aspect as bounds, the
    # others "yes"; a cell left out is shown but not checked.
    expect: dict = dataclasses.field(default_factory=dict)


def cells(t):
    return f"{t.size[0]}x{t.size[1]}"


def geometry_argv(flag, *more):
    return lambda t, p, s, w: [p, *more, flag, cells(t), "-e", "sh", s]


def tmux_argv(t, p, s, w):
    conf = os.path.join(w, "tmux.conf")
    # The status line's clock and window names would change the screen
    # between the shots; nothing else of tmux's defaults is changed.
    with open(conf, "w") as f:
        f.write("set -g status off\n")
    return [shutil.which("xterm"), "-geometry", cells(t), "-e", p, "-S",
            os.path.join(w, "tmux.sock"), "-f", conf, "new-session", "sh", s]


GOOD_PICTURE = {"edges": (0.9, 1.0), "aspect": (1.30, 1.37)}
SYMBOLS_PICTURE = {"format": "symbols", "edges": (0.5, 1.0), "aspect": (1.28, 1.38)}
SMALL_SIXEL = {"format": "sixel", "edges": (0.6, 1.0), "aspect": (1.30, 1.37)}
ALL_KEYS = {"keys": "yes", "alt": "yes", "click": "yes", "restore": "yes"}

TERMINALS = [
    Terminal("xterm", "xterm", geometry_argv("-geometry"), quick=True,
             expect={**SYMBOLS_PICTURE, **ALL_KEYS}),
    Terminal("xterm -ti vt340", "xterm", geometry_argv("-geometry", "-ti", "vt340"), quick=True,
             expect={"format": "sixel", **GOOD_PICTURE, **ALL_KEYS}),
    # Wider than xterm's largest sixel (1000 x 1000): the picture must keep within it.
    Terminal("xterm -ti vt340 200x70", "xterm", geometry_argv("-geometry", "-ti", "vt340"),
             quick=True, size=(200, 70), picture_only=True,
             expect={"format": "sixel", **GOOD_PICTURE}),
    # Alt comes as an accented letter through tmux with xterm's defaults,
    # and lumidir says so at the end (README): shown, not checked.
    Terminal("tmux in xterm", "tmux", tmux_argv, quick=True,
             expect={**SYMBOLS_PICTURE, "keys": "yes", "click": "yes", "restore": "yes"}),
    Terminal("mlterm", "mlterm", geometry_argv("-g"), quick=True,
             expect={"format": "sixel", **GOOD_PICTURE, **ALL_KEYS}),
    Terminal("mlterm 300x200 px", "mlterm", geometry_argv("-g"), quick=True, pixels=(300, 200),
             picture_only=True,
             # A third of the PC's size: thin lines and single pixels go.
             expect=SMALL_SIXEL),
    # Rows of 19 pixels in a tty that counts more (ten in 204, nine in
    # 186): a picture drawn for 20-pixel rows reached the last row, and its
    # top scrolled away.
    Terminal("mlterm 300x208 px", "mlterm", geometry_argv("-g"), quick=True, pixels=(300, 208),
             picture_only=True, expect=SMALL_SIXEL),
    Terminal("mlterm 300x190 px", "mlterm", geometry_argv("-g"), quick=True, pixels=(300, 190),
             picture_only=True, expect=SMALL_SIXEL),
    Terminal("window", "", None, quick=True, window=True,
             expect={"format": "window", **GOOD_PICTURE, "keys": "yes", "alt": "yes",
                     "click": "yes"}),
    Terminal("kitty", "kitty",
             lambda t, p, s, w: [p, "--config", "NONE",
                                 "-o", f"initial_window_width={t.size[0]}c",
                                 "-o", f"initial_window_height={t.size[1]}c",
                                 "-o", "remember_window_size=no", "sh", s],
             env={"LIBGL_ALWAYS_SOFTWARE": "1"},
             expect={"format": "kitty", **GOOD_PICTURE, **ALL_KEYS}),
    Terminal("urxvt", "urxvt", geometry_argv("-geometry"),
             expect={**SYMBOLS_PICTURE, **ALL_KEYS}),
    Terminal("st", "stterm", geometry_argv("-g"), expect={**SYMBOLS_PICTURE, **ALL_KEYS}),
    Terminal("lxterminal (VTE)", "lxterminal",
             lambda t, p, s, w: [p, "--no-remote", f"--geometry={cells(t)}", "-e", f"sh {s}"],
             expect={**SYMBOLS_PICTURE, **ALL_KEYS}),
    Terminal("sakura (VTE)", "sakura",
             lambda t, p, s, w: [p, "--columns", str(t.size[0]), "--rows", str(t.size[1]), "-x",
                                 f"sh {s}"],
             expect={**SYMBOLS_PICTURE, **ALL_KEYS}),
    Terminal("konsole", "konsole",
             lambda t, p, s, w: [p, "--nofork", "--hide-menubar", "--hide-tabbar",
                                 "-p", f"TerminalColumns={t.size[0]}",
                                 "-p", f"TerminalRows={t.size[1]}",
                                 # Its size, shown over the screen for a
                                 # while after the start, would be in the
                                 # first shot.
                                 "-p", "ShowTerminalSizeHint=false", "-e", "sh", s],
             env={"QT_QPA_PLATFORM": "xcb"},
             expect={"format": "kitty", **GOOD_PICTURE, **ALL_KEYS}),
    Terminal("alacritty", "alacritty",
             lambda t, p, s, w: [p, "-o", f"window.dimensions.columns={t.size[0]}", "-o",
                                 f"window.dimensions.lines={t.size[1]}", "-e", "sh", s],
             env={"LIBGL_ALWAYS_SOFTWARE": "1"},
             expect={**SYMBOLS_PICTURE, **ALL_KEYS}),
    Terminal("foot", "foot", None, note="needs a Wayland compositor, not run under X"),
]

CELLS = ["format", "edges", "aspect", "keys", "alt", "click", "restore"]

# Run inside the terminal: each program waits for the driver's go, and
# leaves a mark with its exit status when it ended.
INNER_SCRIPT = r"""
w=$MATRIX_DIR
step() { : >"$w/at-$1"; while [ ! -e "$w/go-$1" ]; do sleep 0.05; done; }
printf '\033[H\033[2Jmatrix: %s\n$ ' "$ROW_NAME"
step picture
SHELL=/bin/sh script -qfc 'exec "$LUMI_BIN/logoshow"' "$w/picture.ts"
echo $? >"$w/ended-picture"
if [ -z "$PICTURE_ONLY" ]; then
  # The text logo shows the PC's cursor: its style must come back.
  step textlogo
  "$LUMI_BIN/logoshow" 'C:\LUMIVENT\LOGO.LGO' 2>"$w/textlogo.err"
  echo $? >"$w/ended-textlogo"
  cd "$w/files" || exit 1
  for run in $LUMIDIR_RUNS; do
    step $run
    # Its lines on standard error come after the screen is back: kept apart,
    # so that the screen after it is the screen before it.
    LUMI_CHOSEN_FILE="$w/$run.chosen" "$LUMI_BIN/lumidir" '*.*' 1 2>"$w/$run.err"
    echo $? >"$w/ended-$run"
  done
fi
step end
"""


class Failure(Exception):
    pass


def run(argv, env, timeout=30):
    """A tool's exit code and its output, standard error with it."""
    done = subprocess.run(argv, env=env, timeout=timeout, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return done.returncode, done.stdout.decode("utf-8", "replace")


def wait_for(test, timeout, poll=POLL):
    end = time.monotonic() + timeout
    while True:
        value = test()
        if value or time.monotonic() >= end:
            return value
        time.sleep(poll)


# ---- pictures: PPM files from ImageMagick, read without other modules ----

class Image:
    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        d = self.data
        return d[i] << 16 | d[i + 1] << 8 | d[i + 2]


def read_ppm(path):
    with open(path, "rb") as f:
        raw = f.read()
    fields, at = [], 0
    while len(fields) < 4:
        while raw[at:at + 1].isspace():
            at += 1
        if raw[at:at + 1] == b"#":
            at = raw.index(b"\n", at)
            continue
        start = at
        while not raw[at:at + 1].isspace():
            at += 1
        fields.append(raw[start:at])
    if fields[0] != b"P6" or fields[3] != b"255":
        raise Failure(f"{path}: not an 8-bit PPM")
    width, height = int(fields[1]), int(fields[2])
    return Image(width, height, raw[at + 1:at + 1 + 3 * width * height])


def distance(a, b):
    return sum(((a >> s & 255) - (b >> s & 255)) ** 2 for s in (0, 8, 16))


class Palette:
    """The nearest of the PC picture's colours (and the border's) to a pixel."""

    def __init__(self, colours):
        self.colours = list(colours)
        self.memo = {}

    def nearest(self, rgb):
        got = self.memo.get(rgb)
        if got is None:
            got = min(self.colours, key=lambda c: distance(c, rgb))
            self.memo[rgb] = got
        return got


def edge_points(pc):
    """The PC picture's pixels whose colour differs from a neighbour's."""
    points = []
    for y in range(pc.height):
        for x in range(pc.width):
            c = pc.at(x, y)
            if ((x > 0 and pc.at(x - 1, y) != c) or (x + 1 < pc.width and pc.at(x + 1, y) != c)
                    or (y > 0 and pc.at(x, y - 1) != c)
                    or (y + 1 < pc.height and pc.at(x, y + 1) != c)):
                points.append((x, y, c))
    return points


def box_of(image, inside):
    """The bounding box of the pixels (x, y) for which inside holds."""
    x0 = y0 = None
    x1 = y1 = -1
    for y in range(image.height):
        for x in range(image.width):
            if inside(x, y):
                if x0 is None or x < x0:
                    x0 = x
                if y0 is None:
                    y0 = y
                x1, y1 = max(x1, x), y
    return None if x0 is None else (x0, y0, x1, y1)


# A colour this far (squared) from each of the PC picture's is none of them.
NOT_THE_PICTURES = 24 * 24


def longest_run(counts):
    """The first and last index of the run of well-filled lines (a quarter
    of the fullest's count or more) that holds the most."""
    least = max(counts) / 4
    best, at = None, 0
    while at < len(counts):
        if counts[at] < least or counts[at] == 0:
            at += 1
            continue
        start = at
        while at < len(counts) and counts[at] >= least and counts[at] > 0:
            at += 1
        total = sum(counts[start:at])
        if best is None or total > best[0]:
            best = (total, start, at - 1)
    return best[1], best[2]


def picture_box(image, inside):
    """The box of the largest block of pixels for which inside(x, y) holds:
    what lies apart from it (a scroll bar that changed, a stray cell) is
    left out."""
    rows = [0] * image.height
    cols = [0] * image.width
    for y in range(image.height):
        for x in range(image.width):
            if inside(x, y):
                rows[y] += 1
                cols[x] += 1
    if not any(rows):
        return None
    x0, x1 = longest_run(cols)
    y0, y1 = longest_run(rows)
    return x0, y0, x1, y1


def measure_picture(pc, shot, before=None):
    """The share of the PC picture's edge points that the screenshot shows
    in their colour, and the aspect of the picture shown, as a pair; None
    when no picture is found.

    Only what the program drew counts: the pixels that differ from the
    window before it ran (a terminal's padding, menu and scroll bar stay as
    they were). The border colour is the commonest of that part's corners
    that is none of the picture's colours (no corner: the picture fills it);
    the picture is what is drawn in another colour, and its box against the
    PC picture's own box (its pixels not in the border colour) gives the
    scale and place of each PC pixel on the screen.
    """
    def drawn(x, y):
        return before is None or shot.at(x, y) != before.at(x, y)

    # The program's part of the window: the box of what changed. The
    # picture is centred, so each corner of it is in the border.
    area = box_of(shot, drawn) if before else (0, 0, shot.width - 1, shot.height - 1)
    if area is None:
        return None
    pc_colours = {pc.at(x, y) for y in range(pc.height) for x in range(pc.width)}
    pc_palette = Palette(pc_colours)
    # A corner in one of the picture's own colours is the picture's: it
    # fills the part (the window of 640 x 480 has no border).
    corners = [shot.at(x, y) for x in (area[0], area[2]) for y in (area[1], area[3])]
    corners = [c for c in corners if distance(c, pc_palette.nearest(c)) > NOT_THE_PICTURES]
    if corners:
        border = max(corners, key=lambda c: (corners.count(c), c == corners[0]))
        palette = Palette(pc_colours | {border})
        pc_border = palette.nearest(border)
        shown = picture_box(
            shot, lambda x, y: drawn(x, y) and palette.nearest(shot.at(x, y)) != pc_border)
    else:
        palette, pc_border, shown = pc_palette, None, area
    own = box_of(pc, lambda x, y: pc.at(x, y) != pc_border)
    if shown is None or own is None:
        return None
    sx = (shown[2] - shown[0] + 1) / (own[2] - own[0] + 1)
    sy = (shown[3] - shown[1] + 1) / (own[3] - own[1] + 1)
    aspect = (PC_WIDTH * sx) / (PC_HEIGHT * sy)
    edges = edge_points(pc)

    def share(points, dx, dy):
        matched = 0
        for x, y, c in points:
            qx = int(shown[0] + (x - own[0] + 0.5) * sx + dx)
            qy = int(shown[1] + (y - own[1] + 0.5) * sy + dy)
            if 0 <= qx < shot.width and 0 <= qy < shot.height and palette.nearest(
                    shot.at(qx, qy)) == c:
                matched += 1
        return matched / len(points)

    # The box's edges are blurred by the scaling: the place within a pixel
    # either way that shows most of a sample of the points is the one taken.
    steps = [-1, -0.5, 0, 0.5, 1]
    sample = edges[::7]
    dx, dy = max(((dx, dy) for dx in steps for dy in steps), key=lambda d: share(sample, *d))
    return share(edges, dx, dy), aspect


def picture_format(typescript):
    """The format logoshow drew its picture in, from the bytes it wrote."""
    try:
        with open(typescript, "rb") as f:
            out = f.read()
    except OSError:
        return "?"
    # The start-up's kitty query (a=q) is no picture; a transmission is.
    if re.search(rb"\x1b_G(?:[^;\x1b]*,)?a=[Tt][,;]", out):
        return "kitty"
    if b"\x1b]1337;File=" in out:
        return "iterm"
    if re.search(rb"\x1bP[0-9;]*q", out):
        return "sixel"
    text = out.decode("utf-8", "replace")
    drawn = {ch for ch in text if ord(ch) >= 0x2580}
    if not drawn:
        return "?"
    return "blocks" if drawn <= {"\u2580"} else "symbols"


# ---- one row ----

class Row:
    def __init__(self, terminal, args, work):
        self.t = terminal
        self.args = args
        self.work = work
        self.cells = {c: "-" for c in CELLS}
        self.notes = []
        self.processes = []
        self.display = None
        self.env = None
        self.window = None  # (id, x, y, width, height)
        self.before = None  # the terminal's screen before the programs
        self.before_frames = {}  # its looks over OBSERVE seconds
        self.shots = 0

    # -- the X server and its tools --

    def start_server(self):
        read_end, write_end = os.pipe()
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.work, "xvfb.log"), "wb"))
        self.processes.append(server)
        os.close(write_end)
        number = b""
        end = time.monotonic() + START_TIMEOUT
        os.set_blocking(read_end, False)
        while not number.endswith(b"\n") and time.monotonic() < end:
            try:
                got = os.read(read_end, 16)
            except BlockingIOError:
                got = None
            if got == b"":
                break
            if got:
                number += got
            else:
                time.sleep(0.02)
        os.close(read_end)
        if not number.strip():
            raise Failure("Xvfb gave no display")
        self.display = ":" + number.decode().strip()
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "DISPLAY": self.display,
            "HOME": self.work,  # nothing of the user's settings
            "LC_ALL": "C.UTF-8",
            "XDG_RUNTIME_DIR": self.work,
            "SDL_AUDIODRIVER": "dummy",
            "COMSPEC": "C:\\COMMAND.COM",
        }

    def xdotool(self, *args):
        code, out = run(["xdotool", *args], self.env)
        return out if code == 0 else None

    def find_window(self, name=None):
        """The largest visible top-level window (of that name), its place."""
        query = ["search", "--onlyvisible", "--maxdepth", "1"]
        query += ["--name", name] if name else ["--name", ""]
        out = self.xdotool(*query)
        best = None
        for wid in (out or "").split():
            geo = self.xdotool("getwindowgeometry", "--shell", wid)
            if not geo:
                continue
            g = dict(line.split("=", 1) for line in geo.split() if "=" in line)
            x, y, w, h = (int(g[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
            # The root is among them: a window of the screen's size is no client's.
            if (w, h) == SCREEN:
                continue
            if w > 50 and h > 50 and (best is None or w * h > best[3] * best[4]):
                best = (wid, x, y, w, h)
        return best

    def shot(self, label=None):
        """A screenshot of the window, as a file; its path."""
        self.shots += 1
        path = os.path.join(self.work, f"{label or 'shot'}-{self.shots}.ppm")
        _, x, y, w, h = self.window
        code, out = run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                         "-depth", "8", f"ppm:{path}"], self.env)
        if code != 0:
            raise Failure("import: " + out.strip())
        return path

    def keep(self, path, label):
        """A copy of a screenshot under a name, for looking at afterwards."""
        if path:
            shutil.copyfile(path, os.path.join(self.work, label + ".ppm"))
        return path

    @staticmethod
    def same(a, b):
        with open(a, "rb") as fa, open(b, "rb") as fb:
            return fa.read() == fb.read()

    def stable_shot(self, unlike=None, timeout=DRAW_TIMEOUT, alike_needed=2):
        """A screenshot once the window has stopped changing (alike_needed
        more alike in a row), and is unlike the given one; None after the
        timeout."""
        end = time.monotonic() + timeout
        previous, alike = None, 0
        while time.monotonic() < end:
            path = self.shot()
            if previous and self.same(previous, path):
                alike += 1
            else:
                alike = 0
            previous = path
            if alike >= alike_needed and (unlike is None or not self.same(path, unlike)):
                return path
            time.sleep(POLL)
        return None

    def changed_shot(self, unlike, timeout=KEY_TIMEOUT):
        """A screenshot that differs from the given one, None if none in time."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            path = self.shot()
            if not self.same(path, unlike):
                return path
            time.sleep(POLL / 2)
        return None

    def cell_size(self):
        """A text cell's pixels: the terminal's, or the PC's in the window."""
        _, _, _, w, h = self.window
        return (w / 80, h / 25) if self.t.window else (w / self.t.size[0], h / self.t.size[1])

    # -- the measurements --

    def measure(self, path):
        fmt = picture_format(os.path.join(self.work, "picture.ts")) if not self.t.window \
            else "window"
        self.cells["format"] = fmt
        got = measure_picture(self.args.pc_picture, read_ppm(path),
                              read_ppm(self.before) if self.before else None)
        if got is None:
            self.cells["edges"] = self.cells["aspect"] = "none"
            self.notes.append("no picture on the screen")
            return
        self.cells["edges"] = f"{got[0]:.3f}"
        self.cells["aspect"] = f"{got[1]:.2f}"

    def frames(self):
        """The window's looks over a while (a blinking cursor has two),
        each as its bytes' digest, from the first screenshot on."""
        seen, end = {}, time.monotonic() + OBSERVE
        while True:
            path = self.shot()
            with open(path, "rb") as f:
                seen.setdefault(hashlib.sha1(f.read()).hexdigest(), path)
            if time.monotonic() >= end:
                return seen
            time.sleep(POLL)

    def restore_check(self, after, what):
        """None when the screen after a program is the one before it, the
        cursor in its shape and blinking as it did; else how it differs."""
        if set(after) & set(self.before_frames):
            if len(self.before_frames) == 1 and len(after) > 1:
                return f"{what}: the cursor blinks, it did not before"
            return None
        a, b = read_ppm(self.before), read_ppm(next(iter(after.values())))
        if (a.width, a.height) != (b.width, b.height):
            return f"{what}: the window's size changed"
        box = None
        for y in range(a.height):
            ra = a.data[3 * y * a.width:3 * (y + 1) * a.width]
            rb = b.data[3 * y * b.width:3 * (y + 1) * b.width]
            if ra == rb:
                continue
            xs = [i // 3 for i in range(0, len(ra), 3) if ra[i:i + 3] != rb[i:i + 3]]
            box = (min(xs), y, max(xs), y) if box is None else (
                min(box[0], xs[0]), box[1], max(box[2], xs[-1]), y)
        if box is None:  # the very shot before, which the while after missed
            return None
        cw, ch = self.cell_size()
        if box[2] - box[0] < cw + 2 and box[3] - box[1] < ch + 2:
            return f"{what}: the cursor is not as it was"
        return f"{what}: the screen differs in {box[2] - box[0] + 1}x{box[3] - box[1] + 1} px"

    # -- the terminal's steps --

    def marker(self, name):
        return os.path.join(self.work, name)

    def wait_marker(self, name, timeout):
        return wait_for(lambda: os.path.exists(self.marker(name)), timeout)

    def go(self, step):
        open(self.marker("go-" + step), "w").close()

    def send(self, *keys):
        for key in keys:
            self.xdotool("key", key)

    def lumidir_run(self, step, keys, check_each=False):
        """One lumidir run: its keys (each to change the screen, with
        check_each), then its choice against the headless one; "yes" or
        "no (why)"."""
        expected = self.args.expected[step]
        if self.t.window:
            process = self.start_window("lumidir", ["*.*", "1"], "LUMIDIR", step)
            drawn = self.stable_shot()
        else:
            if not self.wait_marker("at-" + step, END_TIMEOUT):
                return "no (the shell did not come back)"
            self.go(step)
            drawn = self.stable_shot(unlike=self.before)
        if drawn is None:
            return "no (lumidir drew nothing)"
        unchanged = []
        for key in keys:
            if key == "click":
                self.click()
                continue
            self.send(key)
            if check_each and key != "Return":
                now = self.changed_shot(drawn)
                if now is None:
                    unchanged.append(key)
                else:
                    drawn = self.stable_shot(timeout=KEY_TIMEOUT) or now
        if self.t.window:
            ended = wait_for(lambda: process.poll() is not None, END_TIMEOUT)
        else:
            ended = self.wait_marker("ended-" + step, END_TIMEOUT)
            if not ended:
                self.send("Escape")
                self.wait_marker("ended-" + step, END_TIMEOUT)
        chosen = self.read_chosen(step)
        self.read_messages(step)
        if not ended:
            return f"no (did not end; {chosen})"
        if unchanged:
            return f"no ({', '.join(unchanged)} changed nothing; {chosen})"
        return "yes" if chosen == expected else f"no (chose {chosen}, expected {expected})"

    def read_messages(self, step):
        try:
            with open(self.marker(step + ".err"), errors="replace") as f:
                for line in f.read().splitlines():
                    self.notes.append(f"lumidir ({step}) said: {line}")
        except OSError:
            pass

    def read_chosen(self, step):
        try:
            with open(self.marker(step + ".chosen")) as f:
                chosen = f.read()
        except OSError:
            return "nothing chosen"
        return os.path.basename(chosen) or "nothing chosen"

    def click(self):
        """The pointer into the window's middle, a cell right (VTE reports no
        motion as the pointer comes in from its menu bar: this one places
        it), CLICK_ROWS rows down, then a click with no pause in it."""
        wid, _, _, w, h = self.window
        cw, ch = self.cell_size()
        x, y = w // 2, int(h / 2 - 2 * ch)
        for to in ((x, y), (int(x + cw), y), (int(x + cw), int(y + CLICK_ROWS * ch))):
            self.xdotool("mousemove", "--window", wid, str(to[0]), str(to[1]))
            time.sleep(0.25)
        self.xdotool("click", "1")

    def run_terminal(self):
        t = self.t
        script = os.path.join(self.work, "inner.sh")
        with open(script, "w") as f:
            f.write(INNER_SCRIPT)
        env = dict(self.env, ROW_NAME=t.name, LUMI_BIN=self.args.bin, MATRIX_DIR=self.work,
                   LUMIDIR_RUNS=" ".join(run[0] for run in LUMIDIR_RUNS),
                   PICTURE_ONLY="1" if t.picture_only else "", **t.env)
        argv = t.argv(t, shutil.which(t.program), script, self.work)
        log = open(os.path.join(self.work, "terminal.log"), "wb")
        self.processes.append(subprocess.Popen(argv, env=env, cwd=self.args.drive,
                                               stdin=subprocess.DEVNULL, stdout=log, stderr=log))
        if not self.wait_marker("at-picture", START_TIMEOUT):
            raise Failure("the terminal's shell did not start")
        self.window = wait_for(self.find_window, START_TIMEOUT)
        if self.window is None:
            raise Failure("no window")
        if t.pixels:
            self.xdotool("windowsize", self.window[0], str(t.pixels[0]), str(t.pixels[1]))
            wait_for(lambda: (self.find_window() or (0, 0, 0, 0, 0))[3:] == t.pixels, 5)
            self.window = self.find_window()
            time.sleep(0.5)
        self.xdotool("mousemove", "--window", self.window[0], "1", "1")
        self.xdotool("windowfocus", "--sync", self.window[0])
        self.before = before = self.keep(self.stable_shot(), "before")
        if before is None:
            raise Failure("the terminal's screen does not settle")
        self.before_frames = self.frames()
        self.go("picture")
        # Half a second alike: the border may come a while before the picture.
        picture = self.keep(self.stable_shot(unlike=before, alike_needed=5), "picture")
        if picture is None:
            self.notes.append("logoshow drew nothing")
        else:
            self.measure(picture)
        self.send("Return")
        if not self.wait_marker("ended-picture", END_TIMEOUT):
            raise Failure("logoshow did not end")
        # Each run starts on the screen the last one left: the before shot's.
        restored = [self.after("textlogo" if not t.picture_only else "end", "logoshow")]
        if not t.picture_only:
            self.go("textlogo")
            if not self.stable_shot(unlike=before):
                self.notes.append("the text logo drew nothing")
            self.send("Return")
            if not self.wait_marker("ended-textlogo", END_TIMEOUT):
                raise Failure("the text logo did not end")
            restored.append(self.after("keys", "the text logo"))
            for at, (step, keys, each) in enumerate(LUMIDIR_RUNS):
                self.cells[step] = self.lumidir_run(step, keys, each)
                following = LUMIDIR_RUNS[at + 1][0] if at + 1 < len(LUMIDIR_RUNS) else "end"
                restored.append(self.after(following, "lumidir"))
        problems = [r for r in restored if r]
        self.cells["restore"] = "yes" if not problems else "no (" + "; ".join(problems) + ")"
        self.go("end")

    def after(self, step, what):
        """None when the screen at the step's start is the one before the
        programs, else how it differs."""
        if not self.wait_marker("at-" + step, END_TIMEOUT):
            return f"after {what}: the shell did not come back"
        if not self.keep(self.stable_shot(timeout=3), "after-" + what + "-" + step):
            return f"after {what}: the screen does not settle"
        return self.restore_check(self.frames(), "after " + what)

    # -- the program's own window --

    def start_window(self, program, args, name, chosen=None):
        env = dict(self.env, LUMI_DISPLAY="window", SDL_VIDEODRIVER="x11")
        if chosen:
            env["LUMI_CHOSEN_FILE"] = self.marker(chosen + ".chosen")
        base = os.path.join(self.work, chosen or name.lower())
        process = subprocess.Popen([os.path.join(self.args.bin, program), *args], env=env,
                                   cwd=os.path.join(self.work, "files"),
                                   stdin=subprocess.DEVNULL, stdout=open(base + ".out", "wb"),
                                   stderr=open(base + ".err", "wb"),
                                   start_new_session=True)
        self.processes.append(process)
        self.window = wait_for(lambda: self.find_window("^" + name + "$"), START_TIMEOUT)
        if self.window is None:
            with open(base + ".err", errors="replace") as f:
                said = " ".join(f.read().split())
            ended = process.poll()
            raise Failure(f"no {name} window" + (f" ({program} ended with {ended})" if ended is
                                                  not None else "") + (f": {said}" if said else ""))
        # The pointer stays off the window until the click: any motion over
        # it would move the bar.
        self.xdotool("windowfocus", "--sync", self.window[0])
        return process

    def run_window(self):
        process = self.start_window("logoshow", [], "LOGOSHOW")
        picture = self.keep(self.stable_shot(alike_needed=5), "picture")
        if picture is None:
            self.notes.append("logoshow drew nothing")
        else:
            self.measure(picture)
        self.send("Return")
        process.wait(END_TIMEOUT)
        for step, keys, each in LUMIDIR_RUNS:
            self.cells[step] = self.lumidir_run(step, keys, each)

    def run(self):
        try:
            make_files(os.path.join(self.work, "files"))
            self.start_server()
            if self.t.window:
                self.run_window()
            else:
                self.run_terminal()
            # A short while for the terminal to close by itself.
            if not self.t.window and len(self.processes) > 1:
                try:
                    self.processes[1].wait(3)
                except subprocess.TimeoutExpired:
                    pass
        except (Failure, subprocess.TimeoutExpired, OSError) as e:
            self.notes.append(str(e))
        finally:
            # The table says yes or no; why not goes below it.
            for cell in CELLS:
                value = self.cells[cell]
                if value.startswith("no (") and value.endswith(")"):
                    self.cells[cell] = "no"
                    self.notes.append(f"{cell}: {value[4:-1]}")
            for p in reversed(self.processes):
                if p.poll() is None:
                    p.terminate()
                    try:
                        p.wait(3)
                    except subprocess.TimeoutExpired:
                        p.kill()
                        p.wait()


# ---- the expected cells ----

def check(row):
    """The cells of a row that differ from what it expects."""
    wrong = []
    for cell, want in row.t.expect.items():
        got = row.cells[cell]
        if isinstance(want, tuple):
            try:
                ok = want[0] <= float(got) <= want[1]
            except ValueError:
                ok = False
            if not ok:
                wrong.append(f"{cell} {got}, expected {want[0]}..{want[1]}")
        elif got != want:
            wrong.append(f"{cell} {got}, expected {want}")
    return wrong


def make_files(folder):
    os.makedirs(folder)
    for name in FILE_NAMES:
        with open(os.path.join(folder, name + ".TXT"), "w") as f:
            f.write(name + "\n")


def headless_choice(args, keys, files):
    """What lumidir chooses in the folder with the keys, as the headless
    backend runs them: the choice expected of every terminal."""
    chosen = os.path.join(files, "..", "headless.chosen")
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LUMI_DISPLAY": "headless",
           "LUMI_KEYS": keys, "LUMI_CHOSEN_FILE": chosen, "COMSPEC": "C:\\COMMAND.COM"}
    code, out = run([os.path.join(args.bin, "lumidir"), "*.*", "1"], env)
    if code != 0:
        raise Failure(f"headless lumidir with {keys!r}: exit {code}: {out.strip()}")
    with open(chosen) as f:
        return os.path.basename(f.read())


def prepare(args, work):
    # The PC's own pixels of the bundled logo.
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LUMI_DISPLAY": "headless",
           "LUMI_KEYS": "Snap:planes Enter", "LUMI_SNAP_DIR": work,
           "COMSPEC": "C:\\COMMAND.COM"}
    code, out = run([os.path.join(args.bin, "logoshow")], env)
    if code != 0:
        raise Failure(f"headless logoshow: exit {code}: {out.strip()}")
    ppm = os.path.join(work, "planes.ppm")
    code, out = run(["convert", os.path.join(work, "planes.png"), "-depth", "8", f"ppm:{ppm}"],
                    env)
    if code != 0:
        raise Failure("convert: " + out.strip())
    args.pc_picture = read_ppm(ppm)
    if (args.pc_picture.width, args.pc_picture.height) != (PC_WIDTH, PC_HEIGHT):
        raise Failure("the snapshot is not 640 x 350")
    files = os.path.join(work, "files")
    make_files(files)
    here = os.getcwd()
    os.chdir(files)
    try:
        args.expected = {
            "keys": headless_choice(args, KEYS_SCRIPT, files),
            "alt": headless_choice(args, ALT_SCRIPT, files),
            "click": headless_choice(args, CLICK_SCRIPT, files),
        }
        if headless_choice(args, UNSORTED_SCRIPT, files) == args.expected["alt"]:
            raise Failure("sorting by name chooses what DOS order does: no test of Alt-N")
    finally:
        os.chdir(here)


def print_table(rows, out):
    head = ["terminal", *CELLS]
    lines = [head] + [[r.t.name, *(r.cells[c] for c in CELLS)] for r in rows]
    widths = [max(len(line[i]) for line in lines) for i in range(len(head))]
    for line in lines:
        out.write("  ".join(v.ljust(w) for v, w in zip(line, widths)).rstrip() + "\n")
    for r in rows:
        for note in r.notes:
            out.write(f"{r.t.name}: {note}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--quick", action="store_true", help="only make test's rows, checked")
    parser.add_argument("--only", help="the rows named, comma-separated")
    parser.add_argument("--jobs", type=int, default=3, help="rows at once, each on its own Xvfb")
    parser.add_argument("--keep", action="store_true", help="keep the screenshots")
    parser.add_argument("build", help="the build folder (its bin/ and drive/C)")
    args = parser.parse_args()
    args.bin = os.path.abspath(os.path.join(args.build, "bin"))
    args.drive = os.path.abspath(os.path.join(args.build, "drive", "C"))
    for tool in ("Xvfb", "xdotool", "import", "convert", "script"):
        if not shutil.which(tool):
            sys.exit(f"terminal_matrix: {tool} is not installed: run scripts/deps.sh")
    terminals = [t for t in TERMINALS if t.quick or not args.quick]
    if args.only:
        wanted = args.only.split(",")
        terminals = [t for t in terminals if t.name in wanted]
    work = tempfile.mkdtemp(prefix="lumi-matrix-")
    started = time.monotonic()
    try:
        prepare(args, work)
        rows = []
        for i, t in enumerate(terminals):
            folder = os.path.join(work, f"row{i}")
            os.makedirs(folder)
            rows.append(Row(t, args, folder))
        waiting = []
        for r in rows:
            if r.t.note:
                r.cells = {c: "-" for c in CELLS}
                r.cells["format"] = "not run"
                r.notes.append(r.t.note)
            elif not r.t.window and not shutil.which(r.t.program):
                r.cells["format"] = "not installed"
            else:
                waiting.append(r)
        running = []
        while waiting or running:
            running = [th for th in running if th.is_alive()]
            while waiting and len(running) < max(1, args.jobs):
                th = threading.Thread(target=waiting.pop(0).run)
                th.start()
                running.append(th)
            time.sleep(0.05)
        print_table(rows, sys.stdout)
        failed = []
        for r in rows:
            if r.cells["format"] in ("not installed", "not run"):
                if args.quick:
                    failed.append(f"{r.t.name}: not installed")
                continue
            failed += [f"{r.t.name}: {w}" for w in check(r)]
        print(f"{time.monotonic() - started:.1f} s")
        if failed and args.quick:
            print("terminal_matrix: rows differ from what they expect:", file=sys.stderr)
            for f in failed:
                print("  " + f, file=sys.stderr)
            return 1
        if failed:
            print("differs from what is expected: " + "; ".join(failed))
        return 0
    except Failure as e:
        print(f"terminal_matrix: {e}", file=sys.stderr)
        return 1
    finally:
        if args.keep:
            print(f"screenshots kept in {work}")
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
