/*
 * Checks how decoded picture rows reach the emulated EGA screen: which screen row each one lands
 * on, how pixels become bits in the four planes, and how mode, palette and border are set.
 * Blanking the text screen and saving the planes are covered too. The reader's state and the
 * output state are shared, so each test begins with StartAfresh, directly or through a helper. The
 * drawing tests then fill in the header fields a file would have supplied, before StartGraphics
 * and StartRows run, and read the result back from video memory.
 */
#include "logoview/screen_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "logoview/gif_reader.h"
#include "pc/console.h"
#include "pc/ega.h"
#include "pc/heap.h"
#include "pc/video.h"
#include "tests/logoview/viewer_harness.h"
#include "tools/gif_writer.h"

namespace {

using logoview::GifReader;
using logoview::ScreenOutput;

// The screen rows a picture's rows go to, in the order they arrive.
std::vector<int> RowOrder(int height, bool interlaced) {
    harness::StartAfresh();
    GifReader().imageHeight = static_cast<uint16_t>(height);
    GifReader().interlaced = interlaced;
    logoview::StartRows();
    std::vector<int> rows;
    for (int i = 0; i < height; ++i) {
        // The row is noted before the step, so the first entry is the row StartRows chose; the row
        // reached by the last NextRow is not recorded.
        rows.push_back(ScreenOutput().currentRow);
        logoview::NextRow();
    }
    return rows;
}

TEST(NextRow, InterlacedRowsFollowTheGifPasses) {
    // Heights 1 to 4 leave at least one of the four passes without rows, and 5 is the first height
    // where each pass has one.
    for (int height : {1, 2, 3, 4, 5, 8, 9, 17, 350, 479}) {
        EXPECT_EQ(RowOrder(height, true), tools::InterlaceOrder(height)) << height;
    }
    // Written out by hand: the pass that starts at row 4 has nothing to give in a picture of 3
    // rows, so row 2 follows row 0 directly.
    EXPECT_EQ(RowOrder(3, true), (std::vector<int>{0, 2, 1}));
}

TEST(NextRow, PlainRowsOneAfterTheOtherThenRow479) {
    std::vector<int> rows = RowOrder(500, false);
    // Row 479 is the last in the table, so i = 479 and i = 499 both give 479.
    for (int i = 0; i < 500; ++i) EXPECT_EQ(rows[i], std::min(i, 479)) << i;
}

// Starts the graphics screen for a picture of the given size.
void StartPicture(int width, int height, bool interlaced = false) {
    harness::StartAfresh();
    GifReader().imageWidth = static_cast<uint16_t>(width);
    GifReader().imageHeight = static_cast<uint16_t>(height);
    GifReader().interlaced = interlaced;
    logoview::StartGraphics();
    logoview::StartRows();
}

TEST(DrawRow, PartByteKeepsTheBitsBeyondThePicture) {
    // 100 pixels are 12 full bytes, 0 to 11, and four pixels over, which take the upper half of
    // byte 12.
    StartPicture(100, 2);
    // A pattern in every plane beyond the picture's last full byte.
    for (int p = 0; p < 4; ++p) pc::SetPlaneByte(pc::Ega(), p, 12, 0x0F);
    // Colour 15 has its bit set in all four planes, so each plane must show the same bytes.
    std::vector<uint8_t> row(100, 15);
    logoview::DrawRow(row.data(), 100);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(pc::PlaneByte(pc::Ega(), p, 11), 0xFF) << p;
        EXPECT_EQ(pc::PlaneByte(pc::Ega(), p, 12), 0xFF)
            << p;  // four leftmost bits set, the rest kept
        EXPECT_EQ(pc::PlaneByte(pc::Ega(), p, 13), 0x00) << p;
    }
}

TEST(DrawRow, ColoursAboveFifteenTakeTheirReducedNumber) {
    StartPicture(4, 1);
    // Only an index above 15 goes through the palette: 200 is drawn as 9, while 3, 15 and 0 are
    // drawn as they are.
    GifReader().palette[200] = 9;
    const uint8_t row[4] = {200, 3, 15, 0};
    logoview::DrawRow(row, 4);
    EXPECT_EQ(pc::EgaPixel(0, 0), 9);
    EXPECT_EQ(pc::EgaPixel(1, 0), 3);
    EXPECT_EQ(pc::EgaPixel(2, 0), 15);
    EXPECT_EQ(pc::EgaPixel(3, 0), 0);
    EXPECT_EQ(ScreenOutput().setResetColour, 0);
}

TEST(DrawRow, ColumnsBeyond640AreNotDrawn) {
    // A screen row is 80 bytes, so a pixel at column 640 would fall into byte 80, where row 1
    // begins.
    StartPicture(700, 2);
    std::vector<uint8_t> row(700, 5);
    EXPECT_TRUE(logoview::DrawRow(row.data(), 700));
    EXPECT_EQ(pc::EgaPixel(639, 0), 5);
    // Nothing spilled into the next row's first byte.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(pc::EgaPixel(x, 1), 0) << x;
}

struct TallCase {
    const char* name;
    int height;
    bool interlaced;
    int lastOnRow479;  // the picture row row 479 shows at the end
};

// Each picture row in its own colour: row 479 shows the last row that came
// to it, and nothing lands past the 480 rows of the table.
TEST(DrawRow, RowsFromThe480thOnLandOnRow479OrPastTheTable) {
    const TallCase cases[] = {
        {"plain, 480 rows", 480, false, 479},
        {"plain, 600 rows: all after the 480th over row 479", 600, false, 599},
        {"interlaced, 481 rows: row 480 of pass 0 is not drawn", 481, true, 479},
        {"interlaced, 600 rows: pass 3 ends on row 479", 600, true, 599},
        {"interlaced, 601 rows: its last row is even", 601, true, 599},
    };
    // Gives 1 to 15 and never 0, so a drawn row can be told from one that was left black.
    auto colourOf = [](int y) { return static_cast<uint8_t>(y % 15 + 1); };
    for (const TallCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartPicture(16, c.height, c.interlaced);
        const std::vector<int> order = tools::InterlaceOrder(c.height);
        for (int i = 0; i < c.height; ++i) {
            // The colour belongs to the picture row, not to its place in the file: for an
            // interlaced picture the second row to arrive is row 8.
            const int y = c.interlaced ? order[i] : i;
            std::vector<uint8_t> row(16, colourOf(y));
            // DrawRow also moves on to the next screen row; the loop makes no NextRow call of its
            // own.
            ASSERT_TRUE(logoview::DrawRow(row.data(), 16));
        }
        const std::vector<int> source = harness::ScreenRowSources(c.height, c.interlaced);
        for (int s = 0; s < logoview::RowTableSize; ++s)
            ASSERT_EQ(pc::EgaPixel(0, s), source[s] < 0 ? 0 : colourOf(source[s])) << s;
        EXPECT_EQ(source[479], c.lastOnRow479);
        // These are the ten rows just below the table, 480 to 489, at 80 bytes each.
        for (int i = 80 * 480; i < 80 * 490; ++i) ASSERT_EQ(pc::Ega().cells[i], 0u) << i;
    }
}

TEST(StartGraphics, ModePaletteBorderAndEnableSetReset) {
    harness::StartAfresh();
    auto& r = GifReader();
    r.globalTable = true;
    // The values fall from 63 to 48, so no entry equals its own number.
    for (int i = 0; i < 16; ++i) r.palette[i] = static_cast<uint8_t>(63 - i);
    r.backgroundIndex = 63;
    logoview::StartGraphics();
    EXPECT_EQ(pc::BiosGetMode(), 0x10);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(pc::Video().palette[i], 63 - i) << i;
    EXPECT_EQ(pc::Video().overscan, 63);  // the index itself, not its colour
    EXPECT_EQ(pc::Ega().gc[pc::GcEnableSetReset], 0x0F);
    // Each row takes 80 bytes, so row 479 starts at 38320.
    EXPECT_EQ(ScreenOutput().rowOffsets[479], 479 * 80);
}

TEST(StartGraphics, WithoutColourTableTheDefaultPaletteStays) {
    harness::StartAfresh();
    // globalTable is not set in this test, so the 40 must not reach the screen's palette.
    GifReader().palette[3] = 40;  // never read from a file
    GifReader().backgroundIndex = 0;
    logoview::StartGraphics();
    EXPECT_EQ(0, std::memcmp(pc::Video().palette, pc::DefaultEgaPalette, 16));
    EXPECT_EQ(pc::Video().overscan, 0);
}

TEST(BlankTextScreen, BlackOnBlackWithABlackBorder) {
    harness::StartAfresh();
    // Puts text on the screen first, so the blank cell below has to come from BlankTextScreen.
    pc::WriteLn("left over");
    logoview::BlankTextScreen();
    EXPECT_EQ(pc::TextAttr(), 0x00);
    EXPECT_EQ(pc::Video().borderColour, 0);
    EXPECT_EQ(pc::Video().cgaPalette, 0);
    EXPECT_EQ(pc::Video().text[0], ' ');
    EXPECT_EQ(pc::Video().text[1], 0x00);
}

TEST(SavePlanes, FourCopiesAndReadMapLeftAtThree) {
    StartPicture(640, 480);
    // The factor p + 3 makes the planes differ: byte 1 holds 3, 4, 5 and 6 in planes 0 to 3. A
    // copy taken from the wrong plane would show.
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < logoview::PlaneBufferSize; ++i)
            pc::SetPlaneByte(pc::Ega(), p, i, static_cast<uint8_t>(i * (p + 3)));
    // The heap is measured around both calls: SavePlanes must take exactly four buffers, and
    // FreePlanes must give them all back.
    const int64_t before = pc::HeapUsed();
    logoview::SavePlanes();
    EXPECT_EQ(pc::HeapUsed() - before, 4 * logoview::PlaneBufferSize);
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < logoview::PlaneBufferSize; ++i)
            ASSERT_EQ(ScreenOutput().planeCopy[p][i], pc::PlaneByte(pc::Ega(), p, i))
                << p << " " << i;
    EXPECT_EQ(pc::Ega().gc[pc::GcReadMapSelect], 3);
    logoview::FreePlanes();
    EXPECT_EQ(pc::HeapUsed(), before);
}

}  // namespace
