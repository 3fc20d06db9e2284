// Half-block pictures: their colours, replayed into a terminal emulator.
#include <gtest/gtest.h>

#include <string>

#include "display/terminal/blocks.h"
#include "display/terminal/colours.h"
#include "terminal_vterm.h"

namespace display {
namespace {

ScreenPicture Picture(uint8_t (*pixel)(int x, int y)) {
    ScreenPicture p;
    p.width = 640;
    p.height = 350;
    p.pixels.resize(640 * 350);
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) p.pixels[static_cast<size_t>(y) * 640 + x] = pixel(x, y);
    for (int i = 0; i < 16; ++i) p.rgb[i] = 0;
    p.rgb[1] = 0x0000AA;
    p.rgb[14] = 0xFFFF55;
    p.rgb[15] = 0xFFFFFF;
    return p;
}

// The half blocks of the picture alone, at the frame's top-left corner.
void BuildBlocks(const ScreenPicture& picture, int cols, int rows, const TermCaps& caps,
                 TermFrame& frame) {
    frame.Resize(cols, rows);
    DrawBlocks(picture, 0, 0, cols, rows, caps, frame);
}

TEST(BlockFrame, UpperAndLowerPixelsInTrueColour) {
    // Blue above row 175, yellow below: the cell on the border is half and half.
    ScreenPicture picture = Picture([](int, int y) -> uint8_t { return y < 175 ? 1 : 14; });
    TermCaps caps;
    caps.trueColour = true;
    TermFrame frame;
    BuildBlocks(picture, 64, 25, caps, frame);
    TermScreen screen;
    std::string out;
    RenderFrame(frame, 80, 25, screen, out);
    ReplayTerminal term(25, 80);
    term.Feed(out);
    const long blue = 0x1000000 | 0x0000AA, yellow = 0x1000000 | 0xFFFF55;
    EXPECT_EQ(term.Bg(10, 2), blue);
    EXPECT_EQ(term.Char(10, 2), U' ');
    EXPECT_EQ(term.Bg(10, 20), yellow);
    // 50 half-rows: rows 0..24 of the picture's halves are blue; cell 12 has
    // its upper half blue (pixel rows up to 175) and its lower half yellow.
    EXPECT_EQ(term.Char(30, 12), U'\u2580');
    EXPECT_EQ(term.Fg(30, 12), blue);
    EXPECT_EQ(term.Bg(30, 12), yellow);
    EXPECT_EQ(term.Char(70, 12), U' ');  // beyond the picture
}

// Each cell averages what it covers: fine stripes come out grey, not as
// whichever stripe a nearest-pixel pick would land on.
TEST(BlockFrame, CellsAverageTheirPixels) {
    ScreenPicture picture = Picture([](int x, int) -> uint8_t { return (x / 5) % 2 ? 15 : 0; });
    TermCaps caps;
    caps.trueColour = true;
    TermFrame frame;
    BuildBlocks(picture, 64, 24, caps, frame);
    uint32_t c = frame.At(20, 10).bg & 0xFFFFFF;
    EXPECT_NEAR(static_cast<int>(c >> 16), 128, 2);
    EXPECT_EQ(c >> 16, c & 0xFF);
}

TEST(BlockFrame, TwoHundredFiftySixColours) {
    ScreenPicture picture = Picture([](int, int) -> uint8_t { return 1; });
    TermCaps caps;
    caps.colours = 256;
    TermFrame frame;
    BuildBlocks(picture, 10, 5, caps, frame);
    EXPECT_EQ(frame.At(3, 3).bg, NearestOf256(0x0000AA));
    TermScreen screen;
    std::string out;
    RenderFrame(frame, 10, 5, screen, out);
    ReplayTerminal term(5, 10);
    term.Feed(out);
    EXPECT_EQ(term.Bg(3, 3), NearestOf256(0x0000AA));
}

}  // namespace
}  // namespace display
