/*
 * Turns window pointer places and buttons into mouse driver calls, sending only what differs from
 * the state kept in FramePointer, and derives blink phases and waits from the clock alone, so the
 * two agree.
 */
#include "display/window/frame_pointer.h"

#include <algorithm>

#include "display/window/font.h"

namespace display {

bool TakePointerMotion(FramePointer& pointer, const WindowLayout& layout, const WindowFrame& frame,
                       bool textMode, int x, int y) {
    x = std::clamp(x, layout.x, layout.x + layout.width - 1);
    y = std::clamp(y, layout.y, layout.y + layout.height - 1);
    int px = FrameColumn(layout, frame, x), py = FrameRow(layout, frame, y);
    // Text rows become 8 to a cell whatever the cell's height: with cells 16 high, frame row 40
    // gives 20.
    if (textMode) py = py * 8 / CellHeight(pc::Video());
    // After a reset the stored place may be stale, so no motion is sent, though the result can
    // still be true.
    if (!pointer.placed)
        pointer.placed = true;
    else if (px != pointer.x || py != pointer.y)
        pc::MouseMove(px - pointer.x, py - pointer.y);
    bool moved = pointer.x != px || pointer.y != py;
    pointer.x = px;
    pointer.y = py;
    return moved;
}

bool TakePointerButton(FramePointer& pointer, int button, bool down) {
    if (button < 0 || button > 2) return false;
    auto bit = static_cast<uint8_t>(1 << button);
    // A repeated press, or the release of a button not held, never reaches the driver.
    if (down == static_cast<bool>(pointer.held & bit)) return false;
    pointer.held = static_cast<uint8_t>(down ? (pointer.held | bit) : (pointer.held & ~bit));
    pc::MouseButton(button, down);
    return true;
}

BlinkPhases BlinkPhasesAt(int64_t nowMs) {
    return {static_cast<int>((nowMs / TextBlinkMs) % 2),
            static_cast<int>((nowMs / CursorBlinkMs) % 2)};
}

bool BlinkChanged(const WindowFrame& frame, BlinkPhases shown, BlinkPhases now) {
    return (now.text != shown.text && frame.blinks) ||
           (now.cursor != shown.cursor && frame.cursorShown);
}

int64_t MsToNextBlink(const WindowFrame& frame, int64_t nowMs) {
    // With no blink showing, this large wait lets the caller's own timeout win.
    int64_t wait = 1 << 30;
    if (frame.cursorShown) wait = CursorBlinkMs - nowMs % CursorBlinkMs;
    if (frame.blinks) wait = std::min<int64_t>(wait, TextBlinkMs - nowMs % TextBlinkMs);
    return wait;
}

}  // namespace display
