// The int 33h mouse driver model: position in pixels (8 per text cell),
// three buttons with press and release counts that each query clears,
// ranges, show/hide counter and the text cursor. A click that comes and
// goes between two looks at the button state (a tap shorter than a poll)
// shows in the next look, once.
#pragma once

#include <cstdint>

#include "pc/regs.h"

namespace pc {

struct MouseButtonCounts {
    uint16_t presses = 0, releases = 0;
    int16_t pressX = 0, pressY = 0, releaseX = 0, releaseY = 0;
};

struct MouseState {
    bool installed = true;
    bool reset = false;  // function 0 has run since start-up
    int x = 0, y = 0;    // pixels
    int minX = 0, maxX = 639, minY = 0, maxY = 199;
    uint8_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
    // Buttons pressed since the program last saw them: the button state
    // shows such a press once even when it was let go before that look.
    uint8_t unseenPresses = 0;
    MouseButtonCounts counts[3];
    int showCounter = -1;  // shown when 0
    uint16_t cursorType = 0, screenMask = 0x77FF, cursorMask = 0x7700;
};

void StartMouse(bool installed);
MouseState& Mouse();

// The backends' side: motion in pixels, a button going down or up.
void MouseMove(int dx, int dy);
void MouseButton(int button, bool down);
bool MouseCursorShown();

// Interrupt 33h, functions 0 to 8 and 0Ah.
void Int33(Regs& regs);

}  // namespace pc
