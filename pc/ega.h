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
    // One word an offset of display memory: byte p (bits 8p to 8p + 7) is
    // plane p, so a read fills the four latches at once and a write stores
    // four planes at once.
    uint32_t cells[PlaneBytes] = {};
    uint32_t latches = 0;  // byte p: the latch of plane p
    uint8_t gcIndex = 0;
    uint8_t gc[9] = {0, 0, 0, 0, 0, 0, 0, 0x0F, 0xFF};
    uint8_t seqIndex = 0;
    uint8_t seq[5] = {0, 0, 0x0F, 0, 0};
};

inline uint8_t PlaneByte(const EgaState& e, int plane, int offset) {
    return static_cast<uint8_t>(e.cells[offset] >> (8 * plane));
}
inline void SetPlaneByte(EgaState& e, int plane, int offset, uint8_t value) {
    uint32_t& cell = e.cells[offset];
    cell = (cell & ~(0xFFu << (8 * plane))) | (uint32_t{value} << (8 * plane));
}
inline uint8_t Latch(const EgaState& e, int plane) {
    return static_cast<uint8_t>(e.latches >> (8 * plane));
}
// Each of the low four bits of colour as a byte of all ones or all zeros.
inline uint32_t PlaneBitsWord(uint8_t colour) {
    const uint32_t spread =
        (colour & 1u) | ((colour & 2u) << 7) | ((colour & 4u) << 14) | ((colour & 8u) << 21);
    return spread * 0xFF;
}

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
    const uint32_t cell = e.cells[offset];
    e.latches = cell;
    return static_cast<uint8_t>(cell >> (8 * (e.gc[4] & 3)));
}

// Any write mode, function and rotation.
void EgaWriteAnyMode(uint16_t offset, uint8_t value);

// A write to display memory. The common case of a planar drawing (write
// mode 0, no rotation or function, Set/Reset on every plane, all planes
// enabled) puts the Set/Reset colour into the Bit Mask's bits directly.
inline void EgaWrite(uint16_t offset, uint8_t value) {
    EgaState& e = Ega();
    if ((e.gc[5] & 3) == 0 && e.gc[3] == 0 && e.gc[1] == 0x0F && (e.seq[2] & 0x0F) == 0x0F) {
        const uint32_t mask = e.gc[8] * 0x01010101u;
        e.cells[offset] = (PlaneBitsWord(e.gc[0]) & mask) | (e.latches & ~mask);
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
