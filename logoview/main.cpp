// LOGOSHOW: shows the logo once, a GIF picture or a text logo, and ends.
#include "display/platform.h"
#include "host/program_info.h"
#include "logoview/logoshow_start.h"
#include "logoview/viewer_entry.h"
#include "pc/runtime.h"

int main(int argc, char** argv) {
    host::AnswerInfoWord(host::Program::Logoshow, argc, argv);
    logoview::StartLogoshow(display::PlatformFromMain(argc, argv));
    logoview::RunViewer();
    pc::Exit(0);
}
