// LOGOSPIN's start-up, the one that main and the tests call.
#pragma once

#include <cstdint>

#include "display/platform_start.h"

namespace logopick {

// The heap budget in DOS byte counts, as DOS gave it.
inline constexpr int64_t LogospinHeapBytes = 26000;

// The platform; the picker's own parts need no start of their own.
void StartLogospin(const display::PlatformStart& platform);

}  // namespace logopick
