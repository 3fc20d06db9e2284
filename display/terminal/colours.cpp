/*
 * Maps a picture colour to one the terminal can show, with no state kept between calls.
 * NearestTermColour picks the way from caps, and both the choice between cube and grey and the
 * search of the 16 rank candidates by ColourDistance.
 */
#include "display/terminal/colours.h"

#include <algorithm>
#include <cstdlib>

namespace display {

namespace {

// The 16 colours as most terminals show them (xterm's defaults).
constexpr uint32_t Term16Rgb[16] = {0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD,
                                    0x00CDCD, 0xE5E5E5, 0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00,
                                    0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
// The steps are uneven (95, then 40 each), so the nearest level is searched for, not divided out.
constexpr int CubeLevels[6] = {0, 95, 135, 175, 215, 255};

// A tie keeps the lower level: 115 lies 20 from both 95 and 135 and gives index 1.
int NearestLevel(int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
        if (std::abs(CubeLevels[i] - v) < std::abs(CubeLevels[best] - v)) best = i;
    return best;
}

}  // namespace

int ColourDistance(uint32_t a, uint32_t b) {
    int dr = static_cast<int>(a >> 16 & 0xFF) - static_cast<int>(b >> 16 & 0xFF);
    int dg = static_cast<int>(a >> 8 & 0xFF) - static_cast<int>(b >> 8 & 0xFF);
    int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

uint8_t NearestOf16(uint32_t rgb) {
    int best = 0;
    for (int i = 1; i < 16; ++i)
        if (ColourDistance(rgb, Term16Rgb[i]) < ColourDistance(rgb, Term16Rgb[best])) best = i;
    return static_cast<uint8_t>(best);
}

uint8_t NearestOf256(uint32_t rgb) {
    int r = NearestLevel(static_cast<int>(rgb >> 16 & 0xFF)),
        g = NearestLevel(static_cast<int>(rgb >> 8 & 0xFF)),
        b = NearestLevel(static_cast<int>(rgb & 0xFF));
    uint32_t cube = static_cast<uint32_t>(CubeLevels[r]) << 16 | CubeLevels[g] << 8 | CubeLevels[b];
    int grey = (static_cast<int>(rgb >> 16 & 0xFF) + static_cast<int>(rgb >> 8 & 0xFF) +
                static_cast<int>(rgb & 0xFF)) /
               3;
    // The + 5 rounds to the nearest grey: 100 gives step 9, level 98. The clamp holds 255 at step
    // 23, level 238.
    int step = std::clamp((grey - 8 + 5) / 10, 0, 23);
    uint32_t level = static_cast<uint32_t>(8 + 10 * step);
    uint32_t greyRgb = level << 16 | level << 8 | level;
    if (ColourDistance(rgb, greyRgb) < ColourDistance(rgb, cube))
        return static_cast<uint8_t>(232 + step);
    // 0xFF8000 has levels 5, 2 and 0, so index 16 + 180 + 12 = 208. A tie with the grey also ends
    // here.
    return static_cast<uint8_t>(16 + 36 * r + 6 * g + b);
}

uint32_t NearestTermColour(uint32_t rgb, const TermCaps& caps) {
    if (caps.trueColour) return RgbColour | rgb;
    if (caps.colours >= 256) return NearestOf256(rgb);
    return NearestOf16(rgb);
}

}  // namespace display
