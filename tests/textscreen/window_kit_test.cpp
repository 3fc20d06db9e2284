/*
 * Checks that screens saved into slots come back whole, that block copies move the right cells,
 * and that the cursor calls reach the emulated video state. Tests paint a pattern, save or copy
 * it, paint another one over it and compare the bytes after the restore. Heap use is compared with
 * SavedScreenBytes to show when a copy is taken, replaced or released. Tests that need another
 * screen height, adapter or heap size call Start again, which begins with a fresh PC.
 */
#include "textscreen/window_kit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "pc/heap.h"
#include "toolkit_fixture.h"

namespace textscreen_test {
namespace {

using namespace textscreen;

// Every cell different, so a shifted or partial copy shows.
void Pattern(int rows, uint8_t salt) {
    // Within a row the 80 characters differ, because steps of 7 repeat only after 256 cells, and
    // the attribute carries the row number. Patterns with different salts differ in every byte, so
    // a leftover from the wrong one is noticed.
    for (int i = 0; i < rows * 80; ++i) {
        pc::Video().text[2 * i] = static_cast<uint8_t>(i * 7 + salt);
        pc::Video().text[2 * i + 1] = static_cast<uint8_t>(i / 80 + salt);
    }
}

// This returns a copy, so it stays as it was while later calls change the video memory.
std::vector<uint8_t> Screen(int rows) {
    return std::vector<uint8_t>(pc::Video().text, pc::Video().text + rows * 160);
}

struct Cursor {
    uint8_t col, row, top, bottom;
};

Cursor ReadCursor() {
    Cursor c;
    GetCursor(c.col, c.row, c.top, c.bottom);
    return c;
}

class WindowKitTest : public ToolkitTest {};

// Slots run from 1 to 10 and start empty. The row count has to follow the settings of the latest
// start, as the second start with 50 rows shows.
TEST_F(WindowKitTest, StartsWithTheScreenRowsAndTheShadowAttribute) {
    EXPECT_EQ(ScreenLines(), 25);
    EXPECT_EQ(ShadowAttr(), 8);
    for (int slot = 1; slot <= 10; ++slot) EXPECT_FALSE(ScreenSaved(static_cast<uint8_t>(slot)));

    pc::PcSettings tall;
    tall.screenRows = 50;
    Start(tall);
    EXPECT_EQ(ScreenLines(), 50);
}

TEST_F(WindowKitTest, RestoreGivesBackCellsCursorAndShape) {
    Pattern(25, 1);
    SetCursorPos(12, 7);
    SetCursorShape(2, 9);
    std::vector<uint8_t> before = Screen(25);

    SaveScreen(1);
    // Taking one copy must be the only thing on the heap, so the toolkit's own start may not leave
    // an allocation behind.
    EXPECT_EQ(pc::HeapUsed(), SavedScreenBytes());
    Pattern(25, 99);
    // Position and shape are both changed after the save; otherwise a restore that forgot the
    // cursor would still pass.
    SetCursorPos(1, 25);
    HideCursor();
    RestoreScreen(1);

    EXPECT_EQ(Screen(25), before);
    Cursor c = ReadCursor();
    EXPECT_EQ(c.col, 12);
    EXPECT_EQ(c.row, 7);
    EXPECT_EQ(c.top, 2);
    EXPECT_EQ(c.bottom, 9);

    // The copy stays: a second restore brings the same screen back.
    Pattern(25, 50);
    RestoreScreen(1);
    EXPECT_EQ(Screen(25), before);
}

// Slots 1 and 10 are the two ends of the range. Restoring both after both saves shows that neither
// copy was written over the other.
TEST_F(WindowKitTest, SlotsAreKeptApart) {
    Pattern(25, 1);
    std::vector<uint8_t> first = Screen(25);
    SaveScreen(1);
    Pattern(25, 2);
    std::vector<uint8_t> tenth = Screen(25);
    SaveScreen(10);
    RestoreScreen(1);
    EXPECT_EQ(Screen(25), first);
    RestoreScreen(10);
    EXPECT_EQ(Screen(25), tenth);
}

// Heap use still equals one copy after the second save, so saving a used slot may not leave the
// earlier block allocated.
TEST_F(WindowKitTest, SavingASlotAgainReplacesItsCopy) {
    Pattern(25, 1);
    SaveScreen(3);
    Pattern(25, 2);
    std::vector<uint8_t> second = Screen(25);
    SaveScreen(3);
    EXPECT_EQ(pc::HeapUsed(), SavedScreenBytes());
    Pattern(25, 3);
    RestoreScreen(3);
    EXPECT_EQ(Screen(25), second);
}

// A heap of -1 stands for one byte less than a copy needs, worked out in the loop because the size
// is known only at run time. Slots 0 and 11 lie just outside the valid range. A save that fails
// reports nothing, and the later restore must then leave both cells and cursor alone.
TEST_F(WindowKitTest, SilentFailuresLeaveScreenAndHeapAlone) {
    struct {
        const char* name;
        uint8_t slot;
        int64_t heap;
    } cases[] = {{"SlotZero", 0, 26000},
                 {"SlotEleven", 11, 26000},
                 {"OneByteShort", 1, -1},
                 {"NoHeap", 1, 0}};
    for (const auto& c : cases) {
        int64_t heap = c.heap < 0 ? SavedScreenBytes() - 1 : c.heap;
        Start(pc::PcSettings(), heap);
        Pattern(25, 4);
        std::vector<uint8_t> before = Screen(25);
        SetCursorPos(3, 4);
        SaveScreen(c.slot);
        EXPECT_FALSE(ScreenSaved(c.slot)) << c.name;
        EXPECT_EQ(pc::HeapUsed(), 0) << c.name;
        Pattern(25, 5);
        std::vector<uint8_t> scribbled = Screen(25);
        SetCursorPos(9, 9);
        RestoreScreen(c.slot);
        EXPECT_EQ(Screen(25), scribbled) << c.name;
        EXPECT_EQ(ReadCursor().col, 9) << c.name;
    }
}

// The cells of 25 rows take 4000 bytes, and up to 16 more are accepted for bookkeeping. A heap of
// exactly that size must be enough, leaving nothing available until DisposeScreen gives it back.
TEST_F(WindowKitTest, ACopyNeedsTheCellsAndAFewBytesOfBookkeeping) {
    EXPECT_GE(SavedScreenBytes(), 25 * 160);
    EXPECT_LE(SavedScreenBytes(), 25 * 160 + 16);
    Start(pc::PcSettings(), SavedScreenBytes());
    SaveScreen(1);
    EXPECT_TRUE(ScreenSaved(1));
    EXPECT_EQ(pc::MaxAvail(), 0);
    DisposeScreen(1);
    EXPECT_FALSE(ScreenSaved(1));
    EXPECT_EQ(pc::HeapUsed(), 0);
}

// Fifty rows are 8000 bytes, so a copy with a fixed size of 25 rows would lose the lower half.
TEST_F(WindowKitTest, FiftyRowScreensAreSavedWhole) {
    pc::PcSettings tall;
    tall.screenRows = 50;
    Start(tall);
    Pattern(50, 6);
    std::vector<uint8_t> before = Screen(50);
    SaveScreen(2);
    EXPECT_EQ(pc::HeapUsed(), SavedScreenBytes());
    Pattern(50, 7);
    RestoreScreen(2);
    EXPECT_EQ(Screen(50), before);
}

// The count is in cells, not bytes, so 80 cells fill the 160 bytes of the buffer. The 0xEE filling
// makes bytes that were not copied stand out.
TEST_F(WindowKitTest, CopiesMoveCellsCharacterFirst) {
    Pattern(25, 8);
    uint8_t buffer[2 * 80];
    std::memset(buffer, 0xEE, sizeof buffer);
    CopyFromScreen(static_cast<uint16_t>(CellOffset(1, 3)), buffer, 80);
    EXPECT_EQ(buffer[0], pc::Video().text[2 * 160]);
    EXPECT_EQ(buffer[1], pc::Video().text[2 * 160 + 1]);
    EXPECT_EQ(0, std::memcmp(buffer, pc::Video().text + 2 * 160, sizeof buffer));

    std::vector<uint8_t> row9(pc::Video().text + 8 * 160, pc::Video().text + 9 * 160);
    CopyToScreen(buffer, static_cast<uint16_t>(CellOffset(11, 5)), 3);
    EXPECT_EQ(0, std::memcmp(pc::Video().text + CellOffset(11, 5), buffer, 6));
    // Three cells cover columns 11 to 13, so column 14 must still hold its pattern: cell 4 * 80 +
    // 13 = 333 gives 333 * 7 + 8 = 2339, which is 35 in eight bits.
    EXPECT_EQ(pc::Video().text[CellOffset(14, 5)], static_cast<uint8_t>((4 * 80 + 13) * 7 + 8));
    EXPECT_EQ(std::vector<uint8_t>(pc::Video().text + 8 * 160, pc::Video().text + 9 * 160), row9);
}

TEST_F(WindowKitTest, CopiesWaitForTheRetraceOnACga) {
    pc::PcSettings cga;
    cga.adapter = pc::Adapter::Cga;
    Start(cga);
    uint8_t buffer[2 * 10] = {};
    uint32_t before = pc::Video().statusReads;
    CopyFromScreen(0, buffer, 10);
    uint32_t afterRead = pc::Video().statusReads;
    CopyToScreen(buffer, 0, 10);
    // Ten cells need at least ten status reads in either direction, that is, a wait for each cell
    // and not one for the whole block.
    EXPECT_GE(afterRead - before, 10u);
    EXPECT_GE(pc::Video().statusReads - afterRead, 10u);
}

// The toolkit counts columns and rows from 1 while the video state counts from 0, so (80, 25) is
// stored as (79, 24). ReadCursor has to convert back.
TEST_F(WindowKitTest, CursorCallsGoThroughTheBios) {
    SetCursorPos(80, 25);
    EXPECT_EQ(pc::Video().cursorCol, 79);
    EXPECT_EQ(pc::Video().cursorRow, 24);
    MoveCursor(1, 1);
    EXPECT_EQ(pc::Video().cursorCol, 0);
    EXPECT_EQ(pc::Video().cursorRow, 0);
    SetCursorShape(3, 5);
    Cursor c = ReadCursor();
    EXPECT_EQ(c.col, 1);
    EXPECT_EQ(c.row, 1);
    EXPECT_EQ(c.top, 3);
    EXPECT_EQ(c.bottom, 5);
}

// The field set points to the toolkit call under test, so one body can check all three shapes in
// both modes.
struct ShapeCase {
    const char* name;
    int mode;
    void (*set)();
    uint8_t top, bottom;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class CursorShapeTest : public ToolkitTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(CursorShapeTest, ScanLinesFollowTheScreen) {
    const ShapeCase& c = GetParam();
    pc::PcSettings settings;
    settings.videoMode = c.mode;
    Start(settings);
    c.set();
    EXPECT_EQ(pc::Video().cursorStart, c.top);
    EXPECT_EQ(pc::Video().cursorEnd, c.bottom);
}

// Colour and mono modes use different scan lines for the same shape: the normal cursor is 6 to 7
// in mode 3 and 12 to 13 in mode 7. Hiding uses a start line beyond the end line, 14 to 0, in
// both.
INSTANTIATE_TEST_SUITE_P(Shapes, CursorShapeTest,
                         ::testing::Values(ShapeCase{"InsertColour", 3, InsertCursor, 4, 7},
                                           ShapeCase{"InsertMono", 7, InsertCursor, 8, 13},
                                           ShapeCase{"NormalColour", 3, NormalCursor, 6, 7},
                                           ShapeCase{"NormalMono", 7, NormalCursor, 12, 13},
                                           ShapeCase{"HideColour", 3, HideCursor, 14, 0},
                                           ShapeCase{"HideMono", 7, HideCursor, 14, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace textscreen_test
