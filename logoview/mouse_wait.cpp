/*
 * Talks to the mouse driver through interrupt 33h and turns a click into a key code for the wait
 * that ends the show. StartMouse has to run before WaitKeyOrClick: it looks for a driver and notes
 * the result, and without one the wait listens to the keyboard alone. Requests go through one
 * helper that loads the registers and returns them with the reply. The button status in the shared
 * state links the steps: polling fills it, the pending test reads it and the release wait
 * overwrites it.
 */
#include "logoview/mouse_wait.h"

#include "pc/console.h"
#include "pc/regs.h"
#include "pc/video.h"

namespace logoview {

namespace {

MouseWaitState mouse;

constexpr uint8_t MouseInterrupt = 0x33;
constexpr uint8_t BareIret = 0xCF;

pc::Regs MouseCall(uint16_t function, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    pc::Regs regs;
    regs.ax = function;
    regs.bx = bx;
    regs.cx = cx;
    regs.dx = dx;
    pc::Intr(MouseInterrupt, regs);
    return regs;
}

void TakeStatus(const pc::Regs& regs, MouseStatus& status) {
    status.Buttons = regs.ax;
    status.PressCount = regs.bx;
    status.X = regs.cx;
    status.Y = regs.dx;
}

}  // namespace

void StartMouseWait() {
    mouse = MouseWaitState{};
}

MouseWaitState& MouseWait() {
    return mouse;
}

int16_t SmallerOf(int16_t a, int16_t b) {
    return a < b ? a : b;
}
int16_t LargerOf(int16_t a, int16_t b) {
    return a > b ? a : b;
}

bool MouseDriverPresent(MouseRecord&) {
    // Each vector takes four bytes, so 33h * 4 = CCh holds the offset and CEh the segment. A zero
    // in either word counts as no driver.
    const uint16_t offset = pc::PeekWord(0x0000, 0x00CC);
    const uint16_t segment = pc::PeekWord(0x0000, 0x00CE);
    if (segment == 0 || offset == 0) return false;
    return pc::PeekByte(segment, offset) != BareIret;
}

void MouseResetDriver(bool& present, uint16_t& buttons, MouseRecord&) {
    pc::Regs regs = MouseCall(0);
    // AX comes back as zero when no driver is installed; BX holds the number of buttons.
    present = regs.ax != 0;
    buttons = regs.bx;
}

void MouseShowCursor(bool show, MouseRecord& record) {
    // The driver counts hide calls, so two hides in a row would need two shows to undo. The
    // record's flag lets a request through only when it changes what this record last asked for.
    if (show && !record.CursorShown) {
        MouseCall(1);
        record.CursorShown = true;
    } else if (!show && record.CursorShown) {
        MouseCall(2);
        record.CursorShown = false;
    }
}

void MouseSetPosition(int16_t x, int16_t y, MouseRecord&) {
    MouseCall(4, 0, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
}

void MouseGetPress(uint16_t button, MouseStatus& status, MouseRecord&) {
    TakeStatus(MouseCall(5, button), status);
}

void MouseGetRelease(uint16_t button, MouseStatus& status, MouseRecord&) {
    TakeStatus(MouseCall(6, button), status);
}

// The loop stops at the first button with a press, so status holds that button's reply. A return
// of 3 is ambiguous: PressCount tells a press of button 3 from no press at all.
uint16_t MouseFindPressed(MouseStatus& status, MouseRecord& record) {
    for (uint16_t button = 0; button <= 3; ++button) {
        MouseGetPress(button, status, record);
        if (status.PressCount != 0) return button;
    }
    return 3;
}

void MouseSetRange(int16_t x1, int16_t y1, int16_t x2, int16_t y2, MouseRecord&) {
    // The corners may come in either order: x1 = 632 and x2 = 0 still give the range 0 to 632.
    // Function 7 limits the columns, function 8 the rows.
    MouseCall(7, 0, static_cast<uint16_t>(SmallerOf(x1, x2)),
              static_cast<uint16_t>(LargerOf(x1, x2)));
    MouseCall(8, 0, static_cast<uint16_t>(SmallerOf(y1, y2)),
              static_cast<uint16_t>(LargerOf(y1, y2)));
}

void MouseSetTextCursor(uint16_t kind, uint16_t a, uint16_t b, MouseRecord&) {
    MouseCall(0x0A, kind, a, b);
}

void MouseFitWindow(MouseRecord& record) {
    // Clearing the flag makes sure that the show request at the end reaches the driver, whatever
    // the record said before.
    record.CursorShown = false;
    const pc::ConsoleState& console = pc::Console();
    // Window cells count from 1 and a text cell is 8 driver pixels wide and high, so a full 80 x
    // 25 window gives 0 to 632 across and 0 to 192 down.
    MouseSetRange(static_cast<int16_t>((console.windMinX - 1) * 8),
                  static_cast<int16_t>((console.windMinY - 1) * 8),
                  static_cast<int16_t>((console.windMaxX - 1) * 8),
                  static_cast<int16_t>((console.windMaxY - 1) * 8), record);
    MouseSetTextCursor(1, 6, 7, record);
    MouseSetPosition(0, 0, record);
    MouseShowCursor(true, record);
}

void SetUpMouse() {
    bool present = false;
    uint16_t buttons = 0;
    MouseResetDriver(present, buttons, mouse.DriverMouse);
    MouseFitWindow(mouse.WindowMouse);
    // A software cursor: the cell's character, its colours inverted.
    MouseSetTextCursor(0, 0x77FF, 0x7700, mouse.DriverMouse);
    MouseShowCursor(false, mouse.DriverMouse);
    mouse.ClickStatus.Buttons = 0;
    mouse.ClickStatus.PressCount = 0;
}

void StartMouse() {
    mouse.MouseFound = MouseDriverPresent(mouse.DriverMouse);
    if (mouse.MouseFound) {
        SetUpMouse();
        MouseShowCursor(false, mouse.DriverMouse);
    }
    // With no driver nothing polls this status again, so the zero count is what keeps
    // KeyOrClickPending waiting for a key.
    mouse.ClickStatus.Buttons = 0;
    mouse.ClickStatus.PressCount = 0;
}

bool KeyOrClickPending() {
    // Looks at the status of the last poll and does not ask the driver itself, so the caller has
    // to poll first.
    return pc::KeyPressed() || mouse.ClickStatus.PressCount != 0;
}

uint8_t WaitKeyOrClick() {
    do {
        if (mouse.MouseFound)
            mouse.PressedButton = MouseFindPressed(mouse.ClickStatus, mouse.DriverMouse);
    } while (!KeyOrClickPending());
    // A key is looked at before the click, so it wins when both are there.
    if (pc::KeyPressed()) {
        char c = pc::ReadKey();
        // An extended key reads as zero first and gives its scan code on the second read.
        if (c == 0) c = pc::ReadKey();
        return static_cast<uint8_t>(c);
    }
    if (mouse.ClickStatus.PressCount != 0) {
        // The wait ends once every button is up, so the click reaches
        // nothing that runs next.
        do {
            MouseGetRelease(mouse.PressedButton, mouse.ClickStatus, mouse.DriverMouse);
        } while ((mouse.ClickStatus.Buttons & 7) != 0);
        // The release query has put its own count here; left standing, it would look like a new
        // click to KeyOrClickPending.
        mouse.ClickStatus.PressCount = 0;
        return ClickKey;
    }
    return 0;
}

}  // namespace logoview
