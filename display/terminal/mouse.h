// xterm mouse reports to the int 33h driver: motion as pixel deltas (8 per
// cell), so a program that recentres the pointer sees motion as on DOS, and
// buttons going down and up. The terminal's cell is only where the next
// delta starts: the driver's position stays the program's.
#pragma once

#include <cstdint>

#include "display/terminal/keydecode.h"

namespace display {

struct TermMouseState {
    bool placed = false;  // a report has given the pointer's cell since it was lost
    int col = 1, row = 1;
    uint8_t held = 0;  // driver button bits we have pressed
};

void StartTermMouse(TermMouseState& state);

// Moves the driver's pointer by the report's motion, then presses or
// releases its button. The first report only gives the cell the next
// motion starts from: the jump from nowhere to it is no motion of the
// user's, and a click that comes with it stays a plain click.
void ApplyMouseReport(TermMouseState& state, const MouseReport& report);

// The terminal's pointer is no longer known (the window changed, the
// program was continued after a stop): the next report only gives its cell.
void LoseMouseCell(TermMouseState& state);

// Lets go of every button still held (reporting stops, the program ends).
void ReleaseHeldButtons(TermMouseState& state);

}  // namespace display
