// A program's platform from its values: the PC, the screen found at
// start-up, the console and DOS, in that order.
#include "display/platform_start.h"

#include "pc/console.h"
#include "pc/pc.h"

namespace display {

void StartPlatform(const PlatformStart& start, int64_t programHeapBytes) {
    pc::StartPc(start.pc, start.host, programHeapBytes);
    if (start.initialScreen) LoadScreen(*start.initialScreen);
    pc::StartConsole();
    if (start.dos) dos::StartDos(*start.dos);
}

}  // namespace display
