/*
 * Gets the X connection's descriptor from SDL's native window information.
 */
#include "display/window_server.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace display {

int WindowServerFd(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version before filling info, so it is set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
    return ConnectionNumber(info.info.x11.display);
}

}  // namespace display
