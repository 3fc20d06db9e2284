/*
 * Starts the PC once on a host whose clock the test controls, then sets that clock to fixed local
 * times and compares the picker's seed at each.
 */
#include "logopick/logo_picker.h"

#include <gtest/gtest.h>

#include "display/platform_start.h"
#include "logopick/logospin_start.h"
#include "tests/support/recording_host.h"

namespace {

// 64 bits wide, since 20000 days make 1728000000000 ms, too many for a 32-bit int.
constexpr int64_t DayMs = 24 * 3600 * 1000;

constexpr int64_t TimeOfDayMs(int hour, int minute, int second, int hundredths) {
    // 10:20:30.37 is 37230 s, so 37230000 + 370 = 37230370 ms, or 3723037 hundredths.
    return ((hour * 60 + minute) * 60 + second) * 1000 + hundredths * 10;
}

// The seed counts the hundredths of the day, so two runs within one second
// draw apart; the date plays no part.
TEST(TimeOfDaySeed, HundredthsSinceMidnight) {
    testsupport::RecordingHost host;
    display::PlatformStart platform;
    platform.host = &host;
    platform.dos.reset();
    logopick::StartLogospin(platform);
    const struct {
        const char* name;
        int64_t localMs;
        uint32_t seed;
    } cases[] = {
        {"midnight", 20000 * DayMs, 0},
        {"10:20:30.37", 20000 * DayMs + TimeOfDayMs(10, 20, 30, 37), 3723037},
        {"10:20:30.00, the same second", 20000 * DayMs + TimeOfDayMs(10, 20, 30, 0), 3723000},
        {"23:59:59.99", 20001 * DayMs - 10, 8639999},
    };
    for (const auto& c : cases) {
        // The clock changes after the start, so a seed kept from an earlier call would fail here.
        host.startMs = c.localMs;
        host.nowMs = 0;
        EXPECT_EQ(logopick::TimeOfDaySeed(), c.seed) << c.name;
    }
}

}  // namespace
