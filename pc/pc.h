// The whole PC: start-up of every part in order, and the host it talks to.
#pragma once

#include <cstdint>

#include "pc/host.h"
#include "pc/settings.h"

namespace pc {

// Starts video, EGA, keyboard, mouse and heap afresh. The heap gets
// settings.heapBytes when set, else defaultHeapBytes. The host must outlive
// the run; nullptr gives a NullHost. The console starts separately
// (StartConsole), once the screen found at start-up is in place.
void StartPc(const PcSettings& settings, Host* host, int64_t defaultHeapBytes);
Host& TheHost();
const PcSettings& Settings();

}  // namespace pc
