#include "display/window/sdl_library.h"

#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

#include <type_traits>

namespace display {

namespace {

// The library stays open to the end of the process: SDL's threads and
// atexit handlers may run code of it after the window is gone.
struct SdlLibraryState {
    void* handle = nullptr;
    SdlFunctions functions;
};

SdlLibraryState& State() {
    static SdlLibraryState state;
    return state;
}

template <typename F>
bool Find(void* handle, const char* name, F& field, std::string& error) {
    field = reinterpret_cast<F>(dlsym(handle, name));
    if (!field) error = std::string(SdlLibraryName) + ": no " + name;
    return field != nullptr;
}

}  // namespace

bool OpenSdl(std::string& error) {
    SdlLibraryState& state = State();
    if (state.handle) return true;
    void* handle = dlopen(SdlLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = why ? why : SdlLibraryName;
        return false;
    }
    SdlFunctions functions;
#define LUMI_SDL_FIND(name, symbol) \
    if (!Find(handle, "SDL_" #symbol, functions.name, error)) return false;
    LUMI_SDL_FUNCTIONS(LUMI_SDL_FIND)
#undef LUMI_SDL_FIND
    static_assert(
        std::is_same_v<decltype(functions.GetWindowWMInfo), decltype(&SDL_GetWindowWMInfo)>);
    if (!Find(handle, "SDL_GetWindowWMInfo", functions.GetWindowWMInfo, error)) return false;
    state.functions = functions;
    state.handle = handle;
    return true;
}

const SdlFunctions& Sdl() {
    return State().functions;
}

}  // namespace display
