/*
 * Owns the active settings and host pointer and starts the emulated parts from them; the other
 * parts reach both through TheHost and Settings.
 */
#include "pc/pc.h"

#include <ctime>

#include "pc/ega.h"
#include "pc/heap.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/video.h"

namespace pc {

namespace {
NullHost nullHost;
Host* host = &nullHost;
PcSettings settings;
}  // namespace

int64_t NullHost::LocalTimeMs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // Adds the zone's offset to UTC seconds before scaling: at UTC+1 that is 3600 s, or 3,600,000
    // ms.
    return (static_cast<int64_t>(now.tv_sec) + local.tm_gmtoff) * 1000 + now.tv_nsec / 1000000;
}

void StartPc(const PcSettings& s, Host* h, int64_t defaultHeapBytes) {
    settings = s;
    host = h ? h : &nullHost;
    StartVideo(settings);
    StartEga();
    StartKeyboard();
    StartMouse(settings.mouse == MouseSetting::On);
    // Zero is a real heap size; a negative value selects the default.
    StartHeap(settings.heapBytes >= 0 ? settings.heapBytes : defaultHeapBytes);
}

Host& TheHost() {
    return *host;
}

const PcSettings& Settings() {
    return settings;
}

}  // namespace pc
