/*
 * Runs scripted edits through EditLine on a freshly started PC and checks the returned text, the
 * ending key, the beeps, the cursor and the cells left in video memory. A script is either queued
 * up front with Type or played by the host on its fake clock; both reach EditLine through
 * ReadKeyCode, whose idle hook copies the cursor into the shared snapshots list. The list is
 * emptied before each test, and the hook has to be set again after a restart if the snapshots
 * matter. Two tables drive the editing and the placement cases, and separate tests cover cursor
 * shapes and the mouse.
 */
#include "textscreen/line_input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "pc/keyboard.h"
#include "textscreen/key_codes.h"
#include "toolkit_fixture.h"

namespace textscreen_test {
namespace {

using namespace textscreen;

constexpr uint8_t Pad = 0xFA;

// Keys of a script: a character, or Ext plus the scan code of an extended key.
constexpr int Ext = 0x100;
constexpr int Enter = 13, Esc = 27, BS = 8, Tab = 9;
// ReadKeyCode maps these scan codes through ScanCodeTable, so Left, scan 75, reaches EditLine as
// 75 + 128 = 203.
constexpr int Home = Ext | 71, Up = Ext | 72, PgUp = Ext | 73, Left = Ext | 75, Right = Ext | 77,
              End = Ext | 79, Down = Ext | 80, Ins = Ext | 82, Del = Ext | 83, AltD = Ext | 32,
              F1 = Ext | 59, ShiftTab = Ext | 15;

// Queues the whole script before the edit starts, so a key is already waiting at each read. An
// extended key goes in as character 0 with its scan code: Left is 256 + 75 = 331, and the low byte
// gives back 75.
void Type(const std::vector<int>& keys) {
    for (int k : keys) {
        if (k & Ext)
            pc::PushKey(0, static_cast<uint8_t>(k & 0xFF));
        else
            pc::PushKey(static_cast<uint8_t>(k), 0);
    }
}

// The cursor and the field as each key read began.
struct Snapshot {
    int col, row;
    uint8_t top, bottom;
};
// Kept outside the fixture because an idle hook is a plain function pointer and cannot carry a
// test object.
std::vector<Snapshot> snapshots;

// ReadKeyCode calls the hook before it looks for a key, so keys queued in advance give exactly one
// snapshot each. The video state counts cells from 0, the toolkit from 1, hence the + 1.
void SnapshotHook() {
    const pc::VideoState& v = pc::Video();
    snapshots.push_back({v.cursorCol + 1, v.cursorRow + 1, v.cursorStart, v.cursorEnd});
}

class LineInputTest : public ToolkitTest {
  protected:
    // The hook goes in last, since StartKeyInput replaces the whole input state, hook included.
    void SetUp() override {
        ToolkitTest::SetUp();
        snapshots.clear();
        SetIdleHook(SnapshotHook);
    }
    // Counts the tones the host recorded. A tone other than 500 Hz for 50 ms fails the test but is
    // still counted.
    int Beeps() const {
        for (auto tone : host.tones) EXPECT_EQ(tone, std::make_pair(500, 50));
        return static_cast<int>(host.tones.size());
    }
};

TEST_F(LineInputTest, StartUpGivesTheFieldDefaults) {
    EXPECT_EQ(LineInput().PadChar, 0xFA);
    EXPECT_EQ(MakeAttr(LineInput().FieldFore, LineInput().FieldBack), 0x70);
}

TEST_F(LineInputTest, ErrorBeepIsAShortTone) {
    ErrorBeep();
    EXPECT_EQ(Beeps(), 1);
}

// One scripted edit: the text s passed in, the field width and the keys, then the text, ending
// key, beep count and cursor cell expected. The last key has to end the edit.
struct EditCase {
    const char* name;
    std::string s;
    int width;
    std::vector<int> keys;
    std::string want;
    uint8_t wantKey;
    int wantBeeps;
    int wantIndex;  // cursor cell when the ending key was read
};

// GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes of
// the struct.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class EditScriptTest : public LineInputTest, public ::testing::WithParamInterface<EditCase> {};

// With widths up to 10 the field ends by column 19, so PlaceField leaves it where it was asked
// for.
constexpr int FieldCol = 10, FieldRow = 4;

TEST_P(EditScriptTest, EndsWithTheText) {
    const EditCase& c = GetParam();
    Type(c.keys);
    pc::ShortString<80> s(c.s);
    EditLine(FieldCol, FieldRow, static_cast<uint8_t>(c.width), s);
    EXPECT_EQ(s.Str(), c.want);
    EXPECT_EQ(LastEditKey(), c.wantKey);
    EXPECT_EQ(Beeps(), c.wantBeeps);
    // Fewer snapshots would mean that the edit ended before the last key. The check stops the test
    // on failure, because back() needs a non-empty list.
    ASSERT_EQ(snapshots.size(), c.keys.size());
    // Turns a screen column into a field cell counted from 1: after "abc" the cursor stands in
    // column 13, and 13 - 10 + 1 = 4.
    EXPECT_EQ(snapshots.back().col - FieldCol + 1, c.wantIndex);
    EXPECT_TRUE(pc::KeyBufferEmpty());
    // The field shows the outcome, padded, or whole when it is longer.
    std::string shown =
        Cells(FieldRow, FieldCol, FieldCol + std::max<int>(c.width, c.want.size()) - 1);
    std::string want = c.want;
    // The subtraction is unsigned and would wrap for a text longer than the field, so the signed
    // comparison guards it.
    if (static_cast<int>(want.size()) < c.width) want += Repeat(c.width - want.size(), Pad);
    EXPECT_EQ(shown, want);
}

// The edit opens after the text, or on the last cell of a full field. "abcde" in 5 cells starts at
// cell 5, so 'z' and then 'q' both replace the E and give ABCDQ. "ab" in 4 cells after Home and
// Ins grows to XAB, then XYAB; the field is now full and 'z' is dropped without a beep, leaving
// the cursor at 3. Esc drops the edited buffer, but the upper-casing done on entry stays. The case
// names become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Scripts, EditScriptTest,
    ::testing::Values(
        EditCase{"EnterTakesTheUpperCasedText", "abc", 10, {Enter}, "ABC", 13, 0, 4},
        EditCase{"TypingAppends", "", 5, {'x', 'y', Enter}, "XY", 13, 0, 3},
        EditCase{"LowerCaseKeysAreUpperCased", "", 5, {'a', 'B', 'c', Enter}, "ABC", 13, 0, 4},
        EditCase{"OverwriteAtTheLastCellReplacesAndStays",
                 "abcde",
                 5,
                 {'z', 'q', Enter},
                 "ABCDQ",
                 13,
                 0,
                 5},
        EditCase{
            "OverwriteFillsToTheLastCell", "", 3, {'a', 'b', 'c', 'd', Enter}, "ABD", 13, 0, 3},
        EditCase{"OverwriteInTheMiddle", "abc", 10, {Home, Right, 'x', Enter}, "AXC", 13, 0, 3},
        EditCase{
            "InsertBeforeTheCursor", "abc", 10, {Home, Ins, 'x', 'y', Enter}, "XYABC", 13, 0, 3},
        EditCase{
            "InsertStopsAtTheWidth", "ab", 4, {Home, Ins, 'x', 'y', 'z', Enter}, "XYAB", 13, 0, 3},
        EditCase{"InsertAtTheLastCellStaysThere", "abc", 4, {Ins, 'd', Enter}, "ABCD", 13, 0, 4},
        EditCase{"InsertInAFullFieldTakesNothingSilently",
                 "abcde",
                 5,
                 {Ins, 'z', Home, 'y', Enter},
                 "ABCDE",
                 13,
                 0,
                 1},
        EditCase{
            "InsTwiceIsOverwriteAgain", "abc", 10, {Home, Ins, Ins, 'x', Enter}, "XBC", 13, 0, 2},
        EditCase{"BackspaceAtTheStartDoesNothing", "abc", 10, {Home, BS, Enter}, "ABC", 13, 0, 1},
        EditCase{"BackspaceDeletesBeforeTheCursor", "abc", 10, {BS, Enter}, "AB", 13, 0, 3},
        EditCase{"BackspaceInAFullFieldDeletesBeforeTheLastCell",
                 "abcde",
                 5,
                 {BS, Enter},
                 "ABCE",
                 13,
                 0,
                 4},
        EditCase{"DelAfterTheTextDoesNothing", "abc", 10, {Del, Enter}, "ABC", 13, 0, 4},
        EditCase{"DelAtTheCursor", "abc", 10, {Home, Del, Enter}, "BC", 13, 0, 1},
        EditCase{"RightStopsAfterTheText",
                 "ab",
                 10,
                 {Home, Right, Right, Right, Right, 'x', Enter},
                 "ABX",
                 13,
                 0,
                 4},
        EditCase{"RightStopsAtTheLastCell",
                 "abcde",
                 5,
                 {Home, Right, Right, Right, Right, Right, Right, 'z', Enter},
                 "ABCDZ",
                 13,
                 0,
                 5},
        EditCase{"LeftStopsAtTheFirstCell",
                 "ab",
                 10,
                 {Left, Left, Left, Left, 'x', Enter},
                 "XB",
                 13,
                 0,
                 2},
        EditCase{"EndGoesAfterTheText", "abc", 10, {Home, End, 'x', Enter}, "ABCX", 13, 0, 5},
        EditCase{"EndInAFullFieldGoesToTheLastCell",
                 "abcde",
                 5,
                 {Home, End, 'z', Enter},
                 "ABCDZ",
                 13,
                 0,
                 5},
        EditCase{"TheEndsOfTheTypedRangeAreTyped", "", 5, {' ', '~', '!', Enter}, " ~!", 13, 0, 4},
        EditCase{"AltDEmptiesTheField", "abc", 10, {AltD, 'q', Enter}, "Q", 13, 0, 2},
        EditCase{"EscKeepsTheUpperCasedText", "abc", 10, {'x', BS, 'y', Esc}, "ABC", 27, 0, 5},
        EditCase{"BeepsOnceForEachKeyItDoesNotTake",
                 "ab",
                 10,
                 {Up, Down, Tab, PgUp, F1, ShiftTab, 0x7F, 0xE1, 1, Enter},
                 "AB",
                 13,
                 9,
                 3},
        // A typed character shares its code with a key: e acute (82h) is the
        // mouse moving left, u umlaut (81h) the mouse moving down.
        EditCase{"TypedCharactersOfMouseCodesActAsTheMouse",
                 "ab",
                 10,
                 {0x82, 'x', 0x81, Enter},
                 "AX",
                 13,
                 0,
                 3},
        EditCase{"LongTextIsCutOnEntry", "abcdefghij", 4, {Enter}, "ABCD", 13, 0, 4},
        EditCase{"LongTextIsKeptWholeOnEsc", "abcdefghij", 4, {'x', Esc}, "ABCDEFGHIJ", 27, 0, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineInputTest, FieldCursorAndShapeWhileEditingAndAfter) {
    // A place and shape unlike those of the edit, so that the restored cursor can be told apart
    // afterwards.
    SetCursorPos(1, 20);
    SetCursorShape(0, 7);
    Type({Ins, 'x', AltD, Enter});
    pc::ShortString<80> s("abc");
    EditLine(5, 3, 10, s);

    // Snapshot n shows the state before key n is handled, so the effect of Ins appears in snapshot
    // 1 and that of 'x' in snapshot 2.
    ASSERT_EQ(snapshots.size(), 4u);
    EXPECT_EQ(snapshots[0].col, 8);  // under the fourth cell
    EXPECT_EQ(snapshots[0].row, 3);
    EXPECT_EQ(snapshots[0].top, 6);
    EXPECT_EQ(snapshots[0].bottom, 7);
    EXPECT_EQ(snapshots[1].top, 4);  // insert mode
    EXPECT_EQ(snapshots[1].col, 8);
    EXPECT_EQ(snapshots[2].col, 9);
    EXPECT_EQ(snapshots[3].col, 5);  // Alt-D: the first cell

    EXPECT_EQ(s.Str(), "");
    // Reads one cell beyond each end of the field, columns 5 to 14, to show that the drawing stays
    // inside it.
    EXPECT_EQ(Cells(3, 4, 15), " " + Repeat(10, Pad) + " ");
    EXPECT_EQ(AttrAt(4, 3), 0x07);
    for (int col = 5; col <= 14; ++col) EXPECT_EQ(AttrAt(col, 3), 0x70) << col;
    EXPECT_EQ(AttrAt(15, 3), 0x07);
    EXPECT_EQ(pc::Video().cursorCol, 0);
    EXPECT_EQ(pc::Video().cursorRow, 19);
    EXPECT_EQ(pc::Video().cursorStart, 0);
    EXPECT_EQ(pc::Video().cursorEnd, 7);
}

TEST_F(LineInputTest, MonochromeCursorShapes) {
    pc::PcSettings mono;
    mono.videoMode = 7;
    // The restart drops the idle hook, so it is installed a second time.
    Start(mono);
    SetIdleHook(SnapshotHook);
    Type({Ins, Enter});
    pc::ShortString<80> s;
    EditLine(1, 1, 8, s);
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(snapshots[0].top, 12);
    EXPECT_EQ(snapshots[0].bottom, 13);
    EXPECT_EQ(snapshots[1].top, 8);
    EXPECT_EQ(snapshots[1].bottom, 13);
}

// Each motion gives one code however far it goes, as ReadKeyCode puts the pointer back at every
// call: five cells right move the cursor from cell 1 to cell 2 only, where 'x' replaces the B.
TEST_F(LineInputTest, MouseStandsForCursorKeysAndEnter) {
    host.Key(0, 71)   // Home
        .Move(5, 0)   // right
        .Move(0, -2)  // up: ignored, no beep
        .Move(0, 4)   // down: ignored
        .Key('x')
        .Click(0);
    pc::ShortString<80> s("abc");
    EditLine(10, 4, 10, s);
    EXPECT_EQ(s.Str(), "AXC");
    EXPECT_EQ(LastEditKey(), MouseLeftButton);
    EXPECT_EQ(Beeps(), 0);
    // The host sends an Esc of its own when a program waits more than 10 seconds past the script;
    // false shows that the click ended the edit.
    EXPECT_FALSE(host.exhausted);
}

// The buffer grows to ABCXYZ and the motion steps left once, then the right button drops it all.
// The redraw has to pad over the XYZ still on the screen.
TEST_F(LineInputTest, RightButtonCancels) {
    host.Text("xyz").Move(-3, 0).Click(1);
    pc::ShortString<80> s("abc");
    EditLine(10, 4, 10, s);
    EXPECT_EQ(s.Str(), "ABC");
    EXPECT_EQ(LastEditKey(), MouseRightButton);
    EXPECT_EQ(Cells(4, 10, 19), "ABC" + Repeat(7, Pad));
    EXPECT_FALSE(host.exhausted);
}

// A requested place on a screen of that many rows, and the place and width where the field should
// land.
struct PlaceCase {
    const char* name;
    int rows;
    int col, row, width;
    int wantCol, wantRow, wantWidth;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class PlacementTest : public LineInputTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlacementTest, TheFieldLandsOnTheScreen) {
    const PlaceCase& c = GetParam();
    pc::PcSettings settings;
    settings.screenRows = c.rows;
    Start(settings);
    // Dots differ from the padding, so a cell painted outside the field shows up.
    Fill('.', 0x07);
    // The edit ends at its first key with an empty text, which leaves a field of padding only. The
    // scan code plays no part, because the character is not 0.
    pc::PushKey(Enter, 0x1C);
    pc::ShortString<80> s;
    EditLine(static_cast<uint8_t>(c.col), static_cast<uint8_t>(c.row),
             static_cast<uint8_t>(c.width), s);
    EXPECT_EQ(Cells(c.wantRow, c.wantCol, c.wantCol + c.wantWidth - 1), Repeat(c.wantWidth, Pad));
    EXPECT_EQ(AttrAt(c.wantCol, c.wantRow), 0x70);
    // The neighbours are checked only where they exist: column 0 and column 81 are off the screen.
    if (c.wantCol > 1) {
        EXPECT_EQ(CharAt(c.wantCol - 1, c.wantRow), '.');
    }
    if (c.wantCol + c.wantWidth <= 80) {
        EXPECT_EQ(CharAt(c.wantCol + c.wantWidth, c.wantRow), '.');
    }
    int drawn = 0;
    // Characters sit at the even bytes and attributes at the odd ones. Counting over all rows also
    // finds a field drawn in a second place.
    for (int i = 0; i < c.rows * 80; ++i) drawn += pc::Video().text[2 * i] == Pad;
    EXPECT_EQ(drawn, c.wantWidth);
}

// PlaceField applies its checks in order, and the later ones see the results of the earlier.
// Column 40 with width 53 makes 93, over 80, so the column becomes 80 - 53 = 27. Column 1 with
// width 80 makes 81, which gives column 0 and then 1 again. A row off the screen becomes 2, but
// row 40 of 50 passes that check and becomes 1 at the later limit of 25.
INSTANTIATE_TEST_SUITE_P(
    Places, PlacementTest,
    ::testing::Values(PlaceCase{"AsAsked", 25, 10, 4, 20, 10, 4, 20},
                      PlaceCase{"WideFieldEndsAtColumnSeventyNine", 25, 40, 5, 53, 27, 5, 53},
                      PlaceCase{"EndingAtSeventyNineStays", 25, 60, 5, 20, 60, 5, 20},
                      PlaceCase{"OneColumnTooFar", 25, 61, 5, 20, 60, 5, 20},
                      PlaceCase{"ColumnZero", 25, 0, 5, 10, 2, 5, 10},
                      PlaceCase{"RowZero", 25, 5, 0, 10, 5, 2, 10},
                      PlaceCase{"RowBelowTheScreen", 25, 5, 26, 10, 5, 2, 10},
                      PlaceCase{"LastRow", 25, 5, 25, 10, 5, 25, 10},
                      PlaceCase{"FullWidth", 25, 1, 6, 80, 1, 6, 80},
                      PlaceCase{"FullWidthAskedFurtherRight", 25, 30, 6, 80, 1, 6, 80},
                      PlaceCase{"WiderThanTheScreenIsEighty", 25, 1, 6, 90, 1, 6, 80},
                      PlaceCase{"ZeroWidthIsOneCell", 25, 7, 6, 0, 7, 6, 1},
                      PlaceCase{"LowRowOfATallScreen", 50, 5, 40, 10, 5, 1, 10},
                      PlaceCase{"RowTwentyFiveOfATallScreen", 50, 5, 25, 10, 5, 25, 10}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace textscreen_test
