// LUMIDIR's start-up, the one that main, the tests and the benchmarks call.
#pragma once

#include <cstdint>

#include "display/platform_start.h"

namespace browser {

// The heap budget in DOS byte counts: room for a folder of 32767 entries,
// where DOS gave 26000 (about 400).
inline constexpr int64_t LumidirHeapBytes = 2000000;

// The platform, then the toolkit, the clock and the browser settings, which
// come last: they read the video segment and set the mouse's dead zone.
void StartLumidir(const display::PlatformStart& platform);

}  // namespace browser
