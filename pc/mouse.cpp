/*
 * Models the mouse driver on one MouseState. Backends feed motion and button changes in through
 * MouseMove and MouseButton, and programs read them through Int33, whose state and count queries
 * poll the host first so that fresh input is in. Position changes after start-up are clamped to
 * the current ranges, and a reset takes its vertical range from the video mode in force.
 */
#include "pc/mouse.h"

#include <algorithm>

#include "pc/keyboard.h"
#include "pc/pc.h"
#include "pc/video.h"

namespace pc {

namespace {

MouseState mouse;

// std::clamp needs each minimum to be no greater than its maximum; functions 7 and 8 keep that by
// sorting their two bounds.
void ClampPosition() {
    mouse.x = std::clamp(mouse.x, mouse.minX, mouse.maxX);
    mouse.y = std::clamp(mouse.y, mouse.minY, mouse.maxY);
}

// Everything but the installed flag starts again, so counts and unseen presses are lost and the
// cursor is hidden. With 25 text rows maxY is 25 * 8 - 1 = 199 and y becomes 100; with 50 rows
// they are 399 and 200.
void ResetDriver() {
    bool installed = mouse.installed;
    mouse = MouseState{};
    mouse.installed = installed;
    mouse.reset = true;
    mouse.minX = 0;
    mouse.maxX = 639;
    mouse.minY = 0;
    mouse.maxY = IsTextMode() ? ScreenRows() * 8 - 1 : 349;
    mouse.x = 320;
    mouse.y = (mouse.maxY + 1) / 2;
}

// Registers carry coordinates as 16-bit two's complement: FFFFh means -1, not 65535.
int16_t Signed(uint16_t v) {
    return static_cast<int16_t>(v);
}

}  // namespace

void StartMouse(bool installed) {
    mouse = MouseState{};
    mouse.installed = installed;
    mouse.maxY = 199;
    mouse.x = 320;
    mouse.y = 100;
}

MouseState& Mouse() {
    return mouse;
}

void MouseMove(int dx, int dy) {
    if (!mouse.installed) return;
    NoteInput();
    mouse.x += dx;
    mouse.y += dy;
    ClampPosition();
}

void MouseButton(int button, bool down) {
    if (!mouse.installed || button < 0 || button > 2) return;
    NoteInput();
    uint8_t bit = static_cast<uint8_t>(1 << button);
    MouseButtonCounts& c = mouse.counts[button];
    // Only a change of state counts, so a repeated "down" for a held button adds no press and
    // leaves the recorded position alone.
    if (down && !(mouse.buttons & bit)) {
        mouse.buttons |= bit;
        mouse.unseenPresses |= bit;
        ++c.presses;
        c.pressX = static_cast<int16_t>(mouse.x);
        c.pressY = static_cast<int16_t>(mouse.y);
    } else if (!down && (mouse.buttons & bit)) {
        mouse.buttons &= static_cast<uint8_t>(~bit);
        ++c.releases;
        c.releaseX = static_cast<int16_t>(mouse.x);
        c.releaseY = static_cast<int16_t>(mouse.y);
    }
}

bool MouseCursorShown() {
    return mouse.installed && mouse.showCounter >= 0;
}

void Int33(Regs& r) {
    // Without a driver the registers stay as they came, so function 0 leaves AX at 0 and the
    // program sees that there is no mouse.
    if (!mouse.installed) return;
    switch (r.ax) {
        case 0x00:
            ResetDriver();
            r.ax = 0xFFFF;
            r.bx = 2;
            break;
        case 0x01:
            // Hides nest but shows do not pile up: after two hides from 0 it takes two shows to
            // see the cursor, and further shows leave the counter at 0.
            if (mouse.showCounter < 0) ++mouse.showCounter;
            break;
        case 0x02:
            --mouse.showCounter;
            break;
        case 0x03:
            TheHost().Poll(MouseQueryWaitMs());
            // A left tap that began and ended since the last look gives 1 here once; the next look
            // gives 0.
            r.bx = mouse.buttons | mouse.unseenPresses;
            mouse.unseenPresses = 0;
            r.cx = static_cast<uint16_t>(mouse.x);
            r.dx = static_cast<uint16_t>(mouse.y);
            break;
        case 0x04:
            mouse.x = Signed(r.cx);
            mouse.y = Signed(r.dx);
            ClampPosition();
            break;
        case 0x05:
        case 0x06: {
            TheHost().Poll(MouseQueryWaitMs());
            int button = r.bx;
            // Taken after the poll and written to AX last, because the branch below still needs
            // the function number in AX.
            uint16_t state = mouse.buttons;
            if (button >= 0 && button <= 2) {
                MouseButtonCounts& c = mouse.counts[button];
                if (r.ax == 0x05) {
                    r.bx = c.presses;
                    r.cx = static_cast<uint16_t>(c.pressX);
                    r.dx = static_cast<uint16_t>(c.pressY);
                    c.presses = 0;
                    // The program has its presses: the state need not show them.
                    mouse.unseenPresses &= static_cast<uint8_t>(~(1 << button));
                } else {
                    r.bx = c.releases;
                    r.cx = static_cast<uint16_t>(c.releaseX);
                    r.dx = static_cast<uint16_t>(c.releaseY);
                    c.releases = 0;
                }
            } else {
                r.bx = 0;
                r.cx = 0;
                r.dx = 0;
            }
            r.ax = state;
            break;
        }
        case 0x07:
            // The bounds may come in either order: 600 and 100 give the range 100 to 600. A
            // position outside the new range is pulled to its edge at once.
            mouse.minX = std::min(Signed(r.cx), Signed(r.dx));
            mouse.maxX = std::max(Signed(r.cx), Signed(r.dx));
            ClampPosition();
            break;
        case 0x08:
            mouse.minY = std::min(Signed(r.cx), Signed(r.dx));
            mouse.maxY = std::max(Signed(r.cx), Signed(r.dx));
            ClampPosition();
            break;
        case 0x0A:
            mouse.cursorType = r.bx;
            mouse.screenMask = r.cx;
            mouse.cursorMask = r.dx;
            break;
        default:
            break;
    }
}

}  // namespace pc
