#include "display/terminal/chafa_library.h"

#include <dlfcn.h>

#include <cstdint>

namespace display {

namespace {

enum class Opened : uint8_t { NotYet, Yes, No };

// The library stays open to the end of the process: libchafa's worker
// threads and GLib's caches outlive any one picture.
struct ChafaLibraryState {
    Opened opened = Opened::NotYet;
    ChafaFunctions functions;
};

ChafaLibraryState& State() {
    static ChafaLibraryState state;
    return state;
}

template <typename F>
bool Find(void* handle, const char* name, F& field) {
    field = reinterpret_cast<F>(dlsym(handle, name));
    return field != nullptr;
}

// One try: a library that is missing stays missing for the process.
bool Load(ChafaFunctions& functions) {
    void* handle = dlopen(ChafaLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return false;
    bool found = true;
#define LUMI_CHAFA_FIND(name, symbol) found = found && Find(handle, #symbol, functions.name);
    LUMI_CHAFA_FUNCTIONS(LUMI_CHAFA_FIND)
#undef LUMI_CHAFA_FIND
    // A libchafa too old for one of them is of no use: nothing of it stays mapped.
    if (!found) dlclose(handle);
    return found;
}

}  // namespace

bool OpenChafa() {
    ChafaLibraryState& state = State();
    if (state.opened == Opened::NotYet) {
        ChafaFunctions functions;
        bool loaded = Load(functions);
        if (loaded) state.functions = functions;
        state.opened = loaded ? Opened::Yes : Opened::No;
    }
    return state.opened == Opened::Yes;
}

const ChafaFunctions& Chafa() {
    return State().functions;
}

}  // namespace display
