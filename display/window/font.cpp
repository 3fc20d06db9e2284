#include "display/window/font.h"

namespace display {

// From the generated source (font/generate.cpp).
extern const uint8_t WindowGlyphs16[256 * 16];
extern const uint8_t WindowGlyphs14[256 * 14];
extern const uint8_t WindowGlyphs8[256 * 8];

int CellHeight(const pc::VideoState& video) {
    if (video.rows > 25) return 8;  // 43 rows on the EGA, 50 on the VGA: the 8 x 8 font
    if (video.mode == 7) return 14;
    switch (video.adapter) {
        case pc::Adapter::Cga:
            return 8;
        case pc::Adapter::Ega:
            return 14;
        case pc::Adapter::Vga:
            break;
    }
    return 16;
}

const uint8_t* GlyphRows(int height, uint8_t code) {
    if (height == 8) return WindowGlyphs8 + code * 8;
    if (height == 14) return WindowGlyphs14 + code * 14;
    return WindowGlyphs16 + code * 16;
}

}  // namespace display
