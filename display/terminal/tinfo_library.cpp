#include "display/terminal/tinfo_library.h"

#include <curses.h>
#include <dlfcn.h>
#include <term.h>

#include <cstdint>
#include <type_traits>

namespace display {

namespace {

enum class Opened : uint8_t { NotYet, Yes, No };

// The library stays open to the end of the process: a terminal backend
// started again (a test's) finds it at once.
struct TinfoLibraryState {
    Opened opened = Opened::NotYet;
    TinfoFunctions functions;
};

TinfoLibraryState& State() {
    static TinfoLibraryState state;
    return state;
}

// name is a field's name and symbol a function's, no expressions
// NOLINTBEGIN(bugprone-macro-parentheses)
#define LUMI_TINFO_SAME(name, symbol) \
    static_assert(std::is_same_v<decltype(TinfoFunctions::name), decltype(&symbol)>);
LUMI_TINFO_FUNCTIONS(LUMI_TINFO_SAME)
#undef LUMI_TINFO_SAME
// NOLINTEND(bugprone-macro-parentheses)

template <typename F>
bool Find(void* handle, const char* name, F& field) {
    field = reinterpret_cast<F>(dlsym(handle, name));
    return field != nullptr;
}

// One try: a library that is missing stays missing for the process.
bool Load(TinfoFunctions& functions) {
    void* handle = dlopen(TinfoLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return false;
    bool found = true;
#define LUMI_TINFO_FIND(name, symbol) found = found && Find(handle, #symbol, functions.name);
    LUMI_TINFO_FUNCTIONS(LUMI_TINFO_FIND)
#undef LUMI_TINFO_FIND
    if (!found) dlclose(handle);
    return found;
}

}  // namespace

bool OpenTinfo(std::string& error) {
    TinfoLibraryState& state = State();
    if (state.opened == Opened::NotYet) {
        TinfoFunctions functions;
        bool loaded = Load(functions);
        if (loaded) state.functions = functions;
        state.opened = loaded ? Opened::Yes : Opened::No;
    }
    if (state.opened == Opened::No)
        error = std::string(TinfoLibraryName) +
                ": cannot be opened, so the terminal cannot start (is libtinfo6 installed?)";
    return state.opened == Opened::Yes;
}

const TinfoFunctions& Tinfo() {
    return State().functions;
}

}  // namespace display
