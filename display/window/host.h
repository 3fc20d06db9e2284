// The window backend: the PC in an SDL2 window of its own, as a PC monitor
// showed it (screen), keys and the mouse to BIOS pairs and the driver
// (keys), tones as a square wave through SDL audio (sound). Closing the
// window is Ctrl-C for the program. The lines the console wrote since its
// last clear reach standard output at exit.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc/host.h"

namespace display {

struct Settings;

struct WindowConfig {
    std::string program;    // names the window
    std::string tracePath;  // LUMI_TRACE
    int consoleFd = 1;      // where the console's lines go at exit

    static WindowConfig FromSettings(const Settings& settings);
};

// An SDL video driver that shows a window, and its server as the
// environment names it ("DISPLAY=:0"), for the line when it does not answer.
struct WindowDriver {
    std::string name;    // as SDL_VIDEODRIVER names it: "x11", "wayland"
    std::string server;  // NAME=VALUE
};

// The drivers a window may be tried with, in order, from the environment
// (NAME=VALUE entries): x11 when DISPLAY is set, wayland when
// WAYLAND_DISPLAY is; when SDL_VIDEODRIVER is set, only those of them it
// names, in its order. SDL's drivers that show nothing (offscreen, dummy,
// the console's) are never among them, nor wayland with a socket name and
// no XDG_RUNTIME_DIR to find it in. Why each one set aside is, in reason
// (always something when the list is empty).
std::vector<WindowDriver> WindowDrivers(const std::vector<std::string>& environment,
                                        std::string& reason);

// Whether a window may be tried: WindowDrivers finds one.
bool WindowDisplayPresent(const std::vector<std::string>& environment);

// The window host; nullptr, with the reason in error, when no window opens
// (no driver of WindowDrivers for the process's environment answers) or
// the trace cannot be opened.
std::unique_ptr<pc::Host> MakeWindowHostWith(const WindowConfig& config, std::string& error);
// The same as the settings configure it, the window named after the
// program, for the platform start-up.
std::unique_ptr<pc::Host> MakeWindowHost(std::string_view program, const Settings& settings,
                                         std::string& error);

}  // namespace display
