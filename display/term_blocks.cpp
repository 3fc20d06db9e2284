// Half-block pictures.
#include "display/term_blocks.h"

#include <algorithm>

namespace display {

namespace {

constexpr char32_t UpperHalf = U'\u2580';
// The steps are uneven (95, then 40 each), so the nearest level is searched for, not computed by a
// division.
constexpr int CubeLevels[6] = {0, 95, 135, 175, 215, 255};

// Squared distance over the three channels. Callers only compare results, so no root is needed;
// the largest, 3 * 255 * 255 = 195075, fits an int.
int Distance(uint32_t a, uint32_t b) {
    int dr = static_cast<int>(a >> 16 & 0xFF) - static_cast<int>(b >> 16 & 0xFF);
    int dg = static_cast<int>(a >> 8 & 0xFF) - static_cast<int>(b >> 8 & 0xFF);
    int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

// Returns the index 0 to 5, not the level. A tie keeps the lower one: 115 is 20 away from both 95
// and 135 and gives 1.
int NearestLevel(int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
        if (std::abs(CubeLevels[i] - v) < std::abs(CubeLevels[best] - v)) best = i;
    return best;
}

// The 16 PC colours, in the PC's order.
constexpr uint32_t PcRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// True colour keeps the 24 bits and is marked with RgbColour; the other two results are bare
// colour numbers.
uint32_t TermColourOf(uint32_t rgb, const TermCaps& caps) {
    if (caps.trueColour) return RgbColour | rgb;
    if (caps.colours >= 256) return Nearest256(rgb);
    return Nearest16(rgb);
}

}  // namespace

uint8_t Nearest256(uint32_t rgb) {
    int r = NearestLevel(rgb >> 16 & 0xFF), g = NearestLevel(rgb >> 8 & 0xFF),
        b = NearestLevel(rgb & 0xFF);
    uint32_t cube = static_cast<uint32_t>(CubeLevels[r]) << 16 | CubeLevels[g] << 8 | CubeLevels[b];
    int grey = (static_cast<int>(rgb >> 16 & 0xFF) + static_cast<int>(rgb >> 8 & 0xFF) +
                static_cast<int>(rgb & 0xFF)) /
               3;
    // The greys run 8, 18, ... 238. Adding 5 rounds to the nearest step, and the clamp holds
    // darker and lighter averages to the ends. An average of 100 gives step 9, level 98.
    int step = std::clamp((grey - 8 + 5) / 10, 0, 23);
    uint32_t level = static_cast<uint32_t>(8 + 10 * step);
    uint32_t greyRgb = level << 16 | level << 8 | level;
    // Grey must be strictly nearer, so a tie goes to the cube. For 0x646464 the cube's 95 is at
    // distance 75 and grey 98 at 12, so the result is 232 + 9 = 241.
    if (Distance(rgb, greyRgb) < Distance(rgb, cube)) return static_cast<uint8_t>(232 + step);
    return static_cast<uint8_t>(16 + 36 * r + 6 * g + b);
}

// The search runs in the PC's order, where 1 is blue and 4 red, so the index found is translated
// to the ANSI order before it is returned.
uint8_t Nearest16(uint32_t rgb) {
    int best = 0;
    for (int i = 1; i < 16; ++i)
        if (Distance(rgb, PcRgb[i]) < Distance(rgb, PcRgb[best])) best = i;
    return PcToAnsiColour[best];
}

void BlockFrameSize(int termCols, int termRows, int& cols, int& rows) {
    termCols = std::max(termCols, 1);
    termRows = std::max(termRows, 1);
    // A row holds two pixels: 24 rows are 48 pixels high and want 64 columns. With only 40 columns
    // the width decides instead: 30 pixels, 15 rows.
    int fitWidth = termRows * 2 * 4 / 3;
    if (fitWidth <= termCols) {
        cols = std::max(fitWidth, 1);
        rows = termRows;
    } else {
        cols = termCols;
        rows = std::clamp((termCols * 3 / 4 + 1) / 2, 1, termRows);
    }
}

void BuildBlockFrame(const ScreenPicture& picture, int cols, int rows, const TermCaps& caps,
                     TermFrame& frame) {
    if (frame.cols != cols || frame.rows != rows) frame.Resize(cols, rows);
    frame.cursor = TermCursor{};
    int pixelRows = rows * 2;
    // The average colour of the source pixels one half-cell covers.
    auto average = [&](int cx, int py) -> uint32_t {
        // Multiplying before dividing makes each span end where the next begins, so no source
        // pixel is skipped or counted twice when shrinking.
        int x0 = static_cast<int>(static_cast<long>(cx) * picture.width / cols);
        // At least one pixel wide, so a frame finer than the picture repeats pixels.
        int x1 =
            std::max(x0 + 1, static_cast<int>(static_cast<long>(cx + 1) * picture.width / cols));
        int y0 = static_cast<int>(static_cast<long>(py) * picture.height / pixelRows);
        int y1 = std::max(y0 + 1,
                          static_cast<int>(static_cast<long>(py + 1) * picture.height / pixelRows));
        uint32_t r = 0, g = 0, b = 0, n = 0;
        for (int y = y0; y < y1 && y < picture.height; ++y) {
            const uint8_t* row = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
            for (int x = x0; x < x1 && x < picture.width; ++x) {
                uint32_t c = picture.rgb[row[x] & 0x0F];
                r += c >> 16 & 0xFF;
                g += c >> 8 & 0xFF;
                b += c & 0xFF;
                ++n;
            }
        }
        // Nothing covered, as with an empty picture: black, and no division by zero.
        if (n == 0) return 0;
        return (r + n / 2) / n << 16 | (g + n / 2) / n << 8 | (b + n / 2) / n;
    };
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            TermCell& cell = frame.At(col, row);
            // The halves are compared after reduction to the terminal's colours, so averages that
            // differ but map to one colour also become a blank.
            uint32_t upper = TermColourOf(average(col, row * 2), caps);
            uint32_t lower = TermColourOf(average(col, row * 2 + 1), caps);
            // Two equal halves are a blank in the background colour: one byte.
            cell.ch = upper == lower ? U' ' : UpperHalf;
            cell.fg = upper;
            cell.bg = lower;
            cell.style = 0;
        }
    }
}

}  // namespace display
