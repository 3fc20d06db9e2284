// A window's pixels as an X server holds them, through Xlib (kept apart
// from the tests: Xlib's macros clash with GoogleTest's names).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace display {

// The pixels of window (an X window id) on display, 0xRRGGBB row by row;
// false when the server or the window cannot be read.
bool GrabWindowPixels(const std::string& display, unsigned long window, int& width, int& height,
                      std::vector<uint32_t>& pixels);

}  // namespace display
