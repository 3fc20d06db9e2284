// The mouse driver calls of the key-code stream (interrupt 33h).
#include "pc/regs.h"
#include "pc/video.h"
#include "textscreen/key_input.h"

namespace textscreen {

bool MousePresent() {
    // Offset word of the interrupt 33h vector: 0 means no driver was loaded.
    if (pc::PeekWord(0x0000, 0x33 * 4) == 0) return false;
    pc::Regs r;
    r.ax = 0x0000;
    pc::Intr(0x33, r);
    return r.ax != 0;
}

void ReadMouse(uint8_t& button, int& col, int& row) {
    pc::Regs r;
    r.ax = 0x0003;
    pc::Intr(0x33, r);
    button = static_cast<uint8_t>(r.bx & 3);
    col = static_cast<int16_t>(r.cx) / 8;
    row = static_cast<int16_t>(r.dx) / 8;
}

void PlaceMouse(int col, int row) {
    pc::Regs r;
    r.ax = 0x0004;
    r.cx = static_cast<uint16_t>(col * 8 - 1);
    r.dx = static_cast<uint16_t>(row * 8 - 1);
    pc::Intr(0x33, r);
}

bool MouseButtonPressed(int button) {
    pc::Regs r;
    r.ax = 0x0005;
    r.bx = static_cast<uint16_t>(button);
    pc::Intr(0x33, r);
    return r.bx > 0;
}

}  // namespace textscreen
