// Half-block pictures.
#include "display/terminal/blocks.h"

#include <algorithm>

#include "display/terminal/colours.h"

namespace display {

namespace {

constexpr char32_t UpperHalf = U'\u2580';

}  // namespace

void DrawBlocks(const ScreenPicture& picture, int col0, int row0, int cols, int rows,
                const TermCaps& caps, TermFrame& frame) {
    int pixelRows = rows * 2;
    // The average colour of the source pixels one half-cell covers.
    auto average = [&](int cx, int py) -> uint32_t {
        // Cell edges come from scaling, so neighbours share an edge without gaps: 100 pixels over
        // 40 columns give cell 1 the pixels 2 to 4.
        int x0 = static_cast<int>(static_cast<long>(cx) * picture.width / cols);
        // At least one pixel wide: with 10 pixels over 40 columns, cell 1 would cover 0 to 0 and
        // average nothing.
        int x1 =
            std::max(x0 + 1, static_cast<int>(static_cast<long>(cx + 1) * picture.width / cols));
        int y0 = static_cast<int>(static_cast<long>(py) * picture.height / pixelRows);
        int y1 = std::max(y0 + 1,
                          static_cast<int>(static_cast<long>(py + 1) * picture.height / pixelRows));
        uint32_t r = 0, g = 0, b = 0, n = 0;
        for (int y = y0; y < y1 && y < picture.height; ++y) {
            const uint8_t* row = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
            for (int x = x0; x < x1 && x < picture.width; ++x) {
                // Only the low four bits of a pixel pick its palette entry.
                uint32_t c = picture.rgb[row[x] & 0x0F];
                r += c >> 16 & 0xFF;
                g += c >> 8 & 0xFF;
                b += c & 0xFF;
                ++n;
            }
        }
        if (n == 0) return 0;
        // Adding n / 2 rounds each channel to nearest: a sum of 5 over 2 pixels gives 3.
        return (r + n / 2) / n << 16 | (g + n / 2) / n << 8 | (b + n / 2) / n;
    };
    // Cells past the frame's bottom or right edge are skipped, but the scale still follows cols
    // and rows, so the picture is cut there, not squeezed.
    for (int row = 0; row < rows && row0 + row < frame.rows; ++row) {
        for (int col = 0; col < cols && col0 + col < frame.cols; ++col) {
            TermCell& cell = frame.At(col0 + col, row0 + row);
            // The halves are compared after this mapping, so different averages that land on one
            // terminal colour also become a blank.
            uint32_t upper = NearestTermColour(average(col, row * 2), caps);
            uint32_t lower = NearestTermColour(average(col, row * 2 + 1), caps);
            // Two equal halves are a blank in the background colour: one byte.
            cell.ch = upper == lower ? U' ' : UpperHalf;
            cell.fg = upper;
            cell.bg = lower;
            cell.style = 0;
        }
    }
}

}  // namespace display
