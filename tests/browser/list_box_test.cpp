/*
 * Checks where the list box goes and what is drawn in it. The first part feeds settings to
 * PlaceBox and compares the resulting edges and row count, without loading anything. The second
 * part loads a small folder with fixed sizes and times, then compares screen text and colours with
 * the expected picture. Placement has to come before loading or drawing, since both use the edges
 * it works out, and the screen is filled with dots so that cells outside the box can be checked
 * too.
 */
#include "browser/list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/directory_scan.h"
#include "browser/list_page.h"
#include "browser_fixture.h"

namespace browser_test {
namespace {

using namespace browser;

struct PlaceCase {
    const char* name;
    uint8_t boxLeft, boxTop, listRows, showHeader, shortColumns;
    bool detailed;
    int screenRows;
    int left, right, top, listTop, bottom, rows;
};

// A short box is 14 columns for each list column plus 2 for the frame; the detailed box is 55
// wide. With two columns the width is 30, so a box asked for at column 70 slides left to 51 and
// ends at 80. A header adds four rows above the list. Asking for 23 rows from row 1 with a header
// leaves 25 - 5 - 1 = 19.
const PlaceCase PlaceCases[] = {
    {"ProgramShortBox", 65, 1, 10, 1, 1, false, 25, 65, 80, 1, 5, 16, 10},
    {"ProgramDetailedBox", 65, 1, 10, 1, 1, true, 25, 26, 80, 1, 5, 16, 10},
    {"DefaultsCentreFiveColumns", 0, 0, 0, 1, 5, false, 25, 4, 75, 5, 9, 18, 8},
    {"LeftAbove80Centres", 81, 3, 4, 1, 1, false, 25, 32, 47, 3, 7, 12, 4},
    {"LeftTooFarRightEndsAt80", 70, 3, 4, 0, 2, false, 25, 51, 80, 3, 3, 8, 4},
    {"TwentyFourRowsAreEight", 1, 2, 24, 1, 1, false, 25, 1, 16, 2, 6, 15, 8},
    {"TopBelowItsRangeIsRow5", 1, 24, 4, 0, 1, false, 25, 1, 16, 5, 5, 10, 4},
    {"NoRoomForHeaderNearTheBottom", 1, 21, 2, 1, 1, false, 25, 1, 16, 21, 21, 24, 2},
    {"BoxMovesUpFromTheBottom", 1, 18, 8, 0, 1, false, 25, 1, 16, 16, 16, 25, 8},
    {"HeaderBoxKeepsRow1AndLosesRows", 1, 1, 23, 1, 1, false, 25, 1, 16, 1, 5, 25, 19},
    {"NoColumnsIsOne", 1, 1, 5, 1, 0, false, 25, 1, 16, 1, 5, 11, 5},
    {"TooManyColumnsIsFive", 1, 1, 5, 1, 9, false, 25, 1, 72, 1, 5, 11, 5},
    {"TallScreenHonoursALowTop", 1, 40, 5, 1, 1, false, 50, 1, 16, 40, 44, 50, 5},
};

class ListBoxTest : public BrowserTest {};

TEST_F(ListBoxTest, PlaceBox) {
    for (const PlaceCase& c : PlaceCases) {
        SCOPED_TRACE(c.name);
        pc::PcSettings screen;
        screen.screenRows = c.screenRows;
        Start(browser::LumidirHeapBytes, screen);
        BrowserSettings& s = Settings();
        s.BoxLeft = c.boxLeft;
        s.BoxTop = c.boxTop;
        s.ListRows = c.listRows;
        s.ShowHeader = c.showHeader;
        s.ShortColumns = c.shortColumns;
        DirBrowser b;
        // The detailed layout is a property of the browser and not of the settings, and it has to
        // be set before placing because it decides the width.
        b.Detailed = c.detailed;
        PlaceBox(b);
        EXPECT_EQ(b.Left, c.left);
        EXPECT_EQ(b.Right, c.right);
        EXPECT_EQ(b.Top, c.top);
        EXPECT_EQ(b.ListTop, c.listTop);
        EXPECT_EQ(b.Bottom, c.bottom);
        EXPECT_EQ(b.Rows, c.rows);
        // Holds in each case, however the box was moved or cut: the list rows lie between the line
        // at ListTop and the bottom frame.
        EXPECT_EQ(b.Bottom, b.ListTop + b.Rows + 1);
    }
}

// C:\LUMIVENT with two files and a subdirectory, shown sorted by name in
// the program's layout (a narrow box at the top right, blue frame).
class BoxDrawingTest : public BrowserTest {
  protected:
    void SetUp() override {
        BrowserTest::SetUp();
        MakeFile("LUMIVENT/A.TXT", 100, {1995, 3, 7, 14, 5, 0});
        MakeFile("LUMIVENT/B.GIF", 123456, {2020, 12, 25, 0, 30, 0});
        MakeDir("LUMIVENT/SUB", {2001, 2, 3, 12, 0, 0});
        // Times of directories are set last, because creating something inside a directory changes
        // its time. The root's time is the one shown for the parent entry.
        SetTime(root / "LUMIVENT", {2001, 2, 3, 4, 5, 6});
        SetTime(root, {1999, 9, 9, 9, 9, 0});
        BrowserSettings& s = Settings();
        s.BoxLeft = 65;
        s.BoxTop = 1;
        s.ListRows = 10;
        s.BoxBack = 1;
        s.StartDetailed = 0;
        s.ShortColumns = 1;
        s.StartSortKey = static_cast<uint8_t>(SortBy::Name);
        // Dots on the screen show whether a cell outside the box was written to.
        Fill('.', 0x07);
    }
    DirBrowser Show(const std::string& spec, bool detailed) {
        DirBrowser b = NewBrowser(spec);
        b.Detailed = detailed;
        // The column count goes with the layout: a detailed line takes the full width, so it has
        // one column.
        b.Columns = detailed ? 1 : ShortColumnCount();
        SplitSpec(b);
        PlaceBox(b);
        LoadDirectory(b);
        return b;
    }
};

TEST_F(BoxDrawingTest, ShortBoxWithHeader) {
    DirBrowser b = Show("C:\\LUMIVENT\\*.*", false);
    std::vector<std::string> expected = {
        "┌──────────────┐", "│ F2 - HELP    │", "│ ◄UMIVENT\\*.* │", "│ Files: 2     │",
        "├──────────────┤", "│ ..           │", "│ A.TXT        │",  "│ B.GIF        │",
        "│ SUB          │", "│              │", "│              │",  "│              │",
        "│              │", "│              │", "│              │",  "└──────────────┘",
    };
    // The narrow caption has room for 12 characters: the mark and the last 11 of the path, so the
    // L of LUMIVENT is lost. The file count leaves out ".." and SUB. Sorted by name, SUB comes
    // after the files and is not moved to the front.
    EXPECT_EQ(Block(65, 80, 1, 16), expected);
    EXPECT_EQ(Text(17, 60, 80), std::string(21, '.'));
    EXPECT_EQ(Text(1, 1, 64), std::string(64, '.'));
    EXPECT_EQ(AttrAt(65, 1), 0x17);  // frame: light grey on blue
    EXPECT_EQ(AttrAt(67, 2), 0x1E);  // key label: yellow
    EXPECT_EQ(AttrAt(69, 2), 0x17);
    // The bar starts on the first entry and covers the full inner width, columns 66 to 79, not
    // just the name.
    EXPECT_EQ(AttrAt(66, 6), 0x0F);  // the bar: white on black
    EXPECT_EQ(AttrAt(79, 6), 0x0F);
    EXPECT_EQ(AttrAt(66, 7), 0x70);  // a file: black on light grey
    EXPECT_EQ(AttrAt(66, 9), 0x7E);  // a directory: yellow on light grey
    // An empty list row has the same colour as a file.
    EXPECT_EQ(AttrAt(66, 12), 0x70);
}

TEST_F(BoxDrawingTest, DetailedBoxWithHeader) {
    DirBrowser b = Show("C:\\LUMIVENT\\*.*", true);
    std::vector<std::string> expected = {
        "┌─────────────────────────────────────────────────────┐",
        "│ F2 Help             LUMIDIR              TAB Toggle │",
        "│ C:\\LUMIVENT\\*.*                                     │",
        "│ Matching files: 2                Byte Count: 123556 │",
        "├─────────────────────────────────────────────────────┤",
        "│ ..             <DIR>    Sep 09,1999     9:09a       │",
        "│ A.TXT            100    Mar 07,1995     2:05p     A │",
        "│ B.GIF         123456    Dec 25,2020     0:30a     A │",
        "│ SUB            <DIR>    Feb 03,2001    12:00p       │",
        "│                                                     │",
    };
    // The byte count is 100 + 123456 = 123556, from the files alone. Hours are on a twelve-hour
    // clock, 14:05 becoming 2:05p, but half past midnight is shown as 0:30a and noon as 12:00p.
    EXPECT_EQ(Block(26, 80, 1, 10), expected);
    EXPECT_EQ(Text(16, 26, 80), "└─────────────────────────────────────────────────────┘");
    EXPECT_EQ(AttrAt(28, 2), 0x1E);
    EXPECT_EQ(AttrAt(31, 2), 0x17);
    EXPECT_EQ(AttrAt(69, 2), 0x1E);
    EXPECT_EQ(AttrAt(73, 2), 0x17);
}

TEST_F(BoxDrawingTest, HelpAndTabLabelsFollowTheirSettings) {
    Settings().HelpEnabled = 0;
    Settings().TabEnabled = 0;
    Show("C:\\LUMIVENT\\*.*", true);
    // The title stays at the same column when both labels are gone.
    EXPECT_EQ(Text(2, 26, 80), "│                     LUMIDIR                         │");
    // The narrow header shows F2 whatever the setting.
    Show("C:\\LUMIVENT\\*.*", false);
    EXPECT_EQ(Text(2, 65, 80), "│ F2 - HELP    │");
}

TEST_F(BoxDrawingTest, ShortBoxWithoutHeaderHasTheCaptionOnTheFrame) {
    Settings().ShowHeader = 0;
    Settings().ListRows = 3;
    DirBrowser b = Show("C:\\LUMIVENT\\*.*", false);
    std::vector<std::string> expected = {
        "┌─◄LUMIVENT\\*.*┐", "│ ..           │", "│ A.TXT        │",
        "│ B.GIF        │",  "└──────────────┘",
    };
    // On the frame line the caption follows one line character and runs up to the corner. That
    // leaves 13 columns, one more than inside a header, so the whole directory name fits after the
    // mark. Only three of the four entries have a row.
    EXPECT_EQ(Block(65, 80, 1, 5), expected);
    EXPECT_EQ(b.ListTop, b.Top);
}

TEST_F(BoxDrawingTest, FiveColumnsWithTheLastRowPartlyFilled) {
    Settings().ShortColumns = 5;
    // Five columns make the box 72 wide, so it must start far enough left to fit on the screen.
    Settings().BoxLeft = 1;
    Settings().ListRows = 2;
    DirBrowser b = Show("C:\\LUMIVENT\\*.*", false);
    std::vector<std::string> expected = {
        "┌──────────────────────────────────────────────────────────────────────┐",
        "│ F2 Help                     LUMIDIR                       TAB Toggle │",
        "│ C:\\LUMIVENT\\*.*                                                      │",
        "│ Matching files: 2                                 Byte Count: 123556 │",
        "├──────────────────────────────────────────────────────────────────────┤",
        "│ ..            A.TXT         B.GIF         SUB                        │",
        "│                                                                      │",
        "└──────────────────────────────────────────────────────────────────────┘",
    };
    EXPECT_EQ(Block(1, 72, 1, 8), expected);
    // Entries run across a row before the next one begins. The four entries fill part of the first
    // row, and the last one shown is number 4 although there are 10 places.
    EXPECT_EQ(b.LastShown, 4);
}

struct StyleCase {
    uint8_t style;
    const char* topLeft;
    const char* bottomRight;
    const char* leftJunction;
    const char* rightJunction;
    bool shadow;
};

// Styles 5 to 9 repeat the frames of 0 to 4 with a shadow added. Style 178 uses the character with
// that code for the frame and leaves the junctions blank.
const StyleCase StyleCases[] = {
    {0, " ", " ", " ", " ", false},   {1, "┌", "┘", "├", "┤", false},
    {2, "╔", "╝", "╠", "╣", false},   {3, "╓", "╜", "╟", "╢", false},
    {4, "╒", "╛", "╞", "╡", false},   {5, " ", " ", " ", " ", true},
    {6, "┌", "┘", "├", "┤", true},    {7, "╔", "╝", "╠", "╣", true},
    {8, "╓", "╜", "╟", "╢", true},    {9, "╒", "╛", "╞", "╡", true},
    {178, "▓", "▓", " ", " ", false},
};

TEST_F(BoxDrawingTest, FrameStylesJunctionsAndShadow) {
    Settings().BoxLeft = 10;
    Settings().BoxTop = 3;
    for (const StyleCase& c : StyleCases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        // Wipes out the shadow of the case before; otherwise style 178, which has none, would find
        // the one left by style 9.
        Fill('.', 0x07);
        Settings().BoxStyle = c.style;
        DirBrowser b = Show("C:\\LUMIVENT\\*.*", false);
        ASSERT_EQ(b.Left, 10);
        ASSERT_EQ(b.Right, 25);
        ASSERT_EQ(b.Bottom, 18);
        EXPECT_EQ(Text(3, 10, 10), c.topLeft);
        EXPECT_EQ(Text(18, 25, 25), c.bottomRight);
        // Row 7 is the line between header and list: the top row 3 plus the four header rows.
        EXPECT_EQ(Text(7, 10, 10), c.leftJunction);
        EXPECT_EQ(Text(7, 25, 25), c.rightJunction);
        std::string block = c.shadow ? "█" : ".";
        // The shadow is shifted one column right and one row down. It covers column 26 from row 4
        // to 19 and row 19 from column 11 to 26, so the cells at the top right and bottom left
        // stay dots.
        EXPECT_EQ(Text(3, 26, 26), ".");
        EXPECT_EQ(Text(4, 26, 26), block);
        EXPECT_EQ(Text(19, 26, 26), block);
        EXPECT_EQ(Text(19, 11, 11), block);
        EXPECT_EQ(Text(19, 10, 10), ".");
        if (c.shadow) {
            EXPECT_EQ(
                Text(19, 11, 26), std::string() + [] {
                    std::string s;
                    for (int i = 0; i < 16; ++i) s += "█";
                    return s;
                }());
            EXPECT_EQ(AttrAt(26, 10), 0x08);
        }
        FreeList(b);
    }
}

// A shadow needs both a free column to the right and a free row below. When one is missing, the
// other side is not drawn either: row 17 is on the screen but remains dots.
TEST_F(BoxDrawingTest, NoShadowAtTheRightEdgeOrTheLastRow) {
    Settings().BoxStyle = 6;
    Show("C:\\LUMIVENT\\*.*", false);  // right edge at column 80
    EXPECT_EQ(Text(17, 66, 80), std::string(15, '.'));
    Fill('.', 0x07);
    Settings().BoxLeft = 10;
    Settings().BoxTop = 15;
    // From row 15 the box would end on row 15 + 4 + 10 + 1 = 30, so it moves up five rows to start
    // on row 10.
    DirBrowser b = Show("C:\\LUMIVENT\\*.*", false);  // moved up to end on row 25
    ASSERT_EQ(b.Bottom, 25);
    EXPECT_EQ(Text(16, 26, 26), ".");
    EXPECT_EQ(Text(25, 26, 26), ".");
}

TEST_F(BoxDrawingTest, LongPathKeepsItsEndAfterTheMark) {
    DirBrowser b = Show("C:\\LUMIVENT\\*.*", true);
    // The folder does not exist and need not, because the caption is drawn from these two fields
    // without another scan.
    b.Directory = "C:\\AVERYLONGDIRECTORYNAME\\ANOTHERLONGONE\\ANDATHIRDONE\\LAST\\";
    b.Mask = "*.TXT";
    DrawPathCaption(b);
    // The mark and the last 50 characters of the path, ending two
    // columns before the right frame line.
    std::string p = b.Directory.Str() + b.Mask.Str();
    // The path is 64 characters long, so the caption drops the first 14 and puts the mark in front
    // of the other 50. Together they fill columns 28 to 78.
    EXPECT_EQ(Text(3, 28, 78), "◄" + p.substr(p.size() - 50));
    EXPECT_EQ(Text(3, 79, 80), " │");

    Settings().ShowHeader = 0;
    // Without the header the list starts at the top frame line, so the edges have to be worked out
    // again before drawing.
    PlaceBox(b);
    DrawListBox(b);
    // Drawn after the box, because here the caption lies on the frame line and would be
    // overwritten by it.
    DrawPathCaption(b);
    // One more character fits than inside the header, as no blank is kept before the corner: the
    // mark and 51 characters fill columns 28 to 79.
    EXPECT_EQ(Text(1, 28, 79), "◄" + p.substr(p.size() - 51));
    EXPECT_EQ(Text(1, 80, 80), "┐");
}

}  // namespace
}  // namespace browser_test
