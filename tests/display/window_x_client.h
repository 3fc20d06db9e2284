// What the tests ask of an X server through Xlib (kept apart from the
// tests: Xlib's macros clash with GoogleTest's names).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace display {

// The pixels of window (an X window id) on display, 0xRRGGBB row by row;
// false when the server or the window cannot be read.
bool GrabWindowPixels(const std::string& display, unsigned long window, int& width, int& height,
                      std::vector<uint32_t>& pixels);

// Asks the window to close as a window manager's close button does
// (WM_DELETE_WINDOW); false when the server cannot be reached.
bool AskWindowToClose(const std::string& display, unsigned long window);

}  // namespace display
