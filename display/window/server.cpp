/*
 * Finds the X11 connection behind an SDL window and puts rectangles of the window's surface on the
 * screen through Xlib directly. StartWindowServer looks up the Xlib functions at run time and
 * keeps those needed later as void pointers, which the other functions cast back to their types
 * before calling. The graphics context is the switch: without one SendWindowPixels refuses and the
 * caller falls back to SDL. OpenSdl must have succeeded first, and StopWindowServer must run while
 * SDL's display connection is still open.
 */
#include "display/window/server.h"

#include <SDL2/SDL_syswm.h>

#include "display/window/sdl_library.h"

namespace display {

namespace {

using PutImageFn = decltype(&XPutImage);
using FlushFn = decltype(&XFlush);
using InitImageFn = decltype(&XInitImage);
using FreeGcFn = decltype(&XFreeGC);
using CreateGcFn = decltype(&XCreateGC);
using GetAttributesFn = decltype(&XGetWindowAttributes);

template <typename F>
F Load(void* library, const char* name) {
    return reinterpret_cast<F>(Sdl().LoadFunction(library, name));
}

}  // namespace

// An early return leaves what was found so far: under X11 fd and display stay set even when gc is
// null, so ServerEventsQueued still answers.
void StartWindowServer(SDL_Window* window, WindowServer& server) {
    server = WindowServer{};
    SDL_SysWMinfo info;
    // SDL reads the caller's version from this field before filling the rest, so it must be set
    // before the call.
    SDL_VERSION(&info.version);
    if (!Sdl().GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    server.fd = ConnectionNumber(display);
    server.display = display;
    server.window = info.info.x11.window;
    // Xlib is loaded already (SDL's X11 driver uses it); this only finds it.
    server.library = Sdl().LoadObject("libX11.so.6");
    if (!server.library) return;
    auto create = Load<CreateGcFn>(server.library, "XCreateGC");
    auto attributes = Load<GetAttributesFn>(server.library, "XGetWindowAttributes");
    server.putImage = reinterpret_cast<void*>(Load<PutImageFn>(server.library, "XPutImage"));
    server.flush = reinterpret_cast<void*>(Load<FlushFn>(server.library, "XFlush"));
    server.initImage = reinterpret_cast<void*>(Load<InitImageFn>(server.library, "XInitImage"));
    server.freeGc = reinterpret_cast<void*>(Load<FreeGcFn>(server.library, "XFreeGC"));
    XWindowAttributes look;
    if (!create || !attributes || !server.putImage || !server.flush || !server.initImage ||
        !server.freeGc || !attributes(display, server.window, &look))
        return;
    // Only the visual whose pixels are 0xRRGGBB in 32 bits, as the frame's.
    Visual* visual = look.visual;
    if (look.depth != 24 || !visual || visual->red_mask != 0xFF0000 ||
        visual->green_mask != 0x00FF00 || visual->blue_mask != 0x0000FF)
        return;
    server.depth = look.depth;
    server.visual = visual;
    // Made last, so a gc that is set means the functions, depth and visual are all there too.
    server.gc = create(display, server.window, 0, nullptr);
}

bool ServerEventsQueued(const WindowServer& server) {
    return server.display && QLength(static_cast<Display*>(server.display)) > 0;
}

bool SendWindowPixels(const WindowServer& server, SDL_Surface* surface, int x, int y, int width,
                      int height) {
    if (!server.gc || !surface || surface->format->BitsPerPixel != 32) return false;
    // The far edges may touch the surface's but not pass them: on a surface 640 wide, x 600 with
    // width 40 is sent, with width 41 refused.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > surface->w ||
        y + height > surface->h)
        return false;
    // Only a header on the stack that borrows the surface's pixels, so there is nothing to free
    // afterwards.
    XImage image{};
    image.width = surface->w;
    image.height = surface->h;
    image.format = ZPixmap;
    image.data = static_cast<char*>(surface->pixels);
    image.byte_order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = server.depth;
    image.bytes_per_line = surface->pitch;
    image.bits_per_pixel = 32;
    auto* visual = static_cast<Visual*>(server.visual);
    image.red_mask = visual->red_mask;
    image.green_mask = visual->green_mask;
    image.blue_mask = visual->blue_mask;
    // XInitImage checks the fields and fills in the image's function pointers, so it comes after
    // every field is set.
    if (!reinterpret_cast<InitImageFn>(server.initImage)(&image)) return false;
    auto* display = static_cast<Display*>(server.display);
    // Xlib copies the pixels into its request at once: no reply to wait for.
    reinterpret_cast<PutImageFn>(server.putImage)(
        display, server.window, static_cast<GC>(server.gc), &image, x, y, x, y,
        static_cast<unsigned>(width), static_cast<unsigned>(height));
    reinterpret_cast<FlushFn>(server.flush)(display);
    return true;
}

void StopWindowServer(WindowServer& server) {
    // The context goes before the library, because freeGc points into it. The display is SDL's and
    // is not closed here.
    if (server.gc)
        reinterpret_cast<FreeGcFn>(server.freeGc)(static_cast<Display*>(server.display),
                                                  static_cast<GC>(server.gc));
    if (server.library) Sdl().UnloadObject(server.library);
    server = WindowServer{};
}

}  // namespace display
