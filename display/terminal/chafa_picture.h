// Pictures through libchafa: an RGB image as character cells (symbols, or
// half blocks only) whose shapes and colours libchafa picks, and as
// libchafa's kitty, iTerm2 or sixel sequence (the benchmark compares those
// and its half blocks with ours, which the terminal uses: smaller, faster).
// libchafa is opened on the first call (display/terminal/chafa_library.h);
// each call answers false, with nothing drawn, where it cannot be.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace display {

enum class ChafaImage : uint8_t { Kitty, Iterm, Sixel };

// Appends the sequence that shows rgb (width x height pixels, 3 bytes a
// pixel) in cols x rows cells of cellWidth x cellHeight pixels, from the
// cursor's cell. The image keeps its pixels when width x height is the
// cells' own size.
bool ChafaImageBytes(ChafaImage kind, const std::vector<uint8_t>& rgb, int width, int height,
                     int cols, int rows, int cellWidth, int cellHeight, std::string& out);

enum class ChafaSymbols : uint8_t { All, HalfBlocks };

struct ChafaCell {
    char32_t ch = U' ';
    uint32_t fg = 0, bg = 0;  // 0xRRGGBB, or an xterm colour 16..255 when indexed
};

// rgb (width x height) as cols x rows cells of the given pixel shape, in
// 24-bit colours, or in xterm's 240 colours (the cube and the greys) when
// indexed; row by row into cells.
bool ChafaSymbolCells(ChafaSymbols symbols, bool indexed, const std::vector<uint8_t>& rgb,
                      int width, int height, int cols, int rows, int cellWidth, int cellHeight,
                      std::vector<ChafaCell>& cells);

}  // namespace display
