// The headless backend under the keyboard's growing waits: its virtual
// clock still moves 10 ms at every key test and mouse query, so key
// scripts keep their timeline.
#include <gtest/gtest.h>

#include <string>

#include "display/headless/host.h"
#include "pc/keyboard.h"
#include "pc/pc.h"
#include "pc/regs.h"

namespace {

TEST(HeadlessIdle, EveryKeyTestMovesTheClock10MsWhateverTheWait) {
    display::HeadlessConfig config;
    config.keys = "Wait:1000 Enter";
    config.startTime = "12:00:00";
    std::string error;
    auto host = display::HeadlessHost::Create(config, error);
    ASSERT_NE(host, nullptr) << error;
    pc::StartPc(pc::PcSettings{}, host.get(), 100000);
    int keyTests = 1;
    while (!pc::BiosKeyWaiting()) ++keyTests;
    // Enter is due 1050 ms after start-up: the first 50 ms gap, then the wait.
    EXPECT_EQ(keyTests, 105);
    EXPECT_EQ(host->ElapsedMs(), 1050);
    // A run of mouse queries, as a wait for a button to go up makes.
    for (int i = 0; i < 3 * pc::MouseQueriesBeforeWait; ++i) {
        pc::Regs r;
        r.ax = 6;
        pc::Intr(0x33, r);
    }
    EXPECT_EQ(host->ElapsedMs(), 1050 + 3 * pc::MouseQueriesBeforeWait * display::PollStepMs);
    pc::StartPc(pc::PcSettings{}, nullptr, 0);
}

}  // namespace
