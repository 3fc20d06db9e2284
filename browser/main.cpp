// LUMIDIR: browses the files of a specification in a box at the top right
// of the screen, then puts the screen back and ends.
#include <cstdlib>

#include "browser/chosen_file.h"
#include "browser/lumidir_start.h"
#include "browser/program_entry.h"
#include "display/platform.h"
#include "pc/runtime.h"

int main(int argc, char** argv) {
    browser::StartLumidir(display::PlatformFromMain(argc, argv));
    // Run by the exit after the host has put the terminal back, so the line
    // is not lost in the program's screen.
    std::atexit(browser::ReportChosenFileFailure);
    browser::RunLumidir();
    pc::Exit(0);
}
