/*
 * Runs the help window on the emulated screen with a scripted keyboard and compares what it shows
 * with expected text and colours. ShowHelp does not return until a key or mouse action arrives, so
 * the script has to be queued before the call. A snapshot step in the script records the screen
 * while the window waits, and the next step closes it. Afterwards the tests check that the old
 * screen is back, that the copy of it is off the heap and that later keys are still unread.
 */
#include "browser/help_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "browser/commands.h"
#include "browser/list_box.h"
#include "dialog_fixture.h"
#include "pc/keyboard.h"
#include "textscreen/key_codes.h"
#include "textscreen/key_input.h"

namespace browser_test {
namespace {

using namespace browser;

// The window with every line, over the detailed box of the program entry.
const std::vector<std::string> FullWindow = {
    "┌───────────────── press any key ... ─────────────────┐",
    "│                                                     │",
    "│   Alt-D   sort in native DOS order                  │",
    "│   Alt-N   sort alphabetically by file Name          │",
    "│   Alt-E   sort alphabetically by file Extension     │",
    "│   Alt-S   sort by file Size                         │",
    "│   Alt-T   sort by date/Time of file                 │",
    "│   Alt-O   sort in ascending or descending Order     │",
    "│   TAB     toggle filename display mode              │",
    "│   Alt-Z   toggle long/short box size                │",
    "│   Alt-C   change to new drive/directory             │",
    "│   Alt-B   backup to parent directory                │",
    "│                                                     │",
    "└─── Current:  DOS in ASCENDING order (not zoomed) ───┘",
};
// The window is 55 columns wide: two frame lines and 53 blanks between them.
const std::string BlankRow = "│                                                     │";
// The notice has 16 characters with 19 blanks before it and 18 after, so it starts at column 31
// when the window stands at column 11.
const std::string SortingDisabledRow = "│                   SORTING DISABLED                  │";

// At namespace scope because the idle hook is a plain function without arguments and has no other
// place to keep its count.
int idleCalls = 0;
void CountIdle() {
    ++idleCalls;
}

class HelpWindowTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        MakeDir("DATA/SUB");
        MakeFile("DATA/A.TXT", 10);
        MakeFile("DATA/B.DAT", 2000);
        EntrySettings();
        idleCalls = 0;
    }
    // F2 over b: the window as a snapshot taken while it waits, closed by
    // the key token after it.
    display::ScreenImage Help(DirBrowser& b, const std::string& closeWith = "Esc") {
        // The snapshot comes before the closing key, so it is taken while the window is still
        // open.
        host.Script("Snap:help " + closeWith);
        ShowHelp(b);
        EXPECT_EQ(host.snaps.count("help"), 1u) << "the window did not wait for a key";
        return host.snaps["help"];
    }
};

TEST_F(HelpWindowTest, FullWindowOverTheEntryBoxStandsAtColumnEleven) {
    DirBrowser b = Load("C:\\DATA\\");
    // The window's place depends on these values: a box that starts right of column 25 sends the
    // window to column 11. A different layout should stop the test here and not as a long list of
    // text differences.
    ASSERT_EQ(b.Left, 26);
    ASSERT_EQ(b.Top, 1);
    display::ScreenImage before = display::CaptureScreen();
    display::ScreenImage help = Help(b);

    EXPECT_EQ(SnapBlock(help, 11, 65, 1, 14), FullWindow);
    // Beside and below the window the box is untouched.
    for (int row = 1; row <= 16; ++row) {
        // The detailed box reaches from column 26 to 80 and the window only from 11 to 65, so
        // columns 66 to 80 still show part of the box.
        EXPECT_EQ(SnapText(help, row, 66, 80), SnapText(before, row, 66, 80)) << row;
        EXPECT_EQ(SnapText(help, row, 1, 10), SnapText(before, row, 1, 10)) << row;
    }
    EXPECT_EQ(SnapText(help, 15, 11, 65), SnapText(before, 15, 11, 65));

    // Labels in the key colour, descriptions and frame in the box colours,
    // the status line in the key colour, the top notice blinking.
    EXPECT_EQ(SnapAttr(help, 11, 1), 0x17);
    // The blinking attribute is the frame colour 0x17 with the top bit 0x80 added. The notice has
    // 19 characters including its outer blanks, and so ends at column 47.
    EXPECT_EQ(SnapAttr(help, 29, 1), 0x97);  // " press any key ... " from column 29
    EXPECT_EQ(SnapAttr(help, 47, 1), 0x97);
    EXPECT_EQ(SnapAttr(help, 48, 1), 0x17);
    for (int row = 3; row <= 12; ++row) {
        // Labels start after the frame line and three blanks, at column 15. A label of five
        // characters and three more blanks put the description at column 23.
        EXPECT_EQ(SnapAttr(help, 15, row), 0x1E) << row;  // label
        EXPECT_EQ(SnapAttr(help, 23, row), 0x17) << row;  // description
        EXPECT_EQ(SnapAttr(help, 40, row), 0x17) << row;  // blank inside
    }
    EXPECT_EQ(SnapAttr(help, 15, 14), 0x1E);  // status line from column 15
    EXPECT_EQ(SnapAttr(help, 61, 14), 0x1E);
    EXPECT_EQ(SnapAttr(help, 62, 14), 0x17);

    // Closing must bring back characters and colours alike, including the part of the box that was
    // covered.
    ExpectSameScreen(before);
    // The list entries are the only thing still allocated once the window has closed.
    EXPECT_EQ(pc::HeapUsed(), b.Count * EntryBytes) << "the screen copy was not freed";
}

struct PlaceCase {
    const char* name;
    int screenRows;
    int left, top;
    int wantLeft, wantTop;
};

// The window is 55 columns by 14 rows. From top row 11 it ends on row 24 and stays; from row 12 it
// would end on row 25, so it moves up. Tops 12 and 15 both give row 4, which shows that the new
// row does not depend on where the box was.
const PlaceCase PlaceCases[] = {
    {"BoxAtColumnOne", 25, 1, 1, 1, 1},
    {"FitsUpToColumnEighty", 25, 25, 1, 25, 1},
    {"LeftAboveTwentyFiveGoesToEleven", 25, 26, 1, 11, 1},
    {"ShortBoxAtSixtyFive", 25, 65, 1, 11, 1},
    {"EndsOnTheRowAboveTheLast", 25, 1, 11, 1, 11},
    {"WouldPassTheScreenMovesUp", 25, 1, 12, 1, 4},
    {"TopFifteen", 25, 1, 15, 1, 4},
    {"FortyThreeRows", 43, 1, 30, 1, 13},
    {"FiftyRowsFits", 50, 1, 36, 1, 36},
};

TEST_F(HelpWindowTest, PlacedByTheBoxAndTheScreen) {
    for (const PlaceCase& c : PlaceCases) {
        SCOPED_TRACE(c.name);
        pc::PcSettings settings;
        settings.screenRows = c.screenRows;
        // Each case starts again with its own number of screen rows, and the layout settings are
        // applied after that.
        Start(browser::LumidirHeapBytes, settings);
        EntrySettings();
        ASSERT_EQ(textscreen::ScreenLines(), c.screenRows);
        // A varied background makes a misplaced or wrongly restored cell visible, which a uniform
        // one could hide.
        FillVaried();
        // The position is enough here; the window needs no loaded list.
        DirBrowser b;
        b.Left = c.left;
        b.Top = c.top;
        display::ScreenImage before = display::CaptureScreen();
        display::ScreenImage help = Help(b);
        int x = c.wantLeft, y = c.wantTop;
        // These are the four single-line corner characters of the PC character set. The far
        // corners lie 54 columns and 13 rows away because the size includes both frame lines.
        EXPECT_EQ(SnapChar(help, x, y), 0xDA);
        EXPECT_EQ(SnapChar(help, x + 54, y), 0xBF);
        EXPECT_EQ(SnapChar(help, x, y + 13), 0xC0);
        EXPECT_EQ(SnapChar(help, x + 54, y + 13), 0xD9);
        // Nothing outside the window changed.
        int changed = 0;
        for (int row = 1; row <= c.screenRows; ++row)
            for (int col = 1; col <= 80; ++col) {
                bool inside = col >= x && col <= x + 54 && row >= y && row <= y + 13;
                if (!inside && (SnapChar(help, col, row) != SnapChar(before, col, row) ||
                                SnapAttr(help, col, row) != SnapAttr(before, col, row)))
                    ++changed;
            }
        EXPECT_EQ(changed, 0);
        ExpectSameScreen(before);
    }
}

struct LinesCase {
    const char* name;
    bool sorting, zoom, dirChange;
};

const LinesCase LinesCases[] = {
    {"Everything", true, true, true}, {"SortingDisabled", false, true, true},
    {"NoZoom", true, false, true},    {"NoDirectoryChanges", true, true, false},
    {"OnlyTab", false, false, false},
};

TEST_F(HelpWindowTest, EachOptionalLineFollowsItsSetting) {
    DirBrowser b = Load("C:\\DATA\\");
    for (const LinesCase& c : LinesCases) {
        SCOPED_TRACE(c.name);
        Settings().SortEnabled = c.sorting;
        Settings().ZoomEnabled = c.zoom;
        Settings().DirChangeEnabled = c.dirChange;
        // TAB is listed whatever its own setting says.
        Settings().TabEnabled = false;
        display::ScreenImage help = Help(b);
        // Each case edits its own copy of the full window, so a row blanked in one case is back in
        // the next.
        std::vector<std::string> want = FullWindow;
        if (!c.sorting) {
            // Indexes 2 to 7 are the six sorting lines, Alt-D to Alt-O. Index 3 then takes the
            // notice, which is window row 4.
            for (int row = 2; row <= 7; ++row) want[row] = BlankRow;
            want[3] = SortingDisabledRow;
        }
        if (!c.zoom) want[9] = BlankRow;
        // Changing directory and going back to the parent depend on the same setting, so both
        // lines vanish together. Blanked rows keep their place and the lines below do not move up.
        if (!c.dirChange) want[10] = want[11] = BlankRow;
        EXPECT_EQ(SnapBlock(help, 11, 65, 1, 14), want);
        if (!c.sorting) {
            EXPECT_EQ(SnapAttr(help, 31, 4), 0x17);  // "SORTING DISABLED" in the box colours
        }
    }
}

// A description starts three blanks after its label; the TAB line's is
// placed by the length of the Alt-Z label, so it stays in line with it.
TEST_F(HelpWindowTest, DescriptionsFollowTheLabelLengths) {
    DirBrowser b = Load("C:\\DATA\\");
    Settings().LabelTab = "T";
    Settings().LabelAltC = "AC";
    display::ScreenImage help = Help(b);
    // The TAB label is now one character, yet its description still starts 5 + 3 = 8 columns after
    // the label's start, because the Alt-Z label has five characters.
    EXPECT_EQ(SnapText(help, 9, 11, 65), "│   T       toggle filename display mode              │");
    EXPECT_EQ(SnapText(help, 11, 11, 65),
              "│   AC   change to new drive/directory                │");
    // With Alt-Z shortened to one character, the TAB description moves to 1 + 3 = 4 columns after
    // the start of its label, along with the one below.
    Settings().LabelAltZ = "Z";
    help = Help(b);
    EXPECT_EQ(SnapText(help, 9, 11, 65), "│   T   toggle filename display mode                  │");
    EXPECT_EQ(SnapText(help, 10, 11, 65),
              "│   Z   toggle long/short box size                    │");
}

// Each line inside the frame is a command's line of the command table (its
// label, then its text three blanks past the label that places it); a row
// that no command lists stays blank.
TEST_F(HelpWindowTest, EveryLineIsACommandsLineOfTheTable) {
    DirBrowser b = Load("C:\\DATA\\");
    const BrowserSettings& s = Settings();
    constexpr int Inside = 53;  // columns 12..64 of the window at column 11
    std::vector<std::string> want(12, std::string(Inside, ' '));
    for (const Command& command : Commands()) {
        // Row 0 marks a command that has no line in the window.
        if (command.help.row == 0) continue;
        std::string_view label = command.label(s);
        // Only a command with a placing function borrows another label's length; the others use
        // their own.
        std::string_view placedBy = command.help.placedBy ? command.help.placedBy(s) : label;
        // Table rows count from 1 at the first line inside the frame. The TAB line on window row 9
        // is therefore table row 8 and index 7 here.
        std::string& line = want[static_cast<size_t>(command.help.row - 1)];
        line.replace(3, label.size(), label);
        line.replace(6 + placedBy.size(), std::strlen(command.help.text), command.help.text);
        // Replacing text near the end of the string can lengthen it, so the line is brought back
        // to the inner width.
        line.resize(Inside);
    }
    display::ScreenImage help = Help(b);
    for (int row = 1; row <= 12; ++row)
        EXPECT_EQ(SnapText(help, 1 + row, 12, 64), want[static_cast<size_t>(row - 1)]) << row;
}

struct StatusCase {
    const char* name;
    SortBy sortKey;
    bool ascending, zoomed;
    const char* want;  // the bottom frame line
};

// The text is centred between the corners, with a spare column going to the left. For TIME it
// takes 48 of the 53 columns, and the 5 left over become 3 line characters before it and 2 after.
const StatusCase StatusCases[] = {
    {"Dos", SortBy::Dos, true, false, "└─── Current:  DOS in ASCENDING order (not zoomed) ───┘"},
    {"NameDescending", SortBy::Name, false, false,
     "└── Current:  NAME in DESCENDING order (not zoomed) ──┘"},
    {"ExtZoomed", SortBy::Ext, true, true,
     "└───── Current:  EXT in ASCENDING order (Zoomed) ─────┘"},
    {"Size", SortBy::Size, false, true, "└──── Current:  SIZE in DESCENDING order (Zoomed) ────┘"},
    {"Time", SortBy::Time, true, false, "└─── Current:  TIME in ASCENDING order (not zoomed) ──┘"},
};

TEST_F(HelpWindowTest, StatusLineTellsOrderAndBoxLength) {
    DirBrowser b = Load("C:\\DATA\\");
    for (const StatusCase& c : StatusCases) {
        SCOPED_TRACE(c.name);
        // The fields are set directly and nothing is sorted again, because the status line is
        // built from them and not from the order of the list.
        b.SortKey = c.sortKey;
        b.Ascending = c.ascending;
        b.Zoomed = c.zoomed;
        display::ScreenImage help = Help(b);
        EXPECT_EQ(SnapText(help, 14, 11, 65), c.want);
    }
}

struct CloseCase {
    const char* name;
    const char* key;
};

const CloseCase CloseCases[] = {
    {"Letter", "\"x\""},
    {"Enter", "Enter"},
    {"F2", "F2"},
    {"Esc", "Esc"},
    {"MouseDown", "Mouse:0,3"},
    {"MouseLeft", "Mouse:-5,0"},
    {"LeftButton", "Click:Left"},
    {"RightButton", "Click:Right"},
};

TEST_F(HelpWindowTest, AnyKeyOrMouseActionClosesAndIsUsedUp) {
    DirBrowser b = Load("C:\\DATA\\");
    for (const CloseCase& c : CloseCases) {
        SCOPED_TRACE(c.name);
        idleCalls = 0;
        textscreen::SetIdleHook(CountIdle);
        display::ScreenImage before = display::CaptureScreen();
        // The code after the closing one is still there for the browser.
        host.Script(std::string("Snap:help ") + c.key + " Wait:300 Tab");
        ShowHelp(b);
        ASSERT_EQ(host.snaps.count("help"), 1u);
        // Emptied so that the count in the next case proves a snapshot of its own and not one left
        // from this case.
        host.snaps.clear();
        ExpectSameScreen(before);
        // The hook that the browser installed ran while the window waited.
        EXPECT_GT(idleCalls, 0);
        // The closing key is consumed but nothing beyond it, so the next key read is the Tab
        // queued behind it.
        EXPECT_EQ(textscreen::ReadKeyCode(), textscreen::KeyTab);
        EXPECT_TRUE(host.ScriptDone());
        // The hook is removed again so that it does not go on counting after its case.
        textscreen::SetIdleHook(nullptr);
    }
}

struct HeapCase {
    const char* name;
    int screenRows;
    int64_t heapBytes;
    bool opens;
};

// The copy takes two bytes for each of 80 columns, 160 a row. That makes 25 * 160 = 4000 bytes for
// 25 rows and 8000 for 50, and one byte less must keep the window shut.
const HeapCase HeapCases[] = {
    {"OneByteShort", 25, 25 * 160 - 1, false},
    {"Exactly", 25, 25 * 160, true},
    {"FiftyRowsNeedMore", 50, 25 * 160 * 2 - 1, false},
    {"FiftyRowsExactly", 50, 50 * 160, true},
};

TEST_F(HelpWindowTest, WithoutRoomForTheScreenCopyNothingHappens) {
    for (const HeapCase& c : HeapCases) {
        SCOPED_TRACE(c.name);
        pc::PcSettings settings;
        settings.screenRows = c.screenRows;
        Start(c.heapBytes, settings);
        EntrySettings();
        FillVaried();
        // No list is loaded, so the whole heap is free for the screen copy and the use afterwards
        // must be exactly zero.
        DirBrowser b;
        b.Left = 26;
        b.Top = 1;
        display::ScreenImage before = display::CaptureScreen();
        // Esc would close the window and Tab follows it. Which of the two is read at the end tells
        // whether the window opened.
        host.Script("Snap:help Esc Tab");
        ShowHelp(b);
        // Without the window nothing waited, so the snapshot is not taken yet.
        ASSERT_EQ(host.snaps.count("help"), c.opens ? 1u : 0u);
        if (c.opens) {
            // An opened window must have changed the screen, or the restore check below would
            // prove nothing.
            EXPECT_FALSE(host.snaps["help"].cells == before.cells);
        }
        ExpectSameScreen(before);
        EXPECT_EQ(pc::HeapUsed(), 0);
        // Without the window no key was read: Esc is still waiting.
        EXPECT_EQ(textscreen::ReadKeyCode(), c.opens ? textscreen::KeyTab : textscreen::KeyEsc);
    }
}

}  // namespace
}  // namespace browser_test
