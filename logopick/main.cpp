// LOGOSPIN: copies a random other GIF of the logo directory over the logo.
#include "display/backend.h"
#include "dos/dos_state.h"
#include "logopick/logo_picker.h"
#include "pc/runtime.h"
#include "pc/settings.h"

int main(int argc, char** argv) {
    display::StartProgram(pc::LogospinHeapBytes);
    dos::StartDosFromMain(argc, argv);
    logopick::RunPicker();
    pc::Exit(0);
}
