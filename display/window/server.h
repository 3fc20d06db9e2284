// The display server behind an SDL window, for the cheap question "did it
// send anything?" between waits, and for sending a few changed rows of the
// window's pixels without waiting for the server's reply (apart from the
// host: Xlib's macros clash with the PC's names).
#pragma once

struct SDL_Window;
struct SDL_Surface;

namespace display {

struct WindowServer {
    int fd = -1;               // the X server's connection; -1 under another driver
    void* display = nullptr;   // Xlib's Display
    unsigned long window = 0;  // the X window
    void* gc = nullptr;        // for sending pixels; nullptr: SDL's own update only
    int depth = 0;
    void* visual = nullptr;
    void* library = nullptr;  // Xlib, as SDL loaded it
    void* putImage = nullptr;
    void* flush = nullptr;
    void* initImage = nullptr;
    void* freeGc = nullptr;
};

// The server of the window; fd stays -1 when it is not X11.
void StartWindowServer(SDL_Window* window, WindowServer& server);

// Whether Xlib holds events it has read already (no system call).
bool ServerEventsQueued(const WindowServer& server);

// The rectangle x, y, width, height of a 32-bit surface the window shows
// 1:1 (its pixels in the visual's own order) sent to the server and
// flushed, without waiting for its reply; false when the server cannot
// take it so (then SDL's update is the way).
bool SendWindowPixels(const WindowServer& server, SDL_Surface* surface, int x, int y, int width,
                      int height);

// Before the window goes.
void StopWindowServer(WindowServer& server);

}  // namespace display
