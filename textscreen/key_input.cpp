#include "textscreen/key_input.h"

#include "pc/clock.h"
#include "pc/console.h"
#include "textscreen/key_codes.h"

namespace textscreen {

namespace {

KeyInputState input;

void RunIdleHook() {
    if (input.IdleHook) input.IdleHook();
}

// One look at the mouse: a button, then motion out of the dead zones, which
// wins over a button seen in the same look.
bool LookAtMouse(uint8_t& code) {
    uint8_t button;
    int col, row;
    ReadMouse(button, col, row);
    bool event = false;
    if (button == 1 || button == 2) {
        code = button == 1 ? MouseLeftButton : MouseRightButton;
        event = true;
        pc::Delay(MouseButtonPauseMs);
        // Drain the press count so one click gives one code.
        while (MouseButtonPressed(button - 1)) {
        }
    }
    if (row - MouseHomeRow > 1) {
        code = MouseDown;
        event = true;
    } else if (MouseHomeRow - row > 1) {
        code = MouseUp;
        event = true;
    } else if (col - MouseHomeCol > input.MouseSlack) {
        code = MouseRight;
        event = true;
    } else if (MouseHomeCol - col > input.MouseSlack) {
        code = MouseLeft;
        event = true;
    }
    return event;
}

}  // namespace

KeyInputState& KeyInput() {
    return input;
}

void StartKeyInput() {
    input = KeyInputState();
    input.MouseAvailable = MousePresent();
    if (input.MouseAvailable) input.MouseSlack = 1;
}

void SetIdleHook(IdleProc hook) {
    input.IdleHook = hook;
}

uint8_t ReadKeyCode() {
    bool mouseEvent = false;
    uint8_t code = 0;
    if (input.MouseAvailable) PlaceMouse(MouseHomeCol, MouseHomeRow);
    do {
        RunIdleHook();
        if (input.MouseAvailable && LookAtMouse(code)) mouseEvent = true;
    } while (!mouseEvent && !pc::KeyPressed());
    if (mouseEvent) return code;

    for (;;) {
        auto ch = static_cast<uint8_t>(pc::ReadKey());
        if (ch != 0) return ch;
        // An extended key: its scan code follows; a dropped one means the next key.
        if (TranslateScanCode(static_cast<uint8_t>(pc::ReadKey()), code)) return code;
    }
}

}  // namespace textscreen
