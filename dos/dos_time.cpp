/*
 * Converts between calendar fields, the packed 32-bit DOS date and time, and host times.
 * HostTimeToDos clamps the year before it calls PackTime, which only masks each field to its bit
 * width and does not check ranges.
 */
#include "dos/dos_time.h"

namespace dos {

uint32_t PackTime(const DateTime& t) {
    // 2024-03-15 14:30:45 packs to 0x586F73D6: the year is stored as 44, the seconds as 22, so
    // UnpackTime gives back 44 seconds.
    uint32_t date = ((t.Year - 1980u) & 0x7F) << 9 | (t.Month & 0x0Fu) << 5 | (t.Day & 0x1Fu);
    uint32_t time = (t.Hour & 0x1Fu) << 11 | (t.Min & 0x3Fu) << 5 | ((t.Sec / 2u) & 0x1Fu);
    return date << 16 | time;
}

DateTime UnpackTime(uint32_t packed) {
    DateTime t;
    uint32_t date = packed >> 16, time = packed & 0xFFFF;
    t.Year = static_cast<uint16_t>(1980 + (date >> 9));
    t.Month = static_cast<uint16_t>((date >> 5) & 0x0F);
    t.Day = static_cast<uint16_t>(date & 0x1F);
    t.Hour = static_cast<uint16_t>(time >> 11);
    t.Min = static_cast<uint16_t>((time >> 5) & 0x3F);
    t.Sec = static_cast<uint16_t>((time & 0x1F) * 2);
    return t;
}

uint32_t HostTimeToDos(time_t t) {
    struct tm local = {};
    if (!localtime_r(&t, &local)) return PackTime(DateTime{});
    int year = local.tm_year + 1900;
    if (year < 1980) return PackTime(DateTime{});
    // 2107 is 1980 + 127, the most seven bits hold; unclamped, 2108 would wrap to 1980.
    if (year > 2107) return PackTime(DateTime{2107, 12, 31, 23, 59, 58});
    DateTime d;
    d.Year = static_cast<uint16_t>(year);
    d.Month = static_cast<uint16_t>(local.tm_mon + 1);
    d.Day = static_cast<uint16_t>(local.tm_mday);
    d.Hour = static_cast<uint16_t>(local.tm_hour);
    d.Min = static_cast<uint16_t>(local.tm_min);
    // A leap second shows as 58, the last even second DOS can hold.
    d.Sec = static_cast<uint16_t>(local.tm_sec > 59 ? 58 : local.tm_sec);
    return PackTime(d);
}

}  // namespace dos
