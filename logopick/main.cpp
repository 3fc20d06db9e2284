// LOGOSPIN: copies a random other GIF of the logo directory over the logo.
#include "display/platform.h"
#include "host/program_info.h"
#include "logopick/logo_picker.h"
#include "logopick/logospin_start.h"
#include "pc/runtime.h"
#ifdef __EMSCRIPTEN__
#include "dos/exec.h"
#include "shell/in_process.h"
#endif

int main(int argc, char** argv) {
    host::AnswerInfoWord(host::Program::Logospin, argc, argv);
#ifdef __EMSCRIPTEN__
    // A page starts no processes: COMMAND.COM runs inside the program.
    dos::SetInProcessCommand(shell::RunInProcess);
#endif
    logopick::StartLogospin(display::PlatformFromMain(argc, argv));
    logopick::RunPicker();
    pc::Exit(0);
}
