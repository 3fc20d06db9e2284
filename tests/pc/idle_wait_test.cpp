// The waits of a program that waits for the user, on a virtual clock that
// passes as a real host sleeps: how often the host is woken, and that the
// clock's seconds, the message pause and the pause after a click keep
// their times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "pc/clock.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/pc.h"
#include "pc/regs.h"
#include "tests/support/case_name.h"

namespace {

// A poll lasts the wait it was given, or ends when input the test put on
// the timeline comes, as a terminal's poll(2) on the tty does.
class SleepingHost : public pc::NullHost {
  public:
    void Poll(int waitMs) override {
        ++polls;
        int64_t until = nowMs + std::max(waitMs, 0);
        if (waitMs > 0) {
            ++wakeUps;
            longestWaitMs = std::max(longestWaitMs, waitMs);
            // A wait that spans a 50 ms mark of the time of day would hide a new second.
            if (LocalTimeMs() / 50 != (startMs + until - 1) / 50) ++marksCrossed;
        }
        if (!inputs.empty() && inputs.front().first <= until) {
            nowMs = std::max(nowMs, inputs.front().first);
            while (!inputs.empty() && inputs.front().first <= nowMs) {
                inputs.front().second();
                inputs.pop_front();
            }
            return;
        }
        nowMs = until;
    }
    int64_t LocalTimeMs() override { return startMs + nowMs; }
    void Tone(int, int ms) override { nowMs += ms; }
    void Delay(int ms) override { nowMs += ms; }

    // Input at a virtual time, in order.
    void At(int64_t ms, std::function<void()> input) { inputs.emplace_back(ms, std::move(input)); }

    int64_t startMs = 0;  // the local time of day the run starts at
    int64_t nowMs = 0;    // virtual milliseconds since then
    int polls = 0, wakeUps = 0, longestWaitMs = 0, marksCrossed = 0;
    std::deque<std::pair<int64_t, std::function<void()>>> inputs;
};

constexpr int64_t Noon = 12 * 3600 * 1000;

pc::Regs MouseCall(uint16_t ax, uint16_t bx = 0) {
    pc::Regs r;
    r.ax = ax;
    r.bx = bx;
    pc::Intr(0x33, r);
    return r;
}

// Where in its second the run starts.
struct PhaseCase {
    const char* name;
    int64_t msIntoSecond;
};

const PhaseCase PhaseCases[] = {
    {"on a new second", 0},
    {"just after a new second", 1},
    {"mid second", 537},
    {"one ms before a new second", 999},
};

class IdleWait : public testing::TestWithParam<PhaseCase> {
  protected:
    void SetUp() override {
        host.startMs = Noon + GetParam().msIntoSecond;
        pc::StartPc(pc::PcSettings{}, &host, 0);
    }
    void TearDown() override { pc::StartPc(pc::PcSettings{}, nullptr, 0); }
    int64_t Now() { return host.LocalTimeMs(); }
    // The virtual time at which the second after the one at ms begins.
    static int64_t NextSecond(int64_t ms) { return (ms / 1000 + 1) * 1000; }

    SleepingHost host;
};

// The first waits after start-up or input are shorter: a few more wake-ups.
constexpr int GrowingWakeUps = 5;

// The viewer's wait for a key or a click: mouse queries and a key test.
TEST_P(IdleWait, AWaitThatReadsNoClockWakesTheHostAtMost5TimesASecond) {
    MouseCall(0);
    auto turn = [] {
        for (int button = 0; button < 4; ++button) MouseCall(5, static_cast<uint16_t>(button));
        return pc::BiosKeyWaiting();
    };
    while (host.nowMs < 1000) ASSERT_FALSE(turn());
    host.wakeUps = 0;
    while (host.nowMs < 11000) ASSERT_FALSE(turn());
    EXPECT_LE(host.wakeUps, 10 * 5 + 1);
    EXPECT_LE(host.longestWaitMs, pc::LongestKeyWaitMs);
}

// The browser's clock: the idle hook reads the time, the mouse is looked
// at, the keyboard tested, turn after turn; it starts after a long wait
// without the clock, as when the detailed display is switched on.
TEST_P(IdleWait, AClockPolledInTheWaitShowsEachNewSecondAtOnce) {
    MouseCall(0);
    while (host.nowMs < 1000) {
        MouseCall(3);
        ASSERT_FALSE(pc::BiosKeyWaiting());
    }
    host.wakeUps = 0;
    host.marksCrossed = 0;
    int64_t clockFrom = host.nowMs;
    int lastSecond = pc::GetTime().second;
    int64_t lastReadMs = Now();
    int seconds = 0;
    while (host.nowMs < clockFrom + 5000) {
        int second = pc::GetTime().second;
        if (second != lastSecond) {
            ++seconds;
            int64_t changedAt = NextSecond(lastReadMs);
            EXPECT_EQ(second, (lastSecond + 1) % 60) << "a second was skipped";
            EXPECT_LE(Now() - changedAt, 50) << "second " << second << " shown late";
            lastSecond = second;
        }
        lastReadMs = Now();
        MouseCall(3);
        ASSERT_FALSE(pc::BiosKeyWaiting());
    }
    EXPECT_GE(seconds, 4);
    EXPECT_LE(host.wakeUps, 5 * 20 + 1);
    EXPECT_EQ(host.marksCrossed, 0);
}

// The viewer's pause after a message: three waits for the second to change.
TEST_P(IdleWait, TheMessagePauseEndsOnTheThirdNewSecond) {
    int64_t start = Now();
    for (int i = 0; i < 3; ++i) {
        const int second = pc::GetTime().second;
        while (pc::GetTime().second == second) ASSERT_FALSE(pc::BiosKeyWaiting());
    }
    int64_t third = NextSecond(start) + 2000;
    EXPECT_GE(Now(), third);
    EXPECT_LE(Now() - third, 50);
}

INSTANTIATE_TEST_SUITE_P(Phases, IdleWait, testing::ValuesIn(PhaseCases), testsupport::CaseName{});

// Input while the program has long been waiting: the wait ends when it
// comes, and the waits after it start short again.
struct InputCase {
    const char* name;
    std::function<void()> input;
};

const InputCase InputCases[] = {
    {"a key", [] { pc::PushKey('a', 0x1E); }},
    {"mouse motion", [] { pc::MouseMove(8, 0); }},
    {"a button", [] { pc::MouseButton(0, true); }},
};

class IdleInput : public testing::TestWithParam<InputCase> {};

TEST_P(IdleInput, EndsTheWaitAndTheNextWaitsAreShort) {
    SleepingHost host;
    host.startMs = Noon;
    pc::StartPc(pc::PcSettings{}, &host, 0);
    MouseCall(0);
    constexpr int64_t InputAt = 1003;
    host.At(InputAt, GetParam().input);
    while (host.nowMs < InputAt) {
        pc::BiosKeyWaiting();
        MouseCall(3);
    }
    EXPECT_EQ(host.nowMs, InputAt) << "the wait outlasted the input";
    if (!pc::KeyBufferEmpty()) pc::BiosReadKey();
    EXPECT_EQ(pc::EmptyKeyTestWaitMs(), pc::ShortKeyWaitMs);
    pc::StartPc(pc::PcSettings{}, nullptr, 0);
}

INSTANTIATE_TEST_SUITE_P(Inputs, IdleInput, testing::ValuesIn(InputCases), testsupport::CaseName{});

// The waits a run of empty key tests asks of the host, from the start and
// from a present after a long idle wait: the first test does not wait, the
// back-off after it is the one the program had.
struct FreeTestCase {
    const char* name;
    int idleTests;   // empty key tests before the present
    bool presented;  // a backend showed a changed screen then
    std::vector<int> waits;
};

const FreeTestCase FreeTestCases[] = {
    {"from the start", 0, false, {0, 10, 20, 40, 80, 160, 200, 200}},
    {"after a present", 20, true, {0, 200, 200}},
    {"idle, nothing shown", 20, false, {200, 200, 200}},
};

class WaitRecordingHost : public pc::NullHost {
  public:
    void Poll(int waitMs) override { waits.push_back(waitMs); }
    std::vector<int> waits;
};

class FirstKeyTest : public testing::TestWithParam<FreeTestCase> {};

TEST_P(FirstKeyTest, DoesNotWaitAfterTheStartOrAPresent) {
    WaitRecordingHost host;
    pc::StartPc(pc::PcSettings{}, &host, 0);
    for (int i = 0; i < GetParam().idleTests; ++i) ASSERT_FALSE(pc::BiosKeyWaiting());
    if (GetParam().presented) pc::NoteScreenShown();
    host.waits.clear();
    for (size_t i = 0; i < GetParam().waits.size(); ++i) ASSERT_FALSE(pc::BiosKeyWaiting());
    EXPECT_EQ(host.waits, GetParam().waits);
    pc::StartPc(pc::PcSettings{}, nullptr, 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, FirstKeyTest, testing::ValuesIn(FreeTestCases),
                         testsupport::CaseName{});

class MouseWaits : public testing::Test {
  protected:
    void SetUp() override {
        host.startMs = Noon + 321;
        pc::StartPc(pc::PcSettings{}, &host, 0);
        MouseCall(0);
    }
    void TearDown() override { pc::StartPc(pc::PcSettings{}, nullptr, 0); }
    SleepingHost host;
};

// The viewer waits, with mouse queries only, for a held button to go up.
TEST_F(MouseWaits, AWaitForAButtonToGoUpSleeps) {
    pc::MouseButton(0, true);
    constexpr int64_t ReleaseAt = 2000;
    host.At(ReleaseAt, [] { pc::MouseButton(0, false); });
    // Bounded: a wait that never sleeps never reaches the release.
    for (int i = 0; i < 100000 && (MouseCall(6, 0).ax & 7) != 0; ++i) {
    }
    EXPECT_EQ(host.nowMs, ReleaseAt);
    EXPECT_LE(host.polls, pc::MouseQueriesBeforeWait + 2 * 5 + GrowingWakeUps);
}

// The browser after a click: the 200 ms pause, then the press count
// drained; the drain adds nothing to the pause.
TEST_F(MouseWaits, ThePauseAfterAClickLasts200Ms) {
    for (int i = 0; i < 50; ++i) {
        MouseCall(3);
        pc::BiosKeyWaiting();
    }
    pc::MouseButton(0, true);
    ASSERT_EQ(MouseCall(3).bx, 1);
    int64_t clickSeen = host.nowMs;
    pc::Delay(200);
    int drains = 0;
    while (MouseCall(5, 0).bx > 0) ++drains;
    EXPECT_EQ(drains, 1);
    EXPECT_EQ(host.nowMs - clickSeen, 200);
}

}  // namespace
