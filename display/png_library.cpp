#include "display/png_library.h"

#include <dlfcn.h>

#include <cstdint>

namespace display {

namespace {

enum class Opened : uint8_t { NotYet, Yes, No };

// The library stays open to the end of the process: the table points into it.
struct PngLibraryState {
    Opened opened = Opened::NotYet;
    PngFunctions functions;
};

PngLibraryState& State() {
    static PngLibraryState state;
    return state;
}

template <typename F>
bool Find(void* handle, const char* name, F& field) {
    field = reinterpret_cast<F>(dlsym(handle, name));
    return field != nullptr;
}

// One try: a library that is missing stays missing for the process.
bool Load(PngFunctions& functions) {
    void* handle = dlopen(PngLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return false;
    bool found = true;
#define LUMI_PNG_FIND(name, symbol) found = found && Find(handle, #symbol, functions.name);
    LUMI_PNG_FUNCTIONS(LUMI_PNG_FIND)
#undef LUMI_PNG_FIND
    // A libpng too old for one of them is of no use: nothing of it stays mapped.
    if (!found) dlclose(handle);
    return found;
}

}  // namespace

bool OpenPng() {
    PngLibraryState& state = State();
    if (state.opened == Opened::NotYet) {
        PngFunctions functions;
        bool loaded = Load(functions);
        if (loaded) state.functions = functions;
        state.opened = loaded ? Opened::Yes : Opened::No;
    }
    return state.opened == Opened::Yes;
}

const PngFunctions& Png() {
    return State().functions;
}

}  // namespace display
