// The PC's 16 text colours as the colour adapters show them (their default
// palette registers, brown for 6; the monochrome screen's grey and white
// are 7 and 15), for every backend that draws text; and which colours a
// terminal draws text in (LUMI_PALETTE).
#pragma once

#include <cstdint>

namespace display {

inline constexpr uint32_t TextColourRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Auto: the adapter's colours where the terminal has 24-bit colour, else
// the terminal's own 16; Terminal: always the terminal's own 16.
enum class TextPalette : uint8_t { Auto, Terminal };

}  // namespace display
