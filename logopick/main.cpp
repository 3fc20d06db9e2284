// LOGOSPIN: copies a random other GIF of the logo directory over the logo.
#include "display/platform.h"
#include "host/program_info.h"
#include "logopick/logo_picker.h"
#include "logopick/logospin_start.h"
#include "pc/runtime.h"

int main(int argc, char** argv) {
    host::AnswerInfoWord(host::Program::Logospin, argc, argv);
    logopick::StartLogospin(display::PlatformFromMain(argc, argv));
    logopick::RunPicker();
    pc::Exit(0);
}
