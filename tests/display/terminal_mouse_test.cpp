// xterm mouse reports into the int 33h driver's state.
#include <gtest/gtest.h>

#include <string>

#include "display/terminal/keydecode.h"
#include "display/terminal/mouse.h"
#include "pc/mouse.h"
#include "pc/pc.h"
#include "pc/regs.h"

namespace display {
namespace {

// Where a reset puts the driver's pointer on a 25-row text screen.
constexpr int CentreX = 320, CentreY = 100;

class TerminalMouse : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::StartPc(pc::PcSettings{}, nullptr, 100000);
        pc::Regs r;
        r.ax = 0;  // reset: reporting is on only for a reset driver
        pc::Int33(r);
        StartTermMouse(mouse);
    }

    void Report(const std::string& bytes) {
        TermInput in;
        ASSERT_EQ(DecodeTermInput(bytes, false, in), bytes.size()) << bytes.substr(1);
        ASSERT_EQ(in.kind, TermInputKind::Mouse);
        ApplyMouseReport(mouse, in.mouse);
    }

    static pc::Regs Call(uint16_t function, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
        pc::Regs r;
        r.ax = function;
        r.bx = bx;
        r.cx = cx;
        r.dx = dx;
        pc::Int33(r);
        return r;
    }

    TermMouseState mouse;
};

// The first report, a press among them, only gives the terminal's cell: the
// driver's pointer stays where the program has it, so the press is a click
// there and no motion.
TEST_F(TerminalMouse, FirstReportOnlyGivesTheCell) {
    Report("\x1b[<0;11;6M");
    EXPECT_EQ(pc::Mouse().x, CentreX);
    EXPECT_EQ(pc::Mouse().y, CentreY);
    pc::Regs press = Call(5, 0);
    EXPECT_EQ(press.bx, 1);
    EXPECT_EQ(press.cx, CentreX);
    EXPECT_EQ(press.dx, CentreY);
}

TEST_F(TerminalMouse, MotionIsEightPixelsPerCell) {
    Report("\x1b[<35;11;6M");
    Report("\x1b[<35;14;4M");
    EXPECT_EQ(pc::Mouse().x, CentreX + 3 * 8);
    EXPECT_EQ(pc::Mouse().y, CentreY - 2 * 8);
}

// Once the cell is lost (a new window size, a continue after a stop), the
// next report gives it again without motion; motion from there counts.
TEST_F(TerminalMouse, LostCellIsGivenAgainWithoutMotion) {
    Report("\x1b[<35;11;6M");
    Report("\x1b[<35;12;6M");
    LoseMouseCell(mouse);
    Report("\x1b[<35;60;20M");
    EXPECT_EQ(pc::Mouse().x, CentreX + 8);
    EXPECT_EQ(pc::Mouse().y, CentreY);
    Report("\x1b[<35;60;21M");
    EXPECT_EQ(pc::Mouse().y, CentreY + 8);
}

// A program that puts the pointer back at the centre sees the next motion
// from there, as a DOS mouse's counts would give it.
TEST_F(TerminalMouse, MotionAfterRecentringIsRelative) {
    Report("\x1b[<35;60;20M");
    Call(4, 0, 319, 103);
    Report("\x1b[<35;60;23M");
    EXPECT_EQ(pc::Mouse().x, 319);
    EXPECT_EQ(pc::Mouse().y, 103 + 24);
}

TEST_F(TerminalMouse, PressAndReleaseCountWithPositions) {
    Report("\x1b[<35;3;4M");
    Report("\x1b[<0;3;4M");
    pc::Regs held = Call(3);
    EXPECT_EQ(held.bx, 1);
    Report("\x1b[<32;5;4M");  // drag
    Report("\x1b[<0;5;4m");
    pc::Regs press = Call(5, 0);
    EXPECT_EQ(press.bx, 1);
    EXPECT_EQ(press.cx, CentreX);
    EXPECT_EQ(press.dx, CentreY);
    pc::Regs release = Call(6, 0);
    EXPECT_EQ(release.bx, 1);
    EXPECT_EQ(release.cx, CentreX + 2 * 8);
    EXPECT_EQ(release.ax & 7, 0);  // nothing held afterwards
    EXPECT_EQ(Call(5, 0).bx, 0);   // the query cleared the count
}

TEST_F(TerminalMouse, RightAndMiddleAreTheDriversButtonsOneAndTwo) {
    Report("\x1b[<2;1;1M");
    Report("\x1b[<1;1;1M");
    EXPECT_EQ(pc::Mouse().buttons, 0b110);
    Report("\x1b[<2;1;1m");
    EXPECT_EQ(pc::Mouse().buttons, 0b100);
    EXPECT_EQ(Call(5, 1).bx, 1);
    EXPECT_EQ(Call(6, 1).bx, 1);
    EXPECT_EQ(Call(5, 2).bx, 1);
}

// A terminal may repeat a press (a release lost outside the window); it is
// not a second click. An X10 release lets go of whatever is held.
TEST_F(TerminalMouse, RepeatedPressAndAnonymousRelease) {
    Report("\x1b[<0;2;2M");
    Report("\x1b[<0;2;2M");
    EXPECT_EQ(Call(5, 0).bx, 1);
    Report("\x1b[M#\"\"");
    EXPECT_EQ(pc::Mouse().buttons, 0);
    EXPECT_EQ(Call(6, 0).bx, 1);
}

TEST_F(TerminalMouse, ReleaseOfAButtonNeverPressedIsIgnored) {
    Report("\x1b[<0;2;2m");
    EXPECT_EQ(Call(6, 0).bx, 0);
}

TEST_F(TerminalMouse, ReleasingHeldButtonsWhenReportingStops) {
    Report("\x1b[<0;2;2M");
    ReleaseHeldButtons(mouse);
    EXPECT_EQ(pc::Mouse().buttons, 0);
    EXPECT_EQ(Call(6, 0).bx, 1);
}

TEST_F(TerminalMouse, WheelOnlyMoves) {
    Report("\x1b[<35;2;2M");
    Report("\x1b[<64;4;2M");
    EXPECT_EQ(pc::Mouse().buttons, 0);
    EXPECT_EQ(pc::Mouse().x, CentreX + 2 * 8);
}

}  // namespace
}  // namespace display
