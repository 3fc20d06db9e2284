// A PNG as the tests compare it: its pixels through libpng, 0xRRGGBB row
// by row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct PngPixels {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The pixels of the PNG file at path; empty when it is none (yet).
PngPixels ReadPngFile(const std::string& path);

// The pixels of a PNG in memory; empty when it is none.
PngPixels DecodePng(const std::string& data);

}  // namespace testsupport
