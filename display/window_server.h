// The display server behind an SDL window, for the cheap question "did it
// send anything?" between waits (apart from the host: Xlib's macros clash
// with the PC's names).
#pragma once

struct SDL_Window;

namespace display {

// The descriptor of the X server's connection; -1 under another driver.
int WindowServerFd(SDL_Window* window);

}  // namespace display
