// What the window and the page share around a drawn frame: the pointer
// over it, as motion and buttons for the mouse driver, and the blink
// phases a text frame shows.
#pragma once

#include <cstdint>

#include "display/window/screen.h"

namespace display {

struct FramePointer {
    bool placed = false;  // false: the next place only tells where the pointer is
    int x = 0, y = 0;     // in the driver's pixels
    uint8_t held = 0;     // the driver's buttons down: bit 0 left, 1 right, 2 middle
};

// The pointer at pixel (x, y) of a surface laid out as layout shows the frame,
// in the driver's pixels (8 a text cell either way, the picture's own in
// mode 10h), clamped to the screen; a move from the last place reaches the
// driver. True when the place changed.
bool TakePointerMotion(FramePointer& pointer, const WindowLayout& layout, const WindowFrame& frame,
                       bool textMode, int x, int y);

// The driver's button (0 left, 1 right, 2 middle; -1 none) pressed or let
// go; true when that changed what is held.
bool TakePointerButton(FramePointer& pointer, int button, bool down);

// The phases of the characters' blink and the cursor's at a time, 0 or 1.
struct BlinkPhases {
    int text = -1, cursor = -1;  // -1: none shown yet
};
BlinkPhases BlinkPhasesAt(int64_t nowMs);

// Whether a text frame drawn at shown blinks differently at now.
bool BlinkChanged(const WindowFrame& frame, BlinkPhases shown, BlinkPhases now);

// Milliseconds from now to the next change of a blink the text frame shows.
int64_t MsToNextBlink(const WindowFrame& frame, int64_t nowMs);

}  // namespace display
