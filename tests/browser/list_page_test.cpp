/*
 * Checks how numbered entries are paged, placed, coloured and scrolled in the browser's list. Make
 * fills a DirBrowser with pointers to entries owned by the fixture and places the box; the tests
 * then set the page by hand or through a movement and compare numbers, or read characters and
 * colours back from the screen. FirstShown and LastShown carry the page from one call to the next.
 */
#include "browser/list_page.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "browser/list_box.h"
#include "browser_fixture.h"

namespace browser_test {
namespace {

using namespace browser;

// A list of numbered entries ("F01", "F02", ...) held by the test, in a box
// of five columns and eight rows.
class ListPageTest : public BrowserTest {
  protected:
    void Make(int count, int columns = 5, int rows = 8) {
        // Sized in one go, before any pointer is taken: b.List points into this vector, so growing
        // it later could move the entries and leave the pointers dangling.
        entries.assign(static_cast<size_t>(count), FileEntry());
        b = DirBrowser();
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "F%02d", i + 1);
            entries[i].Name = name;
            entries[i].DosIndex = static_cast<uint16_t>(i + 1);
            b.List.push_back(&entries[i]);
        }
        b.Count = static_cast<uint16_t>(count);
        Settings().ShortColumns = static_cast<uint8_t>(columns);
        Settings().ListRows = static_cast<uint8_t>(rows);
        Settings().BoxLeft = 1;
        Settings().BoxTop = 1;
        b.Columns = columns;
        PlaceBox(b);
    }
    // The names on one list row, blank cells as "-".
    std::vector<std::string> RowNames(int listRow) {
        std::vector<std::string> names;
        for (int c = 0; c < b.Columns; ++c) {
            // A cell is 14 columns wide and its name starts one column in: with Left 1, cell 0 is
            // read at columns 3 to 5 and cell 1 at 17 to 19. Three characters are enough up to
            // F99; F100 would read as F10.
            std::string cell = Text(b.ListTop + listRow, b.Left + 2 + c * 14, b.Left + 4 + c * 14);
            names.push_back(cell == "   " ? "-" : cell);
        }
        return names;
    }

    std::vector<FileEntry> entries;
    DirBrowser b;
};

TEST_F(ListPageTest, EntryNumbersFollowTheDisplayOrder) {
    Make(5);
    EXPECT_EQ(EntryAt(b, 1)->Name.Str(), "F01");
    EXPECT_EQ(EntryAt(b, 5)->Name.Str(), "F05");
    // Only the numbering turns round. List keeps its order, so entry 1 is now its fifth item and
    // entry 5 its first.
    b.Ascending = false;
    EXPECT_EQ(EntryAt(b, 1)->Name.Str(), "F05");
    EXPECT_EQ(EntryAt(b, 5)->Name.Str(), "F01");
    EXPECT_EQ(EntryAt(b, 0), nullptr);
    EXPECT_EQ(EntryAt(b, 6), nullptr);
}

TEST_F(ListPageTest, PlacesFillRowByRow) {
    Make(45);
    b.FirstShown = 6;
    struct Case {
        int k, row, col;
    } cases[] = {{6, 6, 2}, {7, 6, 16}, {10, 6, 58}, {11, 7, 2}, {45, 13, 58}};
    // Entry 45 is 39 places after entry 6: 39 / 5 puts it 7 rows below screen row 6, on 13, and 39
    // % 5 puts it in the fifth cell, at 2 + 4 * 14 = 58.
    for (const Case& c : cases) {
        EXPECT_EQ(EntryRow(b, c.k), c.row) << c.k;
        EXPECT_EQ(EntryColumn(b, c.k), c.col) << c.k;
    }
}

TEST_F(ListPageTest, EndOfFortyFiveInFiveColumnsIsEightFullRows) {
    Make(45);
    b.LastShown = 45;
    FirstFromLast(b);
    EXPECT_EQ(b.FirstShown, 6);
    b.Current = 45;
    DrawPage(b);
    EXPECT_EQ(RowNames(1), (std::vector<std::string>{"F06", "F07", "F08", "F09", "F10"}));
    EXPECT_EQ(RowNames(8), (std::vector<std::string>{"F41", "F42", "F43", "F44", "F45"}));
}

TEST_F(ListPageTest, LastPageBlanksTheEmptyCellsOfItsBottomRow) {
    Make(43);
    Fill('#', 0x07);
    b.LastShown = 43;
    // The bottom row starts at entry 41 and seven full rows stand above it, so the page starts at
    // 41 - 35 = 6. Counting 40 entries back from 43 would give 4, the middle of a row.
    FirstFromLast(b);
    b.Current = 43;
    DrawPage(b);
    EXPECT_EQ(b.FirstShown, 6);
    EXPECT_EQ(RowNames(8), (std::vector<std::string>{"F41", "F42", "F43", "-", "-"}));
    EXPECT_EQ(Text(b.Bottom - 1, 44, 71), std::string(28, ' '));
    EXPECT_EQ(AttrAt(60, b.Bottom - 1), 0x70);
}

TEST_F(ListPageTest, OneColumnLeavesRowsBelowTheListAlone) {
    Make(3, 1, 5);
    Fill('#', 0x07);
    GoTop(b);
    EXPECT_EQ(b.LastShown, 3);
    EXPECT_EQ(Text(b.ListTop + 1, 2, 15), " F01          ");
    EXPECT_EQ(Text(b.ListTop + 4, 2, 15), std::string(14, '#'));
}

TEST_F(ListPageTest, BarAndEntriesInTheirColours) {
    Make(6);
    entries[1].Attr = dos::Directory;
    GoTop(b);
    EXPECT_EQ(AttrAt(2, 6), 0x0F);  // bar on entry 1
    EXPECT_EQ(AttrAt(15, 6), 0x0F);
    EXPECT_EQ(AttrAt(16, 6), 0x7E);  // a directory
    EXPECT_EQ(AttrAt(30, 6), 0x70);
    // Entries off the page are not drawn.
    Fill('#', 0x07);
    b.LastShown = 3;
    DrawEntry(b, 4);
    DrawBar(b, 0);
    EXPECT_EQ(Text(6, 1, 80), std::string(80, '#'));
}

TEST_F(ListPageTest, PageMovements) {
    Make(100);
    GoTop(b);
    EXPECT_EQ(b.FirstShown, 1);
    EXPECT_EQ(b.LastShown, 40);
    ScrollDown(b);
    EXPECT_EQ(b.FirstShown, 6);
    EXPECT_EQ(b.LastShown, 45);
    // A page left between rows by a display switch scrolls up to entry 1 at most.
    b.FirstShown = 3;
    // A whole row up from 3 would be -2, so the page stops at 1, and LastShown is worked out again
    // from there: 40, not 45.
    ScrollUp(b);
    EXPECT_EQ(b.FirstShown, 1);
    EXPECT_EQ(b.LastShown, 40);

    Make(30, 1, 8);
    GoBottom(b);
    EXPECT_EQ(b.FirstShown, 23);
    EXPECT_EQ(b.LastShown, 30);
    EXPECT_EQ(b.Current, 30);
    EXPECT_EQ(AttrAt(2, b.ListTop + 8), 0x0F);
}

}  // namespace
}  // namespace browser_test
