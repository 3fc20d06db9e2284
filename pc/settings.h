// The emulated hardware's settings. The PC takes them as given; display/
// reads them from a program's environment.
#pragma once

#include <cstdint>

namespace pc {

enum class Adapter { Vga, Ega, Cga };
// On: a driver; None: the interrupt vector is 0; Iret: the vector points
// at a bare return-from-interrupt instruction (no usable driver).
enum class MouseSetting { On, None, Iret };

struct PcSettings {
    int videoMode = 3;                      // 3, 7, 2, 0, 1, 10h
    int screenRows = 25;                    // 25, 43, 50
    Adapter adapter = Adapter::Vga;         // vga, ega, cga
    MouseSetting mouse = MouseSetting::On;  // on, none, iret
    int64_t heapBytes = -1;                 // -1: the budget the program starts the PC with
};

}  // namespace pc
