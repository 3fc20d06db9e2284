// LUMIDIR: browses the files of a specification in a box at the top right
// of the screen, then puts the screen back and ends.
#include "browser/browser_clock.h"
#include "browser/browser_settings.h"
#include "browser/program_entry.h"
#include "display/backend.h"
#include "dos/dos_state.h"
#include "pc/runtime.h"
#include "pc/settings.h"
#include "textscreen/key_input.h"
#include "textscreen/line_input.h"
#include "textscreen/screen_primitives.h"
#include "textscreen/window_kit.h"

int main(int argc, char** argv) {
    // The run time and its console, then the parts in the order they need
    // one another: the browser settings read the video segment and set the
    // mouse's dead zone, so they come last.
    display::StartProgram(pc::LumidirHeapBytes);
    dos::StartDosFromMain(argc, argv);
    textscreen::DetectScreen();
    textscreen::StartKeyInput();
    textscreen::StartWindowKit();
    textscreen::StartLineInput();
    browser::StartClock();
    browser::InitBrowserSettings();
    browser::RunLumidir();
    pc::Exit(0);
}
