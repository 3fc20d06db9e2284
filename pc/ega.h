// The EGA in mode 10h: four 64 KiB planes, the four latches, the graphics
// controller (registers 0 Set/Reset, 1 Enable Set/Reset, 3 Rotate/Function,
// 4 Read Map Select, 5 Mode, 8 Bit Mask) and the sequencer's map mask.
// Display memory reads and writes behave as write mode 0 and read mode 0.
#pragma once

#include <cstdint>

namespace pc {

inline constexpr int PlaneBytes = 65536;
inline constexpr int GraphicsWidth = 640;
inline constexpr int GraphicsHeight = 350;

struct EgaState {
    uint8_t planes[4][PlaneBytes] = {};
    uint8_t latch[4] = {};
    uint8_t gcIndex = 0;
    uint8_t gc[9] = {0, 0, 0, 0, 0, 0, 0, 0x0F, 0xFF};
    uint8_t seqIndex = 0;
    uint8_t seq[5] = {0, 0, 0x0F, 0, 0};
};

namespace ega_detail {
// The adapter's state, started by StartEga. Defined here so the display
// memory and register accesses below inline into a drawing loop.
inline EgaState state;
}  // namespace ega_detail

void StartEga();
inline EgaState& Ega() {
    return ega_detail::state;
}
// A mode set: planes cleared, registers to their BIOS values.
void ResetEga();

// A read of display memory: loads the four latches, returns the plane that
// Read Map Select names.
inline uint8_t EgaRead(uint16_t offset) {
    EgaState& e = Ega();
    for (int p = 0; p < 4; ++p) e.latch[p] = e.planes[p][offset];
    return e.planes[e.gc[4] & 3][offset];
}

// Any write mode, function and rotation.
void EgaWriteAnyMode(uint16_t offset, uint8_t value);

// A write to display memory. The common case of a planar drawing (write
// mode 0, no rotation or function, Set/Reset on every plane, all planes
// enabled) puts the Set/Reset colour into the Bit Mask's bits directly.
inline void EgaWrite(uint16_t offset, uint8_t value) {
    EgaState& e = Ega();
    if ((e.gc[5] & 3) == 0 && e.gc[3] == 0 && e.gc[1] == 0x0F && (e.seq[2] & 0x0F) == 0x0F) {
        const uint8_t mask = e.gc[8];
        const uint8_t colour = e.gc[0];
        for (int p = 0; p < 4; ++p) {
            const uint8_t data = ((colour >> p) & 1) ? mask : 0;
            e.planes[p][offset] = static_cast<uint8_t>(data | (e.latch[p] & ~mask));
        }
        return;
    }
    EgaWriteAnyMode(offset, value);
}

inline void EgaPortWrite(uint16_t port, uint8_t value) {
    EgaState& e = Ega();
    switch (port) {
        case 0x3CE:
            e.gcIndex = value & 0x0F;
            break;
        case 0x3CF:
            if (e.gcIndex < 9) e.gc[e.gcIndex] = value;
            break;
        case 0x3C4:
            e.seqIndex = value & 0x07;
            break;
        case 0x3C5:
            if (e.seqIndex < 5) e.seq[e.seqIndex] = value;
            break;
        default:
            break;
    }
}
uint8_t EgaPortRead(uint16_t port);

// The pixel value (0..15) at (x, y) of the 80-bytes-a-row layout.
uint8_t EgaPixel(int x, int y);

}  // namespace pc
