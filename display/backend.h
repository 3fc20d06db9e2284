// Choosing and starting a backend for a program.
#pragma once

#include <cstdint>
#include <memory>

#include "pc/host.h"
#include "pc/settings.h"

namespace display {

// A program's start-up: the hardware settings from the environment, the
// backend LUMI_DISPLAY names ("terminal" or "headless"; by default terminal
// when /dev/tty opens, else headless), the PC with the program's heap
// budget, the screen found at start-up, then the console.
void StartProgram(int64_t defaultHeapBytes);

// The backends, each configured from the environment. The terminal one is
// nullptr when /dev/tty cannot be opened.
std::unique_ptr<pc::Host> MakeHeadlessHost(const pc::PcSettings& settings);
std::unique_ptr<pc::Host> MakeTerminalHost(const pc::PcSettings& settings);

}  // namespace display
