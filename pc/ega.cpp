#include "pc/ega.h"

#include <cstring>

namespace pc {

namespace {
EgaState& ega = ega_detail::state;

uint8_t Rotate(uint8_t v, int count) {
    count &= 7;
    return count == 0 ? v : static_cast<uint8_t>((v >> count) | (v << (8 - count)));
}

uint8_t Combine(uint8_t data, uint8_t latch, int function) {
    switch (function & 3) {
        case 1:
            return data & latch;
        case 2:
            return data | latch;
        case 3:
            return data ^ latch;
        default:
            return data;
    }
}
}  // namespace

void StartEga() {
    ResetEga();
}

void ResetEga() {
    std::memset(ega.cells, 0, sizeof ega.cells);
    ega.latches = 0;
    ResetEgaRegisters();
}

void ResetEgaRegisters() {
    ega.gc = ModeTenGc;
    ega.seq = ModeTenSeq;
    ega.gcIndex = 0;
    ega.seqIndex = 0;
}

void EgaWriteAnyMode(uint16_t offset, uint8_t value) {
    const int writeMode = ega.gc[GcMode] & WriteModeBits;
    const int function = (ega.gc[GcDataRotate] >> FunctionShift) & 3;
    const uint8_t bitMask = ega.gc[GcBitMask];
    const uint8_t rotated = Rotate(value, ega.gc[GcDataRotate] & RotateCountBits);
    for (int p = 0; p < 4; ++p) {
        if (!((ega.seq[SeqMapMask] >> p) & 1)) continue;
        const uint8_t latch = Latch(ega, p);
        uint8_t result;
        if (writeMode == 1) {
            result = latch;
        } else {
            uint8_t data;
            if (writeMode == 2) {
                data = ((value >> p) & 1) ? 0xFF : 0x00;
            } else if ((ega.gc[GcEnableSetReset] >> p) & 1) {
                // Set/Reset replaces the processor's data on this plane.
                data = ((ega.gc[GcSetReset] >> p) & 1) ? 0xFF : 0x00;
            } else {
                data = rotated;
            }
            data = Combine(data, latch, function);
            result = static_cast<uint8_t>((data & bitMask) | (latch & ~bitMask));
        }
        SetPlaneByte(ega, p, offset, result);
    }
}

uint8_t EgaPortRead(uint16_t port) {
    switch (port) {
        case GcIndexPort:
            return ega.gcIndex;
        case GcDataPort:
            return ega.gcIndex < GcRegisterCount ? ega.gc[ega.gcIndex] : 0xFF;
        case SeqIndexPort:
            return ega.seqIndex;
        case SeqDataPort:
            return ega.seqIndex < SeqRegisterCount ? ega.seq[ega.seqIndex] : 0xFF;
        default:
            return 0xFF;
    }
}

uint8_t EgaPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= 640) return 0;
    long offset = static_cast<long>(y) * 80 + x / 8;
    if (offset >= PlaneBytes) return 0;
    int bit = 7 - (x & 7);
    uint8_t v = 0;
    for (int p = 0; p < 4; ++p) v |= ((PlaneByte(ega, p, offset) >> bit) & 1) << p;
    return v;
}

}  // namespace pc
