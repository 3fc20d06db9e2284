// One stream of key codes from the keyboard and the mouse, with an idle hook
// called on every turn of the wait.
#pragma once

#include <cstdint>

namespace textscreen {

using IdleProc = void (*)();

struct KeyInputState {
    bool MouseAvailable = false;
    // Horizontal dead zone in text cells for the left and right codes.
    int16_t MouseSlack = 0;
    IdleProc IdleHook = nullptr;  // null: do nothing
};

// Start-up: looks for the mouse (MouseSlack 1 when there is one) and
// installs the do-nothing hook.
void StartKeyInput();
KeyInputState& KeyInput();
inline bool MouseAvailable() {
    return KeyInput().MouseAvailable;
}
inline int16_t& MouseSlack() {
    return KeyInput().MouseSlack;
}

// The mouse's resting place, in cells; ReadKeyCode puts the pointer back
// there at every call, so each code tells the motion since the last one.
inline constexpr int MouseHomeCol = 40;
inline constexpr int MouseHomeRow = 13;
// The pause after a button, before the press counts are drained.
inline constexpr int MouseButtonPauseMs = 200;

// Waits for the next code: the hook, then the mouse, on every turn until a
// key waits or the mouse did something. A mouse code comes first and leaves
// a waiting key for the next call.
uint8_t ReadKeyCode();
void SetIdleHook(IdleProc hook);

// The driver's interrupt vector is set and its reset answers; resets the driver.
bool MousePresent();
// button: 0 none, 1 left, 2 right, 3 both; col and row in cells from 0.
void ReadMouse(uint8_t& button, int& col, int& row);
// Puts the pointer at pixel (col x 8 - 1, row x 8 - 1).
void PlaceMouse(int col, int row);
// Whether button (0 left, 1 right) went down since the last query.
bool MouseButtonPressed(int button);

}  // namespace textscreen
