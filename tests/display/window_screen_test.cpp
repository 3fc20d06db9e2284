// The window's drawing: where the screen lies in windows of many sizes, a
// text cell as its glyph, attribute, blink and cursor make it, the picture
// in its palette with the overscan as border, and the scaling into the
// window; and the speaker's square wave.
#include <gtest/gtest.h>

#include <algorithm>

#include "display/screen_picture.h"
#include "display/window/font.h"
#include "display/window/screen.h"
#include "display/window/sound.h"
#include "pc/ega.h"
#include "pc/pc.h"
#include "tests/support/case_name.h"

namespace display {
namespace {

// The window size is the input and want is the rectangle the screen should take within it, as
// left, top, width and height in window pixels.
struct LayoutCase {
    const char* name;
    int windowWidth, windowHeight;
    WindowLayout want;
};

// The scale is the smaller of width / 640 and height / 480 in whole numbers, and the space left
// over is halved rounding down. At 1279 x 960 the width gives only 1, so the left edge is (1279 -
// 640) / 2 = 319. At 400 x 400 the scale would be 0, so the screen fills the width instead: 400 x
// 300, with (400 - 300) / 2 = 50 above.
constexpr LayoutCase LayoutCases[] = {
    {"first size, scale 1", 640, 480, {0, 0, 640, 480}},
    {"wider, scale 1 centred", 800, 480, {80, 0, 640, 480}},
    {"twice, letterboxed above and below", 1280, 1024, {0, 32, 1280, 960}},
    {"just short of twice stays once", 1279, 960, {319, 240, 640, 480}},
    {"three times in a tall window", 1920, 1500, {0, 30, 1920, 1440}},
    {"smaller than once keeps 4 to 3", 400, 400, {0, 50, 400, 300}},
};

class ScreenLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ScreenLayout, IsFourToThreeByWholeNumbersCentred) {
    const LayoutCase& c = GetParam();
    WindowLayout got = LayoutScreen(c.windowWidth, c.windowHeight);
    EXPECT_EQ(got.x, c.want.x);
    EXPECT_EQ(got.y, c.want.y);
    EXPECT_EQ(got.width, c.want.width);
    EXPECT_EQ(got.height, c.want.height);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenLayout, ::testing::ValuesIn(LayoutCases),
                         testsupport::CaseName());

// A VGA text screen, blank in attribute 07h, the cursor hidden.
class TextFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        video_.mode = 3;
        video_.rows = 25;
        for (int i = 0; i < pc::TextColumns * 25; ++i) {
            video_.text[i * 2] = ' ';
            video_.text[i * 2 + 1] = 0x07;
        }
        // Bit 5 of the start line hides the cursor, so its scan lines cannot turn up in a cell
        // compared with a bare glyph. A cursor test must overwrite this value.
        video_.cursorStart = 0x20;
    }

    // Cells lie row by row, two bytes each, the character before its attribute: column 3 of row 2
    // is at (2 * 80 + 3) * 2 = 326, its attribute at 327. Neither position is checked against the
    // screen's edges.
    void Put(int col, int row, uint8_t ch, uint8_t attr) {
        video_.text[(row * pc::TextColumns + col) * 2] = ch;
        video_.text[(row * pc::TextColumns + col) * 2 + 1] = attr;
    }

    // Reads the frame the last Draw left, so a change to video_ shows only after another Draw.
    uint32_t Pixel(int x, int y) const { return frame_.pixels[y * frame_.width + x]; }

    // Whether cell (col, row) shows code's glyph in fg on bg.
    bool ShowsGlyph(int col, int row, uint8_t code, uint32_t fg, uint32_t bg) const {
        int height = CellHeight(video_);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 8; ++x) {
                // Bit 7 of a glyph row is its leftmost pixel.
                bool on = GlyphRows(height, code)[y] & (0x80 >> x);
                if (Pixel(col * 8 + x, row * height + y) != (on ? fg : bg)) return false;
            }
        return true;
    }

    // The blink and cursor phases are arguments, not taken from a clock, so a test picks the half
    // it wants. frame_ is reused from one call to the next.
    void Draw(bool blinkOn = true, bool cursorOn = true) {
        DrawTextFrame(video_, mouse_, mouseShown_, blinkOn, cursorOn, frame_);
    }

    pc::VideoState video_;
    pc::MouseState mouse_;
    bool mouseShown_ = false;
    WindowFrame frame_;
};

// The height is rows times cell height: 25 x 16 = 400 on the VGA, 25 x 14 = 350 on the EGA, and 43
// x 8 = 344 once 43 rows need the small font.
TEST_F(TextFrame, IsEightyCellsOfTheAdaptersFont) {
    Draw();
    EXPECT_EQ(frame_.width, 640);
    EXPECT_EQ(frame_.height, 400);
    video_.adapter = pc::Adapter::Ega;
    Draw();
    EXPECT_EQ(frame_.height, 350);
    video_.rows = 43;
    Draw();
    EXPECT_EQ(frame_.height, 344);
}

// The low four bits of the attribute are the foreground and bits 4 to 6 the background: 1Eh is
// colour 14 on colour 1. The cell at (79, 24) is the last on the screen, so the far corner is
// drawn too.
TEST_F(TextFrame, ACellIsItsGlyphInItsColours) {
    Put(3, 2, 'A', 0x1E);  // yellow on blue
    Put(79, 24, 0xC9, 0x4F);
    Draw();
    EXPECT_TRUE(ShowsGlyph(3, 2, 'A', 0xFFFF55, 0x0000AA));
    EXPECT_TRUE(ShowsGlyph(79, 24, 0xC9, 0xFFFFFF, 0xAA0000));
    EXPECT_TRUE(ShowsGlyph(0, 0, ' ', 0xAAAAAA, 0x000000));
}

TEST_F(TextFrame, BitSevenBlinksTheForegroundAway) {
    Put(5, 5, 'B', 0x9A);  // blinking bright green on blue
    Draw(true);
    EXPECT_TRUE(ShowsGlyph(5, 5, 'B', 0x55FF55, 0x0000AA));
    Draw(false);
    // In the off phase the cell must look like a space. A space sets no glyph bits, so the
    // foreground passed here plays no part.
    EXPECT_TRUE(ShowsGlyph(5, 5, ' ', 0x55FF55, 0x0000AA));
}

TEST_F(TextFrame, TheCursorCoversItsScanLinesInTheCellsForeground) {
    Put(10, 4, ' ', 0x1E);
    video_.cursorCol = 10;
    video_.cursorRow = 4;
    video_.cursorStart = 6;  // the underline cursor: the bottom quarter of 8 lines
    video_.cursorEnd = 7;
    Draw(true, true);
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(Pixel(80, 4 * 16 + y), y >= 12 ? 0xFFFF55u : 0x0000AAu) << "row " << y;
    Draw(true, false);  // the blink's other half
    EXPECT_EQ(Pixel(80, 4 * 16 + 15), 0x0000AAu);
    video_.cursorStart = 0x26;  // bit 5: no cursor
    Draw(true, true);
    EXPECT_EQ(Pixel(80, 4 * 16 + 15), 0x0000AAu);
}

TEST_F(TextFrame, TheCursorsCellAloneRedrawnIsTheWholeFrameRedrawn) {
    Put(10, 4, 'Q', 0x1E);
    Put(11, 4, 0xDB, 0x9C);  // blinking, so the frame knows it blinks
    video_.cursorCol = 10;
    video_.cursorRow = 4;
    video_.cursorStart = 0;
    video_.cursorEnd = 7;  // the block cursor
    Draw(true, true);
    EXPECT_TRUE(frame_.blinks);
    ASSERT_TRUE(frame_.cursorShown);
    // The reference, drawn in full each time, while frame_ is carried from cursor on to off and on
    // again by the one-cell redraw. Comparing every pixel also catches a redraw that spills into
    // the neighbouring cell. The blink phase stays the same throughout, since a change of it would
    // alter cell (11, 4) as well.
    WindowFrame whole;
    DrawTextFrame(video_, mouse_, mouseShown_, true, false, whole);
    DrawCursorCell(video_, mouse_, mouseShown_, true, false, frame_);
    EXPECT_EQ(frame_.pixels, whole.pixels);
    DrawTextFrame(video_, mouse_, mouseShown_, true, true, whole);
    DrawCursorCell(video_, mouse_, mouseShown_, true, true, frame_);
    EXPECT_EQ(frame_.pixels, whole.pixels);
}

TEST_F(TextFrame, TheMonochromeAdapterUnderlinesAttributeOne) {
    video_.mode = 7;
    Put(0, 0, 'u', 0x01);
    Put(1, 0, 'r', 0x70);
    Draw();
    EXPECT_EQ(Pixel(3, 13), 0xAAAAAAu);  // the bottom line of 14 is the underline
    EXPECT_TRUE(ShowsGlyph(1, 0, 'r', 0x000000, 0xAAAAAA));
}

TEST_F(TextFrame, TheDriversTextCursorMasksTheCellUnderThePointer) {
    mouseShown_ = true;
    // The driver counts 8 units to a cell both across and down, whatever the font's height, so
    // (56, 24) is cell (7, 3).
    mouse_.x = 8 * 7;
    mouse_.y = 8 * 3;
    Put(7, 3, 'M', 0x07);
    Draw();
    // (cell AND 77FFh) XOR 7700h: the colours turn, the character stays.
    EXPECT_TRUE(ShowsGlyph(7, 3, 'M', 0x000000, 0xAAAAAA));
}

TEST(PictureFrame, IsThePictureCapturePictureReadsInItsColoursInTheOverscan) {
    pc::StartPc(pc::PcSettings{}, nullptr, 100000);
    ASSERT_TRUE(pc::BiosSetMode(0x10));
    // Every plane its own pattern, so each pixel's four bits differ.
    for (int offset = 0; offset < 80 * 350; ++offset)
        for (int p = 0; p < 4; ++p)
            pc::SetPlaneByte(pc::Ega(), p, offset, static_cast<uint8_t>(offset * (2 * p + 3) + p));
    // The pattern does use colour 5: at offset 1 the planes hold 3, 6, 9 and 12, whose lowest bits
    // are 1, 0, 1, 0, so that byte's last pixel is 1 + 4 = 5. A drawing that ignored the changed
    // palette entry would therefore differ.
    pc::Video().palette[5] = 0x3F;
    pc::Video().overscan = 0x3C;
    ScreenPicture picture;
    CapturePicture(picture);
    WindowFrame frame;
    DrawPictureFrame(pc::Ega(), pc::Video(), frame);
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 350);
    // Differences are counted so that a wrong drawing gives one failure with a total, not one for
    // each of 224,000 pixels.
    size_t differ = 0;
    for (size_t i = 0; i < frame.pixels.size(); ++i)
        differ += frame.pixels[i] != picture.rgb[picture.pixels[i]];
    EXPECT_EQ(differ, 0u);
    EXPECT_EQ(frame.border, EgaColourRgb(0x3C));
}

TEST(ScaleFrame, RepeatsPixelsWholeAndFillsTheRestWithTheBorder) {
    WindowFrame frame;
    frame.width = 640;
    frame.height = 350;
    frame.border = 0x123456;
    frame.pixels.resize(640 * 350);
    // Each pixel's value names its place, row * 1000 + column, which is unique because columns
    // stay below 1000.
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x)
            frame.pixels[y * 640 + x] = static_cast<uint32_t>(y * 1000 + x);
    int width = 1300, height = 1000;
    // The fill value is neither the border nor a value in the frame, so a window pixel still
    // holding it was not written.
    std::vector<uint32_t> window(static_cast<size_t>(width) * height, 0xFFFFFFFF);
    WindowLayout layout = LayoutScreen(width, height);  // 1280 x 960 at (10, 20)
    ScaleFrame(frame, layout, window.data(), width, height, width);
    auto at = [&](int x, int y) { return window[static_cast<size_t>(y) * width + x]; };
    // These five points are the window's corner and the pixels just outside each side of the
    // picture, which spans columns 10 to 1289 and rows 20 to 979.
    EXPECT_EQ(at(0, 0), 0x123456u);
    EXPECT_EQ(at(9, 500), 0x123456u);
    EXPECT_EQ(at(1290, 500), 0x123456u);
    EXPECT_EQ(at(500, 19), 0x123456u);
    EXPECT_EQ(at(500, 980), 0x123456u);
    // Two window columns a frame column; 960 rows for 350.
    EXPECT_EQ(at(10, 20), 0u);
    EXPECT_EQ(at(11, 20), 0u);
    EXPECT_EQ(at(12, 20), 1u);
    // The picture's last pixel: (1289 - 10) / 2 = 639 and (979 - 20) * 350 / 960 = 349, both
    // rounded down.
    EXPECT_EQ(at(1289, 979), 349u * 1000 + 639);
    EXPECT_EQ(at(10, 20 + 480), static_cast<uint32_t>(480 * 350 / 960 * 1000));
    // Frame rows 100 to 101 alone: the window rows showing them, nothing else.
    std::fill(window.begin(), window.end(), 0xFFFFFFFF);
    // Both row bounds are inclusive. Frame row 100 falls on window rows 295 to 297 and row 101 on
    // 298 and 299, as 960 / 350 is not whole and rows repeat two or three times.
    ScaleFrame(frame, layout, window.data(), width, height, width, 100, 101);
    for (int y = 0; y < height; ++y) {
        // Border rows get -1, which matches no frame row: a partial draw must leave the border
        // alone.
        int row = y < 20 || y >= 980 ? -1 : (y - 20) * 350 / 960;
        bool drawn = row == 100 || row == 101;
        EXPECT_EQ(at(500, y) != 0xFFFFFFFFu, drawn) << "window row " << y;
    }
    // And of those rows only frame columns 8 to 15 (a cell): window
    // columns 26 to 41, each with its own frame pixel.
    std::fill(window.begin(), window.end(), 0xFFFFFFFF);
    ScaleFrame(frame, layout, window.data(), width, height, width, 100, 101, 8, 15);
    long wrong = 0;
    for (int y = 0; y < height; ++y) {
        int row = y < 20 || y >= 980 ? -1 : (y - 20) * 350 / 960;
        for (int x = 0; x < width; ++x) {
            bool drawn = (row == 100 || row == 101) && x >= 26 && x <= 41;
            // Window column 27 on frame row 100 should hold 100 * 1000 + (27 - 10) / 2 = 100008.
            uint32_t want = drawn ? static_cast<uint32_t>(row * 1000 + (x - 10) / 2) : 0xFFFFFFFFu;
            wrong += at(x, y) != want;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(SquareWave, HasTheFrequencyAndLengthAsked) {
    std::vector<int16_t> wave;
    SquareWave(800, 200, 1000, wave);
    ASSERT_EQ(wave.size(), static_cast<size_t>(SpeakerRate / 5));
    int changes = 0;
    // Each period changes sign twice, but the wave's start is not a change, hence one fewer than
    // 320.
    for (size_t i = 1; i < wave.size(); ++i) changes += (wave[i] > 0) != (wave[i - 1] > 0);
    EXPECT_EQ(changes, 2 * 160 - 1);  // 160 periods in 200 ms
    EXPECT_TRUE(
        std::all_of(wave.begin(), wave.end(), [](int16_t s) { return s == 1000 || s == -1000; }));
}

TEST(SquareWave, AFrequencyTheSpeakerCannotGiveIsSilence) {
    std::vector<int16_t> wave;
    SquareWave(10, 50, 1000, wave);
    // The second call adds to the wave rather than replacing it, so the length expected is two
    // silences of 50 ms. Silence must still last as long as the tone would.
    SquareWave(30000, 50, 1000, wave);
    ASSERT_EQ(wave.size(), static_cast<size_t>(2 * SpeakerRate / 20));
    EXPECT_TRUE(std::all_of(wave.begin(), wave.end(), [](int16_t s) { return s == 0; }));
}

}  // namespace
}  // namespace display
