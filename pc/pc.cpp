/*
 * Holds the current host and settings, and starts the device models from them. Until StartPc is
 * given a host, TheHost answers with the built-in NullHost.
 */
#include "pc/pc.h"

#include "pc/ega.h"
#include "pc/heap.h"
#include "pc/host_clock.h"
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
    return HostLocalTimeMs();
}

void StartPc(const PcSettings& s, Host* h, int64_t defaultHeapBytes) {
    settings = s;
    host = h ? h : &nullHost;
    StartVideo(settings);
    StartEga();
    StartKeyboard();
    // None and Iret both mean no driver here; they differ in the vector that StartVideo sets up.
    StartMouse(settings.mouse == MouseSetting::On);
    StartHeap(settings.heapBytes >= 0 ? settings.heapBytes : defaultHeapBytes);
}

Host& TheHost() {
    return *host;
}

const PcSettings& Settings() {
    return settings;
}

}  // namespace pc
