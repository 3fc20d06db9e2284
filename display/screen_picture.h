// The mode 10h screen as a picture for any backend that shows it (the
// terminal's sixel and half blocks, a window): 640 x 350 palette indices and
// the 16 palette registers as 24-bit colours.
#pragma once

#include <cstdint>
#include <vector>

namespace display {

struct ScreenPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width x height indices 0..15
    uint32_t rgb[16] = {};        // 0xRRGGBB of each index
    uint32_t border = 0;          // 0xRRGGBB of the overscan register
};

// An EGA palette register (rgbRGB) as 0xRRGGBB: each channel's bit of 2/3
// gives AAh, its bit of 1/3 55h.
uint32_t EgaColourRgb(uint8_t reg);

// The visible screen of mode 10h, in the palette registers' colours.
void CapturePicture(ScreenPicture& picture);

// Whether the PC's graphics screen differs from what the last call saw
// (planes, palette and border); the copy lives in snapshot.
bool GraphicsChanged(std::vector<uint8_t>& snapshot);

}  // namespace display
