/*
 * Each function opens its own connection to the named server, does one job on a window known only
 * by its id, and closes the connection on the way out, so no state passes between calls.
 */
#include "tests/display/window_x_client.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace display {

bool GrabWindowPixels(const std::string& display, unsigned long window, int& width, int& height,
                      std::vector<uint32_t>& pixels) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    if (XGetWindowAttributes(x, window, &attributes)) {
        width = attributes.width;
        height = attributes.height;
        image = XGetImage(x, window, 0, 0, width, height, AllPlanes, ZPixmap);
    }
    if (image) {
        pixels.resize(static_cast<size_t>(width) * height);
        // The mask drops whatever lies above the 24 colour bits, so values compare directly with
        // 0xRRGGBB.
        for (int y = 0; y < height; ++y)
            for (int col = 0; col < width; ++col)
                pixels[static_cast<size_t>(y) * width + col] =
                    static_cast<uint32_t>(XGetPixel(image, col, y) & 0xFFFFFF);
        XDestroyImage(image);
    }
    XCloseDisplay(x);
    return image != nullptr;
}

bool AskWindowToClose(const std::string& display, unsigned long window) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window. Closing the connection then flushes it out, so no XFlush is needed.
    bool sent = XSendEvent(x, window, False, NoEventMask, &event) != 0;
    XCloseDisplay(x);
    return sent;
}

}  // namespace display
