// The terminal's nearest colour to a picture's 0xRRGGBB: itself where the
// terminal has 24-bit colour, else the nearest of xterm's 256, else of the
// 16 in the shades terminals give them.
#pragma once

#include <cstdint>

#include "display/terminal/render.h"

namespace display {

// As a TermCell colour (RgbColour | rgb, or an index).
uint32_t NearestTermColour(uint32_t rgb, const TermCaps& caps);
uint8_t NearestOf16(uint32_t rgb);
uint8_t NearestOf256(uint32_t rgb);
// How far apart two 0xRRGGBB colours look: the squared distance of their channels.
int ColourDistance(uint32_t a, uint32_t b);

}  // namespace display
