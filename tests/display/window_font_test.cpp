// The window's PC fonts: all 256 glyphs of code page 437 at each height,
// each as its character needs it: blanks blank, every picture and letter
// with ink, no two characters alike, lines and blocks that join their
// neighbours reaching the cell's edges, and known glyphs of the IBM fonts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "display/window/font.h"
#include "pc/video.h"

namespace display {
namespace {

// GlyphRows is asked for these heights only, and each of them is also a result CellHeight must
// give in the last test. A height added here is at once held to the ink, likeness and edge checks.
constexpr int Heights[] = {8, 14, 16};

// A glyph is one byte per row with the leftmost pixel in bit 7, so col 0 tests 80h and col 7 tests
// 01h. The row must stay below height and col below 8.
bool Ink(int height, uint8_t code, int row, int col) {
    return GlyphRows(height, code)[row] & (0x80 >> col);
}

bool Blank(int height, uint8_t code) {
    for (int row = 0; row < height; ++row)
        if (GlyphRows(height, code)[row]) return false;
    return true;
}

TEST(WindowFont, BlanksAreBlankAndEveryOtherGlyphHasInk) {
    for (int height : Heights) {
        // An int counter, as a uint8_t would wrap from 255 to 0 and the loop would never end;
        // hence the cast at each call.
        for (int code = 0; code < 256; ++code) {
            // 0, the blank and the no-break blank at FFh show nothing.
            bool blank = code == 0 || code == 0x20 || code == 0xFF;
            EXPECT_EQ(Blank(height, static_cast<uint8_t>(code)), blank)
                << "height " << height << ", code " << std::hex << code;
        }
    }
}

TEST(WindowFont, NoTwoCharactersLookAlike) {
    for (int height : Heights) {
        // Codes 0 and FFh lie outside both loops and 20h is skipped below: all three are blank, so
        // they would compare equal to one another. Starting b at a + 1 takes each pair once.
        for (int a = 1; a < 255; ++a) {
            for (int b = a + 1; b < 255; ++b) {
                if (a == 0x20 || b == 0x20) continue;
                EXPECT_NE(std::memcmp(GlyphRows(height, static_cast<uint8_t>(a)),
                                      GlyphRows(height, static_cast<uint8_t>(b)), height),
                          0)
                    << "height " << height << ": codes " << std::hex << a << " and " << b;
            }
        }
    }
}

// Which edges of the cell a box-drawing or block glyph must reach, so it
// joins the glyph beside it, above and below.
struct EdgeCase {
    const char* name;
    uint8_t code;
    // False is checked as strictly as true: the lower half block must reach the bottom row and
    // also leave the top row empty.
    bool left, right, top, bottom;
};

constexpr EdgeCase EdgeCases[] = {
    {"single horizontal", 0xC4, true, true, false, false},
    {"single vertical", 0xB3, false, false, true, true},
    {"single cross", 0xC5, true, true, true, true},
    {"double horizontal", 0xCD, true, true, false, false},
    {"double vertical", 0xBA, false, false, true, true},
    {"double top left", 0xC9, false, true, false, true},
    {"double bottom right", 0xBC, true, false, true, false},
    {"single tee right", 0xC3, false, true, true, true},
    {"double single tee", 0xB5, true, false, true, true},
    {"full block", 0xDB, true, true, true, true},
    {"lower half", 0xDC, true, true, false, true},
    {"upper half", 0xDF, true, true, true, false},
    {"left half", 0xDD, true, false, true, true},
    {"right half", 0xDE, false, true, true, true},
    {"dark shade", 0xB2, true, true, true, true},
};

class GlyphEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(GlyphEdges, ReachTheEdgesItJoins) {
    const EdgeCase& c = GetParam();
    for (int height : Heights) {
        // One inked pixel anywhere along an edge is enough. For C4h some row must have ink in
        // column 0 and some row in column 7, while rows 0 and height - 1 stay blank.
        bool left = false, right = false, top = false, bottom = false;
        for (int row = 0; row < height; ++row) {
            left |= Ink(height, c.code, row, 0);
            right |= Ink(height, c.code, row, 7);
        }
        for (int col = 0; col < 8; ++col) {
            top |= Ink(height, c.code, 0, col);
            bottom |= Ink(height, c.code, height - 1, col);
        }
        EXPECT_EQ(left, c.left) << "height " << height;
        EXPECT_EQ(right, c.right) << "height " << height;
        EXPECT_EQ(top, c.top) << "height " << height;
        EXPECT_EQ(bottom, c.bottom) << "height " << height;
    }
}

// GoogleTest takes only letters, digits and underscores in a parameter's name, so "full block"
// becomes "full_block". Only blanks are replaced: a name in EdgeCases must hold no other sign and
// must not occur twice.
std::string EdgeName(const ::testing::TestParamInfo<EdgeCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += *p == ' ' ? '_' : *p;
    return name;
}

INSTANTIATE_TEST_SUITE_P(BoxDrawing, GlyphEdges, ::testing::ValuesIn(EdgeCases), EdgeName);

TEST(WindowFont, TheVgaGlyphsAreTheIbmCharacterRoms) {
    // As the VGA's character ROM has them.
    constexpr uint8_t VgaA[16] = {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE,
                                  0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00};
    constexpr uint8_t VgaSmiley[16] = {0x00, 0x00, 0x7E, 0x81, 0xA5, 0x81, 0x81, 0xBD,
                                       0x99, 0x81, 0x81, 0x7E, 0x00, 0x00, 0x00, 0x00};
    // Compared byte for byte, at height 16 alone. In the A, row 2 is 10h, a single pixel in column
    // 3, and row 3 is 38h, columns 2 to 4.
    EXPECT_EQ(std::memcmp(GlyphRows(16, 'A'), VgaA, 16), 0);
    EXPECT_EQ(std::memcmp(GlyphRows(16, 0x01), VgaSmiley, 16), 0);
}

// Rows times height fits the adapter's scan lines: 25 x 16 and 50 x 8 both make the VGA's 400, 25
// x 14 makes the EGA's 350 and 43 x 8 makes 344 of them. Mode 7 on the VGA has 14 lines at the
// same 25 rows, so the mode counts as well as the adapter and the rows.
TEST(WindowFont, EachModeTakesItsAdaptersCellHeight) {
    struct {
        pc::Adapter adapter;
        uint8_t mode;
        int rows, height;
    } cases[] = {
        {pc::Adapter::Vga, 3, 25, 16}, {pc::Adapter::Ega, 3, 25, 14}, {pc::Adapter::Ega, 3, 43, 8},
        {pc::Adapter::Vga, 3, 50, 8},  {pc::Adapter::Cga, 3, 25, 8},  {pc::Adapter::Vga, 7, 25, 14},
    };
    for (const auto& c : cases) {
        pc::VideoState video;
        video.adapter = c.adapter;
        video.mode = c.mode;
        video.rows = c.rows;
        EXPECT_EQ(CellHeight(video), c.height)
            << "mode " << int(c.mode) << ", " << c.rows << " rows";
    }
}

}  // namespace
}  // namespace display
