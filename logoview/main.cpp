// LOGOSHOW: shows the logo once, a GIF picture or a text logo, and ends.
#include "display/backend.h"
#include "dos/dos_state.h"
#include "logoview/gif_reader.h"
#include "logoview/lzw_decoder.h"
#include "logoview/mouse_wait.h"
#include "logoview/screen_output.h"
#include "logoview/viewer_entry.h"
#include "pc/runtime.h"
#include "pc/settings.h"

int main(int argc, char** argv) {
    display::StartProgram(pc::LogoshowHeapBytes);
    dos::StartDosFromMain(argc, argv);
    logoview::StartGifReader();
    logoview::StartDecoder();
    logoview::StartScreenOutput();
    logoview::StartMouseWait();
    logoview::StartViewer();
    logoview::RunViewer();
    pc::Exit(0);
}
