/*
 * Starts the platform with the heap budget of the picker.
 */
#include "logopick/logospin_start.h"

namespace logopick {

void StartLogospin(const display::PlatformStart& platform) {
    display::StartPlatform(platform, LogospinHeapBytes);
}

}  // namespace logopick
