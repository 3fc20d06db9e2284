// DOS time of day and date, the speaker and pauses.
#pragma once

#include <cstdint>

namespace pc {

struct DosTime {
    uint8_t hour = 0, minute = 0, second = 0, hundredths = 0;
};
struct DosDate {
    uint16_t year = 1980;
    uint8_t month = 1, day = 1, weekday = 0;  // 0 Sunday
};

DosTime GetTime();
DosDate GetDate();
// Splits local milliseconds since 1970 into date and time.
void SplitLocalTime(int64_t localMs, DosDate& date, DosTime& time);

// A speaker tone; the call lasts that long.
void Tone(int frequency, int ms);
void Delay(int ms);

}  // namespace pc
