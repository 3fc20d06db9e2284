// The live clock of the browser: the time of day written at a place on the
// screen by the keyboard's idle hook, so it is current while the user waits.
#pragma once

#include <cstdint>

#include "pc/short_string.h"

namespace browser {

struct ClockState {
    uint8_t ClockCol = 67;
    uint8_t ClockRow = 1;
    uint8_t ClockFore = 15;
    uint8_t ClockBack = 0;
};

// Start-up: the clock's place and colours.
void StartClock();
ClockState& Clock();

// "H:MM:SS a.m." for 0 to 11 h, "12:MM:SS p.m." at noon, and the afternoon
// hours padded to two places (" 1:04:05 p.m."): 12 or 13 characters.
pc::ShortString<13> ClockText();
// Idle hooks: the clock written at its place, or nothing.
void DrawClock();
void NoIdle();

}  // namespace browser
