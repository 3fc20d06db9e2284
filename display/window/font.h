// The PC's character generator for the window: code page 437 at the cell
// heights of the adapters (8 x 16 VGA, 8 x 14 EGA and monochrome, 8 x 8
// for 43 and 50 rows and the CGA), one byte per glyph row, bit 7 leftmost.
#pragma once

#include <cstdint>

#include "pc/video.h"

namespace display {

inline constexpr int GlyphWidth = 8;

// The cell height the adapter shows the current text mode in.
int CellHeight(const pc::VideoState& video);

// The rows of code's glyph at height 8, 14 or 16 (any other: 16).
const uint8_t* GlyphRows(int height, uint8_t code);

}  // namespace display
