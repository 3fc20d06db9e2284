// A register set for software interrupts, as DOS programs pass it.
#pragma once

#include <cstdint>

namespace pc {

struct Regs {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
    uint16_t si = 0, di = 0, ds = 0, es = 0;
    uint16_t flags = 0;

    uint8_t al() const { return ax & 0xFF; }
    uint8_t ah() const { return ax >> 8; }
    uint8_t bl() const { return bx & 0xFF; }
    uint8_t bh() const { return bx >> 8; }
    uint8_t cl() const { return cx & 0xFF; }
    uint8_t ch() const { return cx >> 8; }
    uint8_t dl() const { return dx & 0xFF; }
    uint8_t dh() const { return dx >> 8; }
    void set_al(uint8_t v) { ax = (ax & 0xFF00) | v; }
    void set_ah(uint8_t v) { ax = (ax & 0x00FF) | (v << 8); }
    void set_bl(uint8_t v) { bx = (bx & 0xFF00) | v; }
    void set_bh(uint8_t v) { bx = (bx & 0x00FF) | (v << 8); }
    void set_cl(uint8_t v) { cx = (cx & 0xFF00) | v; }
    void set_ch(uint8_t v) { cx = (cx & 0x00FF) | (v << 8); }
    void set_dl(uint8_t v) { dx = (dx & 0xFF00) | v; }
    void set_dh(uint8_t v) { dx = (dx & 0x00FF) | (v << 8); }
};

// Software interrupt: 10h (video BIOS), 16h (keyboard BIOS), 33h (mouse).
// Any other number leaves the registers as they are. The video BIOS's
// palette call 10h/02h takes its 17-byte table from tableForPalette.
void Intr(uint8_t number, Regs& regs, const uint8_t* tableForPalette = nullptr);

}  // namespace pc
