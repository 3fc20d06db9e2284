// Runs a program of the page's build under node, as the native build's
// program runs: its arguments, the environment, the working folder, the
// host's folders under their own names (NODEFS), the exit code.
//   node --no-experimental-fetch node_run.js build/web/logoshow.js ARGS...
"use strict";
const fs = require("fs");
const path = require("path");

const [script, ...args] = process.argv.slice(2);
const factory = require(path.resolve(script));

// The host's top folders, each mounted where it is; emscripten's own
// /dev and /proc stay.
function mountHost(FS) {
  for (const name of fs.readdirSync("/")) {
    if (name === "dev" || name === "proc" || name === "sys") continue;
    const where = "/" + name;
    let stat;
    try {
      stat = fs.statSync(where);
    } catch (e) {
      continue;
    }
    if (!stat.isDirectory()) continue;
    try {
      FS.mkdir(where);
    } catch (e) {
      // tmp and home are there already
    }
    FS.mount(FS.filesystems.NODEFS, { root: where }, where);
  }
  FS.chdir(process.cwd());
}

const env = Object.assign({}, process.env);
factory({
  arguments: args,
  thisProgram: path.basename(script, ".js"),
  lumiEnv: env,
  lumiSetUp: mountHost,
  print: (line) => process.stdout.write(line + "\n"),
  printErr: (line) => process.stderr.write(line + "\n"),
  onExit: (code) => process.exit(code),
}).catch((e) => {
  process.stderr.write(String(e) + "\n");
  process.exit(1);
});
