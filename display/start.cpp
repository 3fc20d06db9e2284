// A program's start-up: settings, backend, PC, the screen found at start-up
// and the console, in that order.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "display/backend.h"
#include "display/screen_dump.h"
#include "display/whole_file.h"
#include "pc/console.h"
#include "pc/pc.h"

namespace display {

namespace {

// The backend of the running program; the PC holds only a pointer to it.
struct StartState {
    std::unique_ptr<pc::Host> host;
};

StartState& State() {
    static StartState state;
    return state;
}

// A setting that cannot be used ends the start-up before anything runs.
[[noreturn]] void StartFailure(const std::string& message) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(2);
}

std::unique_ptr<pc::Host> ChooseHost(const pc::PcSettings& settings) {
    const char* value = std::getenv("LUMI_DISPLAY");
    std::string name = value ? value : "";
    std::unique_ptr<pc::Host> host;
    if (name == "headless") {
        host = MakeHeadlessHost(settings);
    } else if (name == "terminal") {
        host = MakeTerminalHost(settings);
        if (!host) StartFailure("LUMI_DISPLAY=terminal: /dev/tty cannot be opened");
    } else if (name.empty()) {
        host = MakeTerminalHost(settings);
        if (!host) host = MakeHeadlessHost(settings);
    } else {
        StartFailure("LUMI_DISPLAY: unknown display " + name + " (terminal or headless)");
    }
    // The headless backend has already said what was wrong with its settings.
    if (!host) std::exit(2);
    return host;
}

}  // namespace

void StartProgram(int64_t defaultHeapBytes) {
    pc::PcSettings settings = pc::SettingsFromEnvironment();
    ScreenImage initial;
    const char* initFile = std::getenv("LUMI_SCREEN_INIT");
    bool haveInitial = initFile && *initFile;
    if (haveInitial) {
        std::string text, error;
        if (!ReadWholeFile(initFile, text, error)) StartFailure("LUMI_SCREEN_INIT: " + error);
        if (!ParseTextDump(text, initial, error))
            StartFailure("LUMI_SCREEN_INIT: " + std::string(initFile) + ": " + error);
    }
    std::unique_ptr<pc::Host> host = ChooseHost(settings);
    State() = StartState{};
    State().host = std::move(host);
    pc::StartPc(settings, State().host.get(), defaultHeapBytes);
    if (haveInitial) LoadScreen(initial);
    pc::StartConsole();
}

}  // namespace display
