// xterm mouse reports to the int 33h driver: motion as pixel deltas (8 per
// cell), so a program that recentres the pointer sees motion as on DOS, and
// buttons going down and up.
#pragma once

#include <cstdint>

#include "display/keydecode.h"

namespace display {

struct TermMouseState {
    bool placed = false;  // a report has given the pointer's cell
    int col = 1, row = 1;
    uint8_t held = 0;  // driver button bits we have pressed
};

void StartTermMouse(TermMouseState& state);

// Moves the driver's pointer by the report's motion, then presses or
// releases its button. The first report moves the pointer onto the cell
// the terminal names.
void ApplyMouseReport(TermMouseState& state, const MouseReport& report);

// Lets go of every button still held (reporting stops, the program ends).
void ReleaseHeldButtons(TermMouseState& state);

}  // namespace display
