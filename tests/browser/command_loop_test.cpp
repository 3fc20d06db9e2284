// The command loop run in-process on fixture folders with a key script: the
// bar and the page after each script (one and five columns, the edges of
// rows, pages and the list), the display and box switches, the sort keys,
// directory changes, choosing and leaving, and the clock as idle hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_loop_fixture.h"
#include "pc/ascii.h"

namespace browser_test {
namespace {

// One row of the movement table. Numbers are 1-based entry numbers in a list sorted by name, so
// entry 7 is also the seventh file made. The page holds columns times rows entries; last is the
// smaller of first plus that size minus 1 and count, so 5 by 8 from entry 6 of 43 ends at 43, not
// 45.
struct MoveCase {
    const char* name;
    int columns, rows, count;
    const char* keys;  // Esc is added at the end
    int current, first, last;
};

// Scrolling here moves by whole rows, so the last page starts where its last row still lands at
// the bottom. With 43 entries in five columns that row starts at 41, and seven rows of five above
// it give a first entry of 41 - 35 = 6. In one column, 25 entries with ten rows start at 25 - 9 =
// 16. A new case should have its first and last worked out this way.
const MoveCase MoveCases[] = {
    // One column, ten rows.
    {"OneDownStaysOnThePage", 1, 10, 25, "Down", 2, 1, 10},
    {"DownOffThePageScrollsOneRow", 1, 10, 25, "Down Down Down Down Down Down Down Down Down Down",
     11, 2, 11},
    {"UpOnTheFirstEntryDoesNothing", 1, 10, 25, "Up", 1, 1, 10},
    {"UpAboveThePageScrollsOneRow", 1, 10, 25, "Ctrl-End Up Up Up Up Up Up Up Up Up Up", 15, 15,
     24},
    {"DownOnTheLastEntryDoesNothing", 1, 10, 25, "Ctrl-End Down", 25, 16, 25},
    {"RightOnTheLastOfAPageScrolls", 1, 10, 25,
     "Right Right Right Right Right Right Right Right Right Right", 11, 2, 11},
    {"LeftOnTheFirstEntryDoesNothing", 1, 10, 25, "Left", 1, 1, 10},
    {"LeftAboveThePageScrolls", 1, 10, 25, "PgDn Left", 10, 10, 19},
    {"HomeOnTheFirstPageMovesTheBar", 1, 10, 25, "Down Down Home", 1, 1, 10},
    {"HomeFurtherDownGoesToTheTop", 1, 10, 25, "PgDn Down Home", 1, 1, 10},
    {"EndGoesToTheLastOfTheList", 1, 10, 25, "End", 25, 16, 25},
    {"EndOnTheLastPageMovesTheBar", 1, 10, 25, "End Up Up End", 25, 16, 25},
    {"EndWithAShortListStaysOnItsPage", 1, 10, 4, "End", 4, 1, 4},
    {"CtrlHomeOnTheFirstPage", 1, 10, 25, "Down Ctrl-Home", 1, 1, 10},
    {"CtrlHomeFurtherDown", 1, 10, 25, "Ctrl-End Ctrl-Home", 1, 1, 10},
    {"CtrlEndFromTheTop", 1, 10, 25, "Ctrl-End", 25, 16, 25},
    {"CtrlEndOnTheLastPage", 1, 10, 25, "Ctrl-End Up Up Up Ctrl-End", 25, 16, 25},
    {"PgDnAPageDown", 1, 10, 25, "Down PgDn", 12, 11, 20},
    {"PgDnOntoTheLastPageFillsIt", 1, 10, 25, "Down PgDn PgDn", 22, 16, 25},
    {"PgDnOnTheLastPageGoesToItsEnd", 1, 10, 25, "Ctrl-End Up Up Up Up PgDn", 25, 16, 25},
    {"PgDnOnTheLastEntryDoesNothing", 1, 10, 25, "Ctrl-End PgDn", 25, 16, 25},
    {"PgDnInAListOfOnePage", 1, 10, 7, "Down PgDn", 7, 1, 7},
    {"PgUpOnTheFirstPage", 1, 10, 25, "Down Down Down PgUp", 1, 1, 10},
    {"PgUpFromTheLastPage", 1, 10, 25, "Ctrl-End PgUp", 15, 6, 15},
    {"PgUpTwiceFromTheLastPage", 1, 10, 25, "Ctrl-End PgUp PgUp", 5, 1, 10},
    {"PgUpOnTheFirstEntryDoesNothing", 1, 10, 25, "PgUp", 1, 1, 10},
    {"MouseDownAndUp", 1, 10, 25, "Mouse:0,3 Mouse:0,3 Mouse:0,-1", 2, 1, 10},
    {"MouseWithinTheDeadZoneDoesNothing", 1, 10, 25, "Mouse:0,2 Mouse:3,0 Mouse:-2,0", 1, 1, 10},
    {"MouseSidewaysDoesNothingInOneColumn", 1, 10, 25, "Down Mouse:5,0 Mouse:-5,0", 2, 1, 10},
    {"MouseDownScrollsLikeDown", 1, 10, 12,
     "Mouse:0,3 Mouse:0,3 Mouse:0,3 Mouse:0,3 Mouse:0,3 Mouse:0,3 Mouse:0,3 Mouse:0,3 Mouse:0,3 "
     "Mouse:0,3 Mouse:0,3",
     12, 3, 12},

    // Five columns, eight rows: a page of 40.
    {"DownGoesAColumnDown", 5, 8, 45, "Right Down", 7, 1, 40},
    {"DownOnTheBottomRowOfTheListDoesNothing", 5, 8, 45, "Ctrl-End Left Down", 44, 6, 45},
    {"DownWhereTheRowBelowIsShortDoesNothing", 5, 8, 43, "Ctrl-End Up Right Down", 39, 6, 43},
    {"DownOffThePageScrollsOneRowOfFive", 5, 8, 45, "Down Down Down Down Down Down Down Down", 41,
     6, 45},
    {"UpOnTheFirstRowDoesNothing", 5, 8, 45, "Right Right Right Right Up", 5, 1, 40},
    {"UpAboveThePageScrollsARowUp", 5, 8, 45, "Ctrl-End Up Up Up Up Up Up Up Up", 5, 1, 40},
    {"RightFromTheEndOfARowGoesToTheNext", 5, 8, 45, "Right Right Right Right Right", 6, 1, 40},
    {"RightOnTheLastOfThePageScrolls", 5, 8, 45, "End Down Down Down Down Down Down Down Right", 41,
     6, 45},
    {"LeftFromTheStartOfARowGoesBack", 5, 8, 45, "Down Left", 5, 1, 40},
    {"MouseRightAlongTheRow", 5, 8, 45, "Mouse:5,0 Mouse:5,0", 3, 1, 40},
    {"MouseRightStopsAtTheEndOfTheRow", 5, 8, 45, "End Mouse:5,0", 5, 1, 40},
    {"MouseRightStopsAtTheLastEntry", 5, 8, 43, "Ctrl-End Left Left Mouse:5,0 Mouse:5,0 Mouse:5,0",
     43, 6, 43},
    {"MouseLeftAlongTheRow", 5, 8, 45, "End Mouse:-4,0 Mouse:-4,0", 3, 1, 40},
    {"MouseLeftStopsAtTheStartOfTheRow", 5, 8, 45, "Down Mouse:-4,0", 6, 1, 40},
    {"MouseDownAColumnDown", 5, 8, 45, "Right Mouse:0,3", 7, 1, 40},
    {"HomeGoesToTheStartOfTheRow", 5, 8, 45, "Down Right Right Home", 6, 1, 40},
    {"HomeAtTheStartOfARowDoesNothing", 5, 8, 45, "Down Home", 6, 1, 40},
    {"EndGoesToTheEndOfTheRow", 5, 8, 45, "Down Right End", 10, 1, 40},
    {"EndOfAShortBottomRow", 5, 8, 43, "Ctrl-End Home End", 43, 6, 43},
    {"EndAtTheEndOfARowDoesNothing", 5, 8, 45, "End End", 5, 1, 40},
    {"CtrlEndShowsEightFullRows", 5, 8, 45, "Ctrl-End", 45, 6, 45},
    {"CtrlEndOnTheLastPage", 5, 8, 45, "Ctrl-End Up Ctrl-End", 45, 6, 45},
    {"CtrlHomeFromTheLastPage", 5, 8, 45, "Ctrl-End Ctrl-Home", 1, 1, 40},
    {"PgDnOntoTheLastPageKeepsTheColumn", 5, 8, 45, "Right Right PgDn", 43, 6, 45},
    {"PgDnOnTheLastPageGoesToItsEnd", 5, 8, 60, "PgDn Up Up PgDn", 60, 21, 60},
    {"PgDnFromTheBottomRowOfTheLastPage", 5, 8, 43, "Ctrl-End Left PgDn", 43, 6, 43},
    {"PgDnTwoPagesDown", 5, 8, 100, "Down PgDn PgDn", 86, 61, 100},
    {"PgUpFromTheLastPage", 5, 8, 45, "Ctrl-End PgUp", 5, 1, 40},
    {"PgUpAPageUp", 5, 8, 100, "PgDn PgDn PgUp", 41, 21, 60},
    {"ShortListOnOnePage", 5, 8, 7, "PgDn End", 7, 1, 7},
    // A one-row page: the column step of PgDn stays inside the list.
    {"OneRowPgDn", 5, 1, 12, "Right Right Right Right PgDn PgDn", 12, 11, 12},
};

// Runs each case through Browse, which reads the browser record after the loop ends but before the
// screen goes back. That is why the bar can still be checked on the screen along with the numbers.
TEST_F(CommandLoopTest, MovementTable) {
    for (const MoveCase& c : MoveCases) {
        SCOPED_TRACE(c.name);
        // The folder has to be empty again before each case: 45 files left over from one case
        // would swamp a list of 7 in the next. The pair also brings back the one-column layout
        // after a five-column case, and the framework's own TearDown then matches the last SetUp.
        TearDown();
        SetUp();
        // Any column count above 1 gets five columns, so a case naming another number would still
        // run with five. The call also moves the box to the left edge, since only 16 columns
        // remain from column 65.
        if (c.columns > 1) FiveColumns(c.rows);
        // Needed for the one-column cases, which skip FiveColumns and would otherwise keep the ten
        // rows of the layout whatever the case says.
        Settings().ListRows = static_cast<uint8_t>(c.rows);
        MakeNumbered(c.count);
        Outcome o = Browse("C:\\*.*", std::string(c.keys) + " Esc");
        EXPECT_EQ(o.count, c.count);
        EXPECT_EQ(o.current, c.current);
        EXPECT_EQ(o.first, c.first);
        // The last page is checked by both of its ends, because a page that starts right can still
        // stop short of the list or run past it.
        EXPECT_EQ(o.last, c.last);
        // Counts the shown entries drawn in the bar's colours. Two would mean that a move left the
        // old bar behind, none that the new one was not drawn.
        EXPECT_EQ(o.bars, 1);
        EXPECT_TRUE(o.barOnCurrent);
        EXPECT_EQ(o.code, BrowseResult::Left);
    }
}

// The display switch finds the page that holds the bar; the last page is
// filled to the full page size, so it may start within a row. The bar keeps
// to such a page.
TEST_F(CommandLoopTest, DisplaySwitchFindsThePageOfTheBar) {
    // The page holds 8 entries in the detailed display and 40 in the short one. From entry 43 of
    // 43, Tab gives a first entry of 43 - 40 + 1 = 4, so the screen rows start at 4, 9 and so on
    // up to 39. Seven times Up goes from 43 to 8 and four times Left to 4, where Home must stay
    // although the row counted from entry 1 would begin at 1. Eight times Up goes to 3, above that
    // page, and the first page returns.
    struct Case {
        const char* name;
        int count;
        const char* keys;
        bool detailed;
        int current, first, last;
    } cases[] = {
        {"ShortFromTheEndOfTheList", 43, "Ctrl-End Tab", false, 43, 4, 43},
        {"ShortFromTheFirstPage", 43, "Down Down Tab", false, 3, 1, 40},
        {"ShortWhenAllFit", 12, "Ctrl-End Tab", false, 12, 1, 12},
        {"BackToDetailed", 43, "Ctrl-End Tab Tab", true, 43, 36, 43},
        {"DetailedFromTheMiddle", 43, "Tab Ctrl-End Tab PgUp PgUp", true, 27, 20, 27},
        {"ShortFromTheMiddle", 43, "Tab Ctrl-End Tab PgUp PgUp Tab", false, 27, 1, 40},
        {"HomeStaysOnAPageStartingWithinARow", 43,
         "Ctrl-End Tab Up Up Up Up Up Up Up Left Left Left Left Home", false, 4, 4, 43},
        {"MouseLeftStaysOnAPageStartingWithinARow", 43,
         "Ctrl-End Tab Up Up Up Up Up Up Up Left Left Left Left Mouse:-4,0", false, 4, 4, 43},
        {"UpFromAPageStartingWithinARow", 43, "Ctrl-End Tab Up Up Up Up Up Up Up Up", false, 3, 1,
         40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        FiveColumns();
        // The layout starts in the short display; starting detailed makes the first Tab of each
        // script the switch to five columns, so an odd number of Tabs ends short and an even
        // number detailed.
        Settings().StartDetailed = 1;
        MakeNumbered(c.count);
        Outcome o = Browse("C:\\*.*", std::string(c.keys) + " Esc");
        EXPECT_EQ(o.detailed, c.detailed);
        // The detailed display has one column whatever ShortColumns says; the 5 is what
        // FiveColumns set.
        EXPECT_EQ(o.columns, c.detailed ? 1 : 5);
        EXPECT_EQ(o.current, c.current);
        EXPECT_EQ(o.first, c.first);
        EXPECT_EQ(o.last, c.last);
        EXPECT_EQ(o.bars, 1);
        EXPECT_TRUE(o.barOnCurrent);
    }
}

// The screen is filled with one character before the browse, so a cell that still shows it was
// either left alone or put back. The snapshots are taken while the box is open, as Browse restores
// the screen before it returns.
TEST_F(CommandLoopTest, DisplaySwitchRedrawsTheBoxOverTheStartScreen) {
    MakeNumbered(30);
    Fill('#', 0x07);
    Outcome o = Browse("C:\\*.*", "Tab Snap:detailed Tab Snap:short Esc");
    const display::ScreenImage& detailed = host.snaps["detailed"];
    const display::ScreenImage& shortBox = host.snaps["short"];
    // A screen image stores two bytes a cell, the character and then its attribute, in rows of 80
    // cells. Column 26 of row 1 is therefore byte (0 * 80 + 25) * 2 = 50.
    auto cell = [](const display::ScreenImage& image, int col, int row) {
        return image.cells[static_cast<size_t>(((row - 1) * 80 + col - 1) * 2)];
    };
    // The detailed box spans 26..80; the short one 65..80, and the start
    // screen is back to the left of it.
    EXPECT_EQ(cell(detailed, 26, 1), 0xDA);
    // Code page 437 has the upper right corner of a single-line frame at BFh and the upper left
    // one at DAh, so finding them fixes both ends of the top line.
    EXPECT_EQ(cell(detailed, 80, 1), 0xBF);
    // The cell just outside the frame shows that the wide box does not spill over to its left.
    EXPECT_EQ(cell(detailed, 25, 1), '#');
    EXPECT_EQ(cell(shortBox, 65, 1), 0xDA);
    EXPECT_EQ(cell(shortBox, 26, 1), '#');
    // A row in the middle of the box is checked too, next to its left edge, so that restoring only
    // the top line would not pass.
    EXPECT_EQ(cell(shortBox, 64, 10), '#');
    EXPECT_EQ(o.current, 1);
    // Leaving puts the start screen back everywhere.
    EXPECT_EQ(Text(1), std::string(80, '#'));
    // Rows 1 and 16 are the top and bottom lines of the box in this layout, the places where a
    // frame left behind would show.
    EXPECT_EQ(Text(16), std::string(80, '#'));
}

// Alt-Z stretches the box down to ZoomBottom and a second Alt-Z takes it back. The expected rows
// follow from the bottom line: the box starts at row 1 and uses six rows besides the list, so a
// bottom of 16 gives 10 rows, 25 gives 19 and 40 gives 34.
TEST_F(CommandLoopTest, LongBox) {
    // The zoom acts only if ZoomBottom lies below the box's normal bottom and still on the screen:
    // 16 and 12 fail the first test, 26 on 25 rows the second. Zooming back after fifteen times
    // Down finds the bar on 16, outside page 1 to 10, and pulls it to 10. Tab from the end of the
    // detailed list shows entries 40 - 19 + 1 = 22 to 40.
    struct Case {
        const char* name;
        uint8_t zoomBottom;
        int screenRows;
        const char* keys;
        bool zoomed;
        int bottom, rows, current, first, last;
    } cases[] = {
        {"ZoomShowsRowsDownToTheBottom", 25, 25, "Alt-Z", true, 25, 19, 1, 1, 19},
        {"ZoomBackKeepsTheBarOnThePage", 25, 25,
         "Alt-Z Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Alt-Z",
         false, 16, 10, 10, 1, 10},
        {"ZoomBackKeepsAPageThatFits", 25, 25, "Down Alt-Z Down Alt-Z", false, 16, 10, 3, 1, 10},
        {"ZoomBottomAtTheBoxBottomDoesNothing", 16, 25, "Alt-Z", false, 16, 10, 1, 1, 10},
        {"ZoomBottomAboveTheBoxBottomDoesNothing", 12, 25, "Alt-Z", false, 16, 10, 1, 1, 10},
        {"ZoomBottomBelowTheScreenDoesNothing", 26, 25, "Alt-Z", false, 16, 10, 1, 1, 10},
        {"ZoomBottomOnATallScreen", 40, 43, "Alt-Z", true, 40, 34, 1, 1, 34},
        {"TabKeepsTheBoxZoomed", 25, 25, "Alt-Z Tab", true, 25, 19, 1, 1, 19},
        {"TabTwiceKeepsTheBoxZoomed", 25, 25, "Alt-Z Tab Ctrl-End Tab", true, 25, 19, 40, 22, 40},
        {"ZoomBackAfterTab", 25, 25, "Alt-Z Tab Alt-Z", false, 16, 10, 1, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        pc::PcSettings screen;
        screen.screenRows = c.screenRows;
        // The number of screen rows is a property of the machine, so it takes a second start on
        // top of the one SetUp has made.
        Start(browser::LumidirHeapBytes, screen);
        // Start sets the box background back to 0, so the layout has to be applied after it, and
        // the case's own ZoomBottom after the layout.
        ProgramLayout();
        Settings().ZoomBottom = c.zoomBottom;
        MakeNumbered(40);
        // The fill belongs after Start, because a fresh machine does not keep what was on the old
        // one's screen.
        Fill('#', 0x07);
        // The snapshot comes before the Esc: once Browse returns, the start screen is back and the
        // frame's bottom line can no longer be found.
        Outcome o = Browse("C:\\*.*", std::string(c.keys) + " Snap:end Esc");
        EXPECT_EQ(o.zoomed, c.zoomed);
        EXPECT_EQ(o.bottom, c.bottom);
        EXPECT_EQ(o.rows, c.rows);
        EXPECT_EQ(o.current, c.current);
        EXPECT_EQ(o.first, c.first);
        EXPECT_EQ(o.last, c.last);
        EXPECT_EQ(o.bars, 1);
        // The frame's bottom line is where Bottom says; the rows below it
        // show the start screen.
        const display::ScreenImage& end = host.snaps["end"];
        auto cell = [&end](int col, int row) {
            return end.cells[static_cast<size_t>(((row - 1) * 80 + col - 1) * 2)];
        };
        // The detailed box starts at column 26 and the short one at 65, so the column to look in
        // depends on where the Tabs of the script ended.
        int left = o.detailed ? 26 : 65;
        EXPECT_EQ(cell(left, c.bottom), 0xC0);
        // A box zoomed to the last row, 25 of 25, has nothing under it, and reading row 26 would
        // go past the end of the image. On the tall screen, row 41 of 43 is checked.
        if (c.bottom < c.screenRows) {
            EXPECT_EQ(cell(left, c.bottom + 1), '#');
        }
    }
}

TEST_F(CommandLoopTest, SortKeysAndOrder) {
    // Names, extensions, sizes and times each give their own order.
    MakeFile("B.TXT", 300, {2001, 1, 1, 10, 0, 0});
    // The sizes and years are chosen against each other: by size the order is A.GIF, C.DAT, B.TXT,
    // A.BMP, and by time it is exactly the reverse. The two A files share a name, so sorting by
    // name has to look at the extension as well.
    MakeFile("A.GIF", 100, {2003, 1, 1, 10, 0, 0});
    MakeFile("C.DAT", 200, {2002, 1, 1, 10, 0, 0});
    MakeFile("A.BMP", 400, {2000, 1, 1, 10, 0, 0});
    // Descending time gives the same page as ascending size, so the last case is told from BySize
    // by its sort key and direction and not by the names. A new case needs the same care.
    struct Case {
        const char* name;
        const char* keys;
        std::vector<std::string> page;
        SortBy sortKey;
        bool ascending;
    } cases[] = {
        {"ByName", "Alt-N", {"A.BMP", "A.GIF", "B.TXT", "C.DAT"}, SortBy::Name, true},
        {"ByExtension", "Alt-E", {"A.BMP", "C.DAT", "A.GIF", "B.TXT"}, SortBy::Ext, true},
        {"BySize", "Alt-S", {"A.GIF", "C.DAT", "B.TXT", "A.BMP"}, SortBy::Size, true},
        {"ByTime", "Alt-T", {"A.BMP", "B.TXT", "C.DAT", "A.GIF"}, SortBy::Time, true},
        {"ByNameDescending",
         "Alt-N Alt-O",
         {"C.DAT", "B.TXT", "A.GIF", "A.BMP"},
         SortBy::Name,
         false},
        {"OrderFlipsBack",
         "Alt-S Alt-O Alt-O",
         {"A.GIF", "C.DAT", "B.TXT", "A.BMP"},
         SortBy::Size,
         true},
        {"DescendingSurvivesAnotherKey",
         "Alt-O Alt-T",
         {"A.GIF", "C.DAT", "B.TXT", "A.BMP"},
         SortBy::Time,
         false},
    };
    // Starting in DOS order makes each sort key a real change. With Name as the start key, Alt-N
    // would be the current key and do nothing, and ByName would pass without a sort.
    Settings().StartSortKey = static_cast<uint8_t>(SortBy::Dos);
    // The search order, as DOS order shows it.
    Outcome dos = Browse("C:\\*.*", "Esc");
    // The order in which the host lists a folder is not known beforehand, so it is read from a
    // first browse and used as the expected value further down. The test stops here if that list
    // is not whole.
    ASSERT_EQ(dos.page.size(), 4u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o = Browse("C:\\*.*", std::string(c.keys) + " Esc");
        EXPECT_EQ(o.sortKey, c.sortKey);
        EXPECT_EQ(o.ascending, c.ascending);
        EXPECT_EQ(o.page, c.page);
    }
    // Alt-D sorts back into the search order; Alt-O walks it backwards.
    Outcome back = Browse("C:\\*.*", "Alt-S Alt-D Esc");
    // Alt-S has rearranged the entries first, so a match means that Alt-D can find the search
    // order again from a sorted list.
    EXPECT_EQ(back.page, dos.page);
    Outcome reversed = Browse("C:\\*.*", "Alt-O Esc");
    // With the DOS key, descending has no values to compare and means the found order read from
    // its end.
    EXPECT_EQ(reversed.page, std::vector<std::string>(dos.page.rbegin(), dos.page.rend()));
}

TEST_F(CommandLoopTest, SortKeysPutTheBarOnTheFirstEntryUnlessTheKeyIsTheSame) {
    MakeNumbered(25);
    // PgDn Down takes the bar from 1 to 11 and then 12, on page 11 to 20. A command that sorts
    // anew must end at 1 with first 1; one that is ignored must leave 12 and 11. The files are all
    // empty, so the size order says nothing and no names are checked.
    struct Case {
        const char* name;
        uint8_t sortEnabled;
        const char* keys;
        int current, first;
        bool ascending;
        SortBy sortKey;
    } cases[] = {
        {"AnotherKeySortsAndGoesToTheTop", 1, "PgDn Down Alt-S", 1, 1, true, SortBy::Size},
        {"TheCurrentKeyDoesNothing", 1, "PgDn Down Alt-N", 12, 11, true, SortBy::Name},
        {"OrderGoesToTheTop", 1, "PgDn Down Alt-O", 1, 1, false, SortBy::Name},
        {"SortingDisabledIgnoresTheKeys", 0, "PgDn Down Alt-S Alt-O Alt-D", 12, 11, true,
         SortBy::Name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The files serve all the cases and no case changes them, so only this switch is set on
        // each pass. Sort key and direction start over by themselves, because Browse makes a new
        // record each time.
        Settings().SortEnabled = c.sortEnabled;
        Outcome o = Browse("C:\\*.*", std::string(c.keys) + " Esc");
        EXPECT_EQ(o.current, c.current);
        EXPECT_EQ(o.first, c.first);
        EXPECT_EQ(o.ascending, c.ascending);
        EXPECT_EQ(o.sortKey, c.sortKey);
        EXPECT_TRUE(o.barOnCurrent);
    }
}

// With sorting disabled the start key still orders every load, the first
// and a reload at the filename prompt alike; only the sort commands and
// Alt-O do nothing.
TEST_F(CommandLoopTest, SortingDisabledStillSortsEveryLoadByTheStartKey) {
    // The reload below goes through the filename prompt. If the prompt does not wait for a key,
    // the typed mask would go to the list as loose keys, so the test ends here instead.
    ASSERT_TRUE(PromptsBuilt()) << "the filename prompt did not open";
    // Names, extensions, sizes and times each give another order, so no
    // search order can pass for more than one of them.
    MakeFile("A.TXT", 300, {2001, 1, 1, 10, 0, 0});
    MakeFile("B.GIF", 100, {2003, 1, 1, 10, 0, 0});
    MakeFile("C.DAT", 200, {2002, 1, 1, 10, 0, 0});
    MakeFile("D.BMP", 400, {2000, 1, 1, 10, 0, 0});
    struct Case {
        const char* name;
        SortBy startKey;
        std::vector<std::string> page;
    } cases[] = {
        {"ByName", SortBy::Name, {"A.TXT", "B.GIF", "C.DAT", "D.BMP"}},
        {"ByExtension", SortBy::Ext, {"D.BMP", "C.DAT", "B.GIF", "A.TXT"}},
        {"BySize", SortBy::Size, {"B.GIF", "C.DAT", "A.TXT", "D.BMP"}},
        {"ByTime", SortBy::Time, {"D.BMP", "A.TXT", "C.DAT", "B.GIF"}},
    };
    // Stays off for all the cases; only the start key changes from one to the next.
    Settings().SortEnabled = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().StartSortKey = static_cast<uint8_t>(c.startKey);
        Outcome first = Browse("C:\\*.*", "Esc");
        EXPECT_EQ(first.page, c.page);
        // The sort keys and Alt-O first, then "*.*" typed: a new load.
        Outcome reloaded = Browse("C:\\*.*", "Down Alt-D Alt-N Alt-O \"*.*\" Enter Esc");
        // Alt-D, Alt-N and Alt-O come before the reload, so one that was wrongly obeyed would show
        // in the page, the key or the direction. The typed mask has no path and lists the current
        // directory, which is the root here and so the same folder again.
        EXPECT_EQ(reloaded.page, c.page);
        EXPECT_EQ(reloaded.sortKey, c.startKey);
        EXPECT_TRUE(reloaded.ascending);
        // Down had moved the bar to 2. Finding it on 1 shows that the typed mask loaded the list
        // again and did not just close the prompt.
        EXPECT_EQ(reloaded.current, 1);
        EXPECT_EQ(reloaded.code, BrowseResult::Left);
    }
}

// C:\TOP holds SUB (with a file) and a file; SUB is where Enter goes.
class DirectoryCommandTest : public CommandLoopTest {
  protected:
    // The base SetUp goes first, as it makes the temporary folder that the files are put in. Each
    // folder on the way has just one subfolder, and by name it sorts last, so End reaches it in
    // both the root and TOP.
    void SetUp() override {
        CommandLoopTest::SetUp();
        MakeDir("TOP/SUB");
        MakeFile("TOP/SUB/INNER.TXT", 5);
        MakeFile("TOP/FILE.TXT", 7);
        MakeFile("ROOT.TXT", 9);
    }
};

TEST_F(DirectoryCommandTest, EnterAltBAndTheParentEntry) {
    // Directory keeps its closing backslash and the name handed back does not: with
    // ReturnDirectory, Enter on SUB gives C:\TOP\SUB, and the parent of TOP comes back as C:
    // alone. Folders are listed whatever the mask is, so End still finds SUB under *.TXT.
    struct Case {
        const char* name;
        const char* spec;
        uint8_t returnDirectory, dirChange;
        const char* keys;
        BrowseResult code;
        const char* result;
        const char* directory;
        const char* mask;
    } cases[] = {
        // Sorted by name: "..", FILE.TXT, SUB.
        {"EnterOnAFileChoosesIt", "C:\\TOP\\*.*", 0, 1, "Down Enter", BrowseResult::Chosen,
         "C:\\TOP\\FILE.TXT", "C:\\TOP\\", "*.*"},
        {"LeftButtonOnAFileChoosesIt", "C:\\TOP\\*.*", 0, 1, "Down Click:Left",
         BrowseResult::Chosen, "C:\\TOP\\FILE.TXT", "C:\\TOP\\", "*.*"},
        {"EnterOnADirectoryShowsIt", "C:\\TOP\\*.*", 0, 1, "End Enter Esc", BrowseResult::Left, "",
         "C:\\TOP\\SUB\\", "*.*"},
        {"EnterInTheNewDirectoryChoosesThere", "C:\\TOP\\*.*", 0, 1, "End Enter End Enter",
         BrowseResult::Chosen, "C:\\TOP\\SUB\\INNER.TXT", "C:\\TOP\\SUB\\", "*.*"},
        {"EnterOnTheParentEntryGoesUp", "C:\\TOP\\*.*", 0, 1, "Enter Esc", BrowseResult::Left, "",
         "C:\\", "*.*"},
        {"DownAndBackUp", "C:\\TOP\\*.*", 0, 1, "End Enter Home Enter Esc", BrowseResult::Left, "",
         "C:\\TOP\\", "*.*"},
        {"MaskKeptAcrossDirectories", "C:\\TOP\\*.TXT", 0, 1, "End Enter Esc", BrowseResult::Left,
         "", "C:\\TOP\\SUB\\", "*.TXT"},
        {"ReturnDirectoryHandsBackTheDirectory", "C:\\TOP\\*.*", 1, 1, "End Enter",
         BrowseResult::Chosen, "C:\\TOP\\SUB", "C:\\TOP\\SUB\\", "*.*"},
        {"ReturnDirectoryHandsBackTheParent", "C:\\TOP\\*.*", 1, 1, "Click:Left",
         BrowseResult::Chosen, "C:", "C:\\", "*.*"},
        {"AltBGoesUp", "C:\\TOP\\SUB\\*.*", 0, 1, "Alt-B Snap:up Esc", BrowseResult::Left, "",
         "C:\\TOP\\", "*.*"},
        {"AltBTwiceReachesTheRoot", "C:\\TOP\\SUB\\*.*", 0, 1, "Alt-B Alt-B Esc",
         BrowseResult::Left, "", "C:\\", "*.*"},
        {"AltBAtTheRootDoesNothing", "C:\\*.*", 0, 1, "Down Alt-B Esc", BrowseResult::Left, "",
         "C:\\", "*.*"},
        {"AltBDisabled", "C:\\TOP\\SUB\\*.*", 0, 0, "Alt-B Esc", BrowseResult::Left, "",
         "C:\\TOP\\SUB\\", "*.*"},
        {"EscLeaves", "C:\\TOP\\*.*", 0, 1, "Down Esc", BrowseResult::Left, "", "C:\\TOP\\", "*.*"},
        {"SpaceLeaves", "C:\\TOP\\*.*", 0, 1, "Down Space", BrowseResult::Left, "", "C:\\TOP\\",
         "*.*"},
        {"RightButtonLeaves", "C:\\TOP\\*.*", 0, 1, "Down Click:Right", BrowseResult::Left, "",
         "C:\\TOP\\", "*.*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches are set on each pass because the settings outlive a browse, and a value
        // from the case before would otherwise carry over.
        Settings().ReturnDirectory = c.returnDirectory;
        Settings().DirChangeEnabled = c.dirChange;
        Outcome o = Browse(c.spec, c.keys);
        EXPECT_EQ(o.code, c.code);
        EXPECT_EQ(o.name, c.result);
        EXPECT_EQ(o.directory, c.directory);
        EXPECT_EQ(o.mask, c.mask);
    }
}

// The root has no parent entry, so its list is ROOT.TXT and TOP, and Down puts the bar on 2. If
// Alt-B loaded the root again instead of doing nothing, the bar would be back on 1.
TEST_F(DirectoryCommandTest, AltBAtTheRootKeepsTheBarAndTheList) {
    Outcome o = Browse("C:\\*.*", "Down Alt-B Esc");
    EXPECT_EQ(o.current, 2);
    EXPECT_EQ(o.page, (std::vector<std::string>{"ROOT.TXT", "TOP"}));
}

TEST_F(DirectoryCommandTest, ANewDirectoryStartsAtItsTopWithTheHeaderAnew) {
    Outcome o = Browse("C:\\TOP\\*.*", "End Enter Snap:sub Esc");
    EXPECT_EQ(o.current, 1);
    EXPECT_EQ(o.page, (std::vector<std::string>{"..", "INNER.TXT"}));
    const display::ScreenImage& sub = host.snaps["sub"];
    std::string caption;
    // Twelve cells of row 3 are read, as long as the caption. The full text C:\TOP\SUB\*.* has 14
    // characters; one mark stands for the three dropped from its start, which leaves 12.
    for (int col = 67; col <= 78; ++col)
        caption += static_cast<char>(sub.cells[static_cast<size_t>((2 * 80 + col - 1) * 2)]);
    // The narrow header's caption: the path cut to its end after character 17.
    EXPECT_EQ(caption, "\x11TOP\\SUB\\*.*");
    std::string count;
    for (int col = 65; col <= 80; ++col)
        count += static_cast<char>(sub.cells[static_cast<size_t>((3 * 80 + col - 1) * 2)]);
    // The list has two entries but the header counts one file, so the parent entry is left out of
    // the number. The text begins at column 67, two cells into the row that was read from column
    // 65.
    EXPECT_EQ(count.substr(2, 8), "Files: 1");
}

TEST_F(CommandLoopTest, KeysTheSettingsSwitchOff) {
    MakeNumbered(30);
    struct Case {
        const char* name;
        // Points at the switch the case turns off; null leaves both on. Those cases are the
        // counter-check: the same key does act when allowed, so a disabled case cannot pass just
        // because the key has no effect at all.
        uint8_t BrowserSettings::*flag;
        const char* keys;
        bool detailed, zoomed;
    } cases[] = {
        {"TabDisabled", &BrowserSettings::TabEnabled, "Tab", false, false},
        {"ZoomDisabled", &BrowserSettings::ZoomEnabled, "Alt-Z", false, false},
        {"TabEnabled", nullptr, "Tab", true, false},
        {"ZoomEnabled", nullptr, "Alt-Z", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches go back on first, so that each pass has at most its own one turned off.
        Settings().TabEnabled = 1;
        Settings().ZoomEnabled = 1;
        if (c.flag) Settings().*c.flag = 0;
        Outcome o = Browse("C:\\*.*", std::string(c.keys) + " Esc");
        EXPECT_EQ(o.detailed, c.detailed);
        EXPECT_EQ(o.zoomed, c.zoomed);
    }
}

TEST_F(CommandLoopTest, OtherKeysDoNothing) {
    MakeNumbered(25);
    // With the filename prompt off, printable keys are nothing either.
    Settings().TypeNameEnabled = 0;
    // Down first moves the bar to 2, away from the start, so a stray key that went to the top
    // would be noticed as well as one that moved the bar by a step.
    Outcome o =
        Browse("C:\\*.*", "Down F1 F3 Ins Del Alt-A Ctrl-A Shift-Tab \"x!~\" Backspace Esc");
    EXPECT_EQ(o.current, 2);
    EXPECT_EQ(o.code, BrowseResult::Left);
    EXPECT_TRUE(o.barOnCurrent);
}

// The browser upper-cases each key code before it acts: letters only, never
// the codes of extended keys or the mouse.
TEST_F(CommandLoopTest, KeyFoldTouchesOnlyLetters) {
    auto fold = [](int code) { return pc::UpperAscii(static_cast<uint8_t>(code)); };
    EXPECT_EQ(fold('a'), 'A');
    EXPECT_EQ(fold('z'), 'Z');
    EXPECT_EQ(fold('A'), 'A');
    // The characters next to the small letters in ASCII, 123 after z and 96 before a, catch a
    // range that is one too wide at either end; folding the brace by 32 would turn it into a
    // square bracket.
    EXPECT_EQ(fold('{'), '{');
    EXPECT_EQ(fold('`'), '`');
    EXPECT_EQ(fold(177), 177);
}

// The clock runs while a key is awaited in the detailed display, at column
// 66, row 3 in white on the box colour; the short display has none.
TEST_F(CommandLoopTest, ClockInTheDetailedDisplayOnly) {
    MakeNumbered(5);
    Fill('#', 0x07);
    // 43199 seconds into the day. The one-second wait in the script brings it to 43200, so hour,
    // minute, second and the a.m. mark all have to change in a single step.
    const int64_t nearNoon = (11 * 3600 + 59 * 60 + 59) * 1000LL;
    Browse("C:\\*.*", "Snap:short Tab Snap:before Wait:1000 Snap:after Tab Wait:1000 Snap:back Esc",
           nearNoon);
    // Reads characters of row 3, whose cells begin at 2 * 80 in the image. The clock's full width
    // is 13 cells, columns 66 to 78.
    auto text = [this](const std::string& snap, int from, int to) {
        std::string s;
        for (int col = from; col <= to; ++col)
            s += static_cast<char>(
                host.snaps[snap].cells[static_cast<size_t>((2 * 80 + col - 1) * 2)]);
        return s;
    };
    // The odd byte of each pair is the colour: low four bits foreground, the bits above them
    // background. 1Fh is therefore 15 on 1, and the 1 is the BoxBack of the layout.
    auto attr = [this](const std::string& snap, int col) {
        return host.snaps[snap].cells[static_cast<size_t>((2 * 80 + col - 1) * 2 + 1)];
    };
    EXPECT_EQ(text("short", 66, 78).find("a.m."), std::string::npos);
    EXPECT_EQ(text("before", 66, 78), "11:59:59 a.m.");
    EXPECT_EQ(attr("before", 66), 0x1F);
    EXPECT_EQ(attr("before", 78), 0x1F);
    EXPECT_EQ(text("after", 66, 78), "12:00:00 p.m.");
    // Back in the short display the clock stands still where the box was
    // redrawn over it: the start screen is back at column 66, row 3.
    EXPECT_EQ(text("back", 66, 79).find("p.m."), std::string::npos);
}

TEST_F(CommandLoopTest, ClockTexts) {
    // Hours below ten have no leading blank before noon but get one after it: 9:30:00 a.m. is 12
    // characters long and " 9:00:09 p.m." is 13. Midnight shows as hour 0, noon as 12.
    struct Case {
        int hour, minute, second;
        const char* text;
    } cases[] = {
        {0, 5, 7, "0:05:07 a.m."},     {9, 30, 0, "9:30:00 a.m."},  {10, 15, 0, "10:15:00 a.m."},
        {11, 59, 59, "11:59:59 a.m."}, {12, 0, 0, "12:00:00 p.m."}, {12, 59, 59, "12:59:59 p.m."},
        {13, 4, 5, " 1:04:05 p.m."},   {21, 0, 9, " 9:00:09 p.m."}, {22, 10, 0, "10:10:00 p.m."},
        {23, 59, 59, "11:59:59 p.m."}, {0, 0, 0, "0:00:00 a.m."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No keys are played; the call only sets the host's time of day. 13:04:05 becomes (784 *
        // 60 + 5) * 1000 = 47045000 ms.
        host.Script("", ((c.hour * 60 + c.minute) * 60 + c.second) * 1000LL);
        EXPECT_EQ(ClockText().Str(), c.text);
    }
}

TEST_F(CommandLoopTest, ClockOverMidnightLeavesTheThirteenthCell) {
    MakeNumbered(5);
    Settings().StartDetailed = 1;
    // One second later the count reaches 24 hours, which has to read as hour 0 of the next day and
    // not as hour 24.
    const int64_t beforeMidnight = (23 * 3600 + 59 * 60 + 59) * 1000LL;
    Browse("C:\\*.*", "Snap:before Wait:1000 Snap:after Esc", beforeMidnight);
    auto text = [this](const std::string& snap) {
        std::string s;
        for (int col = 66; col <= 78; ++col)
            s += static_cast<char>(
                host.snaps[snap].cells[static_cast<size_t>((2 * 80 + col - 1) * 2)]);
        return s;
    };
    EXPECT_EQ(text("before"), "11:59:59 p.m.");
    // The text at midnight has 12 characters and the one before it had 13. The clock writes only
    // its own length, so the final dot of 11:59:59 p.m. stays in column 78 and the row reads with
    // two dots.
    EXPECT_EQ(text("after"), "0:00:00 a.m..");
}

// The start of a browse and its end: the screen and the cursor as they were,
// the memory given back, and the results when memory or the start directory
// is missing.
TEST_F(CommandLoopTest, BrowseDirectoryPutsBackScreenCursorAndMemory) {
    MakeNumbered(30);
    Fill('#', 0x1E);
    textscreen::SetCursorPos(12, 7);
    // Position and shape are set to values of the test's own, so that a cursor put back to some
    // default is not taken for the one that was there.
    textscreen::SetCursorShape(3, 9);
    display::ScreenImage before = display::CaptureScreen();
    int64_t used = pc::HeapUsed();
    // Tab and Alt-Z redraw the box in other sizes on the way, so the final restore has to cover
    // more of the screen than the first box did. Down Enter then chooses the second file.
    host.Script("Tab Alt-Z Snap:inside Down Enter");
    // Both results start with values the browse cannot leave by chance: a name that is no file
    // here and a code that is none of the expected ones.
    pc::ShortString<80> chosen = "KEEP";
    BrowseResult code = static_cast<BrowseResult>(0xFFFF);
    BrowseDirectory(chosen, "C:\\*.*", code);
    EXPECT_EQ(code, BrowseResult::Chosen);
    EXPECT_EQ(chosen.Str(), "C:\\F02");
    display::ScreenImage after = display::CaptureScreen();
    // Compares the whole image, colours included, not only the rows the box had covered.
    EXPECT_EQ(after.cells, before.cells);
    EXPECT_EQ(after.cursorCol, 12);
    EXPECT_EQ(after.cursorRow, 7);
    EXPECT_EQ(after.cursorTop, 3);
    EXPECT_EQ(after.cursorBottom, 9);
    EXPECT_EQ(pc::HeapUsed(), used);
    // While browsing the cursor is hidden.
    EXPECT_EQ(host.snaps["inside"].cursorTop, 14);
    EXPECT_EQ(host.snaps["inside"].cursorBottom, 0);
}

TEST_F(CommandLoopTest, RestoreOnExitOffLeavesTheBoxButPutsTheCursorBack) {
    MakeNumbered(3);
    Fill('#', 0x07);
    textscreen::SetCursorPos(5, 20);
    // The switch concerns only the screen copy. The cursor goes back in either case, which the
    // second half of the test checks.
    Settings().RestoreOnExit = 0;
    host.Script("Esc");
    pc::ShortString<80> chosen;
    BrowseResult code = BrowseResult::Chosen;
    BrowseDirectory(chosen, "C:\\*.*", code);
    EXPECT_EQ(code, BrowseResult::Left);
    // The upper left corner of the frame is still on the screen after BrowseDirectory has
    // returned.
    EXPECT_EQ(CharAt(65, 1), 0xDA);
    uint8_t col, row, top, bottom;
    textscreen::GetCursor(col, row, top, bottom);
    EXPECT_EQ(col, 5);
    EXPECT_EQ(row, 20);
}

TEST_F(CommandLoopTest, ShortOfMemoryOrOfAStartDirectory) {
    MakeNumbered(30);
    // A screen of 80 by 25 cells takes 4000 bytes, so a heap of 3999 fails on the copy by a single
    // byte. The second heap has 224 bytes more than the copy needs, too few for 30 files. The
    // caller's name stays KEEP if the browse ends before its first load and is emptied if that
    // load falls short.
    struct Case {
        const char* name;
        int64_t heapBytes;
        bool unmappedDrive;
        BrowseResult code;
        const char* chosen;
        bool screenAsBefore, cursorAsBefore;
    } cases[] = {
        // No room for the screen copy: nothing happens at all.
        {"NoScreenCopy", 3999, false, BrowseResult::NoMemory, "KEEP", true, true},
        // The first load stops short: the screen comes back, no name.
        {"FirstLoadShort", 4000 + 64 + 32 * 5, false, BrowseResult::NoMemory, "", true, true},
        // The current drive has no directory: the cursor stays hidden.
        {"NoStartDirectory", browser::LumidirHeapBytes, true, BrowseResult::NoStartDir, "KEEP",
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.heapBytes);
        // Start maps drive C only, so making another drive current leaves the browse without a
        // directory to begin in. It has to follow Start, which begins DOS anew on each pass.
        if (c.unmappedDrive) dos::Dos().currentDrive = 10;
        Fill('#', 0x07);
        textscreen::SetCursorPos(3, 4);
        display::ScreenImage before = display::CaptureScreen();
        host.Script("Esc");
        pc::ShortString<80> chosen = "KEEP";
        BrowseResult code = static_cast<BrowseResult>(0xFFFF);
        BrowseDirectory(chosen, "C:\\*.*", code);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(chosen.Str(), c.chosen);
        display::ScreenImage after = display::CaptureScreen();
        // The comparison itself is compared with the flag, so a case that expects a difference
        // fails when there is none. The cursor check below uses this to pin the case in which it
        // stays hidden.
        EXPECT_EQ(after.cells == before.cells, c.screenAsBefore);
        EXPECT_EQ(after.cursorTop == before.cursorTop && after.cursorBottom == before.cursorBottom,
                  c.cursorAsBefore);
        // Start gives each case an empty heap, so anything above 0 was taken by the browse and not
        // returned, even on a path that ended early.
        EXPECT_EQ(pc::HeapUsed(), 0);
        // No key was read.
        EXPECT_FALSE(host.ScriptDone());
    }
}

// A later load short of memory keeps what it read and browsing goes on.
TEST_F(CommandLoopTest, LaterLoadShortOfMemoryGoesOn) {
    MakeDir("BIG");
    MakeNumbered(200, "BIG");
    MakeNumbered(3);
    // The heap holds the screen copy and the four entries of the root, but not the 201 of BIG. The
    // first load must succeed, since running short there would end the browse.
    Start(4000 + 64 + 32 * 40);
    ProgramLayout();
    // BIG sorts before F01, so Enter opens it without a move. End then goes to the last entry that
    // was read.
    Outcome o = Browse("C:\\*.*", "Enter End Esc");
    EXPECT_EQ(o.code, BrowseResult::Left);
    EXPECT_EQ(o.directory, "C:\\BIG\\");
    EXPECT_GT(o.count, 1);
    // 201 would be the full list, 200 files and the parent entry. The exact number is left open;
    // the load only has to stop somewhere in between.
    EXPECT_LT(o.count, 201);
    // The end of the list is the last entry that fitted, so the bar cannot go to one that was
    // never loaded.
    EXPECT_EQ(o.current, o.count);
}

}  // namespace
}  // namespace browser_test
