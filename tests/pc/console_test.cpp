/*
 * Runs the text console on a simulated PC and checks the characters, attributes and cursor it
 * leaves behind. The PC's state sits behind free functions, so each test first calls StartPc and
 * then StartConsole, which takes its first attribute and mode from that PC. Results are read
 * straight from text memory and the BIOS cursor, not through the console being tested. The Ctrl-C
 * cases do all of this inside a death-test child, because there the console ends the process.
 */
#include "pc/console.h"

#include <gtest/gtest.h>

#include "pc/keyboard.h"
#include "pc/pc.h"
#include "pc/video.h"
#include "tests/support/recording_host.h"

namespace {

class ConsoleTest : public ::testing::Test {
  protected:
    void Start(int rows = 25) {
        pc::PcSettings s;
        s.screenRows = rows;
        pc::StartPc(s, &host, 1000);
        pc::StartConsole();
    }
    // Text memory holds a character byte and then an attribute byte per cell, 80 cells a row.
    // Column 80 of row 1 is at offset 158 and column 1 of row 2 at 160.
    uint8_t Char(int col, int row) { return pc::Video().text[((row - 1) * 80 + col - 1) * 2]; }
    uint8_t Attr(int col, int row) { return pc::Video().text[((row - 1) * 80 + col - 1) * 2 + 1]; }
    // The BIOS gives row before column, both from 0; the pair returned is column first, from 1, as
    // GotoXY takes them.
    std::pair<int, int> Cursor() {
        int row, col;
        uint8_t s, e;
        pc::BiosGetCursor(row, col, s, e);
        return {col + 1, row + 1};
    }
    testsupport::RecordingHost host;
};

TEST_F(ConsoleTest, NormalAttributeComesFromUnderTheCursorWithoutBlink) {
    pc::PcSettings s;
    pc::StartPc(s, &host, 1000);
    // Row 2 and column 4 from 0 are the cell Attr(5, 3) reads. It must be set between the two
    // start calls, so Start() cannot be used here. Dropping the blink bit 0x80 turns 0x9E into
    // 0x1E.
    pc::Video().text[(2 * 80 + 4) * 2 + 1] = 0x9E;  // blinking yellow on blue
    pc::BiosSetCursorPos(2, 4);
    pc::StartConsole();
    EXPECT_EQ(pc::Console().normAttr, 0x1E);
    EXPECT_EQ(pc::TextAttr(), 0x1E);
    pc::Write("x");
    EXPECT_EQ(Attr(5, 3), 0x1E);
}

TEST_F(ConsoleTest, LineOutputAdvancesAndWraps) {
    Start();
    pc::GotoXY(79, 1);
    pc::Write("abc");
    EXPECT_EQ(Char(79, 1), 'a');
    EXPECT_EQ(Char(80, 1), 'b');
    EXPECT_EQ(Char(1, 2), 'c');
    EXPECT_EQ(Cursor(), std::make_pair(2, 2));
    pc::WriteLn("d");
    EXPECT_EQ(Cursor(), std::make_pair(1, 3));
    EXPECT_FALSE(pc::Video().fullScreen) << "teletype output is not a direct video write";
}

TEST_F(ConsoleTest, LineEndOnTheBottomRowScrolls) {
    Start();
    pc::GotoXY(1, 1);
    pc::Write("top");
    pc::GotoXY(1, 25);
    pc::TextBackground(1);
    pc::WriteLn("last");
    EXPECT_EQ(Char(1, 24), 'l') << "the bottom line moved up one row";
    EXPECT_EQ(Char(1, 25), ' ');
    EXPECT_EQ(Attr(1, 25), 0x17) << "the new line is blank in the current attribute";
    EXPECT_EQ(Char(1, 1), ' ') << "row 1 scrolled away; row 2 was blank";
    EXPECT_EQ(Cursor(), std::make_pair(1, 25));
}

TEST_F(ConsoleTest, ScrollsAtTheBottomOfFiftyRows) {
    Start(50);
    EXPECT_EQ(pc::LastMode(), 3 + pc::Font8x8);
    pc::GotoXY(1, 50);
    pc::WriteLn("x");
    EXPECT_EQ(Char(1, 49), 'x');
    EXPECT_EQ(Cursor(), std::make_pair(1, 50));
}

TEST_F(ConsoleTest, BellSoundsAndMovesNothing) {
    Start();
    pc::GotoXY(10, 5);
    uint8_t before = Char(10, 5);
    pc::Write("\a");
    EXPECT_EQ(host.bells, 1);
    EXPECT_EQ(Cursor(), std::make_pair(10, 5));
    EXPECT_EQ(Char(10, 5), before);
    pc::Write("\aX");
    EXPECT_EQ(Char(10, 5), 'X');
}

TEST_F(ConsoleTest, ColoursClearAndTextMode) {
    Start();
    pc::TextBackground(1);
    pc::TextColor(15);
    pc::ClrScr();
    // Background 1 in the high four bits and colour 15 in the low four give 0x1F. LowVideo then
    // takes away the intensity bit 0x08, leaving 0x17, and HighVideo puts it back.
    EXPECT_EQ(Attr(1, 1), 0x1F);
    EXPECT_EQ(Attr(80, 25), 0x1F);
    EXPECT_EQ(Cursor(), std::make_pair(1, 1));
    EXPECT_EQ(host.clears, 1);
    pc::LowVideo();
    EXPECT_EQ(pc::TextAttr(), 0x17);
    pc::HighVideo();
    EXPECT_EQ(pc::TextAttr(), 0x1F);
    pc::TextMode(pc::CO80);
    EXPECT_EQ(pc::TextAttr(), pc::Console().normAttr)
        << "a mode set gives the normal attribute back";
    EXPECT_EQ(pc::LastMode(), 3);
    EXPECT_EQ(Attr(1, 1), 0x07);
}

TEST_F(ConsoleTest, WindowLimitsOutput) {
    Start();
    // Ten columns by two rows: the digits fill the first row and AB wraps to the second, so the
    // WriteLn that follows has to scroll. WhereX and WhereY count from the window's corner, not
    // the screen's.
    pc::Window(11, 6, 20, 7);
    pc::Write("0123456789AB");
    EXPECT_EQ(Char(11, 6), '0');
    EXPECT_EQ(Char(20, 6), '9');
    EXPECT_EQ(Char(11, 7), 'A');
    EXPECT_EQ(Char(21, 6), ' ');
    pc::WriteLn();
    pc::Write("Z");
    EXPECT_EQ(Char(11, 6), 'A') << "the window scrolled inside itself";
    EXPECT_EQ(Char(11, 7), 'Z');
    EXPECT_EQ(pc::WhereX(), 2);
    EXPECT_EQ(pc::WhereY(), 2);
}

// A backspace steps back without erasing and stops at the window's left edge.
TEST_F(ConsoleTest, BackspaceStopsAtTheWindowsLeftEdge) {
    Start();
    pc::Window(11, 6, 20, 7);
    // After AB the cursor is in window column 3. Two backspaces reach column 1 and the third has
    // no effect, so X replaces A while B stays.
    pc::Write("AB\b\b\bX");
    EXPECT_EQ(Char(10, 6), ' ');
    EXPECT_EQ(Char(11, 6), 'X');
    EXPECT_EQ(Char(12, 6), 'B');
    EXPECT_EQ(pc::WhereX(), 2);
}

TEST_F(ConsoleTest, GraphicsModeAtStartBecomesColourText) {
    pc::PcSettings s;
    s.videoMode = 0x10;
    pc::StartPc(s, &host, 1000);
    pc::StartConsole();
    EXPECT_EQ(pc::BiosGetMode(), 3);
    EXPECT_EQ(pc::LastMode(), 3);
}

TEST_F(ConsoleTest, ReadKeyGivesExtendedKeysInTwoCalls) {
    Start();
    // PushKey takes the character, then the scan code. Character 0 marks an extended key: ReadKey
    // returns the 0 first and keeps 0x3B for the next call, and KeyPressed must stay true in
    // between.
    pc::PushKey(0, 0x3B);
    pc::PushKey('a', 0x1E);
    EXPECT_TRUE(pc::KeyPressed());
    EXPECT_EQ(pc::ReadKey(), 0);
    EXPECT_TRUE(pc::KeyPressed());
    EXPECT_EQ(pc::ReadKey(), 0x3B);
    EXPECT_EQ(pc::ReadKey(), 'a');
}

using ConsoleDeathTest = ConsoleTest;

TEST_F(ConsoleDeathTest, CtrlCAtAWriteEndsWith255) {
    EXPECT_EXIT(
        {
            Start();
            pc::PushKey(3, 0x2E);
            pc::Write("never");
        },
        ::testing::ExitedWithCode(255), "");
}

TEST_F(ConsoleDeathTest, CtrlCAtAKeyReadEndsWith255) {
    EXPECT_EXIT(
        {
            Start();
            pc::PushKey(3, 0x2E);
            pc::ReadKey();
        },
        ::testing::ExitedWithCode(255), "");
}

// At the finish the host sees ^C on the screen and the cursor on the next line.
class ScreenReportingHost : public testsupport::RecordingHost {
  public:
    // The child's memory is lost to the parent when it exits, so the screen state goes to stderr,
    // where EXPECT_EXIT matches it.
    void Finish(int) override {
        std::string row;
        for (int col = 0; col < 4; ++col)
            row += static_cast<char>(pc::Video().text[(2 * 80 + col) * 2]);
        int r, c;
        uint8_t s, e;
        pc::BiosGetCursor(r, c, s, e);
        fprintf(stderr, "row3=[%s] cursor=%d,%d\n", row.c_str(), c + 1, r + 1);
    }
};

// The text ab fills columns 1 and 2 of row 3 and ^C columns 3 and 4, the four cells Finish prints.
// The line end then puts the cursor at column 1 of row 4.
TEST(ConsoleBreakDeathTest, CtrlCLeavesCaretCAndALineEnd) {
    EXPECT_EXIT(
        {
            ScreenReportingHost host;
            pc::StartPc(pc::PcSettings{}, &host, 1000);
            pc::StartConsole();
            pc::GotoXY(1, 3);
            pc::Write("ab");
            pc::PushKey(3, 0x2E);
            pc::Write("never");
        },
        ::testing::ExitedWithCode(255), "row3=\\[ab\\^C\\] cursor=1,4");
}

}  // namespace
