// The platform start-up: the settings, then the backend they choose, from
// the table of backends.
#include "display/platform.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "display/headless/host.h"
#include "display/settings.h"
#include "display/terminal/host.h"
#include "display/web/host.h"
#include "display/window/host.h"
#include "host/command_words.h"
#include "pc/host_io.h"

namespace display {

namespace {

// A backend as the settings configure it; nullptr, with the reason in
// error, when it cannot start, or with error empty when it is not there
// (no terminal to open).
using MakeHost = std::unique_ptr<pc::Host> (*)(std::string_view program, const Settings& settings,
                                               std::string& error);

struct Backend {
    DisplayChoice choice;  // the LUMI_DISPLAY value that asks for it
    MakeHost make;
    const char* absent;  // the line when asked for and not there; "": it always says why
};

// Every backend a program can start: one line each.
constexpr Backend Backends[] = {
    {DisplayChoice::Terminal, MakeTerminalHost, "LUMI_DISPLAY=terminal: /dev/tty cannot be opened"},
    {DisplayChoice::Headless, MakeHeadlessHost, ""},
    {DisplayChoice::Window, MakeWindowHost, ""},
    {DisplayChoice::Web, MakeWebHost, "LUMI_DISPLAY=web: only the page's build has a canvas"},
};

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

// One line of the program's on standard error.
void StartNote(std::string_view program, const std::string& message) {
    std::string line(program);
    if (!line.empty()) line += ": ";
    line += message;
    line += '\n';
    std::fflush(stdout);
    pc::WriteAll(STDERR_FILENO, line);
}

// A setting that cannot be used ends the start-up before anything runs.
[[noreturn]] void StartFailure(std::string_view program, const std::string& message) {
    StartNote(program, message);
    std::exit(2);
}

// The backend LUMI_DISPLAY names.
std::unique_ptr<pc::Host> ChosenHost(std::string_view program, const Settings& settings,
                                     std::string& error) {
    for (const Backend& backend : Backends) {
        if (backend.choice != settings.display) continue;
        std::unique_ptr<pc::Host> host = backend.make(program, settings, error);
        if (!host && error.empty()) error = backend.absent;
        return host;
    }
    error = "LUMI_DISPLAY: this program is built without that backend";
    return nullptr;
}

// No LUMI_DISPLAY: the terminal; no terminal but a display: the window,
// when one opens; else headless, where a wait for a key nobody scripted
// ends the run with a line that says why.
std::unique_ptr<pc::Host> DefaultHost(std::string_view program, const Settings& settings,
                                      const std::vector<std::string>& environment,
                                      std::string& error) {
    std::unique_ptr<pc::Host> host = MakeTerminalHost(program, settings, error);
    if (!host && error.empty() && WindowDisplayPresent(environment)) {
        host = MakeWindowHost(program, settings, error);
        if (!host) error.clear();
    }
    if (!host && error.empty()) {
        HeadlessConfig config = HeadlessConfig::FromSettings(settings);
        config.noTerminal = settings.keys.empty();
        config.consoleToStdout = true;
        config.program = program;
        host = HeadlessHost::Create(config, error);
    }
    return host;
}

std::unique_ptr<pc::Host> ChooseHost(std::string_view program, const Settings& settings,
                                     const std::vector<std::string>& environment) {
    std::string error;
    std::unique_ptr<pc::Host> host = settings.display == DisplayChoice::Default
                                         ? DefaultHost(program, settings, environment, error)
                                         : ChosenHost(program, settings, error);
    if (!host) StartFailure(program, error);
    return host;
}

}  // namespace

PlatformStart PlatformFor(std::string_view programName, const dos::DosStartup& given,
                          CommandWords words) {
    Settings settings;
    std::string error;
    if (!ReadSettings(given.environment, settings, error)) StartFailure(programName, error);
    dos::DosStartup dos = given;
    if (!dos::PrepareDriveC(dos, error)) StartFailure(programName, error);
    // Host side: why drive C is the installed one, said before the PC starts.
    if (!error.empty()) StartNote(programName, error);
    // The words are placed on the drives, so drive C must be there first.
    if (words == CommandWords::FromHost) host::TranslateCommandLine(programName, dos);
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
    return PlatformFor(BaseName(argc > 0 ? argv[0] : nullptr), dos::StartupFromMain(argc, argv),
                       CommandWords::FromHost);
}

}  // namespace display
