// LOGOSHOW's start-up, the one that main, the tests, the benchmarks and the
// fuzz targets call.
#pragma once

#include <cstdint>

#include "display/platform_start.h"

namespace logoview {

// The heap budget in DOS byte counts: room for the compressed data of a
// 640 x 480 photo, where DOS gave 256000.
inline constexpr int64_t LogoshowHeapBytes = 16000000;

// The platform, then the GIF reader, the decoder, the screen output, the
// mouse wait and the viewer.
void StartLogoshow(const display::PlatformStart& platform);

}  // namespace logoview
