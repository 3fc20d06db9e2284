// lumidir's clock in a real terminal: a tmux pane runs lumidir in its
// detailed display while the test reads the pane again and again against
// the wall clock. The clock waits for the user between its turns, so what
// it shows must follow the wall clock's second: never a second skipped,
// never one shown late (a wait has to end at the second's change). The
// slack is for a loaded machine (tmux and the capture take their time), so
// only a clock that falls clearly behind fails.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tmux_server.h"

namespace {

using tmuxtest::WaitUntil;

// The wall clock's milliseconds since 1970; its seconds are those of the
// local time lumidir shows.
int64_t WallMs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// One look at the pane: the seconds the clock showed, and the wall clock
// just before and just after the capture.
struct Look {
    int64_t beforeMs = 0, afterMs = 0;
    int second = -1;  // -1: no clock found
};

// How late a shown second may be: the program's own 50 ms, the rest slack.
constexpr int64_t LateLimitMs = 1000;

class TmuxClock : public tmuxtest::LumidirPaneTest {
  protected:
    TmuxClock() : LumidirPaneTest("lumi_clock", "lumi-tmux-clock") {}

    // The seconds of the clock on row 3 (from column 66), or -1.
    static int ClockSecond(const std::string& pane) {
        std::stringstream in(pane);
        std::string row;
        for (int r = 0; r < 3 && std::getline(in, row); ++r) {
        }
        static const std::regex clock(R"((\d{1,2}):(\d\d):(\d\d) [ap]\.m\.)");
        std::smatch m;
        if (!std::regex_search(row, m, clock)) return -1;
        return std::stoi(m[3]);
    }

    Look TakeLook() {
        Look look;
        look.beforeMs = WallMs();
        std::string pane = Text();
        look.afterMs = WallMs();
        look.second = ClockSecond(pane);
        return look;
    }
};

TEST_F(TmuxClock, ShowsEveryNewSecondOnTime) {
    Start(80, 25);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitUntil([&] { return Shows("F2 - HELP"); })) << Text();
    // Tab: the detailed display, where the clock runs.
    Tmux({"send-keys", "-t", "t", "Tab"});
    ASSERT_TRUE(WaitUntil([&] { return ClockSecond(Text()) >= 0; })) << Text();

    std::vector<Look> looks;
    int64_t until = WallMs() + 4500;
    while (WallMs() < until) looks.push_back(TakeLook());

    int changes = 0;
    int64_t latestMs = 0;
    for (size_t i = 0; i < looks.size(); ++i) {
        const Look& look = looks[i];
        ASSERT_GE(look.second, 0) << "no clock in look " << i << ":\n" << Text();
        int wallBefore = static_cast<int>(look.beforeMs / 1000 % 60);
        int wallAfter = static_cast<int>(look.afterMs / 1000 % 60);
        // Never ahead of the wall clock, never more than LateLimitMs behind.
        bool inTime = false;
        for (int64_t s = (look.beforeMs - LateLimitMs) / 1000; s <= look.afterMs / 1000; ++s)
            if (static_cast<int>(s % 60) == look.second) inTime = true;
        EXPECT_TRUE(inTime) << "look " << i << " shows second " << look.second
                            << " while the wall clock went from " << wallBefore << " to "
                            << wallAfter;
        if (i == 0 || looks[i - 1].second == look.second) continue;
        // A new second: the one after the last, once the wall clock had it.
        ++changes;
        EXPECT_EQ(look.second, (looks[i - 1].second + 1) % 60)
            << "a second was skipped before look " << i;
        // How late, at the least: the look before still showed the old
        // second though it began after the wall clock's change.
        int64_t changeMs = look.afterMs / 1000 * 1000 - (wallAfter - look.second + 60) % 60 * 1000;
        latestMs = std::max(latestMs, looks[i - 1].beforeMs - changeMs);
    }
    EXPECT_GE(changes, 3) << looks.size() << " looks";
    EXPECT_LT(latestMs, LateLimitMs);
    std::printf("%zu looks, %d new seconds, latest shown at least %lld ms after the change\n",
                looks.size(), changes, static_cast<long long>(latestMs));

    Tmux({"send-keys", "-t", "t", "Escape"});
    ASSERT_TRUE(WaitUntil([&] { return Shows("exit=0"); })) << Text();
}

}  // namespace
