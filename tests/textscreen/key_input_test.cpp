/*
 * Checks how ReadKeyCode turns typed keys, mouse motion and buttons into single codes, and which
 * of them wins when several are there at once. Tests put input straight into the PC's key buffer
 * or schedule it as timed steps on host, then read the codes back one call at a time. A second
 * read often proves the first one left nothing behind, or left a waiting key in place. Time is
 * virtual, so the recorded delays show each button pause, and host.exhausted tells a code from the
 * script apart from the Esc keys sent when a wait goes on too long.
 */
#include "textscreen/key_input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "textscreen/key_codes.h"
#include "toolkit_fixture.h"

namespace textscreen_test {
namespace {

using namespace textscreen;

// What the test hooks saw; cleared by each fixture.
struct HookLog {
    int calls = 0;
    std::vector<bool> keyWaiting;  // the buffer at each call
};
// The hooks are plain functions without arguments, so what they see has to go through this shared
// object.
HookLog hookLog;

void CountingHook() {
    ++hookLog.calls;
    hookLog.keyWaiting.push_back(!pc::KeyBufferEmpty());
}

// Moves the mouse three rows down and types a key, on its first call only.
void MoveAndTypeHook() {
    // The count is tested before it goes up, so only the call that finds 0 acts; later ones just
    // count.
    if (hookLog.calls++ == 0) {
        pc::MouseMove(0, 3 * 8);
        pc::PushKey('k', 0x25);
    }
}

class KeyInputTest : public ToolkitTest {
  protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        hookLog = HookLog();
    }
    // May be called several times in one test, as the loops over mouse settings do.
    void StartWithMouse(pc::MouseSetting mouse) {
        pc::PcSettings settings;
        settings.mouse = mouse;
        Start(settings);
    }
};

TEST_F(KeyInputTest, StartUpFindsTheMouse) {
    // Only the first setting counts as a mouse, with a slack of 1; the other two must both leave
    // the slack at 0.
    struct {
        const char* name;
        pc::MouseSetting mouse;
        bool available;
        int slack;
    } cases[] = {{"Driver", pc::MouseSetting::On, true, 1},
                 {"NoVector", pc::MouseSetting::None, false, 0},
                 {"BareReturn", pc::MouseSetting::Iret, false, 0}};
    for (const auto& c : cases) {
        StartWithMouse(c.mouse);
        EXPECT_EQ(MouseAvailable(), c.available) << c.name;
        EXPECT_EQ(MouseSlack(), c.slack) << c.name;
        EXPECT_EQ(KeyInput().IdleHook, nullptr) << c.name;
    }
}

struct KeyCase {
    const char* name;
    std::vector<std::pair<uint8_t, uint8_t>> keys;  // (character, scan) pairs typed
    uint8_t want;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class TypedKeyTest : public KeyInputTest, public ::testing::WithParamInterface<KeyCase> {};

// Each row runs without and with a mouse, since the keyboard's codes must not depend on it. The
// empty buffer at the end shows that dropped keys were taken out too.
TEST_P(TypedKeyTest, GivesTheKeyCode) {
    for (pc::MouseSetting mouse : {pc::MouseSetting::None, pc::MouseSetting::On}) {
        StartWithMouse(mouse);
        for (auto [ch, scan] : GetParam().keys) pc::PushKey(ch, scan);
        EXPECT_EQ(ReadKeyCode(), GetParam().want)
            << (mouse == pc::MouseSetting::On ? "mouse" : "none");
        EXPECT_TRUE(pc::KeyBufferEmpty());
    }
}

// A key with a character gives that character, whatever its scan code. With character 0 the
// expected code is scan + 128: F1 is 59 + 128 = 187, Up 72 + 128 = 200. For F12, 134 + 128 would
// not fit in a byte, and 140 is expected. In the last row three extended keys are dropped in one
// read before 60 + 128 = 188 comes.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypedKeyTest,
    ::testing::Values(KeyCase{"Letter", {{'a', 0x1E}}, 'a'}, KeyCase{"Enter", {{13, 0x1C}}, 13},
                      KeyCase{"F1", {{0, 59}}, 187}, KeyCase{"Up", {{0, 72}}, 200},
                      KeyCase{"AltD", {{0, 32}}, 160}, KeyCase{"CtrlHome", {{0, 119}}, 247},
                      KeyCase{"F12", {{0, 134}}, 140},
                      KeyCase{"TypedCharacterLikeAMouseCode", {{133, 0}}, 133},
                      KeyCase{"CtrlTwoIsDroppedForTheNextKey", {{0, 3}, {'x', 0x2D}}, 'x'},
                      KeyCase{"DroppedRunThenExtended", {{0, 3}, {0, 76}, {0, 200}, {0, 60}}, 188}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyInputTest, WaitsForAKeyTypedLater) {
    host.Key('q', 0x10, 500);
    EXPECT_EQ(ReadKeyCode(), 'q');
    // The clock starts from the fixture's set-up, so reaching 500 ms shows that the read really
    // waited for the key.
    EXPECT_GE(host.nowMs, 500);
    EXPECT_FALSE(host.exhausted);
}

TEST_F(KeyInputTest, IdleHookRunsOnEveryTurnEvenWithAKeyWaiting) {
    SetIdleHook(CountingHook);
    pc::PushKey('a', 0x1E);
    EXPECT_EQ(ReadKeyCode(), 'a');
    EXPECT_EQ(hookLog.calls, 1);

    host.Key('b', 0x30, 300);
    EXPECT_EQ(ReadKeyCode(), 'b');
    // At 10 ms a poll, 300 ms make about 30 turns; the bound is loose so that it does not pin the
    // exact number.
    EXPECT_GT(hookLog.calls, 10);
    // Entry 0 is the read of 'a'; entry 1 is the first turn of this read, before 'b' was typed.
    EXPECT_FALSE(hookLog.keyWaiting[1]);

    // An extended key that is dropped is followed without the hook.
    int calls = hookLog.calls;
    pc::PushKey(0, 3);
    pc::PushKey('c', 0x2E);
    EXPECT_EQ(ReadKeyCode(), 'c');
    EXPECT_EQ(hookLog.calls, calls + 1);

    SetIdleHook(nullptr);
    pc::PushKey('d', 0x20);
    EXPECT_EQ(ReadKeyCode(), 'd');
    EXPECT_EQ(hookLog.calls, calls + 1);
}

TEST_F(KeyInputTest, HookThenMouseThenKeyboard) {
    // The hook's motion is seen in the same turn, and wins over its key.
    SetIdleHook(MoveAndTypeHook);
    EXPECT_EQ(ReadKeyCode(), MouseDown);
    EXPECT_EQ(hookLog.calls, 1);
    // The key typed by the hook stayed in the buffer behind the motion. The hook runs again here
    // but no longer moves the mouse.
    EXPECT_EQ(ReadKeyCode(), 'k');
}

struct MotionCase {
    const char* name;
    int slack;
    int dx, dy;  // cells
    int want;    // -1: no code, the key typed after it comes instead
};

void PrintTo(const MotionCase& c, std::ostream* os) {
    *os << c.name;
}

class MouseMotionTest : public KeyInputTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(MouseMotionTest, DeadZonesDecide) {
    const MotionCase& c = GetParam();
    MouseSlack() = static_cast<int16_t>(c.slack);
    // The 'z' ends the wait when the motion gives no code. When it gives one, 'z' must come from
    // the second read, which shows that one motion makes one code.
    host.Move(c.dx, c.dy).Key('z', 0x2C, 100);
    int want = c.want < 0 ? 'z' : c.want;
    EXPECT_EQ(ReadKeyCode(), want);
    if (c.want >= 0) {
        EXPECT_EQ(ReadKeyCode(), 'z');
    }
    EXPECT_FALSE(host.exhausted);
}

// The rows sit on both sides of each limit. To the right it takes slack + 2 cells (5 at slack 3, 3
// at slack 1), to the left just slack cells (3 and 1). At slack 3, three rows down or a single row
// up are enough. A vertical motion wins over a horizontal one, however far the latter goes.
INSTANTIATE_TEST_SUITE_P(Motions, MouseMotionTest,
                         ::testing::Values(MotionCase{"DownThreeRows", 3, 0, 3, MouseDown},
                                           MotionCase{"DownTwoRowsIsStill", 3, 0, 2, -1},
                                           MotionCase{"UpOneRow", 3, 0, -1, MouseUp},
                                           MotionCase{"UpFarther", 3, 0, -6, MouseUp},
                                           MotionCase{"RightFiveCells", 3, 5, 0, MouseRight},
                                           MotionCase{"RightFourCellsIsStill", 3, 4, 0, -1},
                                           MotionCase{"LeftThreeCells", 3, -3, 0, MouseLeft},
                                           MotionCase{"LeftTwoCellsIsStill", 3, -2, 0, -1},
                                           MotionCase{"RightThreeWithSlackOne", 1, 3, 0,
                                                      MouseRight},
                                           MotionCase{"RightTwoWithSlackOneIsStill", 1, 2, 0, -1},
                                           MotionCase{"LeftOneWithSlackOne", 1, -1, 0, MouseLeft},
                                           MotionCase{"DownWinsOverRight", 3, 9, 3, MouseDown},
                                           MotionCase{"UpWinsOverLeft", 3, -9, -1, MouseUp}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyInputTest, ThePointerGoesBackToTheCentreAtEveryCall) {
    host.Move(0, 3);
    EXPECT_EQ(ReadKeyCode(), MouseDown);
    // Were the pointer still three rows down, this read would give MouseDown again instead of
    // waiting for the key.
    host.Key('n', 0x31, 100);
    EXPECT_EQ(ReadKeyCode(), 'n');
    uint8_t button;
    int col, row;
    ReadMouse(button, col, row);
    EXPECT_EQ(col, 39);
    EXPECT_EQ(row, 12);
    // The last pixel of the centre cell in both directions: 39 * 8 + 7 = 319 and 12 * 8 + 7 = 103.
    EXPECT_EQ(pc::Mouse().x, 319);
    EXPECT_EQ(pc::Mouse().y, 103);
}

TEST_F(KeyInputTest, AMouseCodeComesBeforeAWaitingKey) {
    // The key is pushed before the motion, so the order of arrival cannot be what puts the mouse
    // code first.
    host.Then(50, [] {
        pc::PushKey('w', 0x11);
        pc::MouseMove(0, 3 * 8);
    });
    EXPECT_EQ(ReadKeyCode(), MouseDown);
    EXPECT_FALSE(pc::KeyBufferEmpty());
    EXPECT_EQ(ReadKeyCode(), 'w');
}

struct ClickCase {
    const char* name;
    int button;
    uint8_t want;
};

void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class MouseClickTest : public KeyInputTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MouseClickTest, OneClickOneCodeAfterThePause) {
    host.Click(GetParam().button).Key('y', 0x15, 400);
    EXPECT_EQ(ReadKeyCode(), GetParam().want);
    EXPECT_EQ(host.delays, std::vector<int>{MouseButtonPauseMs});
    // The press was drained: the next call waits for the key.
    EXPECT_EQ(ReadKeyCode(), 'y');
    EXPECT_EQ(host.delays.size(), 1u);
    EXPECT_FALSE(host.exhausted);
}

TEST_P(MouseClickTest, AClickWithinOneLookStillGivesItsCode) {
    int button = GetParam().button;
    // Press and release fall into one step, so the button is already up at the next look. Reading
    // only its current state would miss the click; the press has to be remembered.
    host.Then(50,
              [button] {
                  pc::MouseButton(button, true);
                  pc::MouseButton(button, false);
              })
        .Key('y', 0x15, 400);
    EXPECT_EQ(ReadKeyCode(), GetParam().want);
    EXPECT_EQ(host.delays, std::vector<int>{MouseButtonPauseMs});
    EXPECT_EQ(ReadKeyCode(), 'y') << "one click, one code";
    EXPECT_FALSE(host.exhausted);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MouseClickTest,
                         ::testing::Values(ClickCase{"Left", 0, MouseLeftButton},
                                           ClickCase{"Right", 1, MouseRightButton}),
                         [](const auto& info) { return std::string(info.param.name); });

// The button is never released here, so every call finds it down and gives one code after one more
// pause.
TEST_F(KeyInputTest, HoldingTheLeftButtonRepeatsOncePerCall) {
    host.Press(0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(ReadKeyCode(), MouseLeftButton) << i;
        EXPECT_EQ(host.delays.size(), static_cast<size_t>(i));
    }
}

TEST_F(KeyInputTest, BothButtonsTogetherGiveNoButtonCode) {
    // Both buttons change within one step, on the way down and up, so no look finds just one of
    // them pressed. The empty delays show that the pause is skipped along with the code.
    host.Then(50,
              [] {
                  pc::MouseButton(0, true);
                  pc::MouseButton(1, true);
              })
        .Then(300,
              [] {
                  pc::MouseButton(0, false);
                  pc::MouseButton(1, false);
              })
        .Key('x', 0x2D, 100);
    EXPECT_EQ(ReadKeyCode(), 'x');
    EXPECT_TRUE(host.delays.empty());
}

TEST_F(KeyInputTest, MotionInTheSameLookReplacesTheButton) {
    host.Then(50, [] {
        pc::MouseButton(1, true);
        pc::MouseMove(-3 * 8, 0);
    });
    EXPECT_EQ(ReadKeyCode(), MouseLeft);
    // The pause and the drain still happened for the button.
    EXPECT_EQ(host.delays, std::vector<int>{MouseButtonPauseMs});
    // Index 1 is the right button pressed above; with its press count back at 0, it cannot give a
    // late code at the next call.
    EXPECT_EQ(pc::Mouse().counts[1].presses, 0);
}

TEST_F(KeyInputTest, WithoutAMouseMotionAndButtonsAreNeverRead) {
    pc::PcSettings settings;
    settings.mouse = pc::MouseSetting::Iret;
    Start(settings);
    // A look at the mouse here would read a pointer at (0, 0): a code for up.
    host.Move(0, 5).Click(0).Key('m', 0x32, 300);
    EXPECT_EQ(ReadKeyCode(), 'm');
    // The 'm' alone would not show that the click went unread; a look at the button would have
    // left a pause here.
    EXPECT_TRUE(host.delays.empty());
}

}  // namespace
}  // namespace textscreen_test
