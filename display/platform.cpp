// A program's platform: settings, backend, PC, the screen found at start-up,
// the console and DOS, in that order.
#include "display/platform.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "display/headless/host.h"
#include "display/window/host.h"
#include "pc/console.h"
#include "pc/host_io.h"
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

std::string_view BaseName(const char* path) {
    std::string_view name = path ? path : "";
    size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// A setting that cannot be used ends the start-up before anything runs.
[[noreturn]] void StartFailure(std::string_view program, const std::string& message) {
    std::string line(program);
    if (!line.empty()) line += ": ";
    line += message;
    line += '\n';
    std::fflush(stdout);
    pc::WriteAll(STDERR_FILENO, line);
    std::exit(2);
}

std::unique_ptr<pc::Host> ChooseHost(std::string_view program, const Settings& settings,
                                     const std::vector<std::string>& environment) {
    std::unique_ptr<pc::Host> host;
    std::string error;
    switch (settings.display) {
        case DisplayChoice::Headless:
            host = MakeHeadlessHost(settings, error);
            break;
        case DisplayChoice::Terminal:
            host = MakeTerminalHost(settings, error);
            if (!host && error.empty()) error = "LUMI_DISPLAY=terminal: /dev/tty cannot be opened";
            break;
        case DisplayChoice::Window:
            host = MakeWindowHost(program, settings, error);
            break;
        case DisplayChoice::Default:
            host = MakeTerminalHost(settings, error);
            // No terminal but a display: the window, when one opens.
            if (!host && error.empty() && WindowDisplayPresent(environment)) {
                host = MakeWindowHost(program, settings, error);
                if (!host) error.clear();
            }
            if (!host && error.empty()) {
                // No terminal: headless, where a wait for a key nobody
                // scripted ends the run with a line that says why.
                HeadlessConfig config = HeadlessConfig::FromSettings(settings);
                config.noTerminal = settings.keys.empty();
                config.program = program;
                host = HeadlessHost::Create(config, error);
            }
            break;
    }
    if (!host) StartFailure(program, error);
    return host;
}

}  // namespace

void StartPlatform(const PlatformStart& start, int64_t programHeapBytes) {
    pc::StartPc(start.pc, start.host, programHeapBytes);
    if (start.initialScreen) LoadScreen(*start.initialScreen);
    pc::StartConsole();
    if (start.dos) dos::StartDos(*start.dos);
}

PlatformStart PlatformFor(std::string_view programName, const dos::DosStartup& dos) {
    Settings settings;
    std::string error;
    if (!ReadSettings(dos.environment, settings, error)) StartFailure(programName, error);
    if (!dos::PrepareDriveC(dos, error)) StartFailure(programName, error);
    std::unique_ptr<pc::Host> host = ChooseHost(programName, settings, dos.environment);
    State() = StartState{};
    State().host = std::move(host);
    PlatformStart start;
    start.host = State().host.get();
    start.pc = settings.pc;
    start.initialScreen = std::move(settings.initialScreen);
    start.dos = dos;
    start.chosenFile = settings.chosenFile;
    return start;
}

PlatformStart PlatformFromMain(int argc, char** argv) {
    return PlatformFor(BaseName(argc > 0 ? argv[0] : nullptr), dos::StartupFromMain(argc, argv));
}

}  // namespace display
