// The EGA in mode 10h: four 64 KiB planes, the four latches, the graphics
// controller and the sequencer. A read of display memory is read mode 0; a
// write follows write modes 0 to 2 with rotation, function, Bit Mask and Map
// Mask. A mode set loads the registers as the BIOS does.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

inline constexpr int PlaneBytes = 65536;
inline constexpr int GraphicsWidth = 640;
inline constexpr int GraphicsHeight = 350;

// The ports: an index register and its data register each.
inline constexpr uint16_t SeqIndexPort = 0x3C4;
inline constexpr uint16_t SeqDataPort = 0x3C5;
inline constexpr uint16_t GcIndexPort = 0x3CE;
inline constexpr uint16_t GcDataPort = 0x3CF;

// The graphics controller's registers by the index written to 3CEh.
enum GcRegister : uint8_t {
    GcSetReset = 0,
    GcEnableSetReset = 1,
    GcColourCompare = 2,
    GcDataRotate = 3,  // bits 0-2 rotate count, bits 3-4 function
    GcReadMapSelect = 4,
    GcMode = 5,  // bits 0-1 write mode
    GcMiscellaneous = 6,
    GcColourDontCare = 7,
    GcBitMask = 8,
    GcRegisterCount = 9,
};

// The sequencer's registers by the index written to 3C4h.
enum SeqRegister : uint8_t {
    SeqReset = 0,
    SeqClockingMode = 1,
    SeqMapMask = 2,
    SeqCharacterMapSelect = 3,
    SeqMemoryMode = 4,
    SeqRegisterCount = 5,
};

inline constexpr uint8_t AllPlanes = 0x0F;
inline constexpr uint8_t WriteModeBits = 0x03;
inline constexpr uint8_t ReadMapBits = 0x03;
inline constexpr uint8_t RotateCountBits = 0x07;
inline constexpr int FunctionShift = 3;

using GcRegisters = std::array<uint8_t, GcRegisterCount>;
using SeqRegisters = std::array<uint8_t, SeqRegisterCount>;

// The registers as the BIOS leaves them after setting mode 10h (Reset 03h:
// the sequencer runs). The machine starts with them too, as its EGA models
// mode 10h only.
inline constexpr GcRegisters ModeTenGc = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0xFF};
inline constexpr SeqRegisters ModeTenSeq = {0x03, 0x01, 0x0F, 0x00, 0x06};

struct EgaState {
    // One word an offset of display memory: byte p (bits 8p to 8p + 7) is
    // plane p, so a read fills the four latches at once and a write stores
    // four planes at once.
    uint32_t cells[PlaneBytes] = {};
    // One past the highest offset written since the planes were last
    // cleared, so a mode set clears only what a picture used. Every write
    // of display memory goes through the functions below, which raise it.
    uint32_t writtenEnd = 0;
    uint32_t latches = 0;  // byte p: the latch of plane p
    uint8_t gcIndex = 0;
    GcRegisters gc = ModeTenGc;
    uint8_t seqIndex = 0;
    SeqRegisters seq = ModeTenSeq;
};

inline uint8_t PlaneByte(const EgaState& e, int plane, int offset) {
    return static_cast<uint8_t>(e.cells[offset] >> (8 * plane));
}
// Marks display memory up to offset as written.
inline void MarkWritten(EgaState& e, uint32_t offset) {
    if (offset >= e.writtenEnd) e.writtenEnd = offset + 1;
}
inline void SetPlaneByte(EgaState& e, int plane, int offset, uint8_t value) {
    MarkWritten(e, static_cast<uint32_t>(offset));
    uint32_t& cell = e.cells[offset];
    cell = (cell & ~(0xFFu << (8 * plane))) | (uint32_t{value} << (8 * plane));
}
inline uint8_t Latch(const EgaState& e, int plane) {
    return static_cast<uint8_t>(e.latches >> (8 * plane));
}
// Each of the low four bits of colour as a byte of all ones or all zeros.
constexpr uint32_t PlaneBitsWord(uint8_t colour) {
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
// A mode set: planes and latches cleared, registers as the BIOS loads them.
void ResetEga();
// A mode set that keeps display memory: only the registers are loaded.
void ResetEgaRegisters();

// A read of display memory: loads the four latches, returns the plane that
// Read Map Select names.
inline uint8_t EgaRead(uint16_t offset) {
    EgaState& e = Ega();
    const uint32_t cell = e.cells[offset];
    e.latches = cell;
    return static_cast<uint8_t>(cell >> (8 * (e.gc[GcReadMapSelect] & ReadMapBits)));
}

// count reads of display memory from offset on (offset + count at most
// PlaneBytes) into dest: the plane Read Map Select names, the latches left
// as the last read loads them.
void EgaReadBlock(uint16_t offset, uint8_t* dest, int count);

// Any write mode, function and rotation.
void EgaWriteAnyMode(uint16_t offset, uint8_t value);

// The common case of a planar drawing: write mode 0, no rotation or
// function, Set/Reset on every plane, all planes enabled.
inline bool SetResetDrawing(const EgaState& e) {
    return (e.gc[GcMode] & WriteModeBits) == 0 && e.gc[GcDataRotate] == 0 &&
           e.gc[GcEnableSetReset] == AllPlanes && (e.seq[SeqMapMask] & AllPlanes) == AllPlanes;
}

// A write to display memory. In a Set/Reset drawing the Set/Reset colour
// goes into the Bit Mask's bits directly.
inline void EgaWrite(uint16_t offset, uint8_t value) {
    EgaState& e = Ega();
    if (SetResetDrawing(e)) {
        const uint32_t mask = e.gc[GcBitMask] * 0x01010101u;
        MarkWritten(e, offset);
        e.cells[offset] = (PlaneBitsWord(e.gc[GcSetReset]) & mask) | (e.latches & ~mask);
        return;
    }
    EgaWriteAnyMode(offset, value);
}

inline void EgaPortWrite(uint16_t port, uint8_t value) {
    EgaState& e = Ega();
    switch (port) {
        case GcIndexPort:
            e.gcIndex = value & 0x0F;
            break;
        case GcDataPort:
            if (e.gcIndex < GcRegisterCount) e.gc[e.gcIndex] = value;
            break;
        case SeqIndexPort:
            e.seqIndex = value & 0x07;
            break;
        case SeqDataPort:
            if (e.seqIndex < SeqRegisterCount) e.seq[e.seqIndex] = value;
            break;
        default:
            break;
    }
}
uint8_t EgaPortRead(uint16_t port);

// What a program's pixel loop does for count pixels from bit 7 of the byte
// at offset on, pixel by pixel: the pixel's colour to Set/Reset (both bytes
// to 3CEh) when it differs from lastSetReset, which then takes it; its bit
// to the Bit Mask; a read of its byte (the latches) and a write of FFh. The
// registers, latches and planes end as that loop leaves them; in a
// Set/Reset drawing eight pixels of a byte cost one store.
void EgaSetResetPixels(uint16_t offset, const uint8_t* colours, int count, uint8_t& lastSetReset);

// The pixel value (0..15) at (x, y) of the 80-bytes-a-row layout.
uint8_t EgaPixel(int x, int y);

}  // namespace pc
