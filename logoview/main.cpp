// LOGOSHOW: shows the logo once, a GIF picture or a text logo, and ends.
#include "display/platform.h"
#include "host/program_info.h"
#include "logoview/logoshow_start.h"
#include "logoview/viewer_entry.h"
#include "pc/runtime.h"
#ifdef __EMSCRIPTEN__
#include "dos/exec.h"
#include "shell/in_process.h"
#endif

int main(int argc, char** argv) {
    host::AnswerInfoWord(host::Program::Logoshow, argc, argv);
#ifdef __EMSCRIPTEN__
    // A page starts no processes: COMMAND.COM runs inside the program.
    dos::SetInProcessCommand(shell::RunInProcess);
#endif
    logoview::StartLogoshow(display::PlatformFromMain(argc, argv));
    logoview::RunViewer();
    pc::Exit(0);
}
