// Put before each program's script: what the host hands a program before
// main. Module.lumiEnv is its environment (emscripten's ENV starts with
// its own few names); Module.lumiSetUp(FS) mounts its drives, and main
// waits for the promise it may return. Emscripten starts with the umask
// 0777, which would make every dump unreadable: a program expects a
// shell's 022. Its chmod also dates the file now, where Linux changes only
// the status time: COPY, which gives its copy the source's time and then
// the mode of the file it replaces, would find its copy dated wrong.
// All of it before the WebAssembly is ready (preInit), so a page's drive
// loads from IndexedDB while the code compiles.
Module.preInit = [].concat(Module.preInit || []);
Module.preInit.push(function () {
  Object.assign(ENV, Module.lumiEnv || {});
  var datingChmod = FS.chmod;
  FS.chmod = function (path, mode, dontFollow) {
    var node = typeof path === "string" ? FS.lookupPath(path, { follow: !dontFollow }).node : path;
    var time = node.timestamp;
    datingChmod(path, mode, dontFollow);
    node.timestamp = time;
  };
  // A program dates files in whole seconds (COPY: the source's time), and
  // IndexedDB's copy of the drive is brought up to date by the times alone:
  // a file copied over one of the same second would never be saved. The
  // milliseconds, which no DOS time shows, tell the versions apart.
  var utime = FS.utime;
  FS.utime = function (path, atime, mtime) {
    utime(path, atime, mtime);
    var node = FS.lookupPath(path, { follow: true }).node;
    if (node.timestamp % 1000 === 0) node.timestamp += 1 + (Date.now() % 999);
  };
  if (Module.lumiSetUp) {
    addRunDependency("lumiSetUp");
    Promise.resolve(Module.lumiSetUp(FS)).then(function () {
      removeRunDependency("lumiSetUp");
    });
  }
  addOnPreMain(function () {
    _umask(0o022);
  });
});
