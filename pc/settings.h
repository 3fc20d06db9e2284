// The emulated hardware's settings, as the environment gives them.
#pragma once

#include <cstdint>

namespace pc {

enum class Adapter { Vga, Ega, Cga };
// On: a driver; None: the interrupt vector is 0; Iret: the vector points
// at a bare return-from-interrupt instruction (no usable driver).
enum class MouseSetting { On, None, Iret };

// Heap budgets in DOS byte counts, one per program.
inline constexpr int64_t LumidirHeapBytes = 2000000;
inline constexpr int64_t LogoshowHeapBytes = 16000000;
inline constexpr int64_t LogospinHeapBytes = 26000;

struct PcSettings {
    int videoMode = 3;                      // LUMI_VIDEO_MODE: 3, 7, 2, 0, 1, 10h
    int screenRows = 25;                    // LUMI_SCREEN_ROWS: 25, 43, 50
    Adapter adapter = Adapter::Vga;         // LUMI_ADAPTER: vga, ega, cga
    MouseSetting mouse = MouseSetting::On;  // LUMI_MOUSE: on, none, iret
    int64_t heapBytes = -1;                 // LUMI_HEAP_BYTES; -1: the program's own budget
};

// Reads the LUMI_ variables above; a value it cannot read keeps the default.
PcSettings SettingsFromEnvironment();

}  // namespace pc
