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

void StartEga();
EgaState& Ega();
// A mode set: planes cleared, registers to their BIOS values.
void ResetEga();

uint8_t EgaRead(uint16_t offset);
void EgaWrite(uint16_t offset, uint8_t value);
void EgaPortWrite(uint16_t port, uint8_t value);
uint8_t EgaPortRead(uint16_t port);

// The pixel value (0..15) at (x, y) of the 80-bytes-a-row layout.
uint8_t EgaPixel(int x, int y);

}  // namespace pc
