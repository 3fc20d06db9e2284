// The viewer's mouse layer over the int 33h driver, its mouse start-up, and
// the wait for a key or a click that ends the show.
#pragma once

#include <cstdint>

namespace logoview {

// Whether this record last asked the driver to show the cursor, so show
// and hide requests reach the driver only on a change.
struct MouseRecord {
    bool CursorShown = false;
};

// The driver's reply to functions 5 and 6.
struct MouseStatus {
    uint16_t Buttons = 0;     // bit 0 left, bit 1 right, bit 2 middle held
    uint16_t PressCount = 0;  // since the last query of that button
    uint16_t X = 0, Y = 0;    // at that press or release, in driver pixels
};

struct MouseWaitState {
    bool MouseFound = false;
    uint16_t PressedButton = 0;
    MouseStatus ClickStatus;
    MouseRecord DriverMouse;
    MouseRecord WindowMouse;
};

void StartMouseWait();
MouseWaitState& MouseWait();

// The key code a click gives.
inline constexpr uint8_t ClickKey = 15;

int16_t SmallerOf(int16_t a, int16_t b);
int16_t LargerOf(int16_t a, int16_t b);
// The interrupt 33h vector is set and does not point at a bare IRET.
bool MouseDriverPresent(MouseRecord& record);
void MouseResetDriver(bool& present, uint16_t& buttons, MouseRecord& record);
void MouseShowCursor(bool show, MouseRecord& record);
void MouseSetPosition(int16_t x, int16_t y, MouseRecord& record);
void MouseGetPress(uint16_t button, MouseStatus& status, MouseRecord& record);
void MouseGetRelease(uint16_t button, MouseStatus& status, MouseRecord& record);
// The first of buttons 0 to 3 with a press; 3 when none has one.
uint16_t MouseFindPressed(MouseStatus& status, MouseRecord& record);
void MouseSetRange(int16_t x1, int16_t y1, int16_t x2, int16_t y2, MouseRecord& record);
void MouseSetTextCursor(uint16_t kind, uint16_t a, uint16_t b, MouseRecord& record);
// Keeps the pointer inside the console window, a hardware-style cursor at
// the top-left corner, shown.
void MouseFitWindow(MouseRecord& record);

void StartMouse();
void SetUpMouse();
bool KeyOrClickPending();
// The key's character, an extended key's scan code, or ClickKey once every
// button is up again.
uint8_t WaitKeyOrClick();

}  // namespace logoview
