// A terminal larger than the PC's text screen: the screen sits in its
// middle, as the picture does, the cells around it in the border colour;
// the pointer's motion is the same wherever the screen sits, and a new
// window size moves the screen and redraws the border.
#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <csignal>
#include <ostream>

#include "pc/mouse.h"
#include "pc/pc.h"
#include "pc/regs.h"
#include "pc/video.h"
#include "terminal_pty_fixture.h"
#include "tests/support/case_name.h"

namespace display {
namespace {

class LargeTerminal : public TerminalHostOnPty {
  protected:
    // The PC's screen from the terminal's (left, top), every other cell the border.
    void ExpectScreenAt(int left, int top, long border) {
        for (int r = 0; r < term->Rows(); ++r)
            for (int c = 0; c < term->Cols(); ++c) {
                bool inside = c >= left && c < left + 80 && r >= top && r < top + 25;
                if (inside) {
                    ASSERT_EQ(term->Char(c, r), Letter(c - left, r - top)) << c << "," << r;
                    ASSERT_EQ(term->Bg(c, r), 4) << c << "," << r;
                } else {
                    ASSERT_EQ(term->Char(c, r), U' ') << c << "," << r;
                    ASSERT_EQ(term->Bg(c, r), border) << c << "," << r;
                }
            }
    }
};

struct CentreCase {
    const char* name;
    int cols, rows;
    int left, top;  // where the PC's cell (1,1) shows, from 0
};

const CentreCase CentreCases[] = {
    {"fits exactly", 80, 25, 0, 0},
    {"100 x 30", 100, 30, 10, 2},
    {"odd margins round down", 83, 28, 1, 1},
    {"wider only", 120, 25, 20, 0},
};

void PrintTo(const CentreCase& c, std::ostream* os) {
    *os << c.name;
}

class CentredScreen : public LargeTerminal, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(CentredScreen, SitsInTheMiddleOnTheBorderColour) {
    const CentreCase& c = GetParam();
    palette = TextPalette::Terminal;
    Open(c.cols, c.rows, PictureFormat::Blocks, /*handleSignals=*/true);
    pc::Video().overscan = 0x01;  // blue: ANSI 4 in the terminal's colours
    FillScreen();
    pc::BiosKeyWaiting();
    Drain();
    ExpectScreenAt(c.left, c.top, 4);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CentredScreen, ::testing::ValuesIn(CentreCases),
                         testsupport::CaseName());

// In 24-bit colour the border is the overscan register's exact colour.
TEST_F(LargeTerminal, BorderInTheExactColourWhereTheTerminalHasIt) {
    Open(100, 30, PictureFormat::Blocks, /*handleSignals=*/true);
    pc::Video().overscan = 0x3E;  // bright yellow
    FillScreen();
    pc::BiosKeyWaiting();
    Drain();
    EXPECT_EQ(term->Bg(0, 0), 0x1000000 | 0xFFFF55);
    EXPECT_EQ(term->Bg(99, 29), 0x1000000 | 0xFFFF55);
    EXPECT_EQ(term->Char(10, 2), U'a');
}

TEST_F(LargeTerminal, ResizeMovesTheScreenAndRedrawsTheBorder) {
    palette = TextPalette::Terminal;
    Open(80, 25, PictureFormat::Blocks, /*handleSignals=*/true);
    pc::Video().overscan = 0x01;
    FillScreen();
    pc::BiosKeyWaiting();
    Drain();
    ExpectScreenAt(0, 0, 4);
    if (HasFatalFailure()) return;
    ResizeTo(100, 30);
    pc::BiosKeyWaiting();
    Drain();
    ExpectScreenAt(10, 2, 4);
    if (HasFatalFailure()) return;
    ResizeTo(90, 27);
    pc::BiosKeyWaiting();
    Drain();
    ExpectScreenAt(5, 1, 4);
}

// The hardware cursor shows at its cell of the centred screen.
TEST_F(LargeTerminal, CursorFollowsTheScreen) {
    Open(100, 30, PictureFormat::Blocks, /*handleSignals=*/true);
    FillScreen();
    pc::Video().cursorCol = 5;
    pc::Video().cursorRow = 7;
    pc::BiosKeyWaiting();
    Drain();
    EXPECT_TRUE(term->cursorVisible);
    EXPECT_EQ(term->Cursor().col, 15);
    EXPECT_EQ(term->Cursor().row, 9);
}

// The driver takes the terminal's motion, not its cells: a pointer that
// starts at the centred screen's top-left cell and moves one cell right and
// down moves the driver's by one cell, as in a terminal of the screen's size.
TEST_F(LargeTerminal, PointerMotionIsTheSameWhereverTheScreenSits) {
    Open(100, 30, PictureFormat::Blocks, /*handleSignals=*/true);
    pc::Regs r;
    r.ax = 0;  // reset: reporting is on only for a reset driver
    pc::Int33(r);
    FillScreen();
    pc::BiosKeyWaiting();
    Drain();
    // The program puts its pointer at the top-left cell, then the user moves.
    r = pc::Regs{};
    r.ax = 4;
    pc::Int33(r);
    // Motion at the centred cell (1,1), then one cell right and down.
    Type("\x1b[<35;11;3M\x1b[<35;12;4M");
    for (int i = 0; i < 100 && pc::Mouse().x == 0; ++i) pc::BiosKeyWaiting();
    EXPECT_EQ(pc::Mouse().x, 8);
    EXPECT_EQ(pc::Mouse().y, 8);
}

}  // namespace
}  // namespace display
