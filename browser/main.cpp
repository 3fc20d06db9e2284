// LUMIDIR: browses the files of a specification in a box at the top right
// of the screen, then puts the screen back and ends.
#include <cstdlib>

#include "browser/chosen_file.h"
#include "browser/lumidir_hints.h"
#include "browser/lumidir_start.h"
#include "browser/program_entry.h"
#include "display/platform.h"
#include "host/exit_hints.h"
#include "host/program_info.h"
#include "pc/runtime.h"

int main(int argc, char** argv) {
    host::AnswerInfoWord(host::Program::Lumidir, argc, argv);
    browser::StartLumidir(display::PlatformFromMain(argc, argv));
    // Run by the exit after the host has put the terminal back, so the lines
    // are not lost in the program's screen.
    host::StartExitHints();
    std::atexit(host::WriteExitHints);
    std::atexit(browser::ReportChosenFileFailure);
    browser::HintLumidirEnd(browser::RunLumidir(), argc, argv);
    pc::Exit(0);
}
