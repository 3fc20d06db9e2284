// The page: runs a program of the build in the canvas, one after another
// for the picker then the logo. Each program is a script of its own
// (logoshow.js, ...) that makes a module; this file is the module's host
// in the page (Module.lumiPage, which display/web/host.cpp calls): the
// canvas, the queue of key and pointer events, the tones, the end. Drive C
// lives in IndexedDB, laid out from drive.js the first time.
"use strict";

// What each run is, the line under the screen, and its programs in turn.
const Runs = {
  logo: {
    about: "LOGOSHOW shows the logo of the day, C:\\LUMIVENT\\LUMIVENT.GIF, in the " +
      "EGA's 640 x 350. Any key or a click of the mouse ends it.",
    steps: [{ program: "logoshow", args: [], folder: "/drive/C/LUMIVENT" }],
  },
  text: {
    about: "LOGOSHOW LOGO.LGO types the text logo through COMMAND.COM onto a blue " +
      "screen. Any key or a click ends it.",
    steps: [{ program: "logoshow", args: ["LOGO.LGO"], folder: "/drive/C/LUMIVENT" }],
  },
  pick: {
    about: "LOGOSPIN copies another GIF of C:\\LUMIVENT over the logo, then LOGOSHOW " +
      "shows the new logo (any key or a click ends it). The change stays after a reload.",
    steps: [
      { program: "logospin", args: [], folder: "/drive/C/LUMIVENT" },
      { program: "logoshow", args: [], folder: "/drive/C/LUMIVENT" },
    ],
  },
  dir: {
    about: "LUMIDIR browses C:\\LUMIVENT in a box. Arrows, PgUp/PgDn, Home/End and the " +
      "mouse move the bar; Tab: short or detailed; Alt-D/N/E/S/T sort, Alt-O reverses; " +
      "Alt-B: parent, Alt-C: another folder; Enter or a click opens or chooses; a letter " +
      "types a name; F2: help; Esc, Space or the right button leave.",
    steps: [{ program: "lumidir", args: ["C:\\LUMIVENT\\*.*", "1"], folder: "/drive/C/LUMIVENT" }],
  },
};

const Factories = { logoshow: "LumiLogoshow", logospin: "LumiLogospin", lumidir: "LumiLumidir" };
// What the canvas backend reads from an event (host.cpp's PageEvent).
const EventKind = { Key: 1, Pointer: 2, Button: 3, Save: 4 };
// The tones' loudness: a speaker is loud, a page need not be.
const ToneGain = 0.1;

const canvas = document.getElementById("screen");
const context = canvas.getContext("2d", { alpha: false });
const about = document.getElementById("about");
const end = document.getElementById("end");
const note = document.getElementById("note");

// What the tests and the figures read.
// keyToFrameMs: from each key to the frame after it.
const lumi = (window.lumi = {
  frames: 0, firstFrameMs: -1, frameMs: -1, ended: [], tones: [], saved: null, running: null,
  keyMs: -1, keyToFrameMs: [],
});

const query = new URLSearchParams(location.search);
const fixedSize = /^(\d+)x(\d+)$/.exec(query.get("size") || "");

// The canvas's pixels follow its box on the page, or the size asked for.
function fitCanvas() {
  let width, height;
  if (fixedSize) {
    canvas.classList.add("fixed");
    width = +fixedSize[1];
    height = +fixedSize[2];
    canvas.style.width = width / devicePixelRatio + "px";
    canvas.style.height = height / devicePixelRatio + "px";
  } else {
    width = Math.max(1, Math.round(canvas.clientWidth * devicePixelRatio));
    height = Math.max(1, Math.round(canvas.clientHeight * devicePixelRatio));
  }
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
}
window.addEventListener("resize", fitCanvas);
fitCanvas();

// Events wait here until the program polls; a wait ends when one comes.
const events = [];
let wake = null;
function queue(event) {
  events.push(event);
  if (wake) wake();
}

// The first gesture starts the audio, as browsers require.
let audio = null;
let toneEnd = 0;
function startAudio() {
  if (!audio) {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context();
    lumi.analyser = audio.createAnalyser();
    lumi.analyser.fftSize = 8192;
    lumi.analyser.connect(audio.destination);
  }
  if (audio.state === "suspended") audio.resume();
}

// A square wave of the speaker's frequency from start for ms, into output:
// the page's tones and the tests' offline rendering build the same nodes.
function squareWave(audioContext, output, frequency, start, ms) {
  const oscillator = audioContext.createOscillator();
  oscillator.type = "square";
  oscillator.frequency.value = frequency;
  const gain = audioContext.createGain();
  gain.gain.value = ToneGain;
  oscillator.connect(gain).connect(output);
  oscillator.start(start);
  oscillator.stop(start + ms / 1000);
  return oscillator;
}
lumi.squareWave = squareWave;

function keyEvent(e) {
  startAudio();
  // The page keeps the browser's own reload and developer keys.
  if (e.key === "F5" || e.key === "F12" || (e.ctrlKey && e.key === "r")) return;
  e.preventDefault();
  if (lumi.keyMs < 0) lumi.keyMs = performance.now();
  queue({ kind: EventKind.Key, numbers: [e.shiftKey, e.ctrlKey, e.altKey, 0], code: e.code,
          key: e.key });
}

// The pointer in the canvas's pixels.
function pointerEvent(e, kind, down) {
  const box = canvas.getBoundingClientRect();
  const x = Math.floor((e.clientX - box.left) * canvas.width / box.width);
  const y = Math.floor((e.clientY - box.top) * canvas.height / box.height);
  queue({ kind: EventKind.Pointer, numbers: [x, y, 0, 0] });
  if (kind === EventKind.Button) queue({ kind, numbers: [e.button, down ? 1 : 0, 0, 0] });
}

canvas.addEventListener("keydown", keyEvent);
canvas.addEventListener("pointermove", (e) => pointerEvent(e, EventKind.Pointer));
canvas.addEventListener("pointerdown", (e) => {
  startAudio();
  canvas.focus();
  pointerEvent(e, EventKind.Button, true);
});
canvas.addEventListener("pointerup", (e) => pointerEvent(e, EventKind.Button, false));
canvas.addEventListener("contextmenu", (e) => e.preventDefault());

// What host.cpp calls.
const page = {
  canvasWidth: () => canvas.width,
  canvasHeight: () => canvas.height,
  // rgba is a view of the program's memory, drawn from where it lies:
  // putImageData makes the only copy.
  showFrame(rgba, width, height) {
    if (canvas.width !== width || canvas.height !== height) return;
    const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
    context.putImageData(new ImageData(pixels, width, height), 0, 0);
    lumi.frames++;
    lumi.frameMs = performance.now();
    if (lumi.keyMs >= 0) lumi.keyToFrameMs.push(lumi.frameMs - lumi.keyMs);
    lumi.keyMs = -1;
    if (lumi.firstFrameMs < 0) lumi.firstFrameMs = lumi.frameMs;
  },
  takeEvent: () => events.shift() || null,
  wait(ms) {
    if (events.length) return Promise.resolve();
    return new Promise((resolve) => {
      const done = () => {
        clearTimeout(timer);
        wake = null;
        resolve();
      };
      const timer = setTimeout(done, ms);
      wake = done;
    });
  },
  tone(frequency, ms) {
    lumi.tones.push({ frequency, ms });
    if (!audio || audio.state !== "running") return;
    const start = Math.max(audio.currentTime, toneEnd);
    squareWave(audio, lumi.analyser, frequency, start, ms);
    toneEnd = start + ms / 1000;
  },
  saved(bytes, name) {
    lumi.saved = { name, bytes: Array.from(bytes) };
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes]));
    link.download = name;
    if (!navigator.webdriver) link.click();
  },
  finish(exitCode, lines) {
    lumi.lastLines = lines;
    lumi.lastCode = exitCode;
  },
};

// Drive C: IndexedDB's copy, laid out from drive.js the first time; the
// GIF files added meanwhile go into C:\LUMIVENT.
const pending = [];
function setUpDrive(FS) {
  FS.mkdir("/drive");
  FS.mount(FS.filesystems.MEMFS, {}, "/drive");
}

// IndexedDB's copy of the drive, read whole in one transaction while the
// program's code still loads: an entry a path ({timestamp, mode} and a
// file's contents), in the database, store and index emscripten's IDBFS
// keeps for the mount point, which earlier pages wrote their drives with.
const DriveDb = { name: "/drive", version: 21, store: "FILE_DATA" };
let driveDb = null;
function openDriveDb() {
  if (!driveDb) {
    driveDb = new Promise((resolve, reject) => {
      const request = indexedDB.open(DriveDb.name, DriveDb.version);
      request.onupgradeneeded = () => {
        const db = request.result;
        const store = db.objectStoreNames.contains(DriveDb.store)
          ? request.transaction.objectStore(DriveDb.store) : db.createObjectStore(DriveDb.store);
        if (!store.indexNames.contains("timestamp"))
          store.createIndex("timestamp", "timestamp", { unique: false });
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }
  return driveDb;
}

async function readDrive() {
  const db = await openDriveDb();
  return new Promise((resolve, reject) => {
    const store = db.transaction([DriveDb.store], "readonly").objectStore(DriveDb.store);
    const keys = store.getAllKeys();
    const entries = store.getAll();
    entries.onsuccess = () => resolve({ paths: keys.result, entries: entries.result });
    entries.onerror = () => reject(entries.error);
  });
}

// The files read into the program's drive (parents first, the mode, then
// the time).
function placeDrive(FS, drive) {
  const order = drive.paths.map((path, i) => i).sort((a, b) =>
    drive.paths[a] < drive.paths[b] ? -1 : drive.paths[a] > drive.paths[b] ? 1 : 0);
  for (const i of order) {
    const path = drive.paths[i];
    const entry = drive.entries[i];
    if (FS.isDir(entry.mode)) FS.mkdirTree(path, entry.mode);
    else FS.writeFile(path, entry.contents, { canOwn: true });
    FS.chmod(path, entry.mode);
    FS.utime(path, entry.timestamp, entry.timestamp);
  }
}

// Where the browser keeps no IndexedDB for the page (storage turned off, a
// private window that refuses it), drive C is laid out in the page's memory
// and the page says so: the programs run, their changes last until it closes.
let driveKept = true;
function driveNotKept(error) {
  driveKept = false;
  const reason = error && error.message ? error.message : String(error);
  note.textContent = "This browser keeps no files for the page (" + reason + "): changes " +
    "to drive C last until the page is closed.";
}

// Each path of the program's drive C with its stat, parents first.
function driveStats(FS) {
  const stats = new Map();
  const walk = (path) => {
    const stat = FS.stat(path);
    stats.set(path, stat);
    if (FS.isDir(stat.mode))
      for (const name of FS.readdir(path))
        if (name !== "." && name !== "..") walk(path + "/" + name);
  };
  if (FS.analyzePath("/drive/C").exists) walk("/drive/C");
  return stats;
}

// An entry's version: its time and mode, which every write changes (the
// page's times keep milliseconds that no DOS time shows, see pre.js).
const version = (stat) => +stat.mtime + ":" + stat.mode;

function driveEntry(FS, path, stat) {
  const entry = { timestamp: stat.mtime, mode: stat.mode };
  if (!FS.isDir(stat.mode)) entry.contents = FS.readFile(path);
  return entry;
}

// Without IndexedDB the drive passes from one program to the next here,
// in the form IndexedDB's read gives.
let memoryDrive = null;
function takeDrive(FS) {
  const drive = { paths: [], entries: [] };
  for (const [path, stat] of driveStats(FS)) {
    drive.paths.push(path);
    drive.entries.push(driveEntry(FS, path, stat));
  }
  return drive;
}

// What a run changed goes to IndexedDB in one transaction: the entries it
// added or changed since known (the versions IndexedDB holds, as the run
// placed them), and the removal of those it deleted. An entry the run did
// not touch is left as it is, so what another tab of the page wrote
// meanwhile stays. known becomes the drive as written.
async function writeDrive(FS, known) {
  const stats = driveStats(FS);
  const db = await openDriveDb();
  await new Promise((resolve, reject) => {
    const transaction = db.transaction([DriveDb.store], "readwrite");
    const store = transaction.objectStore(DriveDb.store);
    for (const [path, stat] of stats)
      if (known.get(path) !== version(stat)) store.put(driveEntry(FS, path, stat), path);
    for (const path of known.keys()) if (!stats.has(path)) store.delete(path);
    transaction.oncomplete = resolve;
    transaction.onerror = () => reject(transaction.error);
    transaction.onabort = () => reject(transaction.error);
  });
  known.clear();
  for (const [path, stat] of stats) known.set(path, version(stat));
}

// drive.js is read only the first time, so a page with its drive opens
// without it; the drive goes back to IndexedDB only when the page changed
// it. The versions of the drive as placed, for the run's writeDrive.
async function loadDrive(FS, drive) {
  let stored = null;
  if (driveKept) {
    try {
      stored = await drive;
    } catch (e) {
      driveNotKept(e);
    }
  }
  if (!driveKept) stored = memoryDrive;
  if (stored) placeDrive(FS, stored);
  const known = new Map();
  if (driveKept) for (const [path, stat] of driveStats(FS)) known.set(path, version(stat));
  let changed = false;
  if (!FS.analyzePath("/drive/C").exists) {
    await loadScript("drive.js");
    FS.mkdirTree("/drive/C/LUMIVENT");
    for (const [name, [data, time]] of Object.entries(window.LumiDrive)) {
      const path = "/drive/C/" + name;
      FS.writeFile(path, fromBase64(data));
      FS.utime(path, time * 1000, time * 1000);
    }
    changed = true;
  }
  while (pending.length) {
    const file = pending.shift();
    FS.writeFile("/drive/C/LUMIVENT/" + file.name, file.bytes);
    changed = true;
  }
  if (changed && driveKept) await writeDrive(FS, known).catch(driveNotKept);
  return known;
}

// The drive at a run's end: to IndexedDB, or to the page's memory.
function saveDrive(FS, known) {
  if (!driveKept) {
    memoryDrive = takeDrive(FS);
    return Promise.resolve();
  }
  return writeDrive(FS, known).catch(driveNotKept);
}

// A GIF's name as DOS shows it keeps working: the host name is kept, DOS
// gives it an 8.3 alias where it needs one.
async function addGifs(files) {
  for (const file of files) {
    if (!/\.gif$/i.test(file.name)) continue;
    pending.push({ name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) });
  }
  note.textContent = pending.length ? pending.length + " GIF file(s) go into C:\\LUMIVENT " +
    "at the next run." : "Only GIF files are added.";
}
document.getElementById("gifs").addEventListener("change", (e) => addGifs(e.target.files));
document.addEventListener("dragover", (e) => {
  e.preventDefault();
  document.body.classList.add("dropping");
});
document.addEventListener("dragleave", () => document.body.classList.remove("dropping"));
document.addEventListener("drop", (e) => {
  e.preventDefault();
  document.body.classList.remove("dropping");
  addGifs(e.dataTransfer.files);
});
document.getElementById("save").addEventListener("click", () => {
  queue({ kind: EventKind.Save, numbers: [0, 0, 0, 0] });
  canvas.focus();
});

// The browser's own decoder where it has one.
function fromBase64(text) {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  const bytes = atob(text);
  const out = new Uint8Array(bytes.length);
  for (let i = 0; i < bytes.length; ++i) out[i] = bytes.charCodeAt(i);
  return out;
}

// A script beside the page, loaded once; a page from file:// may run
// scripts though it may fetch nothing.
const loaded = {};
function loadScript(file) {
  if (!loaded[file]) {
    loaded[file] = new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = file;
      script.onload = resolve;
      script.onerror = () => reject(new Error(file + " did not load"));
      document.head.appendChild(script);
    });
  }
  return loaded[file];
}

// A program: its factory, its compiled WebAssembly and drive C, all three
// under way at once. From a server the page compiles the .wasm as it
// downloads; from file://, where a page may fetch nothing, it loads one
// script (.wasm.js) that holds both the .wasm and the factory.
const fromDisk = location.protocol === "file:";
const factoryScript = (program) => program + (fromDisk ? ".wasm.js" : ".js");
async function compileProgram(program) {
  if (!fromDisk) return WebAssembly.compileStreaming(fetch(program + ".wasm"));
  await loadScript(factoryScript(program));
  const code = window.LumiWasm[program];
  delete window.LumiWasm[program];
  return WebAssembly.compile(fromBase64(code));
}

// Each program compiled once: a page runs it again from the same module.
const compiled = {};
function loadProgram(program) {
  const factory = loadScript(factoryScript(program)).then(() => window[Factories[program]]);
  if (!compiled[program]) compiled[program] = compileProgram(program);
  const drive = driveKept ? readDrive() : Promise.resolve(null);
  drive.catch(() => {});  // taken by loadDrive when the program starts
  return { factory, module: compiled[program], drive };
}

// One program to its end: its exit code.
async function runStep(step, loading) {
  const { module, drive } = loading;
  const factory = await loading.factory;
  return new Promise((resolve) => {
    let FS = null;
    let known = null;  // the drive's versions once it is laid out in the program's memory
    let ended = false;
    // Only a run that had its drive saves it: the empty mount of a run
    // stopped before would remove every file IndexedDB holds.
    const finished = (code) => {
      if (ended) return;
      ended = true;
      (known ? saveDrive(FS, known) : Promise.resolve()).then(() => resolve(code));
    };
    const stopped = (reason) => {
      lumi.lastLines = "stopped: " + reason;
      finished(-1);
    };
    // The drive is written into the program's memory, which exists once
    // the WebAssembly is instantiated (emscripten asks before preInit).
    let instantiated = null;
    factory({
      instantiateWasm(imports, receive) {
        instantiated = module.then((compiled) => WebAssembly.instantiate(compiled, imports))
          .then(receive);
        instantiated.catch(stopped);
        return {};
      },
      arguments: step.args,
      thisProgram: step.program,
      lumiPage: page,
      lumiEnv: { LUMI_DISPLAY: "web", LUMI_DRIVE_C: "/drive/C" },
      // A drive that cannot be laid out (drive.js missing from a page put
      // up without it) stops the run before the program starts.
      lumiSetUp(fs) {
        FS = fs;
        setUpDrive(fs);
        return instantiated.then(() => loadDrive(fs, drive)).then((versions) => {
          known = versions;
          fs.chdir(step.folder);
        }, (reason) => {
          stopped(reason);
          return new Promise(() => {});
        });
      },
      print: (line) => console.log(step.program + ": " + line),
      printErr: (line) => console.log(step.program + ": " + line),
      // Only onExit is the end: emscripten also "quits" when main unwinds
      // to wait, and its own quit then throws that away.
      onExit: finished,
      // A fault of the program's build (out of memory, a trap) ends the run too.
      onAbort: stopped,
    });
  });
}

function showEnd(program, code) {
  const title = document.createElement("div");
  title.textContent = program.toUpperCase() + (code < 0
    ? " was stopped by a fault of the page (its build or its files)."
    : " ended with exit code " + code + ".");
  end.appendChild(title);
  const lines = (lumi.lastLines || "").replace(/\s+$/, "");
  if (lines) {
    const text = document.createElement("pre");
    text.textContent = lines.split("\n").slice(-8).join("\n");
    end.appendChild(text);
  }
}

// A link may name the first program's arguments: ?run=logo&args=RINGS.GIF.
function withArguments(steps) {
  if (!query.has("args")) return steps;
  const args = query.get("args").split(" ").filter((word) => word);
  return [Object.assign({}, steps[0], { args })].concat(steps.slice(1));
}

async function run(name, fromLink) {
  const chosen = Runs[name];
  if (!chosen || lumi.running) return;
  lumi.running = name;
  about.textContent = chosen.about;
  end.textContent = "";
  canvas.focus();
  for (const step of fromLink ? withArguments(chosen.steps) : chosen.steps) {
    lumi.lastLines = "";
    let code;
    try {
      code = await runStep(step, loadProgram(step.program));
    } catch (reason) {
      // The program's script did not load.
      lumi.lastLines = "stopped: " + reason;
      code = -1;
    }
    lumi.ended.push({ program: step.program, code });
    showEnd(step.program, code);
    if (code !== 0) break;
  }
  lumi.running = null;
}

for (const button of document.querySelectorAll("header button"))
  button.addEventListener("click", () => {
    startAudio();
    run(button.dataset.run);
  });
if (query.get("run")) run(query.get("run"), true);
