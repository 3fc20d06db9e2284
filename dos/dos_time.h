// DOS packed date and time, and the time of day.
#pragma once

#include <cstdint>
#include <ctime>

#include "pc/clock.h"

namespace dos {

struct DateTime {
    uint16_t Year = 1980, Month = 1, Day = 1, Hour = 0, Min = 0, Sec = 0;
};

// High word the date (bits 15..9 year - 1980, 8..5 month, 4..0 day), low
// word the time (bits 15..11 hour, 10..5 minute, 4..0 seconds / 2).
uint32_t PackTime(const DateTime& t);
DateTime UnpackTime(uint32_t packed);
// A host time as local time, clamped to 1980-01-01 .. 2107-12-31 23:59:58.
uint32_t HostTimeToDos(time_t t);

inline pc::DosTime GetTime() {
    return pc::GetTime();
}
inline pc::DosDate GetDate() {
    return pc::GetDate();
}

}  // namespace dos
