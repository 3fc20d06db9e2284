/*
 * Checks the split of local milliseconds since 1970 into DOS date and time fields, and that a tone
 * reaches the host and takes up its time on the clock.
 */
#include "pc/clock.h"

#include <gtest/gtest.h>

#include "pc/pc.h"
#include "tests/support/recording_host.h"

namespace {

struct SplitCase {
    const char* name;
    int64_t ms;
    int year, month, day, weekday, hour, minute, second, hundredths;
};

// Weekdays count from Sunday as 0, so Thursday, 1 January 1970, is 4. Of 34560 ms past the minute,
// 34 are seconds and 56 hundredths.
const SplitCase splitCases[] = {
    {"epoch", 0, 1970, 1, 1, 4, 0, 0, 0, 0},
    {"a noon with hundredths", 1767139200000 + 12 * 3600000 + 34560, 2025, 12, 31, 3, 12, 0, 34,
     56},
    {"leap day", 951782400000, 2000, 2, 29, 2, 0, 0, 0, 0},
    {"last tick of a day", 86400000 - 10, 1970, 1, 1, 4, 23, 59, 59, 99},
};

TEST(Clock, SplitsLocalMilliseconds) {
    for (const SplitCase& c : splitCases) {
        pc::DosDate d;
        pc::DosTime t;
        pc::SplitLocalTime(c.ms, d, t);
        EXPECT_EQ(d.year, c.year) << c.name;
        EXPECT_EQ(d.month, c.month) << c.name;
        EXPECT_EQ(d.day, c.day) << c.name;
        EXPECT_EQ(d.weekday, c.weekday) << c.name;
        EXPECT_EQ(t.hour, c.hour) << c.name;
        EXPECT_EQ(t.minute, c.minute) << c.name;
        EXPECT_EQ(t.second, c.second) << c.name;
        EXPECT_EQ(t.hundredths, c.hundredths) << c.name;
    }
}

TEST(Clock, ToneIsTracedAndLastsItsTime) {
    testsupport::RecordingHost host;
    pc::StartPc(pc::PcSettings{}, &host, 0);
    // The tone starts at 1000 ms and lasts 200, so the clock then stands at 1200 ms: second 1,
    // hundredth 20.
    host.nowMs = 1000;
    pc::Tone(800, 200);
    EXPECT_EQ(host.trace, std::vector<std::string>{"tone 800 200"});
    EXPECT_EQ(pc::GetTime().second, 1);
    EXPECT_EQ(pc::GetTime().hundredths, 20);
}

}  // namespace
