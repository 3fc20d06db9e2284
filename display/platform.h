// The platform start-up: the settings of a program's environment, the
// backend they choose, and the values the platform starts from
// (platform_start.h). The backends are one table in platform.cpp: a new one
// is a folder of its own and a line there.
#pragma once

#include <string_view>

#include "display/platform_start.h"
#include "dos/dos_state.h"

namespace display {

// The platform of a program run: the settings read from the environment DOS
// is given, the backend they choose (LUMI_DISPLAY "terminal", "headless" or
// "window"; by default terminal when /dev/tty opens, else the window when
// DISPLAY or WAYLAND_DISPLAY is set and a window opens, else headless), which replaces
// the one of an earlier call. A malformed setting or a backend that cannot
// start ends the program, before anything is drawn, with exit code 2 and
// one line on standard error that begins with the program's name. An
// installed program whose user cannot have a drive C of their own runs on
// the installed drive, read-only, after one such line that says why.
// With CommandWords::FromHost the arguments and the values of LTMP and
// COMSPEC are the host's and are translated first (host/command_words.h).
enum class CommandWords { AsGiven, FromHost };
PlatformStart PlatformFor(std::string_view programName, const dos::DosStartup& dos,
                          CommandWords words = CommandWords::AsGiven);
// The same from main, with the host's words: the program's name is the base
// name of argument 0.
PlatformStart PlatformFromMain(int argc, char** argv);

}  // namespace display
