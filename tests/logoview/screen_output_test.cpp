#include "logoview/screen_output.h"

#include <gtest/gtest.h>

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
        rows.push_back(ScreenOutput().currentRow);
        logoview::NextRow();
    }
    return rows;
}

TEST(NextRow, InterlacedRowsFollowTheGifPasses) {
    for (int height : {1, 2, 3, 4, 5, 8, 9, 17, 350, 479}) {
        EXPECT_EQ(RowOrder(height, true), tools::InterlaceOrder(height)) << height;
    }
    EXPECT_EQ(RowOrder(3, true), (std::vector<int>{0, 2, 1}));
}

TEST(NextRow, PlainRowsOneAfterTheOther) {
    std::vector<int> rows = RowOrder(500, false);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(rows[i], i);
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
    StartPicture(100, 2);
    // A pattern in every plane beyond the picture's last full byte.
    for (auto& plane : pc::Ega().planes) plane[12] = 0x0F;
    std::vector<uint8_t> row(100, 15);
    logoview::DrawRow(row.data(), 100);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(pc::Ega().planes[p][11], 0xFF) << p;
        EXPECT_EQ(pc::Ega().planes[p][12], 0xFF) << p;  // four leftmost bits set, the rest kept
        EXPECT_EQ(pc::Ega().planes[p][13], 0x00) << p;
    }
}

TEST(DrawRow, ColoursAboveFifteenTakeTheirReducedNumber) {
    StartPicture(4, 1);
    GifReader().palette[200] = 9;
    const uint8_t row[4] = {200, 3, 15, 0};
    logoview::DrawRow(row, 4);
    EXPECT_EQ(pc::EgaPixel(0, 0), 9);
    EXPECT_EQ(pc::EgaPixel(1, 0), 3);
    EXPECT_EQ(pc::EgaPixel(2, 0), 15);
    EXPECT_EQ(pc::EgaPixel(3, 0), 0);
    EXPECT_EQ(ScreenOutput().setResetColour, 0);
}

TEST(DrawRow, ColumnsBeyond640AndRowsBeyond480AreNotDrawn) {
    StartPicture(700, 600);
    std::vector<uint8_t> row(700, 5);
    bool more = true;
    int drawn = 0;
    while (more) {
        more = logoview::DrawRow(row.data(), 700);
        ++drawn;
    }
    EXPECT_EQ(drawn, 480);  // the last row that can show says so
    EXPECT_EQ(pc::EgaPixel(639, 479), 5);
    // Nothing spilled into the next row's first byte or past the table.
    for (auto& plane : pc::Ega().planes) {
        EXPECT_EQ(plane[80 * 480], 0);
        EXPECT_EQ(plane[80 * 480 + 1], 0);
    }
}

TEST(DrawRow, InterlacedPictureGoesOnUntilItsLastPass) {
    StartPicture(8, 600, true);
    std::vector<uint8_t> row(8, 1);
    int drawn = 0;
    while (logoview::DrawRow(row.data(), 8)) ++drawn;
    // Passes 0 to 2 run through all 600 rows (450 of them), pass 3 stops at 480.
    EXPECT_EQ(drawn + 1, 75 + 75 + 150 + 240);
    for (int y = 0; y < 480; ++y) ASSERT_EQ(pc::EgaPixel(0, y), 1) << y;
}

TEST(StartGraphics, ModePaletteBorderAndEnableSetReset) {
    harness::StartAfresh();
    auto& r = GifReader();
    r.globalTable = true;
    for (int i = 0; i < 16; ++i) r.palette[i] = static_cast<uint8_t>(63 - i);
    r.backgroundIndex = 63;
    logoview::StartGraphics();
    EXPECT_EQ(pc::BiosGetMode(), 0x10);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(pc::Video().palette[i], 63 - i) << i;
    EXPECT_EQ(pc::Video().overscan, 63);  // the index itself, not its colour
    EXPECT_EQ(pc::Ega().gc[1], 0x0F);
    EXPECT_EQ(ScreenOutput().rowOffsets[479], 479 * 80);
}

TEST(StartGraphics, WithoutColourTableTheDefaultPaletteStays) {
    harness::StartAfresh();
    GifReader().palette[3] = 40;  // never read from a file
    GifReader().backgroundIndex = 0;
    logoview::StartGraphics();
    EXPECT_EQ(0, std::memcmp(pc::Video().palette, pc::DefaultEgaPalette, 16));
    EXPECT_EQ(pc::Video().overscan, 0);
}

TEST(BlankTextScreen, BlackOnBlackWithABlackBorder) {
    harness::StartAfresh();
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
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < logoview::PlaneBufferSize; ++i) pc::Ega().planes[p][i] = static_cast<uint8_t>(i * (p + 3));
    const int64_t before = pc::HeapUsed();
    logoview::SavePlanes();
    EXPECT_EQ(pc::HeapUsed() - before, 4 * logoview::PlaneBufferSize);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(0, std::memcmp(ScreenOutput().planeCopy[p], pc::Ega().planes[p], logoview::PlaneBufferSize)) << p;
    EXPECT_EQ(pc::Ega().gc[4], 3);
    logoview::FreePlanes();
    EXPECT_EQ(pc::HeapUsed(), before);
}

}  // namespace
