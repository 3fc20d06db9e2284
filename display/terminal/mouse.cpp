// Terminal mouse reports into the PC's mouse driver.
#include "display/terminal/mouse.h"

#include "pc/mouse.h"

namespace display {

namespace {
constexpr int PixelsPerCell = 8;
}

void StartTermMouse(TermMouseState& state) {
    state = TermMouseState{};
}

// Moves the pointer before touching buttons, so a press counts at the report's own cell. The
// driver gets relative motion: column 10 to 12 is 16 pixels right.
void ApplyMouseReport(TermMouseState& state, const MouseReport& report) {
    // The first report has no earlier cell to measure from, so it only records one.
    if (!state.placed) {
        state.placed = true;
    } else if (report.col != state.col || report.row != state.row) {
        pc::MouseMove((report.col - state.col) * PixelsPerCell,
                      (report.row - state.row) * PixelsPerCell);
    }
    state.col = report.col;
    state.row = report.row;

    if (report.press && report.button >= 0 && report.button < 3) {
        uint8_t bit = static_cast<uint8_t>(1 << report.button);
        // A press of a button already down (a lost release) is not a new press.
        if (!(state.held & bit)) {
            pc::MouseButton(report.button, true);
            state.held |= bit;
        }
    } else if (report.release) {
        for (int b = 0; b < 3; ++b) {
            uint8_t bit = static_cast<uint8_t>(1 << b);
            // Button -1 lets go of each held button; a release of one not held does nothing.
            if ((report.button < 0 || report.button == b) && (state.held & bit)) {
                pc::MouseButton(b, false);
                state.held &= static_cast<uint8_t>(~bit);
            }
        }
    }
}

// The next report sets the cell without moving the pointer; held buttons stay held.
void LoseMouseCell(TermMouseState& state) {
    state.placed = false;
}

// Calling it twice is harmless, as held is then 0.
void ReleaseHeldButtons(TermMouseState& state) {
    for (int b = 0; b < 3; ++b)
        if (state.held & (1 << b)) pc::MouseButton(b, false);
    state.held = 0;
}

}  // namespace display
