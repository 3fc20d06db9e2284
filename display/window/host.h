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

// Whether a window may be tried: the environment (NAME=VALUE entries) sets
// DISPLAY or WAYLAND_DISPLAY.
bool WindowDisplayPresent(const std::vector<std::string>& environment);

// The window host; nullptr, with the reason in error, when no window opens
// (no display, SDL cannot start its video) or the trace cannot be opened.
std::unique_ptr<pc::Host> MakeWindowHostWith(const WindowConfig& config, std::string& error);
// The same as the settings configure it, the window named after the
// program, for the platform start-up.
std::unique_ptr<pc::Host> MakeWindowHost(std::string_view program, const Settings& settings,
                                         std::string& error);

}  // namespace display
