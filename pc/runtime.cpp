#include "pc/runtime.h"

#include <cstdio>
#include <cstdlib>

#include "pc/pc.h"

namespace pc {

namespace {
bool finishing = false;

void FinishHost(int code) {
    // A second exit from inside the host's own finish (a dump that fails)
    // must not run the finish again.
    if (finishing) return;
    finishing = true;
    TheHost().Finish(code);
}
}  // namespace

void Exit(int code) {
    FinishHost(code);
    std::fflush(nullptr);
    std::exit(code);
}

void RunError(int code, uint16_t segment, uint16_t offset) {
    FinishHost(code);
    // After the host has put the terminal back, so the report stays readable.
    std::printf("Runtime error %03d at %04X:%04X.\n", code & 0xFFFF, segment, offset);
    std::fflush(nullptr);
    std::exit(code);
}

}  // namespace pc
