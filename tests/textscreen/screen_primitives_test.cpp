/*
 * Checks the text-screen drawing calls by running them against the emulated PC and reading
 * characters and attributes straight out of its video memory. ScreenTest restarts that PC before a
 * test and fills the buffer with Dot, so a cell that still reads Dot counts as untouched. Columns
 * and rows count from 1, and a cell is two bytes, the character before its attribute. Tables of
 * cases for centring, box styles and adapters run through one test body each. The CGA checks also
 * follow the statusReads counter, because waiting for the retrace leaves its trace there.
 */
#include "textscreen/screen_primitives.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "toolkit_fixture.h"

namespace textscreen_test {
namespace {

using namespace textscreen;

constexpr uint8_t Dot = 0xFA;  // what the screen holds before each test

class ScreenTest : public ToolkitTest {
  protected:
    void SetUp() override {
        // The PC must be started before the fill, since the fill writes into the video memory of
        // the PC just started.
        ToolkitTest::SetUp();
        Fill(Dot, 0x07);
    }
};

// The two parts are joined with OR and cut to eight bits, which the last cases tell apart from a
// sum: 17 on 1 is 0x10 | 0x11 = 0x11, where adding would give 0x21.
TEST(MakeAttrTest, BackTimesSixteenOrFore) {
    struct {
        uint8_t fore, back, want;
    } cases[] = {{15, 1, 0x1F}, {14, 9, 0x9E},   {7, 0, 0x07},
                 {0, 15, 0xF0}, {16, 0, 0x10},  // a foreground of 16 spills into the background
                 {17, 1, 0x11}, {255, 255, 0xFF}};
    for (const auto& c : cases)
        EXPECT_EQ(MakeAttr(c.fore, c.back), c.want) << int(c.fore) << " on " << int(c.back);
}

// A count above 80 falls back to a single character, not to 80 of them: 80 gives 80 and 81 gives
// 1. Zero gives an empty string.
TEST(RepeatCharTest, CountsUpToEightyElseOne) {
    struct {
        int count;
        int wantLength;
    } cases[] = {{0, 0}, {1, 1}, {79, 79}, {80, 80}, {81, 1}, {200, 1}, {255, 1}};
    for (const auto& c : cases) {
        auto s = RepeatChar(static_cast<uint8_t>(c.count), '#');
        EXPECT_EQ(s.Str(), std::string(c.wantLength, '#')) << c.count;
    }
}

TEST_F(ScreenTest, PutTextAttrStoresCharacterLowAttributeHigh) {
    PutTextAttr(3, 2, 0x1E, "Hi");
    const uint8_t* t = pc::Video().text;
    // Row 2, column 3 is cell 1 * 80 + 2 = 82, and two bytes a cell make that offset 164.
    int at = CellOffset(3, 2);
    EXPECT_EQ(at, 164);
    EXPECT_EQ(t[at], 'H');
    EXPECT_EQ(t[at + 1], 0x1E);
    EXPECT_EQ(t[at + 2], 'i');
    EXPECT_EQ(t[at + 3], 0x1E);
    EXPECT_EQ(CharAt(2, 2), Dot);
    EXPECT_EQ(CharAt(5, 2), Dot);
}

TEST_F(ScreenTest, PutTextAttrRunsOnIntoTheNextRow) {
    PutTextAttr(79, 1, 0x4F, "ABCD");
    // The literal is split because a hex escape takes in every hex digit that follows, so A and B
    // would otherwise become part of \xFA.
    EXPECT_EQ(Cells(1, 78, 80),
              "\xFA"
              "AB");
    EXPECT_EQ(Cells(2, 1, 3), "CD\xFA");
    EXPECT_EQ(AttrAt(2, 2), 0x4F);
}

TEST_F(ScreenTest, EmptyTextWritesNothing) {
    PutTextAttr(1, 1, 0x70, "");
    EXPECT_EQ(CharAt(1, 1), Dot);
    EXPECT_EQ(AttrAt(1, 1), 0x07);
}

TEST_F(ScreenTest, WritesOffTheScreenAreDropped) {
    // Past the last cell of a 25-row screen, and before the first one.
    PutTextAttr(79, 25, 0x70, "WXYZ");
    // Column 1 of row 0 lies 160 bytes before the buffer and column -3 of row 1 lies 8 bytes
    // before it, so neither text reaches the first cell.
    PutTextAttr(1, 0, 0x70, "before");
    PutTextAttr(-3, 1, 0x70, "ab");
    EXPECT_EQ(Cells(25, 79, 80), "WX");
    // The buffer is longer than 25 rows, so Y and Z would have room at offset 4000; the loop makes
    // sure they were dropped and not just hidden below the screen.
    for (int i = 25 * 160; i < pc::TextBytes; i += 2) ASSERT_EQ(pc::Video().text[i], Dot) << i;
    EXPECT_EQ(Cells(1, 1, 80), Repeat(80, Dot));
    EXPECT_EQ(Cells(24, 1, 80), Repeat(80, Dot));
}

// The text is 100 characters long. Without the cut at 80, the 20 letters b would run on into row
// 4, which is why that row is checked too.
TEST_F(ScreenTest, PutTextWritesOnlyTheFirstEightyCharacters) {
    std::string text(80, 'a');
    text += std::string(20, 'b');
    PutText(1, 3, 14, 1, text);
    EXPECT_EQ(Cells(3), std::string(80, 'a'));
    EXPECT_EQ(AttrAt(80, 3), 0x1E);
    EXPECT_EQ(Cells(4, 1, 20), Repeat(20, Dot));
}

// The wanted column is left plus half the surplus, rounded down. For 11 characters in 1..80 the
// surplus is 69, so the text starts at 1 + 34 = 35 and the odd blank falls on the right. With no
// surplus, or a negative one, it starts at left.
struct CentredCase {
    const char* name;
    int left, right, length, wantCol;
};

// googletest finds this overload through the namespace of the struct and shows the name when a
// case fails, instead of a dump of the raw bytes.
void PrintTo(const CentredCase& c, std::ostream* os) {
    *os << c.name;
}

class PutCentredTest : public ScreenTest, public ::testing::WithParamInterface<CentredCase> {};

TEST_P(PutCentredTest, StartsWhereTheSurplusIsSplit) {
    const CentredCase& c = GetParam();
    std::string text(c.length, 'x');
    PutCentred(c.left, c.right, 7, 15, 4, text);
    int shown = c.length > 80 ? 80 : c.length;
    // When wantCol is 1 this reads column 0, which works out as column 80 of row 6. That cell must
    // still hold Dot as well, so the check needs no exception.
    EXPECT_EQ(CharAt(c.wantCol - 1, 7), Dot);
    for (int i = 0; i < shown && c.wantCol + i <= 80; ++i)
        ASSERT_EQ(CharAt(c.wantCol + i, 7), 'x') << c.wantCol + i;
    EXPECT_EQ(AttrAt(c.wantCol, 7), 0x4F);
    // Text that ends at column 80 has no cell after it in this row; column 81 would be the first
    // cell of row 8.
    if (c.wantCol + shown <= 80) {
        EXPECT_EQ(CharAt(c.wantCol + shown, 7), Dot);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PutCentredTest,
    ::testing::Values(CentredCase{"EvenSurplus", 1, 80, 10, 36},
                      CentredCase{"OddSurplusLeavesTheExtraBlankRight", 1, 80, 11, 35},
                      CentredCase{"OneInFour", 10, 13, 1, 11},
                      CentredCase{"ExactFitStartsLeft", 20, 29, 10, 20},
                      CentredCase{"WiderThanTheSpanStartsLeftUncut", 30, 35, 9, 30},
                      CentredCase{"LongerThanEightyIsCut", 1, 80, 90, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Columns 70 to 80 make 11 blanks. Row 6 is checked because columns 81 to 90 would land in its
// first ten cells if the right edge were not lowered.
TEST_F(ScreenTest, ClearRegionLowersTheRightEdgeToEighty) {
    ClearRegion(70, 5, 90, 5, 7, 1);
    EXPECT_EQ(Cells(5, 69, 80), "\xFA" + std::string(11, ' '));
    EXPECT_EQ(AttrAt(80, 5), 0x17);
    EXPECT_EQ(Cells(6, 1, 10), Repeat(10, Dot));
}

TEST_F(ScreenTest, ClearRegionBlanksEveryRowOfTheRectangle) {
    ClearRegion(3, 2, 5, 4, 0, 7);
    // Reading one column more on either side shows that the blanks stop exactly at columns 3 and
    // 5.
    for (int row = 2; row <= 4; ++row) {
        EXPECT_EQ(Cells(row, 2, 6), "\xFA   \xFA") << row;
        EXPECT_EQ(AttrAt(3, row), 0x70);
    }
    EXPECT_EQ(Cells(1, 3, 5), Repeat(3, Dot));
    EXPECT_EQ(Cells(5, 3, 5), Repeat(3, Dot));
}

TEST_F(ScreenTest, EmptyRegionsWriteNothing) {
    ClearRegion(1, 10, 80, 9, 7, 0);  // bottom above top
    ClearRegion(10, 3, 5, 3, 7, 0);   // right of the right edge
    for (int row = 1; row <= 25; ++row) ASSERT_EQ(Cells(row), Repeat(80, Dot)) << row;
}

// The arguments are left, top, right, bottom, foreground, background and style. The middle cell
// keeps both its Dot and its 0x07, so a box can be put around text already on the screen.
TEST_F(ScreenTest, DrawBoxFramesAndLeavesTheInterior) {
    DrawBox(1, 1, 3, 3, 15, 1, 1);
    EXPECT_EQ(Cells(1, 1, 4), "\xDA\xC4\xBF\xFA");
    EXPECT_EQ(Cells(2, 1, 4), "\xB3\xFA\xB3\xFA");
    EXPECT_EQ(Cells(3, 1, 4), "\xC0\xC4\xD9\xFA");
    EXPECT_EQ(AttrAt(2, 2), 0x07);
    EXPECT_EQ(AttrAt(3, 3), 0x1F);
    EXPECT_EQ(Cells(4, 1, 4), Repeat(4, Dot));
}

// With top equal to bottom both edges fall on one row, and the lower corners replace the upper
// ones. Changing the drawing order would change this picture.
TEST_F(ScreenTest, FlatBoxShowsTheBottomRowDrawnLast) {
    DrawBox(1, 1, 4, 1, 7, 0, 1);
    EXPECT_EQ(Cells(1, 1, 5), "\xC0\xC4\xC4\xD9\xFA");
}

// The three strings are the rows of a box four columns wide and three rows high. The middle one
// holds Dot in its two inner cells, as DrawBox leaves them alone.
struct BoxCase {
    const char* name;
    int style;
    std::string top, middle, bottom;
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class BoxStyleTest : public ScreenTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxStyleTest, DrawsTheStyleCharacters) {
    const BoxCase& c = GetParam();
    DrawBox(10, 5, 13, 7, 7, 0, c.style);
    EXPECT_EQ(Cells(5, 10, 13), c.top);
    EXPECT_EQ(Cells(6, 10, 13), c.middle);
    EXPECT_EQ(Cells(7, 10, 13), c.bottom);
}

// Styles 1 to 4 choose line-drawing sets and 0 draws blanks. The other values here serve as the
// frame character itself, cut to eight bits: 0x1B1 gives 0xB1, and 6 gives character 6.
INSTANTIATE_TEST_SUITE_P(
    Styles, BoxStyleTest,
    ::testing::Values(
        BoxCase{"Blank", 0, "    ", " \xFA\xFA ", "    "},
        BoxCase{"Single", 1, "\xDA\xC4\xC4\xBF", "\xB3\xFA\xFA\xB3", "\xC0\xC4\xC4\xD9"},
        BoxCase{"Double", 2, "\xC9\xCD\xCD\xBB", "\xBA\xFA\xFA\xBA", "\xC8\xCD\xCD\xBC"},
        BoxCase{"DoubleSides", 3, "\xD6\xC4\xC4\xB7", "\xBA\xFA\xFA\xBA", "\xD3\xC4\xC4\xBD"},
        BoxCase{"DoubleTops", 4, "\xD5\xCD\xCD\xB8", "\xB3\xFA\xFA\xB3", "\xD4\xCD\xCD\xBE"},
        BoxCase{"ShadedBlock", 178, "\xB2\xB2\xB2\xB2", "\xB2\xFA\xFA\xB2", "\xB2\xB2\xB2\xB2"},
        BoxCase{"LowEightBits", 0x1B1, "\xB1\xB1\xB1\xB1", "\xB1\xFA\xFA\xB1", "\xB1\xB1\xB1\xB1"},
        BoxCase{"ShadowStylesAreCharactersHere", 6, std::string(4, '\x06'), "\x06\xFA\xFA\x06",
                std::string(4, '\x06')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenTest, DrawFilledBoxBlanksTheInteriorInTheSameColours) {
    DrawFilledBox(2, 2, 6, 5, 14, 1, 2);
    EXPECT_EQ(Cells(2, 2, 6), "\xC9\xCD\xCD\xCD\xBB");
    EXPECT_EQ(Cells(3, 2, 6), "\xBA   \xBA");
    EXPECT_EQ(Cells(4, 2, 6), "\xBA   \xBA");
    EXPECT_EQ(Cells(5, 2, 6), "\xC8\xCD\xCD\xCD\xBC");
    EXPECT_EQ(AttrAt(4, 3), 0x1E);
    EXPECT_EQ(CharAt(7, 3), Dot);
}

// In a one-column box the left and right sides share a cell and the right one is what remains. A
// run between the corners must not be drawn for widths 1 and 2, or it would spill over or replace
// a corner.
TEST_F(ScreenTest, NarrowBoxesStayInsideTheirColumns) {
    DrawBox(5, 1, 5, 3, 7, 0, 2);  // one column wide
    DrawBox(8, 1, 9, 3, 7, 0, 2);  // two columns, no run between the corners
    EXPECT_EQ(Cells(1, 4, 10), "\xFA\xBB\xFA\xFA\xC9\xBB\xFA");
    EXPECT_EQ(Cells(2, 4, 10), "\xFA\xBA\xFA\xFA\xBA\xBA\xFA");
    EXPECT_EQ(Cells(3, 4, 10), "\xFA\xBC\xFA\xFA\xC8\xBC\xFA");
}

// Unlike the box styles, 6 to 9 are lines here: 6 and 8 are single, 7 and 9 double. From 10 on,
// and for 5, the style is the character.
TEST(LineStyleTest, CharacterOfEachStyle) {
    struct {
        uint8_t style, want;
    } cases[] = {{0, 0x20}, {1, 0xC4}, {3, 0xC4}, {6, 0xC4}, {8, 0xC4},  {2, 0xCD},
                 {4, 0xCD}, {7, 0xCD}, {9, 0xCD}, {5, 0x05}, {10, 0x0A}, {178, 0xB2}};
    for (const auto& c : cases) EXPECT_EQ(LineStyleChar(c.style), c.want) << int(c.style);
}

// Both ends belong to the line, so 5 to 10 gives six cells whichever end comes first, and 7 to 7
// gives one.
TEST_F(ScreenTest, DrawHLineCoversBothDirectionsTheSame) {
    DrawHLine(10, 5, 3, 15, 0, 2);
    DrawHLine(5, 10, 4, 15, 0, 2);
    DrawHLine(7, 7, 5, 15, 0, 1);
    for (int row : {3, 4}) {
        EXPECT_EQ(Cells(row, 4, 11), "\xFA" + std::string(6, '\xCD') + "\xFA") << row;
        EXPECT_EQ(AttrAt(5, row), 0x0F);
    }
    EXPECT_EQ(Cells(5, 6, 8), "\xFA\xC4\xFA");
}

// The status port's value at read number n, without disturbing its cycle.
uint8_t StatusAt(uint32_t n) {
    uint32_t saved = pc::Video().statusReads;
    pc::Video().statusReads = n;
    uint8_t v = pc::InByte(0x3DA);
    pc::Video().statusReads = saved;
    return v;
}

// On a CGA, bit 0 of port 0x3DA means the display is blanked and bit 3 means vertical retrace. The
// read counter tells afterwards which status values the wait saw, the last being number end - 1.
// This test uses ToolkitTest and does its own start to get the CGA.
TEST_F(ToolkitTest, OnACgaEachCellIsStoredAtTheStartOfARetrace) {
    pc::PcSettings cga;
    cga.adapter = pc::Adapter::Cga;
    Start(cga);
    // Every phase of the port's cycle, twice over.
    for (uint32_t phase = 0; phase < 128; ++phase) {
        pc::Video().statusReads = phase;
        PutTextAttr(1, 1, 0x07, "x");
        uint32_t end = pc::Video().statusReads;
        // At least one read is needed before end - 1 can be taken as a read of this call.
        ASSERT_GE(end - phase, 1u) << phase;
        uint8_t last = StatusAt(end - 1);
        bool vertical = last & 0x08;
        // A horizontal retrace counts only when this wait saw it begin.
        bool horizontalStart = (last & 0x01) && end - phase >= 2 && !(StatusAt(end - 2) & 0x01);
        EXPECT_TRUE(vertical || horizontalStart) << "phase " << phase;
    }
}

// The segment follows the video mode, with 0xB000 for mode 7 and 0xB800 for the others. Waiting
// for the retrace needs a CGA outside mode 7, so CgaMono expects no wait.
struct AdapterCase {
    const char* name;
    pc::Adapter adapter;
    int mode;
    uint16_t wantSegment;
    bool wantEgaOrVga, wantRetrace;
};

void PrintTo(const AdapterCase& c, std::ostream* os) {
    *os << c.name;
}

class DetectScreenTest : public ToolkitTest, public ::testing::WithParamInterface<AdapterCase> {};

TEST_P(DetectScreenTest, SegmentAndRetraceFollowTheAdapter) {
    const AdapterCase& c = GetParam();
    pc::PcSettings settings;
    settings.adapter = c.adapter;
    settings.videoMode = c.mode;
    Start(settings);
    EXPECT_EQ(VideoSegment(), c.wantSegment);
    EXPECT_EQ(HasEgaOrVga(), c.wantEgaOrVga);
    EXPECT_EQ(WaitRetrace(), c.wantRetrace);

    // Text lands in the screen either way; only a CGA reads the status port.
    uint32_t readsBefore = pc::Video().statusReads;
    PutTextAttr(1, 1, 0x07, "snow");
    EXPECT_EQ(Cells(1, 1, 4), "snow");
    // The four characters of "snow" need at least one status read each on an adapter that waits;
    // elsewhere the counter must not move at all.
    uint32_t reads = pc::Video().statusReads - readsBefore;
    if (c.wantRetrace)
        EXPECT_GE(reads, 4u);
    else
        EXPECT_EQ(reads, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, DetectScreenTest,
    ::testing::Values(AdapterCase{"VgaColour", pc::Adapter::Vga, 3, 0xB800, true, false},
                      AdapterCase{"VgaMono", pc::Adapter::Vga, 7, 0xB000, true, false},
                      AdapterCase{"EgaColour", pc::Adapter::Ega, 3, 0xB800, true, false},
                      AdapterCase{"CgaColour", pc::Adapter::Cga, 3, 0xB800, false, true},
                      AdapterCase{"CgaBlackAndWhite", pc::Adapter::Cga, 2, 0xB800, false, true},
                      AdapterCase{"CgaMono", pc::Adapter::Cga, 7, 0xB000, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace textscreen_test
