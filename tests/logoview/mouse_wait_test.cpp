/*
 * Checks driver detection, cursor handling and the wait for a key or click against a simulated PC
 * whose state is global and restarted for each case. The wait tests attach a host whose Poll is
 * called from inside the wait, so keys and clicks can arrive at a chosen poll number on one
 * thread. There the PC and console start first, then the wait's state and the mouse, and the
 * user's script is attached last.
 */
#include "logoview/mouse_wait.h"

#include <gtest/gtest.h>

#include <functional>

#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/pc.h"
#include "tests/logoview/viewer_harness.h"

namespace {

using logoview::MouseWait;

struct DriverCase {
    const char* name;
    pc::MouseSetting setting;
    bool present;
};

TEST(MouseDriverPresent, VectorSetAndNotABareIret) {
    const DriverCase cases[] = {
        {"driver", pc::MouseSetting::On, true},
        {"vector 0", pc::MouseSetting::None, false},
        {"bare IRET", pc::MouseSetting::Iret, false},
    };
    for (const DriverCase& c : cases) {
        pc::PcSettings settings;
        settings.mouse = c.setting;
        harness::StartAfresh(settings);
        logoview::MouseRecord record;
        // Detection is tried on a record of its own first, then again through StartMouse, which
        // keeps its finding in the shared state.
        EXPECT_EQ(logoview::MouseDriverPresent(record), c.present) << c.name;
        logoview::StartMouse();
        EXPECT_EQ(MouseWait().MouseFound, c.present) << c.name;
        // Without a driver nothing reaches it.
        EXPECT_EQ(pc::Mouse().reset, c.present) << c.name;
    }
}

TEST(StartMouse, FitsTheWindowShowsTheCursorAndSetsTheTextCursor) {
    harness::StartAfresh();
    logoview::StartMouse();
    const pc::MouseState& m = pc::Mouse();
    EXPECT_EQ(m.minX, 0);
    // The driver counts eight units to a text cell: column 79 x 8 = 632, and row 24 x 8 = 192
    // below.
    EXPECT_EQ(m.maxX, 632);
    EXPECT_EQ(m.minY, 0);
    EXPECT_EQ(m.maxY, 192);
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.y, 0);
    EXPECT_TRUE(pc::MouseCursorShown());
    EXPECT_EQ(m.cursorType, 0);
    // The text cursor ANDs the cell with the first mask and XORs it with the second. The character
    // byte survives, and an attribute of 07 becomes 07 ^ 77 = 70, the colours swapped.
    EXPECT_EQ(m.screenMask, 0x77FF);
    EXPECT_EQ(m.cursorMask, 0x7700);
    // The show is recorded for the window; the hides name a record never shown.
    EXPECT_TRUE(MouseWait().WindowMouse.CursorShown);
    EXPECT_FALSE(MouseWait().DriverMouse.CursorShown);
    EXPECT_EQ(MouseWait().ClickStatus.PressCount, 0);
}

TEST(MouseShowCursor, OnlyChangesReachTheDriver) {
    harness::StartAfresh();
    logoview::MouseRecord record;
    // The fresh record already counts as hidden, so this hide is dropped and the counter stays at
    // -1. Passing it on would lower the counter, and one show would no longer make the cursor
    // visible.
    logoview::MouseShowCursor(false, record);
    EXPECT_EQ(pc::Mouse().showCounter, -1);
    logoview::MouseShowCursor(true, record);
    logoview::MouseShowCursor(true, record);
    EXPECT_EQ(pc::Mouse().showCounter, 0);
    logoview::MouseShowCursor(false, record);
    EXPECT_EQ(pc::Mouse().showCounter, -1);
}

TEST(SmallerAndLargerOf, Signed) {
    EXPECT_EQ(logoview::SmallerOf(-3, 2), -3);
    EXPECT_EQ(logoview::LargerOf(-3, 2), 2);
    EXPECT_EQ(logoview::SmallerOf(5, 5), 5);
}

// A host that acts on the n-th poll, as a user would during the wait.
class ScriptedHost : public pc::NullHost {
  public:
    std::function<void(int)> onPoll;
    int polls = 0;
    // Counts before calling, so the script sees the first poll as 1. The check for an empty
    // function allows polls before a script is attached.
    void Poll(int) override {
        ++polls;
        if (onPoll) onPoll(polls);
    }
};

// The last field tells the two endings apart: a click ends the wait after the release, a key ends
// it even with a button down.
struct WaitCase {
    const char* name;
    std::function<void(int)> user;  // by poll number
    uint8_t result;
    bool buttonsUp;  // every button released when the wait ends
};

TEST(WaitKeyOrClick, KeysAndClicks) {
    const WaitCase cases[] = {
        {"a key",
         [](int n) {
             if (n == 3) pc::PushKey('x', 0x2D);
         },
         'x', true},
        {"an extended key gives its scan code",
         [](int n) {
             if (n == 3) pc::PushKey(0, 59);
         },
         59, true},
        {"a right click once the button is up",
         [](int n) {
             if (n == 3) pc::MouseButton(1, true);
             if (n == 40) pc::MouseButton(1, false);
         },
         logoview::ClickKey, true},
        {"a key with a button held: no wait for the release",
         [](int n) {
             if (n == 3) {
                 pc::MouseButton(0, true);
                 pc::PushKey('k', 0x25);
             }
         },
         'k', false},
    };
    for (const WaitCase& c : cases) {
        ScriptedHost host;
        // The PC is given the address of a host that lives for one loop pass, so the restart with
        // a null host at the end of the pass must come before that host is destroyed.
        pc::StartPc({}, &host, logoview::LogoshowHeapBytes);
        pc::StartConsole();
        logoview::StartMouseWait();
        logoview::StartMouse();
        host.onPoll = c.user;
        EXPECT_EQ(logoview::WaitKeyOrClick(), c.result) << c.name;
        EXPECT_EQ(pc::Mouse().buttons == 0, c.buttonsUp) << c.name;
        // The key that ended the wait must have been taken out of the buffer, not just looked at.
        EXPECT_TRUE(pc::KeyBufferEmpty()) << c.name;
        pc::StartPc({}, nullptr, logoview::LogoshowHeapBytes);
    }
}

TEST(WaitKeyOrClick, WithoutADriverOnlyAKeyEndsIt) {
    ScriptedHost host;
    pc::PcSettings settings;
    settings.mouse = pc::MouseSetting::None;
    pc::StartPc(settings, &host, logoview::LogoshowHeapBytes);
    pc::StartConsole();
    logoview::StartMouseWait();
    logoview::StartMouse();
    host.onPoll = [](int n) {
        if (n == 2) pc::MouseButton(0, true);
        if (n == 3) pc::MouseButton(0, false);
        if (n == 30) pc::PushKey('q', 0x10);
    };
    EXPECT_EQ(logoview::WaitKeyOrClick(), 'q');
    // The click at polls 2 and 3 did not end the wait; it lasted until the key came at poll 30.
    EXPECT_GE(host.polls, 30);
    pc::StartPc({}, nullptr, logoview::LogoshowHeapBytes);
}

}  // namespace
