#include <gtest/gtest.h>

#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/pc.h"
#include "pc/regs.h"
#include "tests/support/recording_host.h"

namespace {

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override { pc::StartPc(pc::PcSettings{}, &host, 0); }
    // Loads the registers, calls interrupt 33h and returns them as the driver left them; ax
    // selects the function on entry.
    pc::Regs Mouse(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
        pc::Regs r;
        r.ax = ax;
        r.bx = bx;
        r.cx = cx;
        r.dx = dx;
        pc::Intr(0x33, r);
        return r;
    }
    testsupport::RecordingHost host;
};

TEST_F(InputTest, KeyWaitingYieldsOnlyWhenEmpty) {
    // The first empty test after the start does not wait; the next one does.
    EXPECT_FALSE(pc::BiosKeyWaiting());
    EXPECT_FALSE(pc::BiosKeyWaiting());
    pc::PushKey(0, 0x48);
    EXPECT_TRUE(pc::BiosKeyWaiting());
    EXPECT_EQ(host.polls, (std::vector<int>{0, 10, 0}));
    pc::KeyPair k = pc::BiosReadKey();
    EXPECT_EQ(k.ch, 0);
    EXPECT_EQ(k.scan, 0x48);
}

TEST_F(InputTest, BiosCallsGivePairsInOrder) {
    pc::PushKey('A', 0x1E);
    pc::PushKey(0, 0x3B);
    pc::Regs r;
    r.ax = 0x0100;
    pc::Intr(0x16, r);
    // 0x40 is the zero flag: clear when a key waits, set when the buffer is empty.
    EXPECT_EQ(r.flags & 0x40, 0);
    // The scan code is in the high byte and the character in the low one: 0x1E and 'A' (0x41).
    EXPECT_EQ(r.ax, 0x1E41) << "the test shows the key without taking it";
    r.ax = 0x0000;
    pc::Intr(0x16, r);
    EXPECT_EQ(r.ax, 0x1E41);
    r.ax = 0x0000;
    pc::Intr(0x16, r);
    EXPECT_EQ(r.ax, 0x3B00);
    r.ax = 0x0100;
    pc::Intr(0x16, r);
    EXPECT_NE(r.flags & 0x40, 0);
}

TEST_F(InputTest, FullBufferDropsKeys) {
    // Offers five keys too many; the count below shows that the surplus is dropped.
    for (int i = 0; i < pc::KeyBufferSize + 5; ++i)
        pc::PushKey(static_cast<uint8_t>('a' + i % 26), 0);
    int n = 0;
    while (!pc::KeyBufferEmpty()) {
        pc::BiosReadKey();
        ++n;
    }
    EXPECT_EQ(n, pc::KeyBufferSize);
}

TEST_F(InputTest, ResetCentresAndHides) {
    pc::Regs r = Mouse(0);
    EXPECT_EQ(r.ax, 0xFFFF);
    EXPECT_EQ(r.bx, 2);
    r = Mouse(3);
    // The centre of a 640 by 200 area.
    EXPECT_EQ(r.cx, 320);
    EXPECT_EQ(r.dx, 100);
    EXPECT_FALSE(pc::MouseCursorShown());
    Mouse(1);
    EXPECT_TRUE(pc::MouseCursorShown());
    // A second show must not need a second hide.
    Mouse(1);
    Mouse(2);
    EXPECT_FALSE(pc::MouseCursorShown()) << "show does not count above zero";
}

TEST_F(InputTest, MotionIsClampedToTheRanges) {
    Mouse(0);
    // After a reset the ranges end in the last pixel of the last text cell.
    pc::MouseMove(10000, 10000);
    pc::Regs last = Mouse(3);
    EXPECT_EQ(last.cx, 639);
    EXPECT_EQ(last.dx, 199);
    Mouse(4, 0, 319, 103);
    pc::MouseMove(3 * 8, -1 * 8);
    pc::Regs r = Mouse(3);
    EXPECT_EQ(r.cx, 319 + 24);
    EXPECT_EQ(r.dx, 103 - 8);
    Mouse(7, 0, 632, 0);
    Mouse(8, 0, 192, 0);
    pc::MouseMove(10000, 10000);
    r = Mouse(3);
    EXPECT_EQ(r.cx, 632);
    EXPECT_EQ(r.dx, 192);
    Mouse(4, 0, 0xFFF0, 5);  // negative x
    r = Mouse(3);
    EXPECT_EQ(r.cx, 0);
}

TEST_F(InputTest, PressAndReleaseCountsClearOnQuery) {
    Mouse(0);
    pc::MouseButton(1, true);
    pc::MouseButton(1, false);
    pc::MouseButton(1, true);
    pc::Regs r = Mouse(5, 1);
    EXPECT_EQ(r.bx, 2);
    // ax holds the buttons now down, bit 1 for button 1, while bx holds the count.
    EXPECT_EQ(r.ax, 2) << "right button held";
    EXPECT_EQ(Mouse(5, 1).bx, 0) << "the query cleared the count";
    EXPECT_EQ(Mouse(5, 0).bx, 0) << "counts are per button";
    EXPECT_EQ(Mouse(6, 1).bx, 1);
    EXPECT_EQ(Mouse(6, 1).bx, 0);
    pc::MouseButton(1, false);
    r = Mouse(6, 1);
    EXPECT_EQ(r.bx, 1);
    EXPECT_EQ(r.ax, 0);
    EXPECT_EQ(Mouse(5, 3).bx, 0) << "an unknown button has no presses";
}

// A click shorter than the time between two looks at the button state (a
// touchpad tap): the state shows the press once, as it shows a held button,
// and the counts stay those of the presses and releases.
TEST_F(InputTest, APressLetGoBeforeAnyLookShowsOnceInTheButtonState) {
    Mouse(0);
    pc::MouseButton(0, true);
    pc::MouseButton(0, false);
    EXPECT_EQ(Mouse(3).bx, 1) << "the press is seen";
    EXPECT_EQ(Mouse(3).bx, 0) << "and seen only once";
    pc::Regs press = Mouse(5, 0);
    EXPECT_EQ(press.bx, 1);
    EXPECT_EQ(press.ax, 0) << "the counts' calls give the state as it is";
    EXPECT_EQ(Mouse(6, 0).bx, 1);

    // Held across a look, the button shows while it is down and not after.
    pc::MouseButton(1, true);
    EXPECT_EQ(Mouse(3).bx, 2);
    pc::MouseButton(1, false);
    EXPECT_EQ(Mouse(3).bx, 0) << "a press already seen is not shown again";

    // A press the program took from the press count is seen too.
    pc::MouseButton(1, true);
    pc::MouseButton(1, false);
    EXPECT_EQ(Mouse(5, 1).bx, 2) << "the press held across the look and this one";
    EXPECT_EQ(Mouse(3).bx, 0);

    // Both buttons tapped: both show; a reset forgets a press not yet seen.
    pc::MouseButton(0, true);
    pc::MouseButton(0, false);
    pc::MouseButton(1, true);
    pc::MouseButton(1, false);
    EXPECT_EQ(Mouse(3).bx, 3);
    pc::MouseButton(0, true);
    pc::MouseButton(0, false);
    Mouse(0);
    EXPECT_EQ(Mouse(3).bx, 0);
}

TEST_F(InputTest, TextCursorIsKept) {
    Mouse(0);
    Mouse(0x0A, 0, 0x77FF, 0x7700);
    EXPECT_EQ(pc::Mouse().cursorType, 0);
    EXPECT_EQ(pc::Mouse().screenMask, 0x77FF);
    // bx picks the cursor type; cx and dx are its two masks.
    Mouse(0x0A, 1, 6, 7);
    EXPECT_EQ(pc::Mouse().cursorType, 1);
    EXPECT_EQ(pc::Mouse().cursorMask, 7);
}

TEST(NoMouse, DriverCallsChangeNothing) {
    pc::PcSettings s;
    s.mouse = pc::MouseSetting::None;
    pc::StartPc(s, nullptr, 0);
    pc::Regs r;
    r.ax = 0;
    pc::Intr(0x33, r);
    // ax staying 0 after a reset tells the program that no mouse driver is there.
    EXPECT_EQ(r.ax, 0);
    pc::MouseButton(0, true);
    r.ax = 5;
    r.bx = 0;
    pc::Intr(0x33, r);
    EXPECT_EQ(r.bx, 0);
}

}  // namespace
