// Put before each program's script: what the host hands a program before
// main. Module.lumiEnv is its environment (emscripten's ENV starts with
// its own few names); Module.lumiSetUp(FS) mounts its drives, and main
// waits for the promise it may return. Emscripten starts with the umask
// 0777, which would make every dump unreadable: a program expects a
// shell's 022.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  Object.assign(ENV, Module.lumiEnv || {});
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
