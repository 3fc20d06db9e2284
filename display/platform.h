// A program's platform: the settings of its environment, the backend they
// choose, the PC, the screen found at start-up, the console and DOS. Each
// program's own start-up function (in its folder) begins with StartPlatform
// and then starts its modules.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "display/screen_dump.h"
#include "display/settings.h"
#include "dos/dos_state.h"
#include "pc/host.h"
#include "pc/settings.h"

namespace display {

// What the platform starts from, as values: tests fill one in by hand.
struct PlatformStart {
    pc::Host* host = nullptr;  // the backend; nullptr: a NullHost
    pc::PcSettings pc;         // heapBytes -1: the program's own budget
    std::optional<ScreenImage> initialScreen;
    // Arguments, environment and folders of DOS. None leaves DOS as it is,
    // for runs that never touch a drive (a picture decoded from memory).
    std::optional<dos::DosStartup> dos = dos::DosStartup();
    std::string chosenFile;  // LUMI_CHOSEN_FILE: where lumidir names the file chosen
};

// The PC on the host with the program's heap budget (unless pc.heapBytes
// sets one), the screen found at start-up, the console, then DOS.
void StartPlatform(const PlatformStart& start, int64_t programHeapBytes);

// The platform of a program run: the settings read from the environment DOS
// is given, the backend they choose (LUMI_DISPLAY "terminal", "headless" or
// "window"; by default terminal when /dev/tty opens, else the window when
// DISPLAY or WAYLAND_DISPLAY is set and a window opens, else headless), which replaces
// the one of an earlier call. A malformed setting or a backend that cannot
// start ends the program, before anything is drawn, with exit code 2 and
// one line on standard error that begins with the program's name.
PlatformStart PlatformFor(std::string_view programName, const dos::DosStartup& dos);
// The same from main: the program's name is the base name of argument 0.
PlatformStart PlatformFromMain(int argc, char** argv);

// The backends, configured from the settings; nullptr, with the reason in
// error, when one cannot start (its trace cannot be opened, the terminal
// cannot show a full screen). The terminal one is also nullptr, with error
// left empty, when there is no terminal (/dev/tty cannot be opened). The
// window one is named after the program.
std::unique_ptr<pc::Host> MakeHeadlessHost(const Settings& settings, std::string& error);
std::unique_ptr<pc::Host> MakeTerminalHost(const Settings& settings, std::string& error);
std::unique_ptr<pc::Host> MakeWindowHost(std::string_view program, const Settings& settings,
                                         std::string& error);

}  // namespace display
