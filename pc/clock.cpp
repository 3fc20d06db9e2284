#include "pc/clock.h"

#include <cstdio>

#include "pc/keyboard.h"
#include "pc/pc.h"

namespace pc {

void SplitLocalTime(int64_t localMs, DosDate& date, DosTime& time) {
    int64_t days = localMs / 86400000;
    int64_t ms = localMs % 86400000;
    if (ms < 0) {
        ms += 86400000;
        --days;
    }
    time.hour = static_cast<uint8_t>(ms / 3600000);
    time.minute = static_cast<uint8_t>(ms / 60000 % 60);
    time.second = static_cast<uint8_t>(ms / 1000 % 60);
    time.hundredths = static_cast<uint8_t>(ms % 1000 / 10);
    // Civil date from a day count (days since 1970-01-01).
    int64_t z = days + 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int64_t d = doy - (153 * mp + 2) / 5 + 1;
    int64_t m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2) ++y;
    date.year = static_cast<uint16_t>(y);
    date.month = static_cast<uint8_t>(m);
    date.day = static_cast<uint8_t>(d);
    int64_t wd = (days + 4) % 7;
    date.weekday = static_cast<uint8_t>(wd < 0 ? wd + 7 : wd);
}

namespace {

// The time of day as the program reads it; a program that reads it while
// it waits keeps the keyboard's waits short enough for its clock.
int64_t ReadClock() {
    int64_t localMs = TheHost().LocalTimeMs();
    NoteClockRead(localMs);
    return localMs;
}

}  // namespace

DosTime GetTime() {
    DosDate date;
    DosTime time;
    SplitLocalTime(ReadClock(), date, time);
    return time;
}

DosDate GetDate() {
    DosDate date;
    DosTime time;
    SplitLocalTime(ReadClock(), date, time);
    return date;
}

void Tone(int frequency, int ms) {
    char line[64];
    std::snprintf(line, sizeof line, "tone %d %d", frequency, ms);
    TheHost().Trace(line);
    TheHost().Tone(frequency, ms);
}

void Delay(int ms) {
    TheHost().Delay(ms);
}

}  // namespace pc
