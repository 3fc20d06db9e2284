// LUMIDIR: browses the files of a specification in a box at the top right
// of the screen, then puts the screen back and ends.
#include "browser/lumidir_start.h"
#include "browser/program_entry.h"
#include "display/backend.h"
#include "pc/runtime.h"

int main(int argc, char** argv) {
    browser::StartLumidir(display::PlatformFromMain(argc, argv));
    browser::RunLumidir();
    pc::Exit(0);
}
