// What a program's platform starts from, as values, and starting it: the
// PC on its host, the screen found at start-up, the console and DOS. Each
// program's own start-up function (in its folder) begins with StartPlatform
// and then starts its modules; which backend is the host is chosen before,
// by the platform start-up (platform.h), so a program's library and its
// tests link no backend.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "display/screen_dump.h"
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

}  // namespace display
