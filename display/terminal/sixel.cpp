// Sixel encoding.
#include "display/terminal/sixel.h"

#include <algorithm>
#include <vector>

namespace display {

namespace {

// Has to agree with the 0x0F pixel mask below, which keeps each colour index inside the per-colour
// arrays.
constexpr int Colours = 16;

void AppendNumber(std::string& out, int n) {
    out += std::to_string(n);
}

// A repeat costs at least three characters ("!4~"), so it saves nothing until the run reaches
// four.
void AppendRun(std::string& out, char c, int count) {
    if (count >= 4) {
        out += '!';
        AppendNumber(out, count);
        out += c;
    } else {
        out.append(static_cast<size_t>(count), c);
    }
}

// Sixel colour channels run from 0 to 100. Adding 127 rounds to nearest: 170 gives 17127 / 255 =
// 67, where plain division would give 66.
int Percent(uint32_t channel) {
    return static_cast<int>((channel * 100 + 127) / 255);
}

}  // namespace

void EncodeSixel(const ScreenPicture& picture, int width, int height, std::string& out) {
    if (width <= 0 || height <= 0 || picture.width <= 0 || picture.height <= 0) return;
    // P2 = 1: pixels no colour paints keep what is behind them.
    out += "\x1bP0;1;0q\"1;1;";
    AppendNumber(out, width);
    out += ';';
    AppendNumber(out, height);
    for (int c = 0; c < Colours; ++c) {
        uint32_t rgb = picture.rgb[c];
        out += '#';
        AppendNumber(out, c);
        out += ";2;";
        AppendNumber(out, Percent(rgb >> 16 & 0xFF));
        out += ';';
        AppendNumber(out, Percent(rgb >> 8 & 0xFF));
        out += ';';
        AppendNumber(out, Percent(rgb & 0xFF));
    }
    // The source column for each output column, worked out once for all rows. From 320 to 640
    // wide, x = 639 gives 319, so the index stays below picture.width.
    std::vector<int> sourceX(width);
    for (int x = 0; x < width; ++x)
        sourceX[x] = static_cast<int>(static_cast<long>(x) * picture.width / width);
    // One line of width bytes per colour, reused by every band; a byte holds the six pixels of one
    // column.
    std::vector<uint8_t> bits(static_cast<size_t>(Colours) * width);
    for (int band = 0; band * 6 < height; ++band) {
        bool used[Colours] = {};
        int last[Colours] = {};  // one past the last column with bits
        for (int k = 0; k < 6; ++k) {
            int y = band * 6 + k;
            // The last band may be short: at height 200, band 33 has only rows 198 and 199.
            if (y >= height) break;
            const uint8_t* row =
                picture.pixels.data() +
                static_cast<size_t>(static_cast<long>(y) * picture.height / height) * picture.width;
            for (int x = 0; x < width; ++x) {
                int c = row[sourceX[x]] & 0x0F;
                // Bit 0 is the band's top row, bit 5 its lowest.
                bits[static_cast<size_t>(c) * width + x] |= static_cast<uint8_t>(1 << k);
                used[c] = true;
                if (last[c] <= x) last[c] = x + 1;
            }
        }
        bool firstColour = true;
        for (int c = 0; c < Colours; ++c) {
            if (!used[c]) continue;
            if (!firstColour) out += '$';  // back to the band's start for the next colour
            firstColour = false;
            out += '#';
            AppendNumber(out, c);
            uint8_t* line = bits.data() + static_cast<size_t>(c) * width;
            char run = 0;
            int count = 0;
            for (int x = 0; x < last[c]; ++x) {
                // Six bits give 63 to 126, '?' to '~', so the starting run of 0 never matches a
                // real character.
                char ch = static_cast<char>(63 + line[x]);
                if (ch == run) {
                    ++count;
                } else {
                    if (count) AppendRun(out, run, count);
                    run = ch;
                    count = 1;
                }
            }
            if (count) AppendRun(out, run, count);
            // Cleared for the next band, which only ORs bits in.
            std::fill(line, line + width, 0);
        }
        if ((band + 1) * 6 < height) out += '-';
    }
    out += "\x1b\\";
}

}  // namespace display
